#pragma once

#include "common/mdlMain.h"
#include "common/studyEvents.h"

#include <QDateTime>
#include <QString>

// A judged answer of player row `row` to kind `kind` at `at`, with a posed entry whose
// amounts tell the answers apart.
inline JudgedAnswer answerOf(int row, qint16 kind, bool correct, const QDateTime &at,
                             StudyMode mode = StudyMode::Practice)
{
    JudgedAnswer a;
    a.at = at;
    a.playerRow = row;
    a.kind = kind;
    a.questionText = QStringLiteral("商品 %1 円を現金で売り上げた。").arg(1000 + kind);
    a.expectedKstr[0] = QStringLiteral("現金");
    a.expectedKint[0] = 1000 + kind;
    a.expectedKstr[4] = QStringLiteral("売上");
    a.expectedKint[4] = 1000 + kind;
    a.typedKstr[0] = QStringLiteral("現金");
    a.typedKint[0] = correct ? 1000 + kind : 1;
    a.typedKstr[4] = QStringLiteral("売上");
    a.typedKint[4] = 1000 + kind;
    a.correct = correct;
    a.verdict = correct ? QStringLiteral("正解") : QStringLiteral("不正解");
    a.seconds = 7;
    a.mode = mode;
    return a;
}

// A player table of these names, with counters that set each row apart by `seed`.
inline PlayerTable tableOf(const QStringList &names, int seed = 0)
{
    PlayerTable t;
    t.PCount = quint8(names.size());
    for (int r = 1; r <= names.size(); ++r) {
        t.PInfo[size_t(r)].Name = names[r - 1];
        t.PInfo[size_t(r)].LastDay = QStringLiteral("2026/12/0%1").arg(r);
        for (int c = 0; c < 12; ++c)
            t.PData[r][c] = seed + r * 10 + c;
    }
    return t;
}
