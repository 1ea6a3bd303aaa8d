#pragma once

#include <QColor>
#include <QString>
#include <QtGlobal>

#include <cstddef>

// What a screen reader says for the drill screen's controls, where the screen's own
// text does not say it.

// The answer box of row i (0-3 debit, 4-7 credit): "借方 1行目 勘定科目", "貸方 4行目 金額".
QString answerBoxName(size_t row, bool amount);

// The judgement a judged box's colour shows, in words: "正解" for blue, "不正解" for red,
// nothing for a box not judged (black).
QString judgedText(const QColor &colour);

// labDiff while it shows the difficulty mark: the marks in words.
QString spokenDifficulty(quint8 diff);

// A line of the result dialog in words: its spacing, arrow and mark read as what they
// show ("正解率：75.00% から 80.00% 上昇").
QString spokenResultLine(const QString &line);
