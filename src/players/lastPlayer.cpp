/*
 * Stores the last chosen player as a row and a name in a small text file, and finds that player
 * again in the current table. Input that does not parse becomes an empty choice, and rememberedRow
 * checks the stored name against the table before it uses the row.
 */
#include "players/lastPlayer.h"

#include "common/mdlMain.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QByteArray encodeLastPlayer(const LastPlayer &p)
{
    return QByteArray::number(p.row) + '\n' + p.name.toUtf8() + '\n';
}

LastPlayer decodeLastPlayer(const QByteArray &bytes)
{
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.size() < 2)
        return {};
    bool ok = false;
    const int row = lines[0].trimmed().toInt(&ok);
    if (!ok || row < 0 || row > 10)
        return {};
    QByteArray name = lines[1];
    if (name.endsWith('\r'))
        name.chop(1);
    return {row, QString::fromUtf8(name)};
}

QString lastPlayerFile(const QString &playerFile)
{
    const QFileInfo f(playerFile);
    return f.path() + QLatin1Char('/') + f.completeBaseName() + QStringLiteral(".player");
}

LastPlayer readLastPlayer(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // a name of eight characters and a row: anything much longer is no such file
    return decodeLastPlayer(f.read(256));
}

bool writeLastPlayer(const QString &path, const LastPlayer &p)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(encodeLastPlayer(p));
    return f.commit();
}

int rememberedRow(const PlayerTable &t, const LastPlayer &p)
{
    if (p.row == 0 || p.name.isEmpty())
        return 0;
    if (p.row <= t.PCount && t.PInfo[size_t(p.row)].Name == p.name)
        return p.row;
    // With A, B, C in the table and B stored as row 2, deleting A puts C in row 2, and this search
    // finds B in row 1.
    for (int r = 1; r <= t.PCount; ++r) {
        if (t.PInfo[size_t(r)].Name == p.name)
            return r;
    }
    return 0;
}
