#pragma once

#include "quest/document.h"
#include "quest/question.h"

#include <QString>
#include <QStringList>

// A voucher or a slip laid out as lines of text for a fixed-pitch font, where a full-width
// character takes two cells and an ASCII one a cell: the question box shows these lines
// under the question, so the student reads the paper itself.
QStringList documentLines(const Document &doc);

// The widest line of documentLines, in cells: what the question box holds across.
constexpr int kDocumentWidth = 46;

// The width of a text in cells: 2 for a full-width character, 1 for ASCII and half-width
// kana.
int cellWidth(const QString &text);

// A question's text with its voucher or slip, if any, under it: what a screen shows the
// student (in the fixed-pitch face when there is a document).
QString questionWithDocument(const Question &q, const QString &lineBreak = QStringLiteral("\n"));
