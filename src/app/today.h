#pragma once

#include <QString>

// Today's date in the system's short date form.
QString systemShortDate();
