/*
 * Checks how the last chosen player is remembered: bytes decoded to a row and a name, that pair
 * looked up in a player table, and the pair written to a file and read back. The first two parts
 * are table-driven and touch no disk; each _data method fills the rows that its test fetches by
 * column name. The last works in its own temporary directory, so the tests share no state and need
 * no order.
 */
#include "common/mdlMain.h"
#include "players/lastPlayer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Names go in from index 1, since rows count from 1 and 0 means no player: three names fill
// PInfo[1] to PInfo[3]. The list must fit PInfo and the quint8 count.
PlayerTable players(const QStringList &names)
{
    PlayerTable t;
    t.PCount = quint8(names.size());
    for (int r = 1; r <= names.size(); ++r)
        t.PInfo[size_t(r)].Name = names[r - 1];
    return t;
}

} // namespace

class tst_lastPlayer : public QObject
{
    Q_OBJECT

private slots:
    // Whatever the file holds, it reads as a choice or as none: a damaged file only costs
    // the choice.
    void decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        QTest::newRow("as written") << QByteArray("2\n鈴木\n") << 2 << QStringLiteral("鈴木");
        QTest::newRow("no last line end")
            << QByteArray("3\nたなか") << 3 << QStringLiteral("たなか");
        QTest::newRow("Windows line ends")
            << QByteArray("1\r\n佐藤\r\n") << 1 << QStringLiteral("佐藤");
        QTest::newRow("not recorded") << QByteArray("0\n\n") << 0 << QString();
        QTest::newRow("empty") << QByteArray() << 0 << QString();
        // Both halves are needed: a row without a name line gives up the row too.
        QTest::newRow("row alone") << QByteArray("2") << 0 << QString();
        QTest::newRow("no number") << QByteArray("x\n佐藤\n") << 0 << QString();
        // One past the last row; row 10 is still accepted in fileBesideThePlayers.
        QTest::newRow("row past the table") << QByteArray("11\n佐藤\n") << 0 << QString();
        QTest::newRow("negative row") << QByteArray("-1\n佐藤\n") << 0 << QString();
    }

    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, row);
        QFETCH(QString, name);
        const LastPlayer p = decodeLastPlayer(bytes);
        QCOMPARE(p.row, row);
        QCOMPARE(p.name, name);
    }

    // The choice follows the player, not the row: rows move up when one before is deleted,
    // and a deleted player is no choice.
    void rememberedRow_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("expected");
        const QStringList three{QStringLiteral("佐藤"), QStringLiteral("鈴木"),
                                QStringLiteral("たなか")};
        QTest::newRow("same row") << three << 2 << QStringLiteral("鈴木") << 2;
        // The name was row 3 of three and now stands at 2, so the stored row is only a hint.
        QTest::newRow("moved up") << QStringList{three[0], three[2]} << 3
                                  << QStringLiteral("たなか") << 2;
        QTest::newRow("deleted") << QStringList{three[0], three[1]} << 3 << QStringLiteral("たなか")
                                 << 0;
        QTest::newRow("row past the table") << three << 9 << QStringLiteral("佐藤") << 1;
        QTest::newRow("not recorded") << three << 0 << QString() << 0;
        QTest::newRow("no players") << QStringList{} << 1 << QStringLiteral("佐藤") << 0;
        // Rows 2 and 3 both match; a search from the top alone would give 2.
        QTest::newRow("the same name twice: its row")
            << QStringList{three[0], three[1], three[1]} << 3 << QStringLiteral("鈴木") << 3;
    }

    void rememberedRow()
    {
        QFETCH(QStringList, names);
        QFETCH(int, row);
        QFETCH(QString, name);
        QFETCH(int, expected);
        // Without the leading :: the name would find this test method, which takes no arguments.
        QCOMPARE(::rememberedRow(players(names), LastPlayer{row, name}), expected);
    }

    // Beside the edition's own player file, written whole and read back; a missing file is
    // no choice.
    void fileBesideThePlayers()
    {
        QTemporaryDir dir;
        const QString path = lastPlayerFile(dir.filePath(QStringLiteral("pdata-current.yen")));
        QCOMPARE(path, dir.filePath(QStringLiteral("pdata-current.player")));
        QVERIFY(lastPlayerFile(dir.filePath(QStringLiteral("pdata.yen"))) != path);
        QCOMPARE(readLastPlayer(path), LastPlayer{});
        const LastPlayer p{10, QStringLiteral("ＡＢＣＤＥＦＧＨ")};
        QVERIFY(writeLastPlayer(path, p));
        QCOMPARE(readLastPlayer(path), p);
        // An empty choice must wipe out the one stored before it, not leave it standing.
        QVERIFY(writeLastPlayer(path, LastPlayer{}));
        QCOMPARE(readLastPlayer(path), LastPlayer{});
        // a folder where the file should be: nothing written, nothing read
        const QString blocked = dir.filePath(QStringLiteral("blocked.player"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("blocked.player")));
        QVERIFY(!writeLastPlayer(blocked, p));
        QCOMPARE(readLastPlayer(blocked), LastPlayer{});
    }
};

QTEST_GUILESS_MAIN(tst_lastPlayer)
#include "tst_lastPlayer.moc"
