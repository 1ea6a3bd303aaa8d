// The exam set's logic without a window: the scoring, the review's lines, the amount boxes'
// reading, the type-ahead, the countdown and a set from its start to its end.
#include "common/studyEvents.h"
#include "exam/examSet.h"

#include <QTest>

namespace {

using Rows = std::vector<std::pair<QString, qint32>>;

// An entry or a question from its debit and credit rows, top down.
ExamEntry entry(const Rows &debit, const Rows &credit)
{
    // Slots 0 to 3 are the debit side and the credit side starts at 4, so credit row 1 lands in
    // slot 5. A side can hold four rows at most: a fifth debit row would run into the first credit
    // slot.
    ExamEntry e;
    for (size_t i = 0; i < debit.size(); ++i)
        e.kstr[i] = debit[i].first, e.kint[i] = debit[i].second;
    for (size_t i = 0; i < credit.size(); ++i)
        e.kstr[4 + i] = credit[i].first, e.kint[4 + i] = credit[i].second;
    return e;
}

// Fills the expected answer through entry(), so that typed and expected rows share one slot
// layout. The number is the kind by which results, missed lists and records name the question
// later.
Question question(qint16 number, const Rows &debit, const Rows &credit)
{
    const ExamEntry e = entry(debit, credit);
    Question q;
    q.number = number;
    q.text = QStringLiteral("問 %1").arg(number);
    q.kstr = e.kstr;
    q.kint = e.kint;
    return q;
}

// These names have to stay above kQ: objects at namespace scope in one file are initialised in the
// order of their definition, and kQ is built from them.
const QString kCash = QStringLiteral("現金");
const QString kSales = QStringLiteral("売上");
const QString kReceivable = QStringLiteral("売掛金");
const QString kPurchases = QStringLiteral("仕入");
const QString kPayable = QStringLiteral("買掛金");

// purchases of 300,000: half in cash, half on account
const Question kQ = question(2, {{kPurchases, 300000}}, {{kCash, 150000}, {kPayable, 150000}});

class Recorder final : public StudyRecorder
{
public:
    std::vector<JudgedAnswer> answers;
    std::vector<FinishedSet> sets;
    void answerJudged(const JudgedAnswer &a) override { answers.push_back(a); }
    void setFinished(const FinishedSet &s) override { sets.push_back(s); }
};

} // namespace

// Lets the data tables carry these types as columns. The macro has to stand outside any namespace
// and ahead of the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(ExamEntry)
Q_DECLARE_METATYPE(std::vector<ReviewRow>)

class tst_examSet : public QObject
{
    Q_OBJECT

private slots:
    // 3 points only for a wholly right entry; the rows in any order; an account twice on a
    // side refused. The review marks no line exactly when the entry is right.
    void scoring_data()
    {
        QTest::addColumn<ExamEntry>("typed");
        QTest::addColumn<bool>("correct");
        QTest::addColumn<QString>("verdict"); // "" = not checked
        QTest::newRow("as expected")
            << entry({{kPurchases, 300000}}, {{kCash, 150000}, {kPayable, 150000}}) << true
            << "正解です。";
        // 買掛金 now sits in slot 4 and 現金 in slot 5, the reverse of kQ, so a comparison slot by slot
        // would fail here.
        QTest::newRow("credit rows swapped")
            << entry({{kPurchases, 300000}}, {{kPayable, 150000}, {kCash, 150000}}) << true << "";
        // The blank pair takes slot 5 and pushes 買掛金 to slot 6; a gap must neither count as a row
        // nor end the side.
        QTest::newRow("an empty row between two filled ones")
            << entry({{kPurchases, 300000}}, {{kCash, 150000}, {"", 0}, {kPayable, 150000}}) << true
            << "";
        QTest::newRow("the debit row lower down")
            << entry({{"", 0}, {"", 0}, {"", 0}, {kPurchases, 300000}},
                     {{kCash, 150000}, {kPayable, 150000}})
            << true << "";
        // 15,000 in place of 150,000 with every account right: there is no part credit for the two
        // rows that do match.
        QTest::newRow("one amount wrong")
            << entry({{kPurchases, 300000}}, {{kCash, 150000}, {kPayable, 15000}}) << false << "";
        QTest::newRow("one account wrong")
            << entry({{kPurchases, 300000}}, {{kCash, 150000}, {kReceivable, 150000}}) << false
            << "";
        // Both sides come to 300,000, so the entry balances and is still wrong: rows are compared,
        // not totals.
        QTest::newRow("a row missing")
            << entry({{kPurchases, 300000}}, {{kCash, 300000}}) << false << "";
        // The account name alone makes a row count as entered. 売上 with 0 changes no total, yet it
        // is one row more than expected.
        QTest::newRow("a row too many")
            << entry({{kPurchases, 300000}, {kSales, 0}}, {{kCash, 150000}, {kPayable, 150000}})
            << false << "";
        // The same accounts and amounts as expected, each on the other side; matching must never
        // reach across the sides.
        QTest::newRow("sides swapped")
            << entry({{kCash, 150000}, {kPayable, 150000}}, {{kPurchases, 300000}}) << false << "";
        // The refusal has its own verdict text, so the student reads why the entry failed and not
        // merely that it did.
        QTest::newRow("an account twice on the credit side")
            << entry({{kPurchases, 300000}}, {{kCash, 150000}, {kCash, 150000}}) << false
            << "同じ勘定科目を同じ側に２回使っています。";
        // The debit side would be right without its second row. A repeated account is refused even
        // where that row's amount is 0.
        QTest::newRow("an account twice, once without an amount")
            << entry({{kPurchases, 300000}, {kPurchases, 0}}, {{kCash, 150000}, {kPayable, 150000}})
            << false << "同じ勘定科目を同じ側に２回使っています。";
        QTest::newRow("nothing entered") << ExamEntry{} << false << "未解答です。";
        QTest::newRow("only an amount") << entry({{"", 300000}}, {}) << false << "";
    }
    void scoring()
    {
        QFETCH(ExamEntry, typed);
        QFETCH(bool, correct);
        QFETCH(QString, verdict);
        const EntryVerdict v = judgeEntry(typed, kQ);
        QCOMPARE(v.correct, correct);
        if (!verdict.isEmpty())
            QCOMPARE(v.verdict, verdict);
        // Boils the review down to one flag: does at least one line differ?
        bool anyDiffers = false;
        for (const ReviewRow &r : reviewRows(typed, kQ))
            anyDiffers = anyDiffers || r.differs;
        // Ties the two functions together. If judgeEntry and reviewRows matched rows by different
        // rules, a student could be told the entry is right beside a marked line, or wrong with
        // nothing marked.
        QCOMPARE(anyDiffers, !correct);
    }

    // An expected account used twice on one side is matched row by row, not twice by one.
    void expectedAccountTwice()
    {
        // The expected debit side is 現金 100 and 現金 50. The single typed 現金 100 may use up only the
        // first of them, which leaves the 50 unmatched.
        const Question q = question(5, {{kCash, 100}, {kCash, 50}}, {{kSales, 150}});
        QVERIFY(!judgeEntry(entry({{kCash, 100}}, {{kSales, 150}}), q).correct);
        const std::vector<ReviewRow> rows = reviewRows(entry({{kCash, 100}}, {{kSales, 150}}), q);
        // Two debit lines and one credit line: the unmatched expected row keeps a line of its own.
        QCOMPARE(int(rows.size()), 3);
        QVERIFY(!rows[0].differs);
        QVERIFY(rows[1].differs && rows[1].typedAccount.isEmpty() &&
                rows[1].expectedAccount == kCash);
    }

    // The student's rows beside the expected ones: the same account on one line whatever
    // its place, the rest paired in order, the missing and the extra alone.
    void reviewLines_data()
    {
        // The ReviewRow values below run: debit side or not, typed account and amount, expected
        // account and amount, and whether the line is marked.
        QTest::addColumn<ExamEntry>("typed");
        QTest::addColumn<std::vector<ReviewRow>>("rows");
        // The lines follow the expected entry's order, 現金 before 買掛金, although they were typed the
        // other way round.
        QTest::newRow("right, credit rows swapped")
            << entry({{kPurchases, 300000}}, {{kPayable, 150000}, {kCash, 150000}})
            << std::vector<ReviewRow>{{true, kPurchases, 300000, kPurchases, 300000, false},
                                      {false, kCash, 150000, kCash, 150000, false},
                                      {false, kPayable, 150000, kPayable, 150000, false}};
        QTest::newRow("an amount wrong: only its line")
            << entry({{kPurchases, 300000}}, {{kCash, 150000}, {kPayable, 15000}})
            << std::vector<ReviewRow>{{true, kPurchases, 300000, kPurchases, 300000, false},
                                      {false, kCash, 150000, kCash, 150000, false},
                                      {false, kPayable, 15000, kPayable, 150000, true}};
        // Matching by account comes first: 現金, typed second, goes to the expected 現金. Only then is
        // the left-over 売掛金 set beside the left-over 買掛金, on one marked line.
        QTest::newRow("a wrong account beside the one it stands for")
            << entry({{kPurchases, 300000}}, {{kReceivable, 150000}, {kCash, 150000}})
            << std::vector<ReviewRow>{{true, kPurchases, 300000, kPurchases, 300000, false},
                                      {false, kCash, 150000, kCash, 150000, false},
                                      {false, kReceivable, 150000, kPayable, 150000, true}};
        // Left-over rows are paired within a side only. The extra debit 売上 and the missing credit
        // 買掛金 therefore take two lines, the vacant half of each being an empty name and 0.
        QTest::newRow("a row missing, one too many")
            << entry({{kPurchases, 300000}, {kSales, 10}}, {{kCash, 150000}})
            << std::vector<ReviewRow>{{true, kPurchases, 300000, kPurchases, 300000, false},
                                      {true, kSales, 10, "", 0, true},
                                      {false, kCash, 150000, kCash, 150000, false},
                                      {false, "", 0, kPayable, 150000, true}};
        QTest::newRow("nothing entered")
            << ExamEntry{}
            << std::vector<ReviewRow>{{true, "", 0, kPurchases, 300000, true},
                                      {false, "", 0, kCash, 150000, true},
                                      {false, "", 0, kPayable, 150000, true}};
    }
    void reviewLines()
    {
        QFETCH(ExamEntry, typed);
        QFETCH(std::vector<ReviewRow>, rows);
        const std::vector<ReviewRow> got = reviewRows(typed, kQ);
        // The sizes are compared first: a failed QCOMPARE leaves the function, so the loop below
        // cannot index past the end of a shorter result.
        QCOMPARE(int(got.size()), int(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i)
            QVERIFY2(got[i] == rows[i], qPrintable(QStringLiteral("line %1: %2 %3 / %4 %5")
                                                       .arg(i)
                                                       .arg(got[i].typedAccount)
                                                       .arg(got[i].typedAmount)
                                                       .arg(got[i].expectedAccount)
                                                       .arg(got[i].expectedAmount)));
    }

    void amounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<qint32>>("amount");
        // An empty box reads as 0, while text that is refused gives an empty optional; a caller
        // can tell the two apart.
        QTest::newRow("empty") << "" << std::optional<qint32>(0);
        QTest::newRow("half-width") << "150000" << std::optional<qint32>(150000);
        QTest::newRow("full-width")
            << QStringLiteral("１５００００") << std::optional<qint32>(150000);
        QTest::newRow("with separators") << "150,000" << std::optional<qint32>(150000);
        QTest::newRow("full-width separators")
            << QStringLiteral("１５０，０００") << std::optional<qint32>(150000);
        QTest::newRow("the largest") << "999,999,999" << std::optional<qint32>(999999999);
        // 1,000,000,000 would still fit a qint32, so the limit of nine digits is a rule of its own
        // and not the type's range.
        QTest::newRow("one beyond") << "1000000000" << std::optional<qint32>();
        // Twenty digits exceed even 64 bits; the reading must not wrap round to a number that
        // looks acceptable.
        QTest::newRow("far beyond") << "99999999999999999999" << std::optional<qint32>();
        QTest::newRow("a letter") << "15a" << std::optional<qint32>();
        QTest::newRow("a minus") << "-5" << std::optional<qint32>();
        QTest::newRow("the yen sign") << QStringLiteral("￥500") << std::optional<qint32>();
    }
    void amounts()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<qint32>, amount);
        QCOMPARE(examAmount(text), amount);
    }

    // Typing finds an offered account by its name's beginning or its reading; a taken one is
    // passed over.
    void typeAhead_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("taken"); // an offered index that cannot be chosen, -1 none
        QTest::addColumn<int>("found");
        // the list: 現金, 売掛金, 買掛金, 仕入, 売上, 当座預金
        QTest::newRow("romaji") << "genkin" << -1 << 0;
        QTest::newRow("romaji, its beginning") << "ge" << -1 << 0;
        QTest::newRow("hiragana") << QStringLiteral("かいか") << -1 << 2;
        QTest::newRow("katakana") << QStringLiteral("ウリアゲ") << -1 << 4;
        QTest::newRow("the name's beginning") << QStringLiteral("当座") << -1 << 5;
        // "siire" has to give the same reading, しいれ, as the spelling "shiire".
        QTest::newRow("kunrei spelling") << "siire" << -1 << 3;
        // as the drill's offers: the shorter name first
        QTest::newRow("uri: 売上 before 売掛金") << "uri" << -1 << 4;
        // "uri" fits both 売上 at index 4 and 売掛金 at index 1. With 4 taken, the search goes on to 1
        // and does not give up.
        QTest::newRow("uri, 売上 taken") << "uri" << 4 << 1;
        QTest::newRow("not offered") << "kogu" << -1 << -1;
        QTest::newRow("no reading") << "xyz" << -1 << -1;
        // An empty text is the beginning of every name, so it needs its own answer: nothing found.
        QTest::newRow("nothing") << "" << -1 << -1;
    }
    void typeAhead()
    {
        QFETCH(QString, typed);
        QFETCH(int, taken);
        QFETCH(int, found);
        const QStringList offered = {kCash,      kReceivable, kPayable,
                                     kPurchases, kSales,      QStringLiteral("当座預金")};
        // One flag for each offered account at the same index; the result is an index into the
        // same list, or -1.
        std::vector<bool> usable(size_t(offered.size()), true);
        if (taken >= 0)
            usable[size_t(taken)] = false;
        QCOMPARE(accountByReading(offered, usable, typed, Edition::Y2000), found);
    }

    // The countdown: what it shows, when it speaks, that it stops at zero.
    void countdown()
    {
        ExamClock c(2 * 60);
        QCOMPARE(c.text(), QStringLiteral("残り時間 2分00秒"));
        QVERIFY(c.announces());
        c.tick();
        QCOMPARE(c.text(), QStringLiteral("残り時間 1分59秒"));
        QVERIFY(!c.announces());
        // One tick has already gone, so 59 more bring 120 seconds down to 60, a full minute, which
        // is spoken again.
        for (int i = 0; i < 59; ++i)
            c.tick();
        QCOMPARE(c.text(), QStringLiteral("残り時間 1分00秒"));
        QVERIFY(c.announces());
        QList<int> spoken;
        // Runs from 59 down to 0 and gathers the moments that are spoken. Within the last minute
        // they come every ten seconds, and reaching zero is not one of them.
        while (!c.expired()) {
            c.tick();
            if (c.announces())
                spoken << c.remaining();
        }
        QCOMPARE(spoken, (QList<int>{50, 40, 30, 20, 10}));
        QCOMPARE(c.text(), QStringLiteral("残り時間 0秒"));
        QCOMPARE(c.elapsed(), 120);
        // A tick after the end is ignored, so the time used cannot grow past the limit.
        c.tick();
        QCOMPARE(c.elapsed(), 120);

        // A limit of 0 means no limit: the clock counts up and never expires. 3725 seconds show as
        // 62 minutes 5 seconds, since the minutes do not roll over into hours.
        ExamClock open(0);
        QVERIFY(!open.limited());
        for (int i = 0; i < 3725; ++i)
            open.tick();
        QVERIFY(!open.expired() && !open.announces());
        QCOMPARE(open.text(), QStringLiteral("経過時間 62分05秒"));
    }

    // A set with unanswered questions ended by hand: they count as wrong, the score is
    // 3 per right entry, the missed kinds are listed, and the record hears of every one.
    // What 終了 asks: the blanks counted, the marked questions named, nothing when neither.
    void endQuestion_data()
    {
        // Both lists hold positions counted from 0, while the text counts from 1: positions 1 and
        // 14 are named 問題 2 and 問題 15.
        QTest::addColumn<QList<int>>("answered");
        QTest::addColumn<QList<int>>("flagged");
        QTest::addColumn<QString>("text");
        QList<int> all;
        for (int i = 0; i < 15; ++i)
            all << i;
        // An empty text is the sign that there is nothing to ask.
        QTest::newRow("all answered, none marked") << all << QList<int>{} << QString();
        QTest::newRow("blanks") << QList<int>{0, 1} << QList<int>{}
                                << QStringLiteral("まだ解答していない問題が13問あります。\n"
                                                  "試験を終了して採点しますか？");
        QTest::newRow("marked, all answered")
            << all << QList<int>{1, 14}
            << QStringLiteral("後で見直す印の問題：問題 2、問題 15\n試験を終了して採点しますか？");
        // mid(1) leaves out position 0, so question 1 is both blank and marked and appears in both
        // lines of the text.
        QTest::newRow("both") << all.mid(1) << QList<int>{0}
                              << QStringLiteral("まだ解答していない問題が1問あります。\n"
                                                "後で見直す印の問題：問題 1\n"
                                                "試験を終了して採点しますか？");
    }

    void endQuestion()
    {
        QFETCH(QList<int>, answered);
        QFETCH(QList<int>, flagged);
        QFETCH(QString, text);
        std::vector<Question> qs;
        for (qint16 n = 0; n < 15; ++n)
            qs.push_back(question(n, {{kCash, 100 + n}}, {{kSales, 100 + n}}));
        ExamSession s;
        s.start(qs, {}, 0);
        // go() comes before setEntry() because the entry is stored for the question on show. The
        // amounts are wrong on purpose: being answered does not depend on being right.
        for (int i : answered) {
            s.go(i);
            s.setEntry(entry({{kCash, 1}}, {{kSales, 1}}));
        }
        for (int i : flagged) {
            s.go(i);
            s.setFlagged(true);
        }
        // The leading :: reaches the function under test; without it the name would mean this test
        // slot.
        QCOMPARE(::endQuestion(s), text);
    }

    void endWithUnanswered()
    {
        // Kinds 0 to 14, with 100 plus the kind as the amount, so position and kind agree in the
        // checks below. Four are answered right, number 5 wrong, and ten stay blank.
        std::vector<Question> qs;
        for (qint16 n = 0; n < 15; ++n)
            qs.push_back(question(n, {{kCash, 100 + n}}, {{kSales, 100 + n}}));
        ExamSession s;
        s.start(qs, {}, 20 * 60);
        QCOMPARE(s.unanswered(), 15);
        // No kind table is given, so the list offered is just the accounts of the expected entry.
        QCOMPARE(s.currentItem().offered, (QStringList{kCash, kSales}));
        for (int i : {0, 3, 7, 14}) {
            s.go(i);
            s.setEntry(entry({{kCash, 100 + i}}, {{kSales, 100 + i}}));
        }
        s.go(5);
        s.setEntry(entry({{kCash, 1}}, {{kSales, 1}}));
        // A position outside the set is pulled to its nearest end: 99 becomes 14 and -3 becomes 0.
        s.go(99);
        QCOMPARE(s.current(), 14);
        s.go(-3);
        QCOMPARE(s.current(), 0);
        QCOMPARE(s.unanswered(), 10);
        for (int i = 0; i < 90; ++i)
            QVERIFY(s.tick());

        const ExamResult &r = s.finish();
        QVERIFY(!s.running());
        // Four right entries at 3 points each make 12. The ten blanks and the one wrong entry make
        // the 11 missed; kind 0 was right, so the list begins with 1.
        QCOMPARE(r.right, 4);
        QCOMPARE(r.score, 12);
        QCOMPARE(r.usedSeconds, 90);
        QVERIFY(!r.timeUp);
        QCOMPARE(int(r.missed.size()), 11);
        QCOMPARE(r.missed.front(), qint16(1));
        // nothing changes once the set is over
        s.setEntry(entry({{kCash, 101}}, {{kSales, 101}}));
        // The finished set refuses ticks and entries, and a second finish() returns the same score
        // without judging again.
        QVERIFY(!s.tick());
        QCOMPARE(s.finish().score, 12);

        Recorder rec;
        const ExamTaker who{QDateTime(QDate(2026, 12, 20), QTime(10, 0)), Edition::Current, 2,
                            QStringLiteral("佐藤")};
        const FinishedSet f = finishedSet(who, s);
        QCOMPARE(f.score, 12);
        QCOMPARE(f.limitSeconds, 1200);
        QCOMPARE(f.usedSeconds, 90);
        QCOMPARE(f.playerRow, 2);
        // The finished set reports all fifteen questions, blanks included, unlike the judged
        // answers further down.
        QCOMPARE(int(f.items.size()), 15);
        QVERIFY(f.items[3].correct && !f.items[5].correct && f.items[5].kind == 5);
        // a blank question was not tried: the set scores it as nothing, but the study
        // record gets no wrong answer of it
        const std::vector<JudgedAnswer> a = judgedAnswers(who, s);
        QVERIFY(s.unanswered() > 0);
        QCOMPARE(int(a.size()), 15 - s.unanswered());
        for (const JudgedAnswer &j : a) {
            QCOMPARE(j.mode, StudyMode::ExamSet);
            QCOMPARE(j.edition, Edition::Current);
            QCOMPARE(j.playerName, QStringLiteral("佐藤"));
        }
        // Looks an answer up by its kind, because leaving out the blanks means that positions no
        // longer equal kinds. The result may be end(), so the checks test for that before they use
        // it.
        const auto of = [&a](qint16 kind) {
            return std::find_if(a.begin(), a.end(),
                                [kind](const JudgedAnswer &j) { return j.kind == kind; });
        };
        QVERIFY(of(7) != a.end() && of(7)->correct);
        QCOMPARE(s.result().verdicts[1].verdict, QStringLiteral("未解答です。"));
        QVERIFY(of(1) == a.end());
        QVERIFY(of(5) != a.end() && !of(5)->correct);
        QCOMPARE(of(5)->typedKint[0], 1);
    }

    // At zero the set ends by itself, judged as it stands.
    void timeRunsOut()
    {
        ExamSession s;
        s.start({kQ, question(9, {{kCash, 5}}, {{kSales, 5}})}, {}, 15 * 60);
        s.setEntry(entry({{kPurchases, 300000}}, {{kPayable, 150000}, {kCash, 150000}}));
        int ticks = 0;
        // tick() returns false on the very tick that reaches zero, so of the 900 ticks only 899
        // are counted.
        while (s.tick())
            ++ticks;
        QCOMPARE(ticks, 15 * 60 - 1);
        QVERIFY(!s.running());
        QVERIFY(s.result().timeUp);
        QCOMPARE(s.result().score, 3);
        QCOMPARE(s.result().usedSeconds, 900);
        // go() was never called, so all 900 seconds belong to the first question.
        QCOMPARE(s.items()[0].seconds, 900);
        QCOMPARE(s.result().missed, std::vector<qint16>{9});
    }

    // A kind whose list lacks an expected account still offers it, after the list.
    void offeredHoldsTheAnswer()
    {
        KindInfo k;
        k.number = 2;
        // 仕入 and 買掛金 from kQ are absent here. They are added at the end, debit first, while 現金,
        // which the list already has, is not repeated.
        k.offered = {kSales, kCash, kReceivable};
        QCOMPARE(offeredAccounts(kQ, {k}),
                 (QStringList{kSales, kCash, kReceivable, kPurchases, kPayable}));
    }
};

// Starts a QCoreApplication without a GUI, so code tested here must not need windows or fonts.
QTEST_GUILESS_MAIN(tst_examSet)
#include "tst_examSet.moc"
