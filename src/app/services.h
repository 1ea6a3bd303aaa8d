#pragma once

#include <QString>

#include <functional>

class Prompt;
class RandomSource;

// What the screens use from outside the shared state: the random source, the
// dialogs and the clock. main() provides the real ones; a test its own.
struct Services
{
    RandomSource *rnd = nullptr;
    Prompt *prompt = nullptr;
    // today's date in the system's short date form
    std::function<QString()> today;
};
