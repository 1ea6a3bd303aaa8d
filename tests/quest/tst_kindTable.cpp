// The current edition's table of kinds: the templates, the one posing code, and what holds
// for every kind of the table (many posings each, and the top of every range).
#include "common/numfmt.h"
#include "drill/answerCheck.h"
#include "quest/accountReadings.h"
#include "quest/accounts.h"
#include "quest/cataloguePage.h"
#include "quest/kindTable.h"
#include "quest/kinds.h"
#include "quest/paperLayout.h"
#include "quest/question.h"
#include "quest/randomSource.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>

using namespace kindtable;

namespace {

// Passed to each call that takes an edition. The calls without one, in seedSideData(), concern the
// seed's entries.
constexpr Edition kCurrent = Edition::Current;

// Gives the same draw for ever, so a kind can be posed at the very bottom or top of its ranges
// whatever number of draws it takes.
class ConstantRandom final : public RandomSource
{
public:
    explicit ConstantRandom(double d) : d_(d) {}
    double next() override { return d_; }

private:
    double d_;
};

// A voucher's or slip's figures agree among themselves and with the entry read from it,
// and its lines fit the question box.
QString documentFault(const Document &doc, const Question &q)
{
    const auto inEntry = [&q](qint64 v) {
        return std::find(q.kint.begin(), q.kint.end(), v) != q.kint.end();
    };
    const PaperLayout paper = paperLayout(doc);
    for (const QStringList &row : paper.rows)
        if (row.size() != paper.columns.size())
            return QStringLiteral("a row of %1 cells under %2 headings")
                .arg(row.size())
                .arg(paper.columns.size());
    // the question leaves the reading of the paper to the student: it does not say how the
    // entry books it
    for (const QString &a : q.kstr)
        if (!a.isEmpty())
            for (const QString &giveaway :
                 {a + QStringLiteral("として"), a + QStringLiteral("勘定"),
                  a + QStringLiteral("で処理")})
                if (q.text.contains(giveaway))
                    return QStringLiteral("the text names the answer: ") + giveaway;
    switch (doc.form) {
    case Document::Form::Invoice:
    case Document::Form::Receipt:
    case Document::Form::Other:
    case Document::Form::Report:
    case Document::Form::TaxPayment: {
        qint64 sum = doc.tax;
        for (const DocumentItem &i : doc.items) {
            if (i.quantity && qint64(i.quantity) * i.unitPrice != i.amount)
                return QStringLiteral("item %1: quantity × price is not its amount").arg(i.name);
            sum += i.amount;
        }
        if (!doc.items.empty() && sum != doc.total)
            return QStringLiteral("items and tax %1, total %2").arg(sum).arg(doc.total);
        // the total is one row of the entry, or what its debit rows make together (a day's
        // sales taken partly in cash, partly by card)
        const qint64 debits = qint64(q.kint[0]) + q.kint[1] + q.kint[2] + q.kint[3];
        if (!inEntry(doc.total) && doc.total != debits)
            return QStringLiteral("the total %1 is not in the entry").arg(doc.total);
        break;
    }
    case Document::Form::BankStatement:
    case Document::Form::Passbook: {
        qint64 balance = doc.opening;
        for (const DocumentItem &i : doc.items) {
            balance += i.amount;
            if (doc.balances && balance < 0)
                return QStringLiteral("the balance falls below zero at %1").arg(i.name);
        }
        bool any = false;
        for (const DocumentItem &i : doc.items)
            any = any || inEntry(qAbs(qint64(i.amount)));
        if (!any)
            return QStringLiteral("no line of the statement is in the entry");
        break;
    }
    case Document::Form::CashInSlip:
    case Document::Form::CashOutSlip:
    case Document::Form::TransferSlip:
        if (doc.lines.empty())
            return QStringLiteral("a slip with no line");
        // a slip given beside the one asked for: its figure is the text's, not the entry's
        if (q.text.contains(QStringLiteral("振替伝票の仕訳を答えなさい"))) {
            if (!q.text.contains(QStringLiteral("￥") + numfmt::yen(doc.lines.front().amount)))
                return QStringLiteral("the slip's figure is not the text's");
            break;
        }
        for (const SlipLine &l : doc.lines) {
            const bool in = doc.form == Document::Form::CashInSlip;
            const int slot = in ? 4 : 0; // the side the slip's account stands on
            if (q.kstr[size_t(slot)] != l.account || q.kint[size_t(slot)] != l.amount)
                return QStringLiteral("the slip's %1 is not the entry's").arg(l.account);
            if (doc.form == Document::Form::TransferSlip &&
                (q.kstr[4] != l.creditAccount || q.kint[4] != l.creditAmount))
                return QStringLiteral("the slip's credit %1 is not the entry's")
                    .arg(l.creditAccount);
        }
        break;
    }
    return {};
}

// Everything that holds for every posing of kind n; empty when all is well.
QString postingFault(int n, const KindRow &k, const Question &q)
{
    if (q.number != n)
        return QStringLiteral("number %1").arg(q.number);
    if (q.diff < 1 || q.diff > 3 || q.diff != k.diff)
        return QStringLiteral("difficulty %1").arg(q.diff);
    if (q.text.isEmpty() || q.note.isEmpty())
        return QStringLiteral("empty text or explanation");
    // an explanation ends as a sentence, not on a bare computation
    if (!q.note.endsWith(u'。'))
        return QStringLiteral("the explanation does not end as a sentence: ") + q.note;
    for (const QString *t : {&q.text, &q.note})
        if (t->contains(u'{') || t->contains(u'}') || t->contains(u'\n'))
            return QStringLiteral("unresolved template or line break: ") + *t;
    const QStringList &vocabulary = accountVocabulary(kCurrent);
    const QStringList offered = splitList(k.offered);
    qint64 total[2] = {0, 0};
    for (int side = 0; side < 2; ++side) {
        const int base = side * 4;
        QSet<QString> seen;
        bool ended = false;
        for (int i = base; i < base + 4; ++i) {
            const QString &a = q.kstr[size_t(i)];
            const qint32 amount = q.kint[size_t(i)];
            if (a.isEmpty()) {
                ended = true;
                if (amount != 0 || !q.alt[size_t(i)].isEmpty())
                    return QStringLiteral("row %1 empty but not clear").arg(i);
                continue;
            }
            if (ended)
                return QStringLiteral("row %1 used after an empty row").arg(i);
            if (seen.contains(a))
                return QStringLiteral("%1 twice on side %2").arg(a).arg(side);
            seen.insert(a);
            if (!vocabulary.contains(a))
                return QStringLiteral("%1 not in the vocabulary").arg(a);
            if (!offered.contains(a))
                return QStringLiteral("%1 not offered").arg(a);
            for (const QString &alt : q.alt[size_t(i)])
                if (!vocabulary.contains(alt) || alt == a)
                    return QStringLiteral("alternative %1 of %2").arg(alt, a);
            // an amount of 0 cannot be typed (it deletes its row)
            if (amount <= 0 || amount > 5000000)
                return QStringLiteral("row %1 amount %2").arg(i).arg(amount);
            total[side] += amount;
        }
        if (q.kstr[size_t(base)].isEmpty())
            return QStringLiteral("side %1 has no row").arg(side);
    }
    if (total[0] != total[1])
        return QStringLiteral("debits %1, credits %2").arg(total[0]).arg(total[1]);
    // one rule for accepted names: an account's usual other names, unless the text names the
    // account to use
    for (size_t i = 0; i < 8; ++i) {
        const QString &a = q.kstr[i];
        if (a.isEmpty())
            continue;
        // the text names the account as one to use or as one booked before, where it does not
        // stand inside a longer name (保険料 in 前払保険料)
        // each account's pattern made once: compiled afresh for every row of every posing,
        // the patterns took most of this test's time (minutes under Wine)
        static QHash<QString, QRegularExpression> naming;
        auto pattern = naming.find(a);
        if (pattern == naming.end())
            pattern = naming.insert(
                a, QRegularExpression(QStringLiteral("(?<!\\p{Han})%1(?:勘定|として|￥)")
                                          .arg(QRegularExpression::escape(a))));
        const bool named = q.text.contains(QStringLiteral("した") + a) || q.text.contains(*pattern);
        for (const QString &general : generalAccounts(a))
            if (named == q.alt[i].contains(general))
                return QStringLiteral("%1 is %2accepted for %3")
                    .arg(general, named ? QString() : QStringLiteral("not "), a);
        for (const QString &second : secondNames(a))
            if (!q.alt[i].contains(second))
                return QStringLiteral("%1 is not accepted for %2").arg(second, a);
        for (const QString &alt : q.alt[i]) {
            // the asset's own form of a general account (備品減価償却累計額), the asset named
            const bool assetsOwn = alt.endsWith(a) && q.text.contains(alt.chopped(a.size()));
            if (!generalAccounts(a).contains(alt) && !secondNames(a).contains(alt) && !assetsOwn)
                return QStringLiteral("%1 accepted for %2 by no rule").arg(alt, a);
        }
    }
    if (k.document && !q.document)
        return QStringLiteral("no document");
    if (q.document)
        return documentFault(*q.document, q);
    return {};
}

} // namespace

// Qt Test runs the slots in the order declared. Most walk the current edition's table;
// seedSideData() covers the older entries.
class tst_kindTable : public QObject
{
    Q_OBJECT

private slots:
    void templates_data();
    void templates();
    void possibleAccountsOfChoices();
    void numbersFollowPosition();
    void everyKind_data();
    void everyKind();
    void catalogueDocumentMatches();
    void seedSideData_data();
    void seedSideData();
};

void tst_kindTable::templates_data()
{
    // The expected strings rest on the values templates() sets: A is 1,234,000, y is 5, v is 1 and
    // z is 0.
    QTest::addColumn<QString>("templ");
    QTest::addColumn<QString>("expected");
    QTest::newRow("amount") << QStringLiteral("￥{A}") << QStringLiteral("￥1,234,000");
    QTest::newRow("full width") << QStringLiteral("{y#}年") << QStringLiteral("５年");
    // Choices count from 0, so v = 1 picks the second, b.
    QTest::newRow("choice by value") << QStringLiteral("{v?a|b|c}") << QStringLiteral("b");
    // A is far past the two choices and picks the last, which is how a template tells zero from
    // any other amount.
    QTest::newRow("past the last picks the last")
        << QStringLiteral("{A?ない|ある}") << QStringLiteral("ある");
    QTest::newRow("zero picks the first")
        << QStringLiteral("{z?ない|ある}") << QStringLiteral("ない");
    // The chosen branch may hold placeholders of its own, which are expanded in turn; the branches
    // not chosen leave no trace.
    QTest::newRow("nested") << QStringLiteral("{v?x|残高は￥{A}|y}")
                            << QStringLiteral("残高は￥1,234,000");
    // Q is not set. It stays visible with a question mark, in braces that postingFault() looks
    // for.
    QTest::newRow("unknown value") << QStringLiteral("{Q}円") << QStringLiteral("{?Q}円");
    // Doubled braces give single ones and the A between them is not looked up.
    QTest::newRow("literal braces") << QStringLiteral("{{A}}") << QStringLiteral("{A}");
    QTest::newRow("no placeholders") << QStringLiteral("仕入") << QStringLiteral("仕入");
}

void tst_kindTable::templates()
{
    QFETCH(QString, templ);
    QFETCH(QString, expected);
    Vals d;
    d.set('A', 1234000);
    d.set('y', 5);
    d.set('v', 1);
    d.set('z', 0);
    // utf16() gives zero-terminated UTF-16, the form expand() reads. The pointer belongs to templ,
    // which outlives the call.
    QCOMPARE(expand(reinterpret_cast<const char16_t *>(templ.utf16()), d), expected);
}

void tst_kindTable::possibleAccountsOfChoices()
{
    KindRow k;
    // The debit line chooses its account and its accepted name by the same value v; the credit
    // line has no choice and no accepted name.
    k.lines = {dr(u"{v?現金|普通預金}", 'A', u"{v?小口現金|当座預金}"), cr(u"売上", 'A')};
    // Every branch of the choice is listed without any draw, in order of appearance, and accepted
    // names are not counted as expected accounts.
    QCOMPARE(possibleAccounts(k), QStringList({QStringLiteral("現金"), QStringLiteral("普通預金"),
                                               QStringLiteral("売上")}));
    // paired under the same choice, never across
    const std::vector<std::pair<QString, QString>> alt = possibleAlternatives(k);
    QCOMPARE(alt.size(), size_t(2));
    QCOMPARE(alt[0], std::make_pair(QStringLiteral("現金"), QStringLiteral("小口現金")));
    QCOMPARE(alt[1], std::make_pair(QStringLiteral("普通預金"), QStringLiteral("当座預金")));
}

// A kind's number is its place in the three tables joined, with no gap: the posing, the
// side data and the count agree.
void tst_kindTable::numbersFollowPosition()
{
    const auto &all = currentKinds();
    QCOMPARE(int(all.size()), questionCount(kCurrent));
    QCOMPARE(all.size(),
             kindsCurrent().size() + kindsCurrentClosing().size() + kindsCurrentDaily().size());
    // Compares addresses: the joined list points at the rows of the tables themselves rather than
    // at copies.
    QCOMPARE(all.front(), &kindsCurrent().front());
    for (size_t n = 0; n < all.size(); ++n) {
        Mt19937Random rnd(n);
        // The number is asked for twice, from the posed question and from the side data, since the
        // two are reached by separate calls.
        QCOMPARE(int(makeQuestion(kCurrent, qint16(n), rnd).number), int(n));
        QCOMPARE(int(kindInfo(kCurrent, qint16(n)).number), int(n));
    }
}

void tst_kindTable::everyKind_data()
{
    QTest::addColumn<int>("n");
    const auto &all = currentKinds();
    for (size_t n = 0; n < all.size(); ++n)
        QTest::addRow("kind %d", int(n)) << int(n);
}

void tst_kindTable::everyKind()
{
    QFETCH(int, n);
    const KindRow &k = *currentKinds()[size_t(n)];
    QVERIFY(k.title && k.offered && (k.text || k.textOf) && (k.note || k.noteOf));

    // the offered list: six to ten names of the vocabulary, each once, every right one in it
    const QStringList offered = splitList(k.offered);
    QVERIFY2(offered.size() >= 6 && offered.size() <= 10, qPrintable(offered.join(u' ')));
    QCOMPARE(QSet<QString>(offered.begin(), offered.end()).size(), offered.size());
    for (const QString &a : offered)
        QVERIFY2(accountVocabulary(kCurrent).contains(a), qPrintable(a));
    for (const QString &a : possibleAccounts(k))
        QVERIFY2(offered.contains(a), qPrintable(a + QStringLiteral(" not offered")));
    const KindInfo &info = kindInfo(kCurrent, qint16(n));
    QCOMPARE(info.offered, offered);
    QCOMPARE(int(info.diff), int(k.diff));
    QCOMPARE(info.topic, k.topic);

    Mt19937Random rnd(20261220u + quint64(n));
    QSet<QString> texts;
    for (int i = 0; i < 3000; ++i) {
        const Question q = poseKind(k, qint16(n), rnd);
        const QString fault = postingFault(n, k, q);
        if (!fault.isEmpty())
            QFAIL(qPrintable(QStringLiteral("posing %1: %2\n%3").arg(i).arg(fault, q.text)));
        // a voucher's or slip's amounts are on the paper, not in the text
        texts.insert(q.text +
                     (q.document ? paperTexts(paperLayout(*q.document)).join(u'\n') : QString()));
        // the expected entry is judged right, and so is every row written by its first
        // accepted name
        std::array<QString, 8> typed = q.kstr;
        QVERIFY(judgeAnswer(typed, q.kint, q.kstr, q.kint, q.alt).correct);
        for (size_t r = 0; r < 8; ++r)
            if (!q.alt[r].isEmpty())
                typed[r] = q.alt[r].front();
        QVERIFY(judgeAnswer(typed, q.kint, q.kstr, q.kint, q.alt).correct);
    }
    QVERIFY(texts.size() > 1); // fresh amounts every time

    // the top of every range is still in it
    ConstantRandom top(kTopDraw);
    ConstantRandom nearTop(1.0 - 1e-9);
    const Question q = poseKind(k, qint16(n), top);
    QCOMPARE(postingFault(n, k, q), QString());
    QCOMPARE(q, poseKind(k, qint16(n), nearTop));
    ConstantRandom bottom(0.0);
    QCOMPARE(postingFault(n, k, poseKind(k, qint16(n), bottom)), QString());
}

void tst_kindTable::seedSideData_data()
{
    QTest::addColumn<int>("n");
    for (int n = 0; n < kQuestionCount; ++n)
        QTest::addRow("entry %d", n) << n;
}

// The seed's entries have side data of their own: six to ten names of the seed's vocabulary
// holding every account the entry can expect, a topic, the entry's difficulty, and no other
// accepted names (the seed's judgement is exact).
void tst_kindTable::seedSideData()
{
    QFETCH(int, n);
    const KindInfo &info = kindInfo(Edition::Y2000, qint16(n));
    QCOMPARE(int(info.number), n);
    QVERIFY(info.offered.size() >= 6 && info.offered.size() <= 10);
    QCOMPARE(QSet<QString>(info.offered.begin(), info.offered.end()).size(), info.offered.size());
    for (const QString &a : info.offered)
        QVERIFY2(accountVocabulary().contains(a), qPrintable(a));
    QVERIFY(info.alternatives.empty());
    // The topic must be one of those in allTopics(), the list the catalogue page is built from.
    QVERIFY(std::find(allTopics().begin(), allTopics().end(), info.topic) != allTopics().end());
    Mt19937Random rnd(quint64(n) + 99u);
    for (int i = 0; i < 2000; ++i) {
        const Question q = makeQuestion(qint16(n), rnd);
        QCOMPARE(int(q.diff), int(info.diff));
        // Unused rows have an empty name and are passed over. The check is by sampling, 2000
        // posings from a fixed seed per entry.
        for (const QString &a : q.kstr)
            QVERIFY2(a.isEmpty() || info.offered.contains(a),
                     qPrintable(a + QStringLiteral(" not offered")));
    }
}

// docs/catalogue-current.md is the page the table makes: the build's catalogue-page target
// writes it, and a page left behind by a change of the table fails here.
void tst_kindTable::catalogueDocumentMatches()
{
    const QString made = cataloguePage();
    const QString path = QStringLiteral(TOMERIL_DOCS "/catalogue-current.md");
    QFile doc(path);
    const QString written =
        doc.open(QIODevice::ReadOnly) ? QString::fromUtf8(doc.readAll()) : QString();
    if (written == made)
        return;
    const QStringList a = written.split(u'\n');
    const QStringList b = made.split(u'\n');
    qsizetype line = 0;
    while (line < a.size() && line < b.size() && a[line] == b[line])
        ++line;
    QFAIL(qPrintable(
        QStringLiteral("%1 differs from the table from line %2:\n  written: %3\n  made:    %4\n"
                       "write it anew with `cmake --build build --target catalogue-page`")
            .arg(path)
            .arg(line + 1)
            .arg(a.value(line), b.value(line))));
}

// No window is needed: the tests work on tables, strings and files alone.
QTEST_GUILESS_MAIN(tst_kindTable)
#include "tst_kindTable.moc"
