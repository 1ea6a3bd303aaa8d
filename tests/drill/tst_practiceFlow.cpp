// The pure steps of a practice's end: the result lines, the stored date and the
// record update.
#include "common/mdlMain.h"
#include "drill/practiceFlow.h"

#include <QColor>
#include <QDate>
#include <QTest>

#include <limits>

namespace {

// Checks the calculations behind the end of a practice on a bare mdlMain, without screens or a
// player file. The tests are tables: a row sets up a record and the counts of a practice, one free
// function is called, and its result or the changed record is compared. In use the order matters:
// resultLines compares the new counts with the last practice still in the record, and recordUpdate
// then overwrites it. The slots share the names of the functions they test, so the calls inside
// them need the leading "::".
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);
const QColor kBlue(0, 0, 255);
// The largest count a record column can hold, used for rows where a plain 32-bit sum would
// overflow.
constexpr qint32 kMax = std::numeric_limits<qint32>::max();

} // namespace

class tst_practiceFlow : public QObject
{
    Q_OBJECT

private slots:
    void resultLines_data();
    void resultLines();
    void lastDayText_data();
    void lastDayText();
    void recordUpdate_data();
    void recordUpdate();
    void clockDropsLeftoverSeconds_data();
    void clockDropsLeftoverSeconds();
};

void tst_practiceFlow::resultLines_data()
{
    // Right and wrong of the last practice, then right and wrong in all.
    QTest::addColumn<QList<qint32>>("record"); // columns 0 to 3 before the update
    QTest::addColumn<qint32>("right");
    QTest::addColumn<qint32>("wrong");
    QTest::addColumn<QString>("practice");
    QTest::addColumn<QColor>("practiceColour");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QColor>("totalColour");

    // 6 of 8 is 75% and 8 of 10 is 80%. The total moves from 30 of 40 to 38 of 50, which is 76%.
    QTest::newRow("rise") << QList<qint32>{6, 2, 30, 10} << 8 << 2
                          << "正　解　率：75.00% → 80.00% ▲" << kBlue
                          << "総計正解率：75.00% → 76.00% ▲" << kBlue;
    QTest::newRow("equal") << QList<qint32>{6, 2, 30, 10} << 3 << 1
                           << "正　解　率：75.00% → 75.00% ◇" << kBlack
                           << "総計正解率：75.00% → 75.00% ◇" << kBlack;
    // 1 of 3 is 33.33%. The total becomes 31 of 43, which is 72.09%.
    QTest::newRow("fall") << QList<qint32>{6, 2, 30, 10} << 1 << 2
                          << "正　解　率：75.00% → 33.33% ▼" << kRed
                          << "総計正解率：75.00% → 72.09% ▼" << kRed;
    // the last practice had no correct answer, earlier ones had
    QTest::newRow("previous without a correct answer")
        << QList<qint32>{0, 3, 30, 13} << 1 << 0 << "正　解　率：0.00% → 100.00% ▲" << kBlue
        << "総計正解率：69.77% → 70.45% ▲" << kBlue;
    // only wrong answers now and before: both rates 0, no division by zero
    QTest::newRow("never a correct answer")
        << QList<qint32>{0, 2, 0, 2} << 0 << 3 << "正　解　率：0.00% → 0.00% ◇" << kBlack
        << "総計正解率：0.00% → 0.00% ◇" << kBlack;
    // 66.666...% and 66.67% print alike; compared unformatted they differ
    QTest::newRow("equal when printed, not as numbers")
        << QList<qint32>{2, 1, 2, 1} << 6667 << 3333 << "正　解　率：66.67% → 66.67% ▲" << kBlue
        << "総計正解率：66.67% → 66.67% ▲" << kBlue;
    // Right and wrong together exceed 32 bits, so the sum needs a wider type. One more right
    // answer lifts the total just above 50%: the printed figure stays 50.00%, while the arrow
    // points up.
    QTest::newRow("totals near the 32-bit limit")
        << QList<qint32>{1, 1, kMax, kMax} << 1 << 0 << "正　解　率：50.00% → 100.00% ▲" << kBlue
        << "総計正解率：50.00% → 50.00% ▲" << kBlue;
}

void tst_practiceFlow::resultLines()
{
    QFETCH(QList<qint32>, record);
    QFETCH(qint32, right);
    QFETCH(qint32, wrong);
    QFETCH(QString, practice);
    QFETCH(QColor, practiceColour);
    QFETCH(QString, total);
    QFETCH(QColor, totalColour);

    mdlMain m;
    // A row other than 0, so that reading the wrong player's row would find zeros instead of this
    // record.
    m.CurPlayer = 4;
    for (int c = 0; c < 4; ++c)
        m.PData[4][c] = record[c];
    m.SessCount = {right, wrong};

    // The record still holds the last practice here, and the new counts are in SessCount. After an
    // update the two would be the same and the comparison lost.
    const ResultLines lines = ::resultLines(m);
    QCOMPARE(lines.practice.text, practice);
    QCOMPARE(lines.practice.colour, practiceColour);
    QCOMPARE(lines.total.text, total);
    QCOMPARE(lines.total.colour, totalColour);
    // the lines are read from the record, which they leave as it was
    for (int c = 0; c < 4; ++c)
        QCOMPARE(m.PData[4][c], record[c]);
}

void tst_practiceFlow::lastDayText_data()
{
    // The date form to apply, and the text expected in the record. A form whose result cannot be
    // stored falls back to yyyy/MM/dd.
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("stored");

    QTest::newRow("Japanese") << "yyyy/MM/dd"
                              << "2026/03/07";
    // The rows with a usable form keep it, even with a two-digit year.
    QTest::newRow("US") << "M/d/yy"
                        << "3/7/26";
    QTest::newRow("German") << "dd.MM.yy"
                            << "07.03.26";
    QTest::newRow("ISO") << "yyyy-MM-dd"
                         << "2026-03-07";
    QTest::newRow("kanji literals") << "yyyy年M月d日"
                                    << "2026年3月7日";
    // Cyrillic is in Shift_JIS
    QTest::newRow("Bulgarian") << "d.MM.yy 'г'."
                               << "7.03.26 г.";
    // the right-to-left marks of an Arabic short date cannot be stored
    QTest::newRow("Arabic marks") << QString::fromUtf8("d\u200F/M\u200F/yyyy") << "2026/03/07";
    // 일 has no place in Shift_JIS, unlike the kanji and the Cyrillic letter above, so the whole
    // date falls back, not just that character.
    QTest::newRow("Hangul") << QString::fromUtf8("yy. M. d. '일'") << "2026/03/07";
    QTest::newRow("empty form") << ""
                                << "2026/03/07";
    // a line break would split the player file's date line
    QTest::newRow("line break") << "yyyy'\n'MM"
                                << "2026/03/07";
}

void tst_practiceFlow::lastDayText()
{
    QFETCH(QString, format);
    QFETCH(QString, stored);
    QCOMPARE(::lastDayText(QDate(2026, 3, 7), format), stored);
}

void tst_practiceFlow::recordUpdate_data()
{
    // The last practice's right and wrong, the right and wrong in all, and the minutes.
    QTest::addColumn<QList<qint32>>("before"); // columns 0 to 4
    QTest::addColumn<qint32>("right");
    QTest::addColumn<qint32>("wrong");
    QTest::addColumn<qint32>("minutes");
    QTest::addColumn<QList<qint32>>("after");

    QTest::newRow("first practice")
        << QList<qint32>{0, 0, 0, 0, 0} << 4 << 1 << 3 << QList<qint32>{4, 1, 4, 1, 3};
    // The first two columns are replaced, 6 / 2 by 8 / 2, while the totals grow to 30 + 8 and 10 +
    // 2. No minutes leave the 45 as they are.
    QTest::newRow("added to the totals")
        << QList<qint32>{6, 2, 30, 10, 45} << 8 << 2 << 0 << QList<qint32>{8, 2, 38, 12, 45};
    // Each of the three sums would pass the limit, such as kMax - 1 + 5, and wrap to a negative
    // count if added in 32 bits. The last-practice columns are replaced, not added to, and take 5
    // and 7.
    QTest::newRow("totals stop at the 32-bit limit")
        << QList<qint32>{1, 1, kMax - 1, kMax, kMax - 2} << 5 << 7 << 9
        << QList<qint32>{5, 7, kMax, kMax, kMax};
}

void tst_practiceFlow::recordUpdate()
{
    QFETCH(QList<qint32>, before);
    QFETCH(qint32, right);
    QFETCH(qint32, wrong);
    QFETCH(qint32, minutes);
    QFETCH(QList<qint32>, after);

    mdlMain m;
    m.PCount = 3;
    m.CurPlayer = 2;
    // Each cell gets a value of its own, such as 205 for row 2, column 5, so a write to the wrong
    // place cannot go unnoticed.
    for (int r = 0; r <= 3; ++r) {
        m.PInfo[r] = {QStringLiteral("p%1").arg(r), QStringLiteral("day%1").arg(r)};
        for (int c = 0; c < 12; ++c)
            m.PData[r][c] = r * 100 + c;
    }
    // Laid over the filler in the current player's row alone. Columns from 5 on keep theirs.
    for (int c = 0; c < 5; ++c)
        m.PData[2][c] = before[c];
    m.SessCount = {right, wrong};
    m.MinCount = minutes;
    // A full copy taken before the call, against which everything that must not change is
    // compared.
    const mdlMain was = m;

    ::recordUpdate(m, QStringLiteral("2026/12/20"));

    QCOMPARE(m.PInfo[2].Name, was.PInfo[2].Name);
    QCOMPARE(m.PInfo[2].LastDay, QStringLiteral("2026/12/20"));
    for (int c = 0; c < 5; ++c)
        QCOMPARE(m.PData[2][c], after[c]);
    // the difficulty columns were counted at each check; other rows stay
    for (int r = 0; r <= 3; ++r) {
        // In the current player's row the comparison starts at column 5, as the first five were
        // checked above. Other rows are compared from column 0.
        for (int c = r == 2 ? 5 : 0; c < 12; ++c)
            QCOMPARE(m.PData[r][c], was.PData[r][c]);
        if (r != 2)
            QCOMPARE(m.PInfo[r].LastDay, was.PInfo[r].LastDay);
    }
}

void tst_practiceFlow::clockDropsLeftoverSeconds_data()
{
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("seconds");

    QTest::newRow("59 s") << 59 << 0 << 59;
    QTest::newRow("60 s") << 60 << 1 << 0;
    QTest::newRow("61 s") << 61 << 1 << 1;
    // 3659 = 60 * 60 + 59: minutes run on past 59 and are not turned into hours.
    QTest::newRow("1 h 59 s") << 3659 << 60 << 59;
}

void tst_practiceFlow::clockDropsLeftoverSeconds()
{
    QFETCH(int, ticks);
    QFETCH(int, minutes);
    QFETCH(int, seconds);

    mdlMain m;
    // Sets the counters to their starting values before the first tick, as at the start of a
    // practice.
    resetPracticeCounters(m);
    for (int i = 0; i < ticks; ++i)
        practiceClockTick(m);
    // The remainder stays in SecCount. recordUpdate is given minutes alone, so those seconds never
    // reach the record.
    QCOMPARE(m.MinCount, minutes);
    QCOMPARE(int(m.SecCount), seconds);
}

// A main function without a GUI application is enough, as no widget is created. QColor works as a
// plain value.
QTEST_GUILESS_MAIN(tst_practiceFlow)
#include "tst_practiceFlow.moc"
