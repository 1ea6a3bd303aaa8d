#pragma once

#include "quest/question.h"
#include "quest/randomSource.h"

#include <QList>
#include <QString>
#include <QStringList>

// A kind of the current edition posed with exactly the given draws, for the tables of
// literal posings; `drawsLeft` is what the kind did not take (0 when the table is right).
struct LiteralPosing
{
    Question q;
    qsizetype drawsLeft = 0;
};

inline LiteralPosing poseWithDraws(qint16 number, const QList<double> &draws)
{
    ScriptedRandom rnd;
    for (double x : draws)
        rnd.push(x);
    LiteralPosing p;
    p.q = makeQuestion(Edition::Current, number, rnd);
    p.drawsLeft = rnd.remaining();
    return p;
}

// The other names a posing's rows accept, as the tables write them: "slot:name;...".
inline QString acceptedNames(const Question &q)
{
    QStringList alt;
    for (size_t slot = 0; slot < q.alt.size(); ++slot)
        for (const QString &a : q.alt[slot])
            alt << QStringLiteral("%1:%2").arg(slot).arg(a);
    return alt.join(u';');
}
