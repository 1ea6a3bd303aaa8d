// The scoring of a form: amounts typed as the drill reads them, every blank of a group right
// for its points, unticked boxes that are right, the record's cells and the kinds to practise.
#include "books/bookForm.h"
#include "books/booksSession.h"

#include <QTest>

using namespace books;

namespace {

// An amount blank whose right answer is y. The group is an index into the form's groups, and the
// name is what recordCells hands on for the blank.
Cell amount(ledger::Yen y, int group, const QString &name)
{
    Cell c;
    c.kind = CellKind::Amount;
    c.amount = y;
    c.group = group;
    c.name = name;
    return c;
}

// A tick box blank; on says whether the right answer is ticked. With on false the box is still a
// blank, and leaving it alone is the right answer.
Cell check(bool on, int group, const QString &name)
{
    Cell c;
    c.kind = CellKind::Check;
    c.checked = on;
    c.group = group;
    c.name = name;
    return c;
}

// two groups: a row of two boxes (3 points) and two amounts (7 points)
BookForm smallForm()
{
    BookForm f;
    // t refers into f.tables, so a second table must not be added while t is still in use.
    Table &t = f.tables.emplace_back();
    t.columns = {QStringLiteral("日付"), QStringLiteral("現金出納帳"), QStringLiteral("売上帳"),
                 QStringLiteral("金額")};
    // The printed date takes column 0, so the three blanks sit in columns 1 to 3; the tests below
    // index them with that offset.
    t.rows.push_back({printedCell(QStringLiteral("2日")),
                      check(true, 0, QStringLiteral("2日 現金出納帳")),
                      check(false, 0, QStringLiteral("2日 売上帳")),
                      amount(4100, 1, QStringLiteral("2日 金額"))});
    // The figure stands outside the table but shares group 1 with the row's amount, so the 7
    // points hang on both.
    f.figures.push_back({QStringLiteral("売上原価"), amount(36800, 1, QStringLiteral("売上原価"))});
    // Name, points and kind, in the order of the group indexes. The 3 and 7 points make the
    // maximum of 10; kind 99 is expected among the missed kinds, kind 0 never is.
    f.groups = {{QStringLiteral("2日の取引"), 3, 99}, {QStringLiteral("金額"), 7, 0}};
    return f;
}

} // namespace

// Qt Test runs each slot once per row of the slot with the same name plus _data; slots without
// such a partner run once.
class tst_bookForm : public QObject
{
    Q_OBJECT

private slots:
    void typedAmounts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("value"); // -1: no amount
        QTest::newRow("digits") << QStringLiteral("4100") << qint64(4100);
        QTest::newRow("grouped") << QStringLiteral("4,100") << qint64(4100);
        QTest::newRow("full-width") << QStringLiteral("４，１００") << qint64(4100);
        QTest::newRow("yen sign") << QStringLiteral("￥4,100") << qint64(4100);
        QTest::newRow("blanks around") << QStringLiteral(" 36,800 ") << qint64(36800);
        QTest::newRow("empty") << QString() << qint64(-1);
        // A full-width space followed by an ordinary one: neither may count as a zero.
        QTest::newRow("only blanks") << QStringLiteral("　 ") << qint64(-1);
        QTest::newRow("fraction") << QStringLiteral("41.5") << qint64(-1);
        QTest::newRow("negative") << QStringLiteral("-100") << qint64(-1);
    }
    void typedAmounts()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, value);
        const std::optional<ledger::Yen> got = typedAmount(typed);
        QCOMPARE(got.has_value(), value >= 0);
        // The rows expecting -1 leave the optional empty, so it may only be dereferenced after
        // this check.
        if (got)
            QCOMPARE(*got, value);
    }

    void groupsScoreWhole_data()
    {
        // "1" stands for a ticked box, an empty string for an unticked one; the third entry is the
        // amount as typed.
        QTest::addColumn<QStringList>("grid"); // the three blanks of the row
        QTest::addColumn<QString>("figure");
        QTest::addColumn<int>("score");
        QTest::addColumn<QList<qint16>>("missed");
        QTest::newRow("all right")
            << QStringList{QStringLiteral("1"), QString(), QStringLiteral("4,100")}
            << QStringLiteral("36800") << 10 << QList<qint16>{};
        // The first box is right, but the extra tick loses the whole group: 10 - 3 = 7.
        QTest::newRow("a box ticked too many")
            << QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("4100")}
            << QStringLiteral("36,800") << 7 << QList<qint16>{99};
        QTest::newRow("a box not ticked")
            << QStringList{QString(), QString(), QStringLiteral("4100")} << QStringLiteral("36,800")
            << 7 << QList<qint16>{99};
        // 4100 is right and 36,700 is not, so all 7 points go and 3 remain. The missed list stays
        // empty because this group's kind is 0.
        QTest::newRow("one amount of the group wrong")
            << QStringList{QStringLiteral("1"), QString(), QStringLiteral("4100")}
            << QStringLiteral("36,700") << 3 << QList<qint16>{};
        QTest::newRow("one amount left empty")
            << QStringList{QStringLiteral("1"), QString(), QString()} << QStringLiteral("36800")
            << 3 << QList<qint16>{};
        // The second box is rightly unticked here, yet the first one needed a tick, so group 0
        // earns nothing either.
        QTest::newRow("nothing") << QStringList{QString(), QString(), QString()} << QString() << 0
                                 << QList<qint16>{99};
    }
    void groupsScoreWhole()
    {
        QFETCH(QStringList, grid);
        QFETCH(QString, figure);
        QFETCH(int, score);
        QFETCH(QList<qint16>, missed);
        const BookForm f = smallForm();
        // The empty answer has the form's shape, with a slot for the printed cell too, hence four
        // entries in the row.
        FormAnswer a = emptyAnswer(f);
        QCOMPARE(a.tables.size(), size_t(1));
        QCOMPARE(a.tables[0].size(), size_t(1));
        QCOMPARE(a.tables[0][0].size(), size_t(4));
        for (int i = 0; i < 3; ++i)
            a.tables[0][0][size_t(i) + 1] = grid[i];
        a.figures[0] = figure;
        const FormScore s = scoreForm(f, a);
        QCOMPARE(s.maxScore, 10);
        QCOMPARE(s.score, score);
        QVERIFY(s.tables[0][0][0]); // the printed date
        const std::vector<qint16> kinds = missedKinds(f, s);
        QCOMPARE(QList<qint16>(kinds.begin(), kinds.end()), missed);

        // the record: every blank by its name, a group's points on its first blank
        const std::vector<FinishedProblem::Cell> cells = recordCells(f, s);
        // Three blanks of the row and one figure; the printed date gets no cell.
        QCOMPARE(cells.size(), size_t(4));
        QCOMPARE(cells[0].name, QStringLiteral("2日 現金出納帳"));
        QCOMPARE(cells[0].points, 3);
        QCOMPARE(cells[0].kind, qint16(99));
        QCOMPARE(cells[1].points, 0);
        QCOMPARE(cells[2].points, 7);
        QCOMPARE(cells[3].name, QStringLiteral("売上原価"));
        QCOMPARE(cells[3].points, 0);
        int points = 0;
        for (const FinishedProblem::Cell &c : cells)
            points += c.points;
        // The points are what each group is worth, not what was earned: the sum is 10 even in the
        // row that scores 0.
        QCOMPARE(points, 10);
        QCOMPARE(cells[3].correct, s.figures[0]);
    }

    void reviewTexts()
    {
        const Cell box = check(true, 0, QString());
        QCOMPARE(answerText(box, QString()), QStringLiteral("－"));
        QCOMPARE(answerText(amount(5, 0, QString()), QString()), QStringLiteral("（空欄）"));
        QCOMPARE(answerText(box, QStringLiteral("1")), QStringLiteral("✓"));
        QCOMPARE(expectedText(box), QStringLiteral("✓"));
        const Cell a = amount(1234567, 0, QString());
        QCOMPARE(answerText(a, QStringLiteral("１２３４５６７")), QStringLiteral("1,234,567"));
        // The stray letter does not reach the review text.
        QCOMPARE(answerText(a, QStringLiteral("12x")), QStringLiteral("12"));
        QCOMPARE(expectedText(a), QStringLiteral("1,234,567"));
    }

    // the countdown and a session of two forms to their score
    void sessionToTheEnd()
    {
        BooksSession s;
        s.start({smallForm(), smallForm()}, 3);
        QCOMPARE(s.clock().text(), QStringLiteral("残り時間 3秒"));
        // Two amounts in each of the two forms.
        QCOMPARE(s.emptyBlanks(), 4); // the amounts, not the boxes
        // The arguments are form, table, row, column and text; setFigure takes form, figure and
        // text.
        s.setCell(0, 0, 0, 1, QStringLiteral("1"));
        s.setCell(0, 0, 0, 3, QStringLiteral("4,100"));
        s.setFigure(0, 0, QStringLiteral("36800"));
        s.setCell(0, 0, 5, 0, QStringLiteral("ignored")); // beyond the form
        // Both amounts of the first form are filled, leaving the two of the second; the write to
        // row 5 changed nothing.
        QCOMPARE(s.emptyBlanks(), 2);
        QVERIFY(s.tick());
        QVERIFY(s.tick());
        QVERIFY(!s.tick()); // the time is up at the third second
        QVERIFY(!s.running());
        QVERIFY(s.timeUp());
        // The first form is wholly right, the second untouched and worth 0 of its 10.
        QCOMPARE(s.score(), 10);
        QCOMPARE(s.maxScore(), 20);
        s.setFigure(1, 0, QStringLiteral("36800")); // after the end: nothing changes
        QVERIFY(s.answers()[1].figures[0].isEmpty());

        // With a limit of 0 the clock counts up and shows the time elapsed.
        Countdown none(0);
        none.tick();
        QCOMPARE(none.text(), QStringLiteral("経過時間 1秒"));
        Countdown c(15 * 60);
        // True at exactly 15 minutes left and false again one second later, so the announcement
        // belongs to that one moment.
        QVERIFY(c.announces());
        c.tick();
        QCOMPARE(c.text(), QStringLiteral("残り時間 14分59秒"));
        QVERIFY(!c.announces());
        QCOMPARE(defaultLimit(2), 15 * 60);
    }
};

// Runs the tests on a QCoreApplication, without a GUI. The moc file has to be included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_bookForm)
#include "tst_bookForm.moc"
