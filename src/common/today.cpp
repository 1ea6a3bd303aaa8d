/*
 * Asks the system on every call, so a date change is seen.
 */
#include "common/today.h"

#include <QLocale>

QDate systemToday()
{
    return QDate::currentDate();
}

QString systemShortDateFormat()
{
    return QLocale::system().dateFormat(QLocale::ShortFormat);
}
