#pragma once

#include <QString>

// The study record of a program whose folder can no longer be written (an installed
// copy, a folder made read-only) carried to the folder where the run now keeps its
// records, as the player file is.
struct RecordCarry
{
    enum class Result {
        Nothing, // no record there
        Apart,   // a record already where the run keeps it: the other one stays apart
        Carried,
        Failed, // the record stays where it was; reason says why
    };
    Result result = Result::Nothing;
    QString reason;
};

// Copies the record at `from` to `to` when `to` does not exist yet. The copy is made by
// SQLite (a rolled-back journal beside `from` honoured, a writer busy refused), checked
// whole, and only then put in place under its name; `from` is only read, and a copy that
// fails leaves nothing at `to`.
RecordCarry carryRecord(const QString &from, const QString &to);

// What the user is told of it: "" for Nothing.
QString recordCarryText(const RecordCarry &c, const QString &from, const QString &to);
