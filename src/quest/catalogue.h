#pragma once

#include "quest/question.h"

// The catalogue's entries, one function each, and the small helpers they share.
namespace catalogue {

using Entry = Question (*)(RandomSource &);

// entries 0..22 (entriesA.cpp) and 23..45 (entriesB.cpp)
Entry entryA(int n);
Entry entryB(int n);

// A question of the given number and difficulty, no rows yet.
inline Question start(qint16 number, quint8 diff)
{
    Question q;
    q.number = number;
    q.diff = diff;
    return q;
}

inline void row(Question &q, int slot, const QString &account, qint32 amount)
{
    q.kstr[size_t(slot)] = account;
    q.kint[size_t(slot)] = amount;
}

// The plainest shape: one amount on one debit and one credit row.
inline Question oneAmount(qint16 number, quint8 diff, const QString &text, const QString &debit,
                          const QString &credit, qint32 amount, const QString &note)
{
    Question q = start(number, diff);
    q.text = text;
    row(q, 0, debit, amount);
    row(q, 4, credit, amount);
    q.note = note;
    return q;
}

} // namespace catalogue
