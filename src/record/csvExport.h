#pragma once

#include "record/historyStore.h"

#include <QByteArray>
#include <QString>

#include <vector>

// A player's history as CSV for a spreadsheet: UTF-8 with a byte order mark (so that a
// spreadsheet on Windows reads it as Japanese), CR LF line ends, a header row, one row
// per answer; a field with a comma, a quote or a line end is quoted, quotes doubled.
QByteArray historyCsv(const QString &playerName, const std::vector<HistoryStore::Answer> &answers);

// The mode's name as the export and the screens show it.
QString studyModeName(StudyMode m);
