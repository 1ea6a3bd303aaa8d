/*
 * Judges a typed entry against the expected one and words the outcome. Rows are matched within
 * their side by account, and the match is kept as box colours, which the second function reads
 * back instead of matching again. It therefore needs the judgement made from the same arrays.
 */
#include "drill/answerCheck.h"

#include "common/numfmt.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

Judgement judgeAnswer(const std::array<QString, 8> &typedKstr, const std::array<qint32, 8> &inKint,
                      const std::array<QString, 8> &ansKstr, const std::array<qint32, 8> &ansKint,
                      const std::array<QStringList, 8> &ansAlt)
{
    Judgement j;
    // Boxes start as wrong and only a match recolours them, so typed rows that nothing expects
    // stay red.
    j.kstrColour.fill(kBoxWrong);
    j.kintColour.fill(kBoxWrong);

    bool error = false;
    bool accountError = false;
    bool amountError = false;
    bool lineCount = false;

    for (size_t k = 0; k < 8; ++k) {
        if (!ansKstr[k].isEmpty()) {
            const size_t first = k < 4 ? 0 : 4;
            bool found = false;
            for (size_t t = first; t < first + 4; ++t) {
                if (typedKstr[t] != ansKstr[k] && !ansAlt[k].contains(typedKstr[t]))
                    continue;
                found = true;
                j.kstrColour[t] = kBoxRight;
                if (inKint[t] == ansKint[k])
                    j.kintColour[t] = kBoxRight;
                else
                    amountError = error = true;
                // The first row with the account settles it: with 100 and 200 typed under one
                // account and 200 expected, the 100 is compared and the amount counts as wrong.
                break;
            }
            if (!found)
                accountError = error = true;
        } else if (!typedKstr[k].isEmpty() || inKint[k] != 0) {
            // The test goes by position: a side's only entry, expected in its first row but typed
            // in its second, is found above and still counts here.
            lineCount = error = true;
        }
    }

    // four amounts near the upper limit on one side exceed 32 bits
    qint64 debit = 0;
    qint64 credit = 0;
    for (size_t k = 0; k < 4; ++k) {
        debit += inKint[k];
        credit += inKint[k + 4];
    }

    if (!error) {
        j.verdict = QStringLiteral("正解です。");
    } else {
        // Later assignments win, from accounts through amounts and row count to unbalanced totals.
        // A wrong account alone keeps this first text.
        j.verdict = QStringLiteral("勘定と金額を間違えています。");
        if (amountError) {
            j.verdict = QStringLiteral("金額を間違えています。");
            if (accountError)
                j.verdict = QStringLiteral("勘定と金額を間違えています。");
        }
        if (lineCount)
            j.verdict = QStringLiteral("仕訳の数を間違っています。");
    }
    if (debit != credit) {
        j.verdict = QStringLiteral("貸借で金額が￥") +
                    numfmt::mask(std::llabs(debit - credit), u"#,###,###,###") +
                    QStringLiteral("合いません。");
    }
    j.correct = !error;
    return j;
}

QString rightAmountsLine(const Judgement &j, const std::array<QString, 8> &typedKstr,
                         const std::array<qint32, 8> &inKint, const std::array<QString, 8> &ansKstr,
                         const std::array<qint32, 8> &ansKint)
{
    // The verdict text is the key, so this literal must stay equal to the one judgeAnswer sets.
    if (j.verdict != QStringLiteral("勘定と金額を間違えています。"))
        return {};
    QStringList wrong;
    for (size_t side = 0; side < 8; side += 4) {
        std::vector<qint32> typed;
        std::vector<qint32> expected;
        for (size_t k = side; k < side + 4; ++k) {
            const bool found = j.kstrColour[k] == kBoxRight;
            // an account found with another amount: the amounts are not all right
            if (found && j.kintColour[k] != kBoxRight)
                return {};
            if (!typedKstr[k].isEmpty() || inKint[k] != 0)
                typed.push_back(inKint[k]);
            if (!ansKstr[k].isEmpty())
                expected.push_back(ansKint[k]);
            if (!found && !typedKstr[k].isEmpty() && !wrong.contains(typedKstr[k]))
                wrong << typedKstr[k];
        }
        // Sorting makes the row order irrelevant: 300, 200 typed agrees with 200, 300 expected.
        std::sort(typed.begin(), typed.end());
        std::sort(expected.begin(), expected.end());
        if (typed != expected)
            return {};
    }
    // An amount typed without an account leaves no name to show.
    if (wrong.isEmpty())
        return {};
    return QStringLiteral("金額は合っています。見直す勘定科目：") + wrong.join(u'、');
}
