#pragma once

#include <QDate>
#include <QString>

// Today, from the system clock.
QDate systemToday();

// The system's short date form, as a QDate format ("yyyy/MM/dd" on a Japanese system).
QString systemShortDateFormat();
