// The current edition's table of kinds: the templates, the one posing code, and what holds
// for every kind of the table (many posings each, and the top of every range).
#include "common/numfmt.h"
#include "drill/answerCheck.h"
#include "quest/accountReadings.h"
#include "quest/accounts.h"
#include "quest/documentText.h"
#include "quest/kindTable.h"
#include "quest/kinds.h"
#include "quest/question.h"
#include "quest/randomSource.h"

#include <QDir>
#include <QFile>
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
    // Looks through all eight amounts, so a figure may match a debit or a credit row.
    const auto inEntry = [&q](qint64 v) {
        return std::find(q.kint.begin(), q.kint.end(), v) != q.kint.end();
    };
    // The width is checked for every form before the figures are, in cells rather than characters,
    // because full-width characters take more room.
    for (const QString &line : documentLines(doc))
        if (cellWidth(line) > kDocumentWidth)
            return QStringLiteral("document line too wide: ") + line;
    switch (doc.form) {
    case Document::Form::Invoice:
    case Document::Form::Receipt:
    case Document::Form::Other: {
        // The sum starts from the tax: an item of 100,000 with tax of 10,000 needs a total of
        // 110,000.
        qint64 sum = doc.tax;
        for (const DocumentItem &i : doc.items) {
            // An item with quantity 0 has no price to multiply, so its amount is taken as given.
            // The product is formed in 64 bits so that it cannot wrap before it is compared.
            if (i.quantity && qint64(i.quantity) * i.unitPrice != i.amount)
                return QStringLiteral("item %1: quantity × price is not its amount").arg(i.name);
            sum += i.amount;
        }
        // A paper without items has nothing to add up. Its total must still appear in the entry,
        // which the next check sees to.
        if (!doc.items.empty() && sum != doc.total)
            return QStringLiteral("items and tax %1, total %2").arg(sum).arg(doc.total);
        if (!inEntry(doc.total))
            return QStringLiteral("the total %1 is not in the entry").arg(doc.total);
        break;
    }
    case Document::Form::BankStatement: {
        bool any = false;
        // One matching line is enough, as a statement may list other movements too. The sign is
        // dropped because the entry's amounts are positive: a line of -50,000 matches a row of
        // 50,000.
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
        for (const SlipLine &l : doc.lines) {
            const bool in = doc.form == Document::Form::CashInSlip;
            // Row 4 is the first credit row and row 0 the first debit row. A cash-in slip names
            // the credit account; cash-out and transfer slips are compared on the debit side
            // first.
            const int slot = in ? 4 : 0; // the side the slip's account stands on
            // Each line is held against the same first row, so a slip with a second, different
            // line would be reported.
            if (q.kstr[size_t(slot)] != l.account || q.kint[size_t(slot)] != l.amount)
                return QStringLiteral("the slip's %1 is not the entry's").arg(l.account);
            // Only a transfer slip carries a credit account of its own, so only there is row 4
            // compared as well.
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
    // Besides matching the table, the difficulty must lie in 1 to 3, which catches a table row
    // whose own value is out of range.
    if (q.diff < 1 || q.diff > 3 || q.diff != k.diff)
        return QStringLiteral("difficulty %1").arg(q.diff);
    if (q.text.isEmpty() || q.note.isEmpty())
        return QStringLiteral("empty text or explanation");
    // expand() leaves an unknown value in the text as {?Q}, so a brace that survives betrays a
    // template naming a value the kind never set.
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
        // Unlike the seed's entries, a kind may fill all four rows of a side.
        for (int i = base; i < base + 4; ++i) {
            const QString &a = q.kstr[size_t(i)];
            const qint32 amount = q.kint[size_t(i)];
            if (a.isEmpty()) {
                ended = true;
                // An empty row must be clear of accepted names too, not just of its amount.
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
            // An expected account missing from the offered list could not be chosen by someone
            // answering from that list.
            if (!offered.contains(a))
                return QStringLiteral("%1 not offered").arg(a);
            // An accepted name must itself be in the vocabulary, and listing the expected account
            // as its own alternative is reported as a mistake in the table.
            for (const QString &alt : q.alt[size_t(i)])
                if (!vocabulary.contains(alt) || alt == a)
                    return QStringLiteral("alternative %1 of %2").arg(alt, a);
            // an amount of 0 cannot be typed (it deletes its row)
            if (amount <= 0 || amount > 5000000)
                return QStringLiteral("row %1 amount %2").arg(i).arg(amount);
            // Summed in 64 bits per side; the two totals are compared after both sides have been
            // walked.
            total[side] += amount;
        }
        if (q.kstr[size_t(base)].isEmpty())
            return QStringLiteral("side %1 has no row").arg(side);
    }
    if (total[0] != total[1])
        return QStringLiteral("debits %1, credits %2").arg(total[0]).arg(total[1]);
    // A kind marked as having a document must produce one each time. The reverse is not demanded,
    // but a document that does appear is checked either way.
    if (k.document && !q.document)
        return QStringLiteral("no document");
    if (q.document)
        return documentFault(*q.document, q);
    return {};
}

// Fits a text into one cell of a Markdown table: a bare | would end the cell and a line break
// would end the row, so a|b becomes a\|b and breaks become spaces.
QString cell(QString t)
{
    t.replace(u'|', QStringLiteral("\\|"));
    t.replace(u'\n', u' ');
    return t;
}

// Describes a kind's draws in the order they are taken, for the page's Draws column. A step with
// first 1, count 10 and unit 100,000 named A reads "A 1–10 ×100,000".
QString drawsOf(const KindRow &k)
{
    QStringList parts;
    for (const Step &st : k.steps) {
        // A step without a name marks the end of the used steps.
        if (st.name == 0)
            break;
        const QString name = QString(QChar::fromLatin1(st.name));
        // A computed step takes no draw, so it is left out.
        if (st.calcOf)
            continue;
        // The upper limit depends on earlier values, so no fixed number can be printed for it.
        if (st.countOf) {
            parts << name + QStringLiteral(" 0 up to a count from the values before") +
                         (st.unit != 1 ? QStringLiteral(" ×") + numfmt::yen(st.unit) : QString());
            continue;
        }
        QString range =
            QStringLiteral("%1 %2–%3").arg(name).arg(st.first).arg(st.first + st.count - 1);
        // A formula takes the place of the unit, so the two are never shown together. A unit of 1
        // is left out.
        if (st.valueOf)
            range += QStringLiteral(", then a formula");
        else if (st.unit != 1)
            range += QStringLiteral(" ×") + numfmt::yen(st.unit);
        parts << range;
    }
    return parts.join(QStringLiteral("; "));
}

QString rowsOf(const Question &q)
{
    QStringList side[2];
    for (size_t i = 0; i < 8; ++i)
        if (!q.kstr[i].isEmpty())
            side[i / 4] << q.kstr[i] + u' ' + numfmt::yen(q.kint[i]);
    return side[0].join(QStringLiteral(", ")) + QStringLiteral(" / ") +
           side[1].join(QStringLiteral(", "));
}

// docs/catalogue-current.md as the table makes it.
QString catalogueDocument()
{
    // This prose is compared with the page on disk like the rest, so even a small change of
    // wording fails catalogueDocumentMatches() until the page is written again.
    QString out = QStringLiteral(
        "# The current edition's catalogue: 現行範囲\n"
        "\n"
        "The kinds that `tomeril --edition current` poses, for today's grade-3 syllabus (a small\n"
        "stock company keeps the books). This page is made from the table the program poses\n"
        "from (`src/quest/kindsCurrent*.cpp`, format in `src/quest/kindTable.h`):\n"
        "`tests/quest/tst_kindTable.cpp` fails when the two differ and writes the page as the\n"
        "table makes it (run the test with `TOMERIL_UPDATE_DOCS=1` to write it here).\n"
        "\n"
        "How to read the table:\n"
        "\n"
        "- Draws are taken in the order listed; `A 1–10 ×100,000` is one of 1, 2, …, 10, times\n"
        "  100,000, each equally likely. Values computed from the draws are not listed: the\n"
        "  explanation shows their computation.\n"
        "- In a text, `{A}` is the value A written with separators (￥1,000,000), `{y#}` in\n"
        "  full-width digits, and `{v?x\\|y}` is x when v is 0 and y when it is 1 (a value past\n"
        "  the last choice picks the last, so `{B?…\\|…}` reads \"B is zero or not\").\n"
        "- Rows: the entry posed with the lowest draws, debit rows / credit rows.\n"
        "- Offered: the accounts a list offers for the kind (the right ones and plausible wrong\n"
        "  ones). Accepted: other standard names judged right for an expected account.\n"
        "- D: difficulty, 1 to 3 (難：△△▲, 難：△▲▲, 難：▲▲▲).\n"
        "\n"
        "Companies are \"Ａ社\" (a customer) and \"Ｂ社\" (a supplier). Every amount is a whole\n"
        "number of yen between 100 and 5,000,000.\n"
        "\n"
        "## Topics\n"
        "\n");
    const auto &all = currentKinds();
    for (const Topic t : allTopics()) {
        QStringList numbers;
        // The position in the joined table is the kind's number. A topic without kinds is still
        // listed, as "none yet".
        for (size_t n = 0; n < all.size(); ++n)
            if (all[n]->topic == t)
                numbers << QString::number(n);
        out +=
            QStringLiteral("- %1%2: %3\n")
                .arg(topicName(t), isClosingTopic(t) ? QStringLiteral("（決算整理）") : QString(),
                     numbers.isEmpty() ? QStringLiteral("none yet")
                                       : numbers.join(QStringLiteral(", ")));
    }
    out += QStringLiteral(
        "\n## Kinds\n\n"
        "| No. | D | Topic | Kind | Text (template) | Draws | Rows | Offered | Accepted |\n"
        "|---|---|---|---|---|---|---|---|---|\n");
    for (size_t n = 0; n < all.size(); ++n) {
        const KindRow &k = *all[n];
        // Draws of 0 make the Rows column the same on every run; with random draws the page could
        // never match the file.
        ConstantRandom bottom(0.0);
        const Question q = poseKind(k, qint16(n), bottom);
        QStringList accepted;
        for (const auto &[expected, alt] : possibleAlternatives(k))
            accepted << expected + QStringLiteral(" → ") + alt;
        // A kind whose text is made by code has no template to show, so the text of its lowest
        // posing is printed with a remark.
        const QString text =
            k.text ? QString::fromUtf16(k.text) : QStringLiteral("(made by code) ") + q.text;
        // The last seven values go into a single arg call, which replaces them in one pass, so a
        // percent sign with a digit inside a text is not taken for a placeholder.
        out += QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 | %9 |\n")
                   .arg(n)
                   .arg(k.diff)
                   .arg(topicName(k.topic), cell(QString::fromUtf16(k.title)), cell(text),
                        cell(drawsOf(k)), cell(rowsOf(q)),
                        cell(splitList(k.offered).join(QStringLiteral("、"))),
                        cell(accepted.join(QStringLiteral("; "))));
    }
    // The kind numbers in this closing part are typed by hand, not taken from the table. Moving a
    // kind means correcting them here, and no test notices if that is forgotten.
    out += QStringLiteral(
        "\n## The first release (kinds 0 to 60) beside the seed's catalogue\n"
        "\n"
        "Kept, with today's names: 仕入・売上 and their returns, 小口現金, 貸倒れ and "
        "償却債権取立益,\n"
        "貸付金・借入金 and their interest, 前払金・前受金, 仮払金 (旅費 is now 旅費交通費), "
        "仮受金,\n"
        "現金過不足, 受取商品券 (was 他店商品券), 未収入金 (was 未収金), 約束手形.\n"
        "\n"
        "Dropped, because they left grade 3: 元入れ (a company issues shares instead, kinds 0 and "
        "1),\n"
        "the asset method for supplies, purchase and sales allowances (値引き), the shop's own "
        "gift\n"
        "certificates (商品券), endorsing and discounting notes (裏書・割引), bills of exchange\n"
        "(為替手形), securities (有価証券), and overdrafts during the period (当座借越 is now only "
        "the\n"
        "closing reclassification, kind 34).\n"
        "\n"
        "New: 株式の発行, 剰余金の配当, 法人税等, 消費税 (税抜方式), クレジット売掛金, "
        "電子記録債権・\n"
        "電子記録債務, 手形貸付金・手形借入金, 差入保証金, 貯蔵品, 租税公課, 給料 and 預り金,\n"
        "法定福利費, the indirect method of depreciation and the sale of a fixed asset, and bank\n"
        "accounts kept per bank.\n"
        "\n"
        "Where two names are standard, the text names the one to use or the other is accepted:\n"
        "kind 56 says the company keeps 所得税預り金 and 社会保険料預り金 apart (so the rows are\n"
        "fixed); kinds 57 and 59 accept 預り金; kinds 21 and 22 accept 備品減価償却累計額 and\n"
        "車両運搬具減価償却累計額.\n");
    return out;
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
    // A kind gives its text and its note either as a template or as a function; one of each pair
    // must be there.
    QVERIFY(k.title && k.offered && (k.text || k.textOf) && (k.note || k.noteOf));

    // the offered list: six to ten names of the vocabulary, each once, every right one in it
    const QStringList offered = splitList(k.offered);
    QVERIFY2(offered.size() >= 6 && offered.size() <= 10, qPrintable(offered.join(u' ')));
    // A set drops repeats, so equal sizes mean that no name is listed twice.
    QCOMPARE(QSet<QString>(offered.begin(), offered.end()).size(), offered.size());
    for (const QString &a : offered)
        QVERIFY2(accountVocabulary(kCurrent).contains(a), qPrintable(a));
    // Goes through the accounts the templates can name, so a rare choice is covered even if the
    // random posings below never hit it.
    for (const QString &a : possibleAccounts(k))
        QVERIFY2(offered.contains(a), qPrintable(a + QStringLiteral(" not offered")));
    const KindInfo &info = kindInfo(kCurrent, qint16(n));
    // The side data must repeat what the table says, because the two are read through different
    // calls.
    QCOMPARE(info.offered, offered);
    QCOMPARE(int(info.diff), int(k.diff));
    QCOMPARE(info.topic, k.topic);

    // Each kind has its own fixed seed, so a failing posing number can be reproduced.
    Mt19937Random rnd(20261220u + quint64(n));
    QSet<QString> texts;
    for (int i = 0; i < 3000; ++i) {
        const Question q = poseKind(k, qint16(n), rnd);
        const QString fault = postingFault(n, k, q);
        if (!fault.isEmpty())
            QFAIL(qPrintable(QStringLiteral("posing %1: %2\n%3").arg(i).arg(fault, q.text)));
        // a voucher's or slip's amounts are on the paper, not in the text
        texts.insert(q.text + (q.document ? documentLines(*q.document).join(u'\n') : QString()));
        // the expected entry is judged right, and so is every row written by its first
        // accepted name
        std::array<QString, 8> typed = q.kstr;
        QVERIFY(judgeAnswer(typed, q.kint, q.kstr, q.kint, q.alt).correct);
        // Replaces every row that has accepted names at once, and leaves the others with the
        // expected name. The second judgement therefore also covers several replaced rows in one
        // entry.
        for (size_t r = 0; r < 8; ++r)
            if (!q.alt[r].isEmpty())
                typed[r] = q.alt[r].front();
        QVERIFY(judgeAnswer(typed, q.kint, q.kstr, q.kint, q.alt).correct);
    }
    QVERIFY(texts.size() > 1); // fresh amounts every time

    // the top of every range is still in it
    ConstantRandom top(kTopDraw);
    // Lies just inside the last slot of a range, while kTopDraw sits at its very edge. Equal
    // questions show that no range is overrun at the top.
    ConstantRandom nearTop(1.0 - 1e-9);
    const Question q = poseKind(k, qint16(n), top);
    QCOMPARE(postingFault(n, k, q), QString());
    QCOMPARE(q, poseKind(k, qint16(n), nearTop));
    ConstantRandom bottom(0.0);
    // At the bottom each count is at its lowest, the likeliest place for an amount of 0, which
    // postingFault() rejects.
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

// docs/catalogue-current.md is the table as catalogueDocument() writes it: when they differ
// the test fails and leaves the new page beside the test (or, with TOMERIL_UPDATE_DOCS=1,
// writes it into docs/).
void tst_kindTable::catalogueDocumentMatches()
{
    const QString made = catalogueDocument();
    // TOMERIL_DOCS has to be a string literal set by the build, as it is joined to the file name
    // at compile time.
    const QString path = QStringLiteral(TOMERIL_DOCS "/catalogue-current.md");
    QFile doc(path);
    // A page that cannot be opened counts as empty, so a missing file takes the same path as a
    // differing one and the new page is still written.
    const QString written =
        doc.open(QIODevice::ReadOnly) ? QString::fromUtf8(doc.readAll()) : QString();
    doc.close();
    if (written == made)
        return;
    // Only the value 1 turns updating on; an unset variable or one that is not a number reads as
    // 0.
    const bool update = qEnvironmentVariableIntValue("TOMERIL_UPDATE_DOCS") == 1;
    QFile out(update ? path
                     : QDir::current().absoluteFilePath(QStringLiteral("catalogue-current.md")));
    // Truncating matters when the new page is shorter than the old, whose tail would otherwise
    // remain.
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(made.toUtf8());
    out.close();
    // In update mode the test passes after writing, since the page now holds what the table makes.
    if (update) {
        qInfo("wrote %s", qPrintable(path));
        return;
    }
    const QStringList a = written.split(u'\n');
    const QStringList b = made.split(u'\n');
    qsizetype line = 0;
    // Stops at the first differing line, or at the end of the shorter page if that is wholly the
    // start of the longer. The message adds 1 because editors count lines from 1.
    while (line < a.size() && line < b.size() && a[line] == b[line])
        ++line;
    QFAIL(qPrintable(
        QStringLiteral("%1 differs from the table from line %2:\n  written: %3\n  made:    %4\n"
                       "the page as the table makes it: %5")
            .arg(path)
            .arg(line + 1)
            .arg(a.value(line), b.value(line), out.fileName())));
}

// No window is needed: the tests work on tables, strings and files alone.
QTEST_GUILESS_MAIN(tst_kindTable)
#include "tst_kindTable.moc"
