/*
 * Edits the player table in place and turns its rows into the Japanese text shown for them. Rows
 * count from 1 and PCount is the last one in use; the rows after it are kept empty, so registering
 * only has to write a name, while deleting has to clear the row it frees. A CurPlayer of 0 means
 * that no player is chosen.
 */
#include "players/playerTable.h"

#include "common/correctRate.h"
#include "common/mdlMain.h"
#include "common/numfmt.h"
#include "players/pdataCodec.h"

#include <QStringList>

namespace {

void emptyRow(PlayerTable &t, int row)
{
    t.PInfo[row] = PlayerInfo{};
    for (qint32 &v : t.PData[row])
        v = 0;
}

} // namespace

void registerPlayer(PlayerTable &t, const QString &name)
{
    Q_ASSERT(t.PCount < kMaxPlayers);
    t.PCount += 1;
    t.PInfo[t.PCount].Name = name;
}

void deletePlayer(PlayerTable &t, int row)
{
    Q_ASSERT(row >= 1 && row <= t.PCount);
    // The count goes down first, so that i + 1 in the loop stops at the old last row. Deleting row
    // 2 of 4 copies 3 to 2 and 4 to 3, then clears row 4.
    t.PCount -= 1;
    for (int i = row; i <= t.PCount; ++i) {
        t.PInfo[i] = t.PInfo[i + 1];
        for (int c = 0; c < 12; ++c)
            t.PData[i][c] = t.PData[i + 1][c];
    }
    emptyRow(t, t.PCount + 1);
}

QString practiceTime(qint32 minutes)
{
    if (minutes <= 0)
        return QStringLiteral("新規");
    if (minutes < 60)
        return QString::number(minutes) + QStringLiteral("分");
    // 125 minutes give "2時間5分"; a full hour keeps its zero minutes, "1時間0分".
    return QString::number(minutes / 60) + QStringLiteral("時間") + QString::number(minutes % 60) +
           QStringLiteral("分");
}

QString recordText(const PlayerTable &t, int row)
{
    const PlayerInfo &p = t.PInfo[row];
    const qint32 *d = t.PData[row];
    const QString day = p.LastDay.isEmpty() ? QStringLiteral("新規") : p.LastDay;
    const QStringList lines = {
        QStringLiteral("名　　　前：") + p.Name,
        QStringLiteral("前回正解数：") + QString::number(d[0]) + QStringLiteral("問"),
        QStringLiteral("前回誤答数：") + QString::number(d[1]) + QStringLiteral("問"),
        QStringLiteral("前回正解率：") + numfmt::rate(correctRate(d[0], d[1])) +
            QStringLiteral("%"),
        QStringLiteral("前回練習日：") + day,
        QStringLiteral("総計正解数：") + QString::number(d[2]) + QStringLiteral("問"),
        QStringLiteral("総計誤答数：") + QString::number(d[3]) + QStringLiteral("問"),
        QStringLiteral("総計正解率：") + numfmt::rate(correctRate(d[2], d[3])) +
            QStringLiteral("%"),
        QStringLiteral("総練習時間：") + practiceTime(d[4]),
    };
    return lines.join(QStringLiteral("\r\n"));
}

QString listEntry(const PlayerTable &t, int row)
{
    return QString::number(row) + QLatin1Char('.') + t.PInfo[row].Name;
}

QString drillCaption(const mdlMain &m)
{
    if (m.CurPlayer == 0)
        return QStringLiteral("Tomeril");
    return QStringLiteral("Tomeril　- ") + m.PInfo[m.CurPlayer].Name + QStringLiteral(" -");
}

NameCheck checkName(const QString &name, bool readFromFile)
{
    if (name.isEmpty())
        return NameCheck::Empty;
    // toUcs4 counts a character outside the basic plane once, where QString::size() would count
    // its two surrogates.
    if (name.toUcs4().size() > kMaxNameLength)
        return NameCheck::TooLong;
    if (name.contains(QLatin1Char('\r')) || name.contains(QLatin1Char('\n')))
        return NameCheck::LineEnd;
    // The converter is asked last, once the cheap tests have passed.
    if (!readFromFile && !isShiftJisText(name))
        return NameCheck::NotStorable;
    return NameCheck::Ok;
}
