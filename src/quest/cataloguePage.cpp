/*
 * Builds a Markdown page from the joined kind table: a fixed introduction, the topics with the
 * kind numbers under them, one table row per kind and a fixed closing section. Each kind is posed
 * once through poseKind with a source that returns the lowest draw, so the Rows column shows a
 * really posed entry and does not vary from run to run. The helpers turn steps and slots into cell
 * text; cataloguePage() joins the pieces in page order and returns the string, leaving any writing
 * to its caller.
 */
#include "quest/cataloguePage.h"

#include "common/numfmt.h"
#include "quest/kindTable.h"
#include "quest/kinds.h"
#include "quest/randomSource.h"

using namespace kindtable;

namespace {

// every draw at the bottom of its range
class BottomDraws final : public RandomSource
{
public:
    // With Int(Rnd * count + first), 0.0 makes the drawn integer `first`, so a drawUpTo value
    // comes out as 0 and a row that uses it as its amount is left out.
    double next() override { return 0.0; }
};

// A bare '|' would end the table cell and a line break would end the row, so {v?x|y} is written as
// {v?x\|y} and lines are joined by spaces.
QString cell(QString t)
{
    t.replace(u'|', QStringLiteral("\\|"));
    t.replace(u'\n', u' ');
    return t;
}

// Walks the steps in the same order as poseKind, so the list on the page is also the order in
// which the random source is used.
QString drawsOf(const KindRow &k)
{
    QStringList parts;
    for (const Step &st : k.steps) {
        if (st.name == 0)
            break;
        const QString name = QString(QChar::fromLatin1(st.name));
        // A computed step takes nothing from the random source, so it has no range to show.
        if (st.calcOf)
            continue;
        if (st.countOf) {
            parts << name + QStringLiteral(" 0 up to a count from the values before") +
                         (st.unit != 1 ? QStringLiteral(" ×") + numfmt::yen(st.unit) : QString());
            continue;
        }
        // The last value is first + count - 1: draw('A', 10, 1) reads "A 1–10".
        QString range =
            QStringLiteral("%1 %2–%3").arg(name).arg(st.first).arg(st.first + st.count - 1);
        // poseKind ignores the unit when valueOf is set, so the two suffixes exclude each other.
        if (st.valueOf)
            range += QStringLiteral(", then a formula");
        else if (st.unit != 1)
            range += QStringLiteral(" ×") + numfmt::yen(st.unit);
        parts << range;
    }
    return parts.join(QStringLiteral("; "));
}

// Slots 0 to 3 are debit and 4 to 7 credit, so i / 4 picks the side; slots without an account are
// unused and skipped.
QString rowsOf(const Question &q)
{
    QStringList side[2];
    for (size_t i = 0; i < 8; ++i)
        if (!q.kstr[i].isEmpty())
            side[i / 4] << q.kstr[i] + u' ' + numfmt::yen(q.kint[i]);
    return side[0].join(QStringLiteral(", ")) + QStringLiteral(" / ") +
           side[1].join(QStringLiteral(", "));
}

} // namespace

QString cataloguePage()
{
    QString out = QStringLiteral(
        "# The current edition's catalogue: 現行範囲\n"
        "\n"
        "The kinds that `tomeril --edition current` poses, for today's grade-3 syllabus (a small\n"
        "stock company keeps the books). This page is made from the table the program poses\n"
        "from (`src/quest/kindsCurrent*.cpp`, format in `src/quest/kindTable.h`):\n"
        "the build writes it (`cmake --build build --target catalogue-page`), and\n"
        "`tests/quest/tst_kindTable.cpp` fails while the page here is not the table's.\n"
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
        // The index in the joined table is the kind's number, and a topic that no kind has still
        // gets its line, with "none yet".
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
        // Made anew for each kind; it holds no state, so no kind's row depends on the ones before
        // it.
        BottomDraws bottom;
        const Question q = poseKind(k, qint16(n), bottom);
        QStringList accepted;
        for (const auto &[expected, alt] : possibleAlternatives(k))
            accepted << expected + QStringLiteral(" → ") + alt;
        // A kind whose text comes from textOf has no template to show, so its text as posed at the
        // lowest draws stands in, marked as made by code.
        const QString text =
            k.text ? QString::fromUtf16(k.text) : QStringLiteral("(made by code) ") + q.text;
        // The texts go in through one arg() call with several arguments, which replaces its
        // markers in a single pass: a "%1" inside a cell's text is not taken for a marker, as it
        // could be if each text had its own arg() call.
        out += QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 | %9 |\n")
                   .arg(n)
                   .arg(k.diff)
                   .arg(topicName(k.topic), cell(QString::fromUtf16(k.title)), cell(text),
                        cell(drawsOf(k)), cell(rowsOf(q)),
                        cell(splitList(k.offered).join(QStringLiteral("、"))),
                        cell(accepted.join(QStringLiteral("; "))));
    }
    // The kind numbers in this section are literals, not read from the table, so they hold only
    // while those kinds keep their places in the join.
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
