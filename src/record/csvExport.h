#pragma once

#include "record/historyStore.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

// A player's history as CSV for a spreadsheet: UTF-8 with a byte order mark (so that a
// spreadsheet on Windows reads it as Japanese), CR LF line ends, a header row, one row
// per answer; a field with a comma, a quote or a line end is quoted, quotes doubled.
QByteArray historyCsv(const QString &playerName, const std::vector<HistoryStore::Answer> &answers);

// The same bytes written to `target` as the rows are read from the store, so that memory
// does not grow with the history; `progress` hears the rows done of `total` now and then
// and stops the export by returning false. A stopped or failed export leaves no file.
struct CsvWriteOutcome
{
    enum class Result { Written, Stopped, ReadFailed, WriteFailed };
    Result result = Result::Written;
    QString error; // the file's error, for a failed write
};
CsvWriteOutcome writeHistoryCsv(HistoryStore &store, qint64 player, const QString &playerName,
                                const QString &target,
                                const std::function<bool(qint64 done, qint64 total)> &progress);

// The mode's name as the export and the screens show it.
QString studyModeName(StudyMode m);
