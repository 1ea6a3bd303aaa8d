#pragma once

#include <QDate>

#include <functional>

class Prompt;
class RandomSource;
class StudyRecorder;

// What the screens use from outside the shared state: the random source, the
// dialogs and the clock. main() provides the real ones; a test its own.
struct Services
{
    RandomSource *rnd = nullptr;
    Prompt *prompt = nullptr;
    // today's date (the clock)
    std::function<QDate()> today;
    // the study record; null when there is none (tests, or a record that could not open)
    StudyRecorder *record = nullptr;
};
