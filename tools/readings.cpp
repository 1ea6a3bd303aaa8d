// Every account name of both editions with its readings and their Hepburn spellings, one
// line each (name, reading, romaji, tab-separated): what tools/mozcSlips.py types into the
// input method.
#include "quest/accountReadings.h"

#include <QSet>
#include <QTextStream>

int main()
{
    QTextStream out(stdout);
    QSet<QString> seen;
    for (const Edition e : {Edition::Y2000, Edition::Current}) {
        for (const AccountReading &r : accountReadings(e)) {
            for (const QString &reading : r.readings) {
                const QString line =
                    r.name + u'\t' + reading + u'\t' + romajiSpellings(reading).value(0);
                if (!seen.contains(line)) {
                    seen.insert(line);
                    out << line << '\n';
                }
            }
        }
    }
    return 0;
}
