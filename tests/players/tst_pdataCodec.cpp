#include "common/mdlMain.h"
#include "players/cp932.h"
#include "players/pdataCodec.h"

#include <QFile>
#include <QStringDecoder>
#include <QTest>

#include <random>

namespace {

// Stops the whole run when the file is missing: this is also called while rows are being built,
// and it has to return a value, so QVERIFY, which returns void, cannot be used here.
QByteArray fixture(const QString &name)
{
    QFile f(QStringLiteral(TOMERIL_FIXTURES "/") + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return f.readAll();
}

// Equal player tables, row 0 and column 11 aside.
bool sameStored(const PlayerTable &a, const PlayerTable &b, QString *why)
{
    // Rows above PCount are compared as well, so the caller has to clear them in the expected
    // table first. why must point to a string; it is written at the first difference and left
    // alone when the tables match.
    if (a.PCount != b.PCount) {
        *why = QStringLiteral("PCount %1 / %2").arg(a.PCount).arg(b.PCount);
        return false;
    }
    for (int r = 1; r <= 10; ++r) {
        // Both names go in with one arg call, which fills %2 and %3 in a single pass. With chained
        // calls a %3 standing inside the first name would be replaced too, and the random names
        // may contain '%'.
        if (a.PInfo[r].Name != b.PInfo[r].Name || a.PInfo[r].LastDay != b.PInfo[r].LastDay) {
            *why = QStringLiteral("texts of row %1: %2 / %3")
                       .arg(r)
                       .arg(a.PInfo[r].Name, b.PInfo[r].Name);
            return false;
        }
        for (int c = 0; c <= 10; ++c) {
            if (a.PData[r][c] != b.PData[r][c]) {
                *why = QStringLiteral("PData(%1, %2)").arg(r).arg(c);
                return false;
            }
        }
    }
    return true;
}

QByteArray lines(std::initializer_list<QByteArray> ls)
{
    QByteArray out;
    for (const QByteArray &l : ls)
        out += l + "\r\n";
    return out;
}

} // namespace

// Qt Test runs the private slots and pairs them by name: X_data fills the table of rows, then X
// runs once per row. QFETCH finds a column by its name and type, so the variable in the test must
// match the addColumn call in both.
class tst_pdataCodec : public QObject
{
    Q_OBJECT

private slots:
    void readFixture_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QList<int>>("counters");
        const QList<int> zeros(11, 0);
        QTest::newRow("empty") << "empty.yen" << 0 << 1 << ""
                               << "" << zeros;
        QTest::newRow("one new") << "one-new.yen" << 1 << 1 << "ABC"
                                 << "" << zeros;
        QTest::newRow("three: first")
            << "three.yen" << 3 << 1 << "佐藤"
            << "2026/12/01" << QList<int>{6, 2, 30, 10, 45, 12, 10, 8, 3, 4, 3};
        QTest::newRow("three: new one") << "three.yen" << 3 << 2 << "鈴木"
                                        << "" << zeros;
        QTest::newRow("three: last") << "three.yen" << 3 << 3 << "たなか"
                                     << "2026/12/19" << QList<int>{8, 2, 8, 2, 1, 5, 2, 1, 1, 0, 1};
        QTest::newRow("lf only") << "lf-only.yen" << 3 << 3 << "たなか"
                                 << "2026/12/19" << QList<int>{8, 2, 8, 2, 1, 5, 2, 1, 1, 0, 1};
        QTest::newRow("ten: full-width")
            << "ten.yen" << 10 << 1 << "ＡＢＣＤＥＦＧＨ"
            << "2026/12/20" << QList<int>{1, 1, 2, 2, 3, 1, 1, 0, 1, 1, 0};
        QTest::newRow("ten: comma") << "ten.yen" << 10 << 2 << "a,b"
                                    << "" << zeros;
        QTest::newRow("ten: quote") << "ten.yen" << 10 << 3 << "\"quoted"
                                    << "2026/11/30" << zeros;
        QTest::newRow("ten: blanks") << "ten.yen" << 10 << 4 << "  blank"
                                     << "" << zeros;
        QTest::newRow("ten: wave dash, circled one, yen")
            << "ten.yen" << 10 << 5 << "波～①￥"
            << "2026/01/02" << QList<int>{0, 5, 0, 5, 0, 0, 0, 0, 2, 2, 1};
        QTest::newRow("ten: largest") << "ten.yen" << 10 << 6 << "max"
                                      << "2026/12/20" << QList<int>(11, 2147483647);
        // The smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int,
        // so its negation would have a wider type.
        QTest::newRow("ten: negative")
            << "ten.yen" << 10 << 7 << "neg"
            << "2026/12/20" << QList<int>{-1, -2147483647 - 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("ten: half-width kana") << "ten.yen" << 10 << 8 << "ｶﾀｶﾅ"
                                              << "" << zeros;
        QTest::newRow("ten: ideographic space") << "ten.yen" << 10 << 9 << "全角　空白"
                                                << "" << zeros;
        QTest::newRow("ten: tenth") << "ten.yen" << 10 << 10 << "10th"
                                    << "" << zeros;
    }
    void readFixture()
    {
        QFETCH(QString, file);
        QFETCH(int, count);
        QFETCH(int, row);
        QFETCH(QString, name);
        QFETCH(QString, day);
        QFETCH(QList<int>, counters);
        const DecodedPlayers d = decodePlayers(fixture(file));
        QVERIFY2(d.ok, qPrintable(d.error));
        QCOMPARE(int(d.table.PCount), count);
        QCOMPARE(d.table.PInfo[row].Name, name);
        QCOMPARE(d.table.PInfo[row].LastDay, day);
        for (int c = 0; c <= 10; ++c)
            QCOMPARE(d.table.PData[row][c], counters[c]);
        // Column 11 has no line in the file, so after reading it has to be 0 rather than a value
        // from the next line.
        QCOMPARE(d.table.PData[row][11], 0);
    }

    void writeBack_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("written");
        QTest::newRow("empty") << "empty.yen"
                               << "empty.yen";
        QTest::newRow("one new") << "one-new.yen"
                                 << "one-new.yen";
        QTest::newRow("three") << "three.yen"
                               << "three.yen";
        QTest::newRow("ten") << "ten.yen"
                             << "ten.yen";
        // Line ends are not remembered by the table: LF input comes back as the CR LF bytes of
        // three.yen, which holds the same players.
        QTest::newRow("lf only is written with CR LF") << "lf-only.yen"
                                                       << "three.yen";
    }
    void writeBack()
    {
        QFETCH(QString, file);
        QFETCH(QString, written);
        const DecodedPlayers d = decodePlayers(fixture(file));
        QVERIFY(d.ok);
        const QByteArray out = encodePlayers(d.table);
        QCOMPARE(out, fixture(written));
        // One count line and 13 lines per player: 1 line for an empty table, 40 for three players,
        // 131 for ten.
        QCOMPARE(out.count("\r\n"), 1 + 13 * int(d.table.PCount));
    }

    // Number lines, and that row 0, the rows above PCount and column 11 are not stored.
    void numberLines_data()
    {
        // The sign takes the first place, a blank for zero and above, and a blank also follows the
        // number: 3 gives " 3 " and -5 gives "-5 ".
        QTest::addColumn<int>("value");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("0") << 0 << QByteArray(" 0 \r\n");
        QTest::newRow("3") << 3 << QByteArray(" 3 \r\n");
        QTest::newRow("-5") << -5 << QByteArray("-5 \r\n");
        QTest::newRow("1000") << 1000 << QByteArray(" 1000 \r\n");
        QTest::newRow("min") << -2147483647 - 1 << QByteArray("-2147483648 \r\n");
    }
    void numberLines()
    {
        QFETCH(int, value);
        QFETCH(QByteArray, line);
        mdlMain m;
        m.PCount = 1;
        m.PInfo[1].Name = QStringLiteral("x");
        // Column 10 is the last one stored, so its line ends the output and can be checked with
        // endsWith. The values set after it are markers in places that must not reach the file.
        m.PData[1][10] = value;
        m.PData[1][11] = 99;
        m.PData[0][5] = 42;
        m.PInfo[2].Name = QStringLiteral("beyond");
        m.PData[2][0] = 77;
        const QByteArray out = encodePlayers(m);
        QVERIFY(out.endsWith("\r\n" + line));
        QCOMPARE(out.count("\r\n"), 14);
        QVERIFY(!out.contains("99") && !out.contains("42") && !out.contains("beyond"));
    }

    void shiftJisBytes_data()
    {
        // These characters include some on which converters for Shift_JIS disagree. Code page 932
        // reads 0x81 0x60 as U+FF5E, for instance, while others give U+301C, which is refused
        // further down.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("wave dash") << QStringLiteral("～") << QByteArray("\x81\x60");
        QTest::newRow("circled one") << QStringLiteral("①") << QByteArray("\x87\x40");
        QTest::newRow("full-width yen") << QStringLiteral("￥") << QByteArray("\x81\x8f");
        QTest::newRow("half-width kana") << QStringLiteral("ｶ") << QByteArray("\xb6");
        QTest::newRow("backslash and tilde") << QStringLiteral("\\~") << QByteArray("\\~");
        QTest::newRow("ideographic space") << QStringLiteral("　") << QByteArray("\x81\x40");
        QTest::newRow("IBM extension") << QStringLiteral("髙ⅰ") << QByteArray("\xfb\xfc\xfa\x40");
        QTest::newRow("user-defined area") << QString(QChar(0xe000)) << QByteArray("\xf0\x40");
        // code page 932 keeps the control codes where ASCII has them
        QTest::newRow("control codes")
            << QStringLiteral("\x1a\x1c\x7f\t") << QByteArray("\x1a\x1c\x7f\t");
    }
    void shiftJisBytes()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QVERIFY(isShiftJisText(text));
        QCOMPARE(toShiftJis(text), bytes);
        // Builds one player by hand: the count, the same bytes as name and as date, then 11 zero
        // counters. The date is held as plain text, so the characters under test may stand there.
        const DecodedPlayers d = decodePlayers(" 1 \r\n" + bytes + "\r\n" + bytes + "\r\n" +
                                               QByteArray(" 0 \r\n").repeated(11));
        QVERIFY2(d.ok, qPrintable(d.error));
        QCOMPARE(d.table.PInfo[1].Name, text);
        QCOMPARE(d.table.PInfo[1].LastDay, text);
    }

    void notShiftJis_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::newRow("euro") << QStringLiteral("€") << "?";
        QTest::newRow("half-width yen") << QStringLiteral("¥") << "?";
        QTest::newRow("wave dash U+301C") << QStringLiteral("〜") << "?";
        QTest::newRow("accent") << QStringLiteral("café") << "caf?";
        // A character outside the BMP is two UTF-16 units in a QString but gives one '?', not two.
        // The next row checks the same for a kanji.
        QTest::newRow("emoji") << QStringLiteral("😀") << "?";
        QTest::newRow("non-BMP kanji") << QStringLiteral("𠮷") << "?";
        // near matches a converter might take for the character itself
        QTest::newRow("broken bar") << QStringLiteral("¦") << "?";
        QTest::newRow("minus sign U+2212") << QStringLiteral("−") << "?";
        // Windows writes it as a lone 0xFF, which no reader takes back
        QTest::newRow("private use U+F8F3") << QString(QChar(0xf8f3)) << "?";
    }
    void notShiftJis()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QVERIFY(!isShiftJisText(text));
        // every check starts afresh: an earlier failure leaves no error behind
        QVERIFY(isShiftJisText(QStringLiteral("abc")));
        QVERIFY(!isShiftJisText(text));
        // a date text the file cannot hold is stored with '?' rather than broken bytes
        mdlMain m;
        m.PCount = 1;
        m.PInfo[1] = {QStringLiteral("a"), QStringLiteral("x") + text};
        const DecodedPlayers d = decodePlayers(encodePlayers(m));
        QVERIFY(d.ok);
        QCOMPARE(d.table.PInfo[1].LastDay, "x" + stored);
    }

    void roundTrip()
    {
        QString pool = QStringLiteral(" ,\"'\\~～①￥　ｶﾀｶﾅﾞ-");
        for (char16_t c = 0x21; c < 0x7f; ++c)
            pool += QChar(c);
        // Up to 0x4e00, where the main block of kanji begins, each code point is tried, then one
        // in 7 to keep the pool small. Those without a Shift_JIS code are dropped, as they would
        // come back as '?' and break the comparison.
        for (char16_t c = 0x3041; c < 0x9fa0; c += (c < 0x4e00 ? 1 : 7)) {
            if (isShiftJisText(QString(QChar(c))))
                pool += QChar(c);
        }
        QVERIFY(isShiftJisText(pool));

        // A fixed seed, so a failing round comes back on the next run.
        std::mt19937 gen(20261201);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
        auto text = [&](int lo, int hi) {
            QString s;
            for (int n = pick(lo, hi); n > 0; --n)
                s += pool[pick(0, int(pool.size()) - 1)];
            return s;
        };
        for (int round = 0; round < 300; ++round) {
            mdlMain m;
            m.PCount = quint8(pick(0, 10));
            // Row 0, the rows above PCount and column 11 are filled too, so the checks below can
            // tell that they were left out rather than empty from the start.
            for (int r = 0; r <= 10; ++r) {
                // Names keep to the 1 to 8 characters the reader accepts. About a third of the
                // dates are empty: pick(0, 2) gives 0 in one case of three.
                m.PInfo[r] = {text(1, 8), pick(0, 2) ? text(0, 10) : QString()};
                for (int c = 0; c < 12; ++c)
                    m.PData[r][c] = qint32(gen());
            }
            const QByteArray bytes = encodePlayers(m);
            const DecodedPlayers d = decodePlayers(bytes);
            QVERIFY2(d.ok, qPrintable(d.error));
            QString why;
            // rows above PCount are not stored: they come back empty
            mdlMain expected = m;
            for (int r = m.PCount + 1; r <= 10; ++r) {
                expected.PInfo[r] = PlayerInfo{};
                for (int c = 0; c < 12; ++c)
                    expected.PData[r][c] = 0;
            }
            QVERIFY2(sameStored(expected, d.table, &why), qPrintable(why));
            for (int c = 0; c < 12; ++c)
                QCOMPARE(d.table.PData[0][c], 0);
            for (int r = 0; r <= 10; ++r)
                QCOMPARE(d.table.PData[r][11], 0);
            QCOMPARE(d.table.PInfo[0].Name, QString());
            QCOMPARE(encodePlayers(d.table), bytes);
        }
    }

    void unreadable_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("line");
        QTest::newRow("count 11") << fixture("bad-count-11.yen") << 1;
        QTest::newRow("count text") << fixture("bad-count-text.yen") << 1;
        QTest::newRow("short") << fixture("bad-short.yen") << 21;
        QTest::newRow("counter text") << fixture("bad-counter-text.yen") << 8;
        QTest::newRow("counter beyond 32 bits") << fixture("bad-counter-overflow.yen") << 8;
        QTest::newRow("bytes") << fixture("bad-bytes.yen") << 15;
        QTest::newRow("empty file") << fixture("bad-empty-file.yen") << 1;
        QTest::newRow("count -1") << lines({"-1 "}) << 1;
        QTest::newRow("count with plus") << lines({" +1 "}) << 1;
        QTest::newRow("count blank") << lines({"   "}) << 1;
        QTest::newRow("one player, name missing") << lines({" 1 "}) << 2;
        QTest::newRow("counter below 32 bits")
            << lines({" 1 ", "a", "", " 0 ", "-2147483649 "}) << 5;
        QTest::newRow("lead byte cut off at the end") << QByteArray(" 1 \r\nab\x82") << 2;
        QTest::newRow("bad bytes in a date") << lines({" 1 ", "a", "\xff"}) << 3;
        // names follow the rule of registration
        QTest::newRow("name of nine characters") << fixture("bad-name-long.yen") << 15;
        QTest::newRow("empty name") << fixture("bad-name-empty.yen") << 2;
        QTest::newRow("name of 100,000 characters") << lines({" 1 ", QByteArray(100000, 'a')}) << 2;
        // The limit counts characters, not bytes: these nine take 18 bytes and are refused, while
        // the eight full-width ones in ten.yen are read.
        QTest::newRow("name of nine full-width characters")
            << lines({" 1 ", QByteArray("\x82\x60").repeated(9)}) << 2;
        QTest::newRow("name with a carriage return inside") << lines({" 1 ", "a\rb"}) << 2;
        QTest::newRow("single byte 0xA0") << lines({" 1 ", "\xa0"}) << 2;
        QTest::newRow("trail byte out of range") << lines({" 1 ", "\x81\x7f"}) << 2;
        QTest::newRow("unassigned double byte") << lines({" 1 ", "\x85\x40"}) << 2;
    }
    void unreadable()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        const DecodedPlayers d = decodePlayers(bytes);
        QVERIFY(!d.ok);
        QCOMPARE(d.line, line);
        QVERIFY(!d.error.isEmpty());
        QCOMPARE(int(d.table.PCount), 0);
        QCOMPARE(d.table.PInfo[1].Name, QString());
    }

    // Lines after the last player are not read: the players are, and the caller learns
    // where the rest begins (so that it can keep the file).
    void extraLinesAreNotRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("extraLine");
        QTest::newRow("one player, then a line") << fixture("extra-lines.yen") << 1 << 15;
        QTest::newRow("no player, a blank line, then text") << lines({" 0 ", "", "lost"}) << 0 << 3;
        QTest::newRow("bytes that are not Shift_JIS after the players")
            << lines({" 0 ", "\xff\xfe"}) << 0 << 2;
        // Blank lines do not count as content; extraLine stays 0, which means nothing is left
        // over.
        QTest::newRow("blank lines only") << lines({" 0 ", "", "  "}) << 0 << 0;
    }
    void extraLinesAreNotRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, count);
        QFETCH(int, extraLine);
        const DecodedPlayers d = decodePlayers(bytes);
        QVERIFY2(d.ok, qPrintable(d.error));
        QCOMPARE(int(d.table.PCount), count);
        QCOMPARE(d.extraLine, extraLine);
        if (count)
            QCOMPARE(d.table.PInfo[1].Name, QStringLiteral("ABC"));
    }

    void lenientEnds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("count");
        QTest::newRow("no final line end") << QByteArray(" 0 ") << 0;
        QTest::newRow("empty lines after the end") << lines({" 0 ", "", ""}) << 0;
        QTest::newRow("tabs and blanks around numbers") << lines({"\t 0\t "}) << 0;
        // Zero with a minus sign passes as a count, while -1 above is refused.
        QTest::newRow("minus zero") << lines({"-0 "}) << 0;
    }
    void lenientEnds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, count);
        const DecodedPlayers d = decodePlayers(bytes);
        QVERIFY2(d.ok, qPrintable(d.error));
        QCOMPARE(int(d.table.PCount), count);
    }

#ifndef Q_OS_WIN
    // Reading goes through the C library's code page 932 and writing through ICU's: both
    // read every byte and every pair of bytes alike (ICU's three control codes swapped
    // back), so that a name is read as it was written.
    void readingMatchesIcuOnEveryPair()
    {
        // Decodes with ICU, giving nothing on an error. The bytes are taken by value because the
        // three control codes are swapped in place first; none of them can be a trail byte in code
        // page 932, so the swap does not touch a valid pair.
        const auto icu = [](QByteArray b) -> std::optional<QString> {
            for (char &c : b)
                c = c == '\x1a' ? '\x7f' : c == '\x1c' ? '\x1a' : c == '\x7f' ? '\x1c' : c;
            // Stateless makes a lone lead byte at the end an error; otherwise the decoder would
            // hold it back for a next call and report none.
            QStringDecoder dec("windows-31j", QStringDecoder::Flag::Stateless);
            const QString t = dec.decode(b);
            // Without such a decoder in Qt the result is empty for all input, so the test fails on
            // the readable bytes instead of passing unnoticed.
            if (!dec.isValid() || dec.hasError())
                return std::nullopt;
            return t;
        };
        int differ = 0;
        QByteArray first;
        // Counts the differences and keeps the first as hex; differ++ runs only after a mismatch,
        // so the report gives the extent and not just one case.
        const auto check = [&](const QByteArray &b) {
            if (cp932ToText(b) != icu(b) && differ++ == 0)
                first = b.toHex();
        };
        for (int i = 0; i < 256; ++i)
            check(QByteArray(1, char(i)));
        for (int i = 0x80; i < 256; ++i)
            for (int j = 0; j < 256; ++j)
                check(QByteArray{char(i), char(j)});
        QVERIFY2(
            differ == 0,
            qPrintable(
                QStringLiteral("%1 differ, first %2").arg(differ).arg(QString::fromLatin1(first))));
        // and a whole line, as the file holds it
        const QByteArray line("\x8e\x64\x96\xf3 \x82\xbd\x82\xeb\x82\xa4 123");
        QCOMPARE(cp932ToText(line), icu(line));
        // 15 bytes give 10 characters: two kanji, a blank, three kana, a blank and three digits.
        QCOMPARE(cp932ToText(line)->size(), 10);
    }
#endif
};

// Runs without a GUI application, so no display is needed. The .moc include has to follow because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_pdataCodec)
#include "tst_pdataCodec.moc"
