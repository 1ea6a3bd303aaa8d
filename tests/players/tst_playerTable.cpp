/*
 * Checks the free functions that format, add to, delete from and validate the player table held in
 * an mdlMain. Rows are numbered from 1, with a name and day in PInfo and twelve counters in PData
 * under the same row number. Row 0 of PData belongs to no player. Slots ending in _data supply the
 * rows of inputs and expected results, and Qt Test runs the slot of the matching name once per
 * row. Each test builds its own table, so the slots share no state and can run in any order.
 */
#include "common/mdlMain.h"
#include "players/playerTable.h"

#include <QTest>

namespace {

// A player whose every field tells its row apart: counters r*100 + column.
void fillRow(mdlMain &m, int r, const QString &name, const QString &day)
{
    m.PInfo[r] = {name, day};
    // Row 1 gets 100 to 111 and row 2 gets 200 to 211, so no value occurs in two rows and a
    // counter copied from the wrong row or column shows up.
    for (int c = 0; c < 12; ++c)
        m.PData[r][c] = r * 100 + c;
}

mdlMain threePlayers()
{
    mdlMain m;
    m.PCount = 3;
    fillRow(m, 1, QStringLiteral("佐藤"), QStringLiteral("2026/12/01"));
    // One player has no day, so a deletion that moves rows must carry an empty day along as well.
    fillRow(m, 2, QStringLiteral("鈴木"), QString());
    fillRow(m, 3, QStringLiteral("たなか"), QStringLiteral("2026/12/19"));
    m.PData[0][5] = 7; // counts of practices not recorded
    return m;
}

} // namespace

class tst_playerTable : public QObject
{
    Q_OBJECT

private slots:
    void practiceTime_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << QStringLiteral("新規");
        QTest::newRow("negative") << -5 << QStringLiteral("新規");
        QTest::newRow("one minute") << 1 << QStringLiteral("1分");
        QTest::newRow("59") << 59 << QStringLiteral("59分");
        // From 60 minutes on the text switches to hours, and the minutes stay even when they are
        // 0.
        QTest::newRow("60") << 60 << QStringLiteral("1時間0分");
        QTest::newRow("120") << 120 << QStringLiteral("2時間0分");
        QTest::newRow("125") << 125 << QStringLiteral("2時間5分");
        // The largest int: 35791394 * 60 = 2147483640, which leaves 7 minutes.
        QTest::newRow("largest") << 2147483647 << QStringLiteral("35791394時間7分");
    }
    void practiceTime()
    {
        QFETCH(int, minutes);
        QFETCH(QString, text);
        // The slot has the same name as the function under test and hides it inside the class, so
        // the leading :: is needed to reach the free function.
        QCOMPARE(::practiceTime(minutes), text);
    }

    void recordText_data()
    {
        QTest::addColumn<QString>("day");
        QTest::addColumn<QList<int>>("counters"); // columns 0..4
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("new player")
            << QString() << QList<int>{0, 0, 0, 0, 0}
            << QStringList{"名　　　前：ＡＢ,\"<b>x", "前回正解数：0問",   "前回誤答数：0問",
                           "前回正解率：0.00%",       "前回練習日：新規",  "総計正解数：0問",
                           "総計誤答数：0問",         "総計正解率：0.00%", "総練習時間：新規"};
        QTest::newRow("59 minutes, wrong answers only")
            << QStringLiteral("2026/12/19") << QList<int>{0, 4, 0, 9, 59}
            << QStringList{"名　　　前：ＡＢ,\"<b>x", "前回正解数：0問",        "前回誤答数：4問",
                           "前回正解率：0.00%",       "前回練習日：2026/12/19", "総計正解数：0問",
                           "総計誤答数：9問",         "総計正解率：0.00%",      "総練習時間：59分"};
        // A rate is right / (right + wrong): 2 / 3 gives 66.67 and 30 / 40 gives 75.00, always
        // with two decimals.
        QTest::newRow("60 minutes, rates rounded")
            << QStringLiteral("2026/12/01") << QList<int>{2, 1, 30, 10, 60}
            << QStringList{
                   "名　　　前：ＡＢ,\"<b>x", "前回正解数：2問",        "前回誤答数：1問",
                   "前回正解率：66.67%",      "前回練習日：2026/12/01", "総計正解数：30問",
                   "総計誤答数：10問",        "総計正解率：75.00%",     "総練習時間：1時間0分"};
        // The day "d" is no date and must come out unchanged, so the text is copied and not
        // parsed.
        QTest::newRow("125 minutes, all right")
            << QStringLiteral("d") << QList<int>{8, 0, 1234, 0, 125}
            << QStringList{
                   "名　　　前：ＡＢ,\"<b>x", "前回正解数：8問",     "前回誤答数：0問",
                   "前回正解率：100.00%",     "前回練習日：d",       "総計正解数：1234問",
                   "総計誤答数：0問",         "総計正解率：100.00%", "総練習時間：2時間5分"};
        // The smallest int is written as a subtraction because 2147483648 itself does not fit an
        // int. Adding the two counters as ints would overflow here, yet the expected rate is
        // 0.00%.
        QTest::newRow("negative counters")
            << QStringLiteral("d") << QList<int>{-1, -2147483647 - 1, 0, 0, -3}
            << QStringList{
                   "名　　　前：ＡＢ,\"<b>x", "前回正解数：-1問",  "前回誤答数：-2147483648問",
                   "前回正解率：0.00%",       "前回練習日：d",     "総計正解数：0問",
                   "総計誤答数：0問",         "総計正解率：0.00%", "総練習時間：新規"};
        // a negative wrong count would divide by zero (1 / 0) or give 200 %
        QTest::newRow("negative wrong counts")
            << QStringLiteral("d") << QList<int>{1, -1, 2, -1, -3}
            << QStringList{"名　　　前：ＡＢ,\"<b>x", "前回正解数：1問",     "前回誤答数：-1問",
                           "前回正解率：100.00%",     "前回練習日：d",       "総計正解数：2問",
                           "総計誤答数：-1問",        "総計正解率：100.00%", "総練習時間：新規"};
    }
    void recordText()
    {
        QFETCH(QString, day);
        QFETCH(QList<int>, counters);
        QFETCH(QStringList, lines);
        mdlMain m;
        m.PCount = 2;
        // Row 2 is used and row 1 is left unfilled, so a function that ignored its row argument
        // would fail. The quote, comma and <b> in the name must appear as they are, without
        // escaping.
        m.PInfo[2] = {QStringLiteral("ＡＢ,\"<b>x"), day};
        for (int c = 0; c < counters.size(); ++c)
            m.PData[2][c] = counters[c];
        // The lines are joined by CR LF, with none after the last line.
        QCOMPARE(::recordText(m, 2), lines.join(QStringLiteral("\r\n")));
    }

    void registerIntoNextRow()
    {
        mdlMain m = threePlayers();
        ::registerPlayer(m, QStringLiteral(" a b "));
        QCOMPARE(m.PCount, quint8(4));
        // The blanks around the name are kept; registering does not trim.
        QCOMPARE(m.PInfo[4].Name, QStringLiteral(" a b "));
        QCOMPARE(m.PInfo[4].LastDay, QString());
        for (int c = 0; c < 12; ++c)
            QCOMPARE(m.PData[4][c], 0);
        QCOMPARE(m.PInfo[3].Name, QStringLiteral("たなか"));
    }

    void deletePlayer_data()
    {
        QTest::addColumn<int>("row");
        // the former row that each remaining row holds afterwards
        QTest::addColumn<QList<int>>("from");
        // With row 1 gone, former rows 2 and 3 become rows 1 and 2.
        QTest::newRow("first") << 1 << QList<int>{2, 3};
        QTest::newRow("middle") << 2 << QList<int>{1, 3};
        QTest::newRow("last") << 3 << QList<int>{1, 2};
    }
    void deletePlayer()
    {
        QFETCH(int, row);
        QFETCH(QList<int>, from);
        // A second, untouched table supplies the expected values, as the deletion changes m in
        // place.
        const mdlMain before = threePlayers();
        mdlMain m = threePlayers();
        ::deletePlayer(m, row);
        QCOMPARE(m.PCount, quint8(2));
        for (int r = 1; r <= 2; ++r) {
            // The list counts from 0 while table rows count from 1.
            const int f = from[r - 1];
            QCOMPARE(m.PInfo[r].Name, before.PInfo[f].Name);
            QCOMPARE(m.PInfo[r].LastDay, before.PInfo[f].LastDay);
            for (int c = 0; c < 12; ++c)
                QCOMPARE(m.PData[r][c], before.PData[f][c]);
        }
        // The row freed at the end must be cleared, or the deleted or moved player's data would
        // linger beyond PCount.
        QCOMPARE(m.PInfo[3].Name, QString());
        QCOMPARE(m.PInfo[3].LastDay, QString());
        for (int c = 0; c < 12; ++c)
            QCOMPARE(m.PData[3][c], 0);
        // Row 0 takes no part in the shift, even when row 1 is deleted.
        QCOMPARE(m.PData[0][5], 7);
    }

    void deleteFromFullTable()
    {
        mdlMain m;
        for (int r = 1; r <= 10; ++r) {
            ::registerPlayer(m, QString::number(r));
            // The last column carries the row's own number, which shows that the shift reaches
            // column 11.
            m.PData[r][11] = r;
        }
        ::deletePlayer(m, 10);
        // Deleting the last of ten moves nothing; row 10 is only cleared.
        QCOMPARE(m.PCount, quint8(9));
        QCOMPARE(m.PInfo[10].Name, QString());
        QCOMPARE(m.PData[10][11], 0);
        ::deletePlayer(m, 1);
        // Now rows 2 to 9 each move up by one: row 1 holds "2", row 8 holds the 9 from row 9, and
        // row 9 is emptied.
        QCOMPARE(m.PInfo[1].Name, QStringLiteral("2"));
        QCOMPARE(m.PData[8][11], 9);
        QCOMPARE(m.PInfo[9].Name, QString());
        QCOMPARE(m.PData[9][11], 0);
    }

    void captionAndEntries()
    {
        mdlMain m = threePlayers();
        // As long as no current player has been set, the caption is the bare program name.
        QCOMPARE(::drillCaption(m), QStringLiteral("Tomeril"));
        m.CurPlayer = 3;
        QCOMPARE(::drillCaption(m), QStringLiteral("Tomeril　- たなか -"));
        QCOMPARE(::listEntry(m, 1), QStringLiteral("1.佐藤"));
        mdlMain ten;
        for (int r = 1; r <= 10; ++r)
            ::registerPlayer(ten, QStringLiteral("ABC"));
        // The row number is not padded, so two digits simply make the entry longer.
        QCOMPARE(::listEntry(ten, 10), QStringLiteral("10.ABC"));
    }

    void checkName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("verdict");
        QTest::newRow("empty") << QString() << int(NameCheck::Empty);
        QTest::newRow("one") << QStringLiteral("a") << int(NameCheck::Ok);
        QTest::newRow("eight half-width") << QStringLiteral("abcdefgh") << int(NameCheck::Ok);
        // The limit of eight counts characters, not display width, so full-width names get the
        // same room as half-width ones.
        QTest::newRow("eight full-width")
            << QStringLiteral("ＡＢＣＤＥＦＧＨ") << int(NameCheck::Ok);
        QTest::newRow("nine") << QStringLiteral("abcdefghi") << int(NameCheck::TooLong);
        QTest::newRow("nine full-width")
            << QStringLiteral("あいうえおかきくけ") << int(NameCheck::TooLong);
        QTest::newRow("blanks only") << QStringLiteral("  ") << int(NameCheck::Ok);
        QTest::newRow("comma, quote, yen") << QStringLiteral("\"a,b～￥") << int(NameCheck::Ok);
        QTest::newRow("LF") << QStringLiteral("ab\ncd") << int(NameCheck::LineEnd);
        QTest::newRow("CR") << QStringLiteral("ab\r") << int(NameCheck::LineEnd);
        QTest::newRow("euro") << QStringLiteral("1€") << int(NameCheck::NotStorable);
        // This character and the half-width yen below are refused, though their full-width
        // lookalikes in the "comma, quote, yen" row are accepted.
        QTest::newRow("wave dash U+301C") << QStringLiteral("波〜") << int(NameCheck::NotStorable);
        QTest::newRow("half-width yen") << QStringLiteral("¥") << int(NameCheck::NotStorable);
        // one character, two UTF-16 units: counted as one, refused as unstorable
        QTest::newRow("emoji") << QStringLiteral("abcdefg😀") << int(NameCheck::NotStorable);
    }
    void checkName()
    {
        QFETCH(QString, name);
        QFETCH(int, verdict);
        // Both sides are compared as int, so a mismatch prints the two numbers.
        QCOMPARE(int(::checkName(name)), verdict);
    }
};

// Supplies a main without a GUI application, so the test runs without a display.
QTEST_GUILESS_MAIN(tst_playerTable)
#include "tst_playerTable.moc"
