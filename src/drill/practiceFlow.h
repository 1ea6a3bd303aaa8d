#pragma once

#include <QColor>
#include <QDate>
#include <QString>

struct mdlMain;

// The practice counters at the start of a practice: both counts, the rate, the clock
// and the current row.
void resetPracticeCounters(mdlMain &m);

// One second of the practice clock; leftover seconds at the end are dropped.
void practiceClockTick(mdlMain &m);

// One line of the result dialog: its text and colour.
struct ResultLine
{
    QString text;
    QColor colour;
};

struct ResultLines
{
    ResultLine practice; // "正　解　率：a% → b% " and a mark
    ResultLine total;    // "総計正解率：a% → b% " and a mark
};

// The result dialog's two lines for the player of this practice, from the record as it
// stands before the update.
ResultLines resultLines(const mdlMain &m);

// The player's LastDay: the date in the given form, or yyyy/MM/dd when that form would
// hold a character the player file cannot store.
QString lastDayText(const QDate &today, const QString &shortFormat);

// Folds this practice into the record of CurPlayer: LastDay, the last practice's counts,
// the totals and the minutes. Counters stop at the largest 32-bit value.
void recordUpdate(mdlMain &m, const QString &lastDay);
