#pragma once

#include "common/colours.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>

// Text colours of the answer boxes.
inline const QColor &kBoxBlack = kTextBlack;
inline const QColor &kBoxRight = kTextBlue;
inline const QColor &kBoxWrong = kTextRed;
// the ground of a box whose text the current edition tells about before the check
inline const QColor kBoxSlip{255, 236, 196};

// The judgement of one typed entry: the verdict for labDiff, whether the answer counts
// as correct, and the text colour of each account box and amount box (rows 0-3 debit,
// 4-7 credit).
struct Judgement
{
    QString verdict;
    bool correct = false;
    std::array<QColor, 8> kstrColour{};
    std::array<QColor, 8> kintColour{};
};

// Judges the typed account texts and committed amounts against the expected entry.
// Accounts are compared as exact texts; an expected row is found in the first typed row
// of its side with the same account or one of the row's accepted names (ansAlt: the
// current edition's other standard names; the seed has none), and one typed row may serve
// several expected rows.
Judgement judgeAnswer(const std::array<QString, 8> &typedKstr, const std::array<qint32, 8> &inKint,
                      const std::array<QString, 8> &ansKstr, const std::array<qint32, 8> &ansKint,
                      const std::array<QStringList, 8> &ansAlt = {});

// Where the verdict blames the accounts and the amounts but only the accounts are wrong
// (every amount of each side is one the entry expects there, and every account found has
// its amount): the line under the explanation that says so and names the accounts typed
// wrongly, "金額は合っています。見直す勘定科目：有価証券"; empty otherwise.
QString rightAmountsLine(const Judgement &j, const std::array<QString, 8> &typedKstr,
                         const std::array<qint32, 8> &inKint, const std::array<QString, 8> &ansKstr,
                         const std::array<qint32, 8> &ansKint);
