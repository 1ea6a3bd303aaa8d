/*
 * Formats the current date with the system locale rather than the application's default.
 */
#include "app/today.h"

#include <QDate>
#include <QLocale>

QString systemShortDate()
{
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}
