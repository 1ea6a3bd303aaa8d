#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>

// The eight expected rows of a posed question, written as the slots that hold something
// (0 to 3 debit, 4 to 7 credit); the other slots are empty with amount 0.
struct Rows
{
    QStringList kstr;
    QList<qint32> kint;
};

struct Slot
{
    int slot;
    const char *account;
    qint32 amount;
};

inline Rows rows(std::initializer_list<Slot> used)
{
    Rows r{QStringList(8, QString()), QList<qint32>(8, 0)};
    for (const Slot &s : used) {
        r.kstr[s.slot] = QString::fromUtf8(s.account);
        r.kint[s.slot] = s.amount;
    }
    return r;
}
