#pragma once

#include "common/edition.h"

#include <QString>
#include <QStringList>

#include <optional>

// The catalogue chosen on the command line: "--edition 2000" (the default, also when the
// option is absent) or "--edition current", also written "--edition=current". Any other
// value, or the option without one, is refused with a message for the user: a run must
// not start on a catalogue the student did not ask for. Other arguments are left alone.
struct EditionChoice
{
    std::optional<Edition> edition;
    QString error; // set when edition is not
};

EditionChoice editionFromArguments(const QStringList &arguments);
