#pragma once

#include "common/edition.h"
#include <QColor>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <cstddef>

// What a screen reader says for the drill screen's controls, where the screen's own
// text does not say it.

// The answer box of row i (0-3 debit, 4-7 credit): "借方 1行目 勘定科目", "貸方 4行目 金額".
QString answerBoxName(size_t row, bool amount);

// The judgement a judged box's colour shows, in words: "正解" for blue, "不正解" for red,
// nothing for a box not judged (black).
QString judgedText(const QColor &colour);

// What a judged box says of itself, in its tooltip and to a screen reader: the judgement
// beside the student's own entry ("不正解（あなたの解答：備品）", "空欄" for an empty box),
// and for a wrong name that is no account of the edition, that it is none. Empty for a
// box not judged.
struct JudgedBoxWords
{
    QString tip;
    QString description;
};
JudgedBoxWords judgedBoxWords(const QColor &colour, const QString &own, bool notAnAccount = false);

// "勘定科目にない名前です：仕入れ"
QString notAccountText(const QString &name);

// The names typed into wrong (red) account boxes that are no account of the edition, each
// once, in the order of the rows.
QStringList unknownAccountNames(const std::array<QString, 8> &typed,
                                const std::array<QColor, 8> &kstrColour, Edition edition);

// The line under the explanation that names them: "勘定科目にない名前です：仕入れ、雑費";
// empty when there are none.
QString unknownAccountsLine(const QStringList &names);

// labDiff while it shows the difficulty mark: the marks in words.
QString spokenDifficulty(quint8 diff);

// A line of the result dialog in words: its spacing, arrow and mark read as what they
// show ("正解率：75.00% から 80.00% 上昇").
QString spokenResultLine(const QString &line);
