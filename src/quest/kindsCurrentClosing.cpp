// The current edition's closing adjustments (決算整理): 売上原価, 経過勘定と再振替, 損益振替 and
// the rest of the closing. Their numbers follow those of kindsCurrent.cpp: see kindTable.h.
//
// Every kind that counts months says when the period runs (４月１日 to ３月３１日) and the
// day of the event; k is then the number of months of this period that count: from the
// event's month to March for what is bought, paid, lent or let on the month's first day,
// from April to the event's month for what is sold at the month's end.
#include "common/numfmt.h"
#include "quest/kindTable.h"

namespace kindtable {

namespace {

// The month that begins the last k months of the period (k 1 to 11): ８月 for 8.
constexpr qint32 firstMonthOf(qint32 k)
{
    // The period ends in March, so its last k months begin k − 1 months before March. The sum is
    // built on 15 rather than 3 so that the left operand of % stays positive for k up to 11; C++
    // gives a negative remainder for a negative operand, and the month would drop below 1. The + 1
    // after the remainder turns 0 to 11 into 1 to 12. For k = 1 this is 14 % 12 + 1 = 3, March;
    // for k = 3 it is 12 % 12 + 1 = 1, January; for k = 11 it is 4 % 12 + 1 = 5, May.
    return (15 - k) % 12 + 1;
}

// The month whose end closes the first k months of the period (k 1 to 11): ９月 for 6.
constexpr qint32 lastMonthOf(qint32 k)
{
    // The period opens in April, so k = 1 must give 4, and the remainder carries the count over
    // the turn of the year: k = 9 gives 11 % 12 + 1 = 12, December, and k = 10 gives 12 % 12 + 1 =
    // 1, January. The deferral rows also call this with L, the months that fall in the next
    // period, which likewise opens in April. One year's insurance paid on August 1 has k = 8 and L
    // = 4, and 6 % 12 + 1 = 7 says that the cover ends with July.
    return (k + 2) % 12 + 1;
}

// Yearly interest rates in tenths of a percent. Each is a multiple of 3 tenths, so that on a
// principal in hundred thousands the interest of any number of months is whole yen.
constexpr qint32 kRates[] = {12, 15, 18, 24, 30, 36};

// The interest of k months on A at r tenths of a percent a year (A in hundred thousands).
constexpr qint32 interest(qint32 A, qint32 r, qint32 k)
{
    // This is A × r / 1000 × k / 12 with the constants gathered: 100000 / 12000 is 25 / 3. The
    // order of the operations matters. Dividing A first is exact, because A is in hundred
    // thousands, and keeps the product small: 5,000,000 × 36 × 11 × 25 would not fit in 32 bits.
    // Dividing by 3 comes last, when the factor 3 in r makes it exact; a rate of 10 tenths on
    // 100,000 for one month would be cut from 83.3 to 83. For A = 1,000,000, r = 15 and k = 8 the
    // result is 10 × 15 × 8 × 25 / 3 = 10,000.
    return A / 100000 * r * k * 25 / 3;
}

// Turns a UTF-16 literal into a QString so that saleNote can join its pieces with +; two bare
// char16_t pointers cannot be added. The text must end with a zero, as a literal does, since no
// length is passed. Neighbouring literals inside one call are merged by the language before the
// call, so a sentence may be split over source lines at no cost. The function has nothing to do
// with the value stored under the key 's', which is the month of the sale.
QString s(const char16_t *text)
{
    // With no length given, fromUtf16 reads up to the terminating zero and makes a QString with
    // its own copy of the characters. The result therefore doesn't depend on the literal's storage
    // and can be extended by + freely. A zero character in the middle of a text would cut it off
    // there.
    return QString::fromUtf16(text);
}

using numfmt::fullWidth;
using numfmt::yen;

// The explanation of a fixed asset sold during the year (the values of the sale kinds).
QString saleNote(const Vals &d)
{
    // The book value is read from the finished values and not worked out again, so the explanation
    // quotes the same figure that saleLoss and saleGain compare with the price. It exists only if
    // the steps of kSaleSteps, or steps that fill the same keys, have run before. In that table K
    // = A − B − D: with Y = 120,000, y = 5, k = 6 and j = 2 the cost is 600,000, B is 240,000, D
    // is 60,000 and K is 300,000.
    const qint32 K = d['K'];
    // The price is drawn last because it depends on K. It lies in whole ten thousands around the
    // rounded book value, so it may fall on either side of K or on it. With K = 300,000 a draw of
    // n = 8 gives 10000 × (30 + 8 − 5) = 330,000, a gain of 30,000. It equals K only when n is 5
    // and K itself is a multiple of 10,000: K = 65,000 with n = 5 gives 60,000, a loss of 5,000.
    const qint32 C = d['C'];
    // The part that holds for any outcome is built first and ends on the book value without a full
    // stop, so that one of the three endings below can continue the sentence. A sale in April has
    // k = 1 and names that month alone, because a range from April to April would read oddly;
    // otherwise the range runs to month s, for example September when k = 6. The parentheses round
    // the choice are needed, since + binds more tightly than ?:. The printed formula starts from A
    // ÷ y while D was computed as Y / 12 × k; they agree because A is Y × y.
    QString out = s(u"期中に売却したときは、期首から売却した月までの減価償却費を月割で計上し、取得"
                    u"原価と前期末までの減価償却累計額を取り消して、売却時の帳簿価額と売却額との差"
                    u"額を固定資産売却益（売却損）とします。当期首から売却した月までは") +
                  (d['k'] == 1 ? s(u"４月") : s(u"４月〜") + fullWidth(d['s']) + s(u"月")) +
                  s(u"の") + fullWidth(d['k']) + s(u"か月なので、当期の減価償却費は￥") +
                  yen(d['A']) + s(u" ÷ ") + fullWidth(d['y']) + s(u"年 × ") + fullWidth(d['k']) +
                  s(u"か月／１２か月 ＝ ￥") + yen(d['D']) + s(u"、帳簿価額は￥") + yen(d['A']) +
                  s(u" － ￥") + yen(d['B']) + s(u" － ￥") + yen(d['D']) + s(u" ＝ ￥") + yen(K);
    // A price above the book value is a gain. The test and the difference must match saleGain,
    // which supplies the amount of the gain line, or the explanation would contradict the entry.
    // For C = 330,000 and K = 300,000 the text gives 30,000. The piece added here opens with a
    // connecting particle and supplies the closing full stop, so it reads properly only after the
    // text in out.
    if (C > K)
        return out + s(u"で、売却額￥") + yen(C) + s(u"との差額￥") + yen(C - K) +
               s(u"が固定資産売却益です。");
    // Here the operands are swapped so that the amount shown is positive: K = 65,000 and C =
    // 60,000 give a loss of 5,000, not −5,000. It is the same difference that saleLoss returns for
    // the loss line, and the two have to be changed together.
    if (C < K)
        return out + s(u"で、売却額￥") + yen(C) + s(u"との差額￥") + yen(K - C) +
               s(u"が固定資産売却損です。");
    // This is reached only when C equals K. The entry then balances without a gain or a loss: for
    // a cost of 600,000, the debits 240,000 + 60,000 + 300,000 match it exactly. saleLoss and
    // saleGain both return 0 in this case, so the sentence has no difference to quote.
    return out + s(u"で、売却額と等しいので売却損益は生じません。");
}

// The draws of the sale kinds: v the way the money comes, y the life, Y a year's
// depreciation, k the months of this year up to the sale, s the month of the sale, j the
// whole years before, then the cost A, the accumulated depreciation B, this year's D, the
// book value K and the price C (K rounded down to ten thousands, give or take 50,000).
constexpr Steps kSaleSteps = {
    draw('v', 2),
    draw('y', 4, 5),
    draw('Y', 21, 5, 12000),
    draw('k', 11, 1),
    calc('s', [](const Vals &d) { return lastMonthOf(d['k']); }),
    draw('j', 3, 1),
    calc('A', [](const Vals &d) { return d['Y'] * d['y']; }),
    calc('B', [](const Vals &d) { return d['Y'] * d['j']; }),
    calc('D', [](const Vals &d) { return d['Y'] / 12 * d['k']; }),
    calc('K', [](const Vals &d) { return d['A'] - d['B'] - d['D']; }),
    drawThen('C', 11, 0, [](const Vals &d, qint32 n) { return 10000 * (d['K'] / 10000 + n - 5); }),
};

// Supplies the amount of the debit line for a loss on a sale. The rows pass the function itself
// where other lines give a key letter, because this amount depends on a comparison and no step
// stores it; the signature must therefore stay one that takes the values and returns a qint32. It
// needs C and K to be set already. Together with saleGain it keeps the entry balanced: B + D + C +
// loss equals A + gain, since K is A − B − D.
qint32 saleLoss(const Vals &d)
{
    // The strict comparison leaves a price equal to the book value at 0, and a price above it
    // gives 0 rather than a negative loss, which would belong on the other side of the entry. With
    // K = 65,000, a price of 60,000 returns 5,000 and a price of 70,000 returns 0. Because
    // saleGain tests the opposite direction, at most one of the two is above 0 for the same
    // values.
    return d['C'] < d['K'] ? d['K'] - d['C'] : 0;
}

// The credit counterpart of saleLoss, used in the same way by both sale rows. Both functions
// appear in the lines of each of those rows, since whether there is a gain or a loss is known only
// once the price has been drawn; the one that doesn't apply yields 0. With B = 240,000, D = 60,000
// and C = 330,000 the debits are 630,000, and the credits are the cost of 600,000 plus the 30,000
// returned here.
qint32 saleGain(const Vals &d)
{
    // The subtraction is made only when C is the larger, so the result is never negative. A price
    // of 330,000 against a book value of 300,000 returns 30,000; 300,000 or less returns 0.
    // saleNote makes the same comparison for its wording, so a change to the rule, such as a
    // selling cost taken off the price, has to be made in all three functions.
    return d['C'] > d['K'] ? d['C'] - d['K'] : 0;
}

} // namespace

std::span<const KindRow> kindsCurrentClosing()
{
    // The table is built once, on the first call, and later calls reuse it. Within a row the order
    // of the steps matters: a formula may read only keys filled by earlier steps. Amounts to be
    // split by months are drawn in units that divide evenly, so dividing first loses nothing. In
    // the first insurance row k = 8 gives m = 8, L = 4 and e = 7, and P = 120,000 gives X =
    // 120,000 / 12 × 4 = 40,000. A choice such as {v?…|…} takes its first part for 0, so wording,
    // accounts and formulas must agree on what each value means.
    static const std::vector<KindRow> rows = {
        // ---- 売上原価の算定 ----
        {
            .diff = 2,
            .topic = Topic::CostOfSales,
            .title = u"売上原価の算定（仕入勘定）",
            .steps = {draw('v', 2), draw('A', 401, 100, 1000), draw('B', 401, 100, 1000),
                      draw('C', 201, 100, 10000),
                      calc('S', [](const Vals &d) { return d['A'] + d['C'] - d['B']; })},
            .text = u"決算にあたり、売上原価を仕入勘定で算定する。{v?期首商品棚卸高|"
                    u"繰越商品勘定の残高（期首商品棚卸高）}は￥{A}、期末商品棚卸高は￥{B}"
                    u"である。なお、当期の商品仕入高は￥{C}である。",
            .lines = {dr(u"仕入", 'A'), dr(u"繰越商品", 'B'), cr(u"繰越商品", 'A'),
                      cr(u"仕入", 'B')},
            .note = u"仕入勘定で売上原価を算定するときは、期首商品を繰越商品から仕入へ振り替え、期"
                    u"末商品を仕入から繰越商品へ振り替えます。これで仕入勘定の残高が売上原価になり"
                    u"ます。売上原価は、期首商品棚卸高￥{A} ＋ 当期商品仕入高￥{C} － "
                    u"期末商品棚卸高￥{B} ＝ ￥{S}です。",
            .offered = u"仕入;繰越商品;売上原価;売上;損益;買掛金;貯蔵品",
        },
        {
            .diff = 2,
            .topic = Topic::CostOfSales,
            .title = u"売上原価の算定（期首商品なし）",
            .steps = {draw('B', 401, 100, 1000), draw('C', 201, 100, 10000),
                      calc('S', [](const Vals &d) { return d['C'] - d['B']; })},
            .text = u"当期に設立した会社の最初の決算にあたり、売上原価を仕入勘定で算定する。期首商"
                    u"品はなく、期末商品棚卸高は￥{B}である。なお、当期の商品仕入高は￥{C}である。",
            .lines = {dr(u"繰越商品", 'B'), cr(u"仕入", 'B')},
            .note = u"売れ残った期末商品は仕入から差し引いて資産である繰越商品へ振り替えます。期首"
                    u"商品がないので、振り替えるのはこれだけです。売上原価は、当期商品仕入高￥{C} "
                    u"－ 期末商品棚卸高￥{B} ＝ ￥{S}です。",
            .offered = u"繰越商品;仕入;売上原価;売上;損益;貯蔵品",
        },
        {
            .diff = 3,
            .topic = Topic::CostOfSales,
            .title = u"売上原価の算定（期末商品を数量と単価で）",
            .steps = {draw('A', 401, 100, 1000), draw('N', 41, 10, 10), draw('P', 26, 5, 100),
                      calc('E', [](const Vals &d) { return d['N'] * d['P']; })},
            .text = u"決算にあたり、売上原価を仕入勘定で算定する。期首商品棚卸高は￥{A}"
                    u"、期末商品棚卸高は{N}個（原価＠￥{P}）である。",
            .lines = {dr(u"仕入", 'A'), dr(u"繰越商品", 'E'), cr(u"繰越商品", 'A'),
                      cr(u"仕入", 'E')},
            .note = u"期首商品は繰越商品から仕入へ、期末商品は仕入から繰越商品へ振り替えます。期末"
                    u"商品棚卸高は＠￥{P} × {N}個 ＝ ￥{E}です。",
            .offered = u"仕入;繰越商品;売上原価;売上;損益;買掛金;貯蔵品",
        },
        // ---- 損益振替 ----
        {
            .diff = 2,
            .topic = Topic::ClosingTransfers,
            .title = u"収益の損益振替",
            .steps = {draw('v', 3), draw('A', 301, 100, 10000), draw('B', 81, 10, 1000),
                      calc('S', [](const Vals &d) { return d['A'] + d['B']; })},
            .text = u"決算にあたり、売上勘定の残高￥{A}と{v?受取手数料|受取家賃|受取利息}"
                    u"勘定の残高￥{B}を損益勘定に振り替える。",
            .lines = {dr(u"売上", 'A'), dr(u"{v?受取手数料|受取家賃|受取利息}", 'B'),
                      cr(u"損益", 'S')},
            .note = u"収益の勘定は貸方に残高があるので、その額を借方に記入して残高をなくし、合計を"
                    u"損益勘定の貸方へ振り替えます。損益勘定へ振り替える合計は、売上￥{A} ＋ "
                    u"{v?受取手数料|受取家賃|受取利息}￥{B} ＝ ￥{S}です。",
            .offered = u"売上;受取手数料;受取家賃;受取利息;損益;繰越利益剰余金;仕入;資本金",
        },
        {
            .diff = 2,
            .topic = Topic::ClosingTransfers,
            .title = u"費用の損益振替",
            .steps = {draw('v', 3), draw('A', 201, 100, 10000), draw('B', 61, 20, 10000),
                      draw('C', 51, 10, 10000),
                      calc('S', [](const Vals &d) { return d['A'] + d['B'] + d['C']; })},
            .text = u"決算にあたり、仕入勘定の残高￥{A}（売上原価の算定後）、給料勘定の残高￥{B}、{"
                    u"v?支払家賃|減価償却費|保険料}勘定の残高￥{C}を損益勘定に振り替える。",
            .lines = {dr(u"損益", 'S'), cr(u"仕入", 'A'), cr(u"給料", 'B'),
                      cr(u"{v?支払家賃|減価償却費|保険料}", 'C', u"{v?||支払保険料}")},
            .note = u"費用の勘定は借方に残高があるので、その額を貸方に記入して残高をなくし、合計を"
                    u"損益勘定の借方へ振り替えます。損益勘定へ振り替える合計は、仕入￥{A} ＋ "
                    u"給料￥{B} ＋ {v?支払家賃|減価償却費|保険料}￥{C} ＝ ￥{S}です。",
            .offered = u"損益;仕入;給料;支払家賃;減価償却費;保険料;繰越利益剰余金;売上",
        },
        {
            .diff = 2,
            .topic = Topic::ClosingTransfers,
            .title = u"当期純利益の振替",
            .steps = {draw('E', 601, 200, 10000), draw('P', 91, 10, 10000),
                      calc('R', [](const Vals &d) { return d['E'] + d['P']; })},
            .text =
                u"決算の結果、損益勘定の貸方合計（収益の総額）は￥{R}、借方合計（費用の総額）は￥{"
                u"E}となった。当期純利益を繰越利益剰余金勘定に振り替える。",
            .lines = {dr(u"損益", 'P'), cr(u"繰越利益剰余金", 'P')},
            .note = u"収益から費用を差し引いた当期純利益は、損益勘定の借方に記入して残高をなくし、"
                    u"純資産である繰越利益剰余金を増やします。当期純利益は、収益￥{R} － 費用￥{E} "
                    u"＝ ￥{P}です。",
            .offered = u"損益;繰越利益剰余金;資本金;利益準備金;未払配当金;売上;仕入",
        },
        {
            .diff = 3,
            .topic = Topic::ClosingTransfers,
            .title = u"当期純損失の振替",
            .steps = {draw('R', 601, 200, 10000), draw('L', 91, 10, 10000),
                      calc('E', [](const Vals &d) { return d['R'] + d['L']; })},
            .text =
                u"決算の結果、損益勘定の貸方合計（収益の総額）は￥{R}、借方合計（費用の総額）は￥{"
                u"E}となった。損益勘定の残高を繰越利益剰余金勘定に振り替える。",
            .lines = {dr(u"繰越利益剰余金", 'L'), cr(u"損益", 'L')},
            .note = u"費用が収益を上回ったので当期純損失です。損益勘定の借方残高を貸方に記入して残"
                    u"高をなくし、その分だけ繰越利益剰余金を減らします。当期純損失は、費用￥{E} － "
                    u"収益￥{R} ＝ ￥{L}です。",
            .offered = u"損益;繰越利益剰余金;資本金;利益準備金;未払配当金;売上;仕入",
        },
        // ---- 経過勘定（前払・未払・前受・未収）と再振替 ----
        {
            .diff = 2,
            .topic = Topic::AccrualsDeferrals,
            .title = u"前払保険料（費用の繰延べ）",
            .steps = {draw('k', 11, 1),
                      calc('m', [](const Vals &d) { return firstMonthOf(d['k']); }),
                      draw('P', 26, 5, 12000), calc('L', [](const Vals &d) { return 12 - d['k']; }),
                      calc('e', [](const Vals &d) { return lastMonthOf(d['L']); }),
                      calc('X', [](const Vals &d) { return d['P'] / 12 * d['L']; })},
            .text = u"決算日（３月３１日）にあたり、保険料の前払分を次期に繰り延べる。保険料は、当"
                    u"期の{m#}月１日に向こう１年分￥{P}"
                    u"を支払い、全額を保険料として処理したものである。なお、会計期間は４月１日から"
                    u"３月３１日までの１年である。",
            .lines = {dr(u"前払保険料", 'X', u"前払費用"), cr(u"保険料", 'X', u"支払保険料")},
            .note = u"支払った保険料のうち次期に属する分は、当期の費用から差し引いて資産である前払"
                    u"保険料（前払費用）とします。当期に属するのは{m#}月１日から３月３１日までの{k#"
                    u"}か月、次期に属するのは４月１日から{e#}月末日までの{L#}"
                    u"か月なので、前払分は￥{P} × {L#}か月／１２か月 ＝ ￥{X}です。",
            .offered = u"前払保険料;保険料;前払金;未払金;未払費用;前受収益;損益",
        },
        {
            .diff = 2,
            .topic = Topic::AccrualsDeferrals,
            .title = u"前払家賃・前払地代（費用の繰延べ）",
            .steps = {draw('v', 2), draw('k', 5, 1),
                      calc('m', [](const Vals &d) { return firstMonthOf(d['k']); }),
                      draw('R', 18, 3, 10000), calc('S', [](const Vals &d) { return 6 * d['R']; }),
                      calc('L', [](const Vals &d) { return 6 - d['k']; }),
                      calc('e', [](const Vals &d) { return lastMonthOf(d['L']); }),
                      calc('X', [](const Vals &d) { return d['R'] * d['L']; })},
            .text = u"決算日（３月３１日）にあたり、{v?家賃|地代}の前払分を次期に繰り延べる。{v?"
                    u"店舗の家賃|駐車場として借りている土地の地代}は、当期の{m#}"
                    u"月１日に向こう６か月分￥{S}を支払い、全額を{v?支払家賃|支払地代}"
                    u"として処理したものである。なお、会計期間は４月１日から３月３１日までの１年で"
                    u"ある。",
            .lines = {dr(u"{v?前払家賃|前払地代}", 'X', u"前払費用"),
                      cr(u"{v?支払家賃|支払地代}", 'X')},
            .note =
                u"支払った{v?家賃|地代}のうち次期に属する分は、当期の費用から差し引いて資産である{"
                u"v?前払家賃|前払地代}（前払費用）とします。当期に属するのは{m#}"
                u"月１日から３月３１日までの{k#}か月、次期に属するのは４月１日から{e#}月末日までの{"
                u"L#}か月なので、前払分は￥{S} × {L#}か月／６か月 ＝ ￥{X}です。",
            .offered = u"前払家賃;支払家賃;前払地代;支払地代;前払金;未払費用;差入保証金",
        },
        {
            .diff = 3,
            .topic = Topic::AccrualsDeferrals,
            .title = u"前払保険料（残高に期首の再振替分を含む）",
            .steps = {draw('k', 11, 1),
                      calc('m', [](const Vals &d) { return firstMonthOf(d['k']); }),
                      draw('M', 26, 5, 1000), calc('L', [](const Vals &d) { return 12 - d['k']; }),
                      calc('N', [](const Vals &d) { return 24 - d['k']; }),
                      calc('T', [](const Vals &d) { return d['M'] * d['N']; }),
                      calc('X', [](const Vals &d) { return d['M'] * d['L']; })},
            .text = u"決算日（３月３１日）にあたり、保険料の前払分を次期に繰り延べる。保険料は毎年{"
                    u"m#}月１日に向こう１年分（毎年同額）を支払っており、保険料勘定の残高￥{T}"
                    u"は、期首に前期の前払分を再振替した額と当期に支払った１年分との合計である。な"
                    u"お、会計期間は４月１日から３月３１日までの１年である。",
            .lines = {dr(u"前払保険料", 'X', u"前払費用"), cr(u"保険料", 'X', u"支払保険料")},
            .note = u"残高は期首に再振替した{L#}か月分と当期に支払った１２か月分の{N#}"
                    u"か月分なので、１か月分は￥{T} ÷ {N#}か月 ＝ "
                    u"￥{M}です。次期に属する{L#}か月分￥{M} × {L#}か月 ＝ "
                    u"￥{X}を前払保険料（前払費用）として繰り延べます。",
            .offered = u"前払保険料;保険料;前払金;未払金;未払費用;前受収益;損益",
        },
        {
            .diff = 1,
            .topic = Topic::AccrualsDeferrals,
            .title = u"前払分の再振替",
            .steps = {draw('v', 2), draw('X', 91, 10, 1000)},
            .text = u"期首（４月１日）にあたり、前期末の決算で計上した{v?前払保険料|前払家賃}￥{X}"
                    u"について再振替仕訳を行う。",
            .lines = {dr(u"{v?保険料|支払家賃}", 'X', u"{v?支払保険料|}"),
                      cr(u"{v?前払保険料|前払家賃}", 'X')},
            .note = u"前期末に繰り延べた前払分は当期の費用になるので、期首に決算整理仕訳と逆の仕訳"
                    u"（再振替仕訳）を行って{v?保険料|支払家賃}勘定へ戻します。",
            .offered = u"保険料;前払保険料;支払家賃;前払家賃;前払金;未払費用;損益",
        },
        {
            .diff = 2,
            .topic = Topic::AccrualsDeferrals,
            .title = u"未払利息（費用の見越し）",
            .steps = {draw('k', 11, 1),
                      calc('m', [](const Vals &d) { return firstMonthOf(d['k']); }),
                      draw('A', 41, 10, 100000),
                      drawThen('r', 6, 0, [](const Vals &, qint32 i) { return kRates[i]; }),
                      calc('I', [](const Vals &d) { return d['r'] / 10; }),
                      calc('J', [](const Vals &d) { return d['r'] % 10; }),
                      calc('X', [](const Vals &d) { return interest(d['A'], d['r'], d['k']); })},
            .text =
                u"当期の{m#}月１日に銀行から￥{A}を借り入れた。借入期間は１年、利率は年{J?{I#}|{I#}"
                u"．{J#}}"
                u"％で、利息は返済時に元金とともに支払う。決算日（３月３１日）にあたり、当期分の利"
                u"息を月割で計上する。なお、会計期間は４月１日から３月３１日までの１年である。",
            .lines = {dr(u"支払利息", 'X'), cr(u"未払利息", 'X', u"未払費用")},
            .note =
                u"当期に属するのにまだ支払っていない利息は、当期の費用に計上して負債である未払利息"
                u"（未払費用）とします。当期に属するのは{m#}月１日から３月３１日までの{k#}"
                u"か月なので、￥{A} × {J?{I#}|{I#}．{J#}}％ × {k#}か月／１２か月 ＝ ￥{X}です。",
            .offered = u"支払利息;未払利息;借入金;未払金;前払費用;受取利息;未収収益",
        },
        {
            .diff = 2,
            .topic = Topic::AccrualsDeferrals,
            .title = u"未払家賃・未払地代（費用の見越し）",
            .steps = {draw('v', 2), draw('k', 3, 2),
                      calc('m', [](const Vals &d) { return firstMonthOf(d['k']); }),
                      draw('R', 18, 3, 10000),
                      calc('X', [](const Vals &d) { return d['R'] * d['k']; })},
            .text = u"{v?倉庫の家賃|駐車場として借りている土地の地代}（１か月￥{R}"
                    u"）は後払いの契約であり、当期の{m#}月分から３月分までの{k#}"
                    u"か月分がまだ支払われていない。決算日（３月３１日）にあたり、これを計上する。",
            .lines = {dr(u"{v?支払家賃|支払地代}", 'X'),
                      cr(u"{v?未払家賃|未払地代}", 'X', u"未払費用")},
            .note = u"当期に借りた分でまだ支払っていない{v?家賃|地代}"
                    u"は、当期の費用に計上して負債である{v?未払家賃|未払地代}"
                    u"（未払費用）とします。未払分は、１か月分￥{R} × {k#}か月 ＝ ￥{X}です。",
            .offered = u"支払家賃;未払家賃;支払地代;未払地代;未払金;前払費用;前受収益",
        },
        {
            .diff = 1,
            .topic = Topic::AccrualsDeferrals,
            .title = u"未払分の再振替",
            .steps = {draw('v', 2), draw('X', 91, 10, 1000)},
            .text = u"期首（４月１日）にあたり、前期末の決算で計上した{v?未払利息|未払家賃}￥{X}"
                    u"について再振替仕訳を行う。",
            .lines = {dr(u"{v?未払利息|未払家賃}", 'X'), cr(u"{v?支払利息|支払家賃}", 'X')},
            .note = u"前期末に見越した未払分は、期首に決算整理仕訳と逆の仕訳（再振替仕訳）を行いま"
                    u"す。当期に支払ったときの費用からこの分が差し引かれ、当期の費用は当期に属する"
                    u"分だけになります。",
            .offered = u"未払利息;支払利息;未払家賃;支払家賃;未払金;前払費用;損益",
        },
        {
            .diff = 2,
            .topic = Topic::AccrualsDeferrals,
            .title = u"前受家賃・前受地代（収益の繰延べ）",
            .steps = {draw('v', 2), draw('k', 5, 1),
                      calc('m', [](const Vals &d) { return firstMonthOf(d['k']); }),
                      draw('R', 18, 3, 10000), calc('S', [](const Vals &d) { return 6 * d['R']; }),
                      calc('L', [](const Vals &d) { return 6 - d['k']; }),
                      calc('e', [](const Vals &d) { return lastMonthOf(d['L']); }),
                      calc('X', [](const Vals &d) { return d['R'] * d['L']; })},
            .text = u"当期の{m#}月１日に、{v?建物の一部を貸し付け、向こう６か月分の家賃￥{S}"
                    u"を現金で受け取り、全額を受取家賃|"
                    u"土地を駐車場として貸し付け、向こう６か月分の地代￥{S}"
                    u"が普通預金口座に振り込まれ、全額を受取地代}"
                    u"として処理した。決算日（３月３１日）にあたり、前受分を次期に繰り延べる。なお"
                    u"、会計期間は４月１日から３月３１日までの１年である。",
            .lines = {dr(u"{v?受取家賃|受取地代}", 'X'),
                      cr(u"{v?前受家賃|前受地代}", 'X', u"前受収益")},
            .note = u"受け取った{v?家賃|地代}"
                    u"のうち次期に属する分は、当期の収益から差し引いて負債である{v?前受家賃|"
                    u"前受地代}（前受収益）とします。当期に属するのは{m#}"
                    u"月１日から３月３１日までの{k#}か月、次期に属するのは４月１日から{e#}"
                    u"月末日までの{L#}か月なので、前受分は￥{S} × {L#}か月／６か月 ＝ ￥{X}です。",
            .offered = u"受取家賃;前受家賃;受取地代;前受地代;前受金;仮受金;未収収益",
        },
        {
            .diff = 1,
            .topic = Topic::AccrualsDeferrals,
            .title = u"前受分の再振替",
            .steps = {draw('v', 2), draw('X', 91, 10, 1000)},
            .text = u"期首（４月１日）にあたり、前期末の決算で計上した{v?前受家賃|前受地代}￥{X}"
                    u"について再振替仕訳を行う。",
            .lines = {dr(u"{v?前受家賃|前受地代}", 'X'), cr(u"{v?受取家賃|受取地代}", 'X')},
            .note = u"前期末に繰り延べた前受分は当期の収益になるので、期首に決算整理仕訳と逆の仕訳"
                    u"（再振替仕訳）を行って{v?受取家賃|受取地代}勘定へ戻します。",
            .offered = u"前受家賃;受取家賃;前受地代;受取地代;前受金;未収収益;損益",
        },
        {
            .diff = 2,
            .topic = Topic::AccrualsDeferrals,
            .title = u"未収利息（収益の見越し）",
            .steps = {draw('k', 11, 1),
                      calc('m', [](const Vals &d) { return firstMonthOf(d['k']); }),
                      draw('A', 41, 10, 100000),
                      drawThen('r', 6, 0, [](const Vals &, qint32 i) { return kRates[i]; }),
                      calc('I', [](const Vals &d) { return d['r'] / 10; }),
                      calc('J', [](const Vals &d) { return d['r'] % 10; }),
                      calc('X', [](const Vals &d) { return interest(d['A'], d['r'], d['k']); })},
            .text =
                u"当期の{m#}月１日に取引先Ａ社に￥{A}を貸し付けた。貸付期間は１年、利率は年{J?{I#}|"
                u"{I#}．{J#}}"
                u"％で、利息は返済時に元金とともに受け取る。決算日（３月３１日）にあたり、当期分の"
                u"利息を月割で計上する。なお、会計期間は４月１日から３月３１日までの１年である。",
            .lines = {dr(u"未収利息", 'X', u"未収収益"), cr(u"受取利息", 'X')},
            .note =
                u"当期に属するのにまだ受け取っていない利息は、当期の収益に計上して資産である未収利"
                u"息（未収収益）とします。当期に属するのは{m#}月１日から３月３１日までの{k#}"
                u"か月なので、￥{A} × {J?{I#}|{I#}．{J#}}％ × {k#}か月／１２か月 ＝ ￥{X}です。",
            .offered = u"未収利息;受取利息;貸付金;未収入金;前受収益;支払利息;未払費用",
        },
        {
            .diff = 2,
            .topic = Topic::AccrualsDeferrals,
            .title = u"未収家賃・未収地代（収益の見越し）",
            .steps = {draw('v', 2), draw('k', 3, 2),
                      calc('m', [](const Vals &d) { return firstMonthOf(d['k']); }),
                      draw('R', 18, 3, 10000),
                      calc('X', [](const Vals &d) { return d['R'] * d['k']; })},
            .text = u"{v?建物の一部|土地}を１か月￥{R}で貸しており、{v?家賃|地代}"
                    u"は後払いで受け取る契約であるが、当期の{m#}月分から３月分までの{k#}"
                    u"か月分をまだ受け取っていない。決算日（３月３１日）にあたり、これを計上する。",
            .lines = {dr(u"{v?未収家賃|未収地代}", 'X', u"未収収益"),
                      cr(u"{v?受取家賃|受取地代}", 'X')},
            .note = u"当期に貸した分でまだ受け取っていない{v?家賃|地代}"
                    u"は、当期の収益に計上して資産である{v?未収家賃|未収地代}"
                    u"（未収収益）とします。未収分は、１か月分￥{R} × {k#}か月 ＝ ￥{X}です。",
            .offered = u"未収家賃;受取家賃;未収地代;受取地代;未収入金;売掛金;前受収益",
        },
        {
            .diff = 1,
            .topic = Topic::AccrualsDeferrals,
            .title = u"未収分の再振替",
            .steps = {draw('v', 2), draw('X', 91, 10, 1000)},
            .text = u"期首（４月１日）にあたり、前期末の決算で計上した{v?未収利息|未収家賃}￥{X}"
                    u"について再振替仕訳を行う。",
            .lines = {dr(u"{v?受取利息|受取家賃}", 'X'), cr(u"{v?未収利息|未収家賃}", 'X')},
            .note = u"前期末に見越した未収分は、期首に決算整理仕訳と逆の仕訳（再振替仕訳）を行いま"
                    u"す。当期に受け取ったときの収益からこの分が差し引かれ、当期の収益は当期に属す"
                    u"る分だけになります。",
            .offered = u"受取利息;未収利息;受取家賃;未収家賃;未収入金;前受収益;損益",
        },
        {
            .diff = 2,
            .topic = Topic::AccrualsDeferrals,
            .title = u"二つの経過勘定の再振替",
            .steps = {draw('v', 2), draw('X', 91, 10, 1000), draw('Y', 30, 1, 1000)},
            .text = u"期首（４月１日）にあたり、前期末の決算で計上した{v?前払保険料￥{X}"
                    u"と未払利息￥{Y}|前受家賃￥{X}と未収利息￥{Y}}について再振替仕訳を行う。",
            .lines = {dr(u"{v?保険料|前受家賃}", 'X', u"{v?支払保険料|}"),
                      dr(u"{v?未払利息|受取利息}", 'Y'), cr(u"{v?前払保険料|受取家賃}", 'X'),
                      cr(u"{v?支払利息|未収利息}", 'Y')},
            .note = u"経過勘定は期首にそれぞれ決算整理仕訳と逆の仕訳（再振替仕訳）を行い、もとの費"
                    u"用・収益の勘定へ戻します。",
            .offered = u"保険料;前払保険料;未払利息;支払利息;前受家賃;受取家賃;未収利息;受取利息",
        },
        {
            .diff = 2,
            .topic = Topic::AccrualsDeferrals,
            .title = u"貯蔵品の再振替",
            .steps = {draw('A', 41, 10, 100), draw('B', 21, 5, 200),
                      calc('S', [](const Vals &d) { return d['A'] + d['B']; })},
            .text = u"期首（４月１日）にあたり、前期末に貯蔵品勘定へ振り替えた郵便切手￥{A}"
                    u"と収入印紙￥{B}"
                    u"について再振替仕訳を行う。なお、郵便切手は購入時に通信費、収入印紙は租税公課"
                    u"として処理している。",
            .lines = {dr(u"通信費", 'A'), dr(u"租税公課", 'B'), cr(u"貯蔵品", 'S')},
            .note = u"前期末に貯蔵品とした切手や印紙は当期に使うので、期首に逆の仕訳（再振替仕訳）"
                    u"を行って通信費と租税公課へ戻します。",
            .offered = u"通信費;租税公課;貯蔵品;消耗品費;現金;前払費用",
        },
        // ---- 貸倒れ・貸倒引当金 ----
        {
            .diff = 2,
            .topic = Topic::BadDebts,
            .title = u"貸倒引当金（受取手形と売掛金、差額補充法）",
            .steps = {draw('v', 2), draw('A', 9, 2, 50000), draw('B', 15, 2, 50000),
                      calc('E', [](const Vals &d) { return (d['A'] + d['B']) / 50; }),
                      drawUpTo(
                          'c', [](const Vals &d) { return d['E'] / 1000 - 1; }, 1000),
                      draw('w', 2), draw('u', 5, 1, 1000),
                      calc('C',
                           [](const Vals &d) { return d['w'] ? d['E'] + d['u'] : d['c'] + 1000; }),
                      calc('I', [](const Vals &d) { return qMax(d['E'] - d['C'], 0); }),
                      calc('J', [](const Vals &d) { return qMax(d['C'] - d['E'], 0); })},
            .text = u"決算にあたり、{v?受取手形|電子記録債権}の期末残高￥{A}と売掛金の期末残高￥{B}"
                    u"に対して、それぞれ２％の貸倒れを見積もり、差額補充法により貸倒引当金を設定す"
                    u"る。なお、貸倒引当金の残高は￥{C}である。",
            .lines = {dr(u"貸倒引当金繰入", 'I', u"貸倒引当金繰入額"), dr(u"貸倒引当金", 'J'),
                      cr(u"貸倒引当金", 'I'), cr(u"貸倒引当金戻入", 'J')},
            .note = u"差額補充法では、債権の期末残高に対する見積額と貸倒引当金の残高との差額だけ貸"
                    u"倒引当金を増減させます。見積額は（￥{A} ＋ ￥{B}）× ２％ ＝ "
                    u"￥{E}です。{w?残高￥{C}が見積額より少ないので、差額の￥{E} － ￥{C} ＝ "
                    u"￥{I}を貸倒引当金繰入とします。|残高￥{C}が見積額より多いので、差額の￥{C} "
                    u"－ ￥{E} ＝ ￥{J}を貸倒引当金から取り崩して貸倒引当金戻入（収益）とします。}",
            .offered = u"貸倒引当金繰入;貸倒引当金;貸倒引当金戻入;貸倒損失;受取手形;電子記録債権;"
                       u"売掛金;償却債権取立益",
        },
        {
            .diff = 3,
            .topic = Topic::BadDebts,
            .title = u"貸倒れ（前期と当期の売掛金）",
            .steps = {draw('B', 26, 5, 10000), draw('C', 20, 1, 10000),
                      calc('A', [](const Vals &d) { return d['B'] + d['C']; }), draw('w', 2),
                      drawThen('D', 21, 0,
                               [](const Vals &d, qint32 n) {
                                   // w = 1: less than the previous period's part, at least ￥10,000
                                   return d['w'] ? 10000 * (1 + n % (d['B'] / 10000 - 1))
                                                 : d['B'] + 10000 * n;
                               }),
                      calc('U', [](const Vals &d) { return qMin(d['B'], d['D']); }),
                      calc('E', [](const Vals &d) { return d['B'] - d['U']; }),
                      calc('L', [](const Vals &d) { return d['A'] - d['U']; })},
            .text = u"得意先Ａ社が倒産し、同社に対する売掛金￥{A}が回収できなくなった。このうち￥{"
                    u"B}は前期に販売した商品の代金、￥{C}"
                    u"は当期に販売した商品の代金である。なお、貸倒引当金の残高は￥{D}である。",
            .lines = {dr(u"貸倒引当金", 'U'), dr(u"貸倒損失", 'L'), cr(u"売掛金", 'A')},
            .note = u"貸倒引当金は前期末の債権に備えたものなので、前期に販売した分￥{B}"
                    u"には貸倒引当金を取り崩してあて、当期に販売した分￥{C}は貸倒損失とします。{w?"
                    u"残高￥{D}で前期の分をまかなえるので、貸倒引当金を￥{B}取り崩し、貸倒損失は￥{"
                    u"C}です。|残高￥{D}では前期の分に足りないので、貸倒引当金は残高の￥{D}"
                    u"だけ取り崩し、足りない￥{B} － ￥{D} ＝ ￥{E}と当期の分￥{C}を合わせた￥{E} "
                    u"＋ ￥{C} ＝ ￥{L}を貸倒損失とします。}",
            .offered = u"貸倒引当金;貸倒損失;売掛金;貸倒引当金繰入;償却債権取立益;雑損",
        },
        // ---- 減価償却 ----
        {
            .diff = 2,
            .topic = Topic::Depreciation,
            .title = u"減価償却（期中に取得した備品、月割）",
            .steps = {draw('k', 11, 1),
                      calc('m', [](const Vals &d) { return firstMonthOf(d['k']); }),
                      draw('y', 5, 4), draw('Y', 21, 5, 12000),
                      calc('A', [](const Vals &d) { return d['Y'] * d['y']; }),
                      calc('X', [](const Vals &d) { return d['Y'] / 12 * d['k']; })},
            .text = u"決算日（３月３１日）にあたり、当期の{m#}月１日に取得した備品（取得原価￥{A}"
                    u"、残存価額ゼロ、耐用年数{y#}"
                    u"年）について、定額法により減価償却を行う。減価償却費は月割計算し、記帳は間接"
                    u"法による。なお、会計期間は４月１日から３月３１日までの１年である。",
            .lines = {dr(u"減価償却費", 'X'), cr(u"減価償却累計額", 'X', u"備品減価償却累計額")},
            .note = u"期中に取得した固定資産は、取得した月から決算日までの月数で減価償却費を月割計"
                    u"算します。当期に使ったのは{m#}月１日から３月３１日までの{k#}か月なので、￥{A}"
                    u" ÷ {y#}年 × {k#}か月／１２か月 ＝ ￥{X}です。",
            .offered = u"減価償却費;減価償却累計額;備品;未払金;固定資産売却損;現金",
        },
        {
            .diff = 2,
            .topic = Topic::Depreciation,
            .title = u"減価償却（月次決算の１か月分）",
            .steps = {draw('y', 7, 4, 5), draw('M', 41, 10, 1000),
                      calc('A', [](const Vals &d) { return 12 * d['y'] * d['M']; }),
                      calc('Y', [](const Vals &d) { return 12 * d['M']; })},
            .text = u"当社は月次決算を行っている。月末にあたり、建物（取得原価￥{A}"
                    u"、残存価額ゼロ、耐用年数{y#}"
                    u"年）について、定額法により当月分（１か月分）の減価償却費を計上する。記帳は間"
                    u"接法による。",
            .lines = {dr(u"減価償却費", 'M'), cr(u"減価償却累計額", 'M', u"建物減価償却累計額")},
            .note =
                u"月次決算では、１年分の減価償却費を１２か月で割った１か月分を毎月計上します。１年"
                u"分は取得原価￥{A} ÷ {y#}年 ＝ ￥{Y}、１か月分は￥{Y} ÷ １２か月 ＝ ￥{M}です。",
            .offered = u"減価償却費;減価償却累計額;建物;修繕費;支払家賃;未払費用",
        },
        {
            .diff = 3,
            .topic = Topic::Depreciation,
            .title = u"減価償却（前期以前の分と当期取得分）",
            .steps = {draw('y', 5, 4), draw('P', 21, 5, 12000),
                      calc('A', [](const Vals &d) { return d['P'] * d['y']; }), draw('k', 11, 1),
                      calc('m', [](const Vals &d) { return firstMonthOf(d['k']); }),
                      draw('Q', 21, 5, 12000),
                      calc('B', [](const Vals &d) { return d['Q'] * d['y']; }),
                      calc('X', [](const Vals &d) { return d['Q'] / 12 * d['k']; }),
                      calc('T', [](const Vals &d) { return d['P'] + d['X']; })},
            .text = u"決算日（３月３１日）にあたり、備品について定額法（残存価額ゼロ、耐用年数{y#}"
                    u"年）により減価償却を行う。備品の取得原価は、前期以前に取得した分が￥{A}"
                    u"、当期の{m#}月１日に取得した分が￥{B}"
                    u"であり、当期に取得した分は月割計算する。記帳は間接法による。なお、会計期間は"
                    u"４月１日から３月３１日までの１年である。",
            .lines = {dr(u"減価償却費", 'T'), cr(u"減価償却累計額", 'T', u"備品減価償却累計額")},
            .note = u"前期以前に取得した分は１年分、当期に取得した分は取得した月から決算日までの月"
                    u"割で計算し、合計を計上します。前期以前の分は￥{A} ÷ {y#}年 ＝ "
                    u"￥{P}、当期取得分は{m#}月１日から３月３１日までの{k#}か月で￥{B} ÷ {y#}年 × "
                    u"{k#}か月／１２か月 ＝ ￥{X}、合計は￥{P} ＋ ￥{X} ＝ ￥{T}です。",
            .offered = u"減価償却費;減価償却累計額;備品;未払金;固定資産売却損;現金",
        },
        // ---- 有形固定資産の期中売却 ----
        {
            .diff = 3,
            .topic = Topic::FixedAssets,
            .title = u"備品の期中売却（当期分の減価償却を月割）",
            .steps = kSaleSteps,
            .text = u"当期の{s#}月末に、備品（取得原価￥{A}、前期末の減価償却累計額￥{B}）を￥{C}"
                    u"で売却し、代金は{v?翌月末に受け取ることにした|普通預金口座に振り込まれた}"
                    u"。この備品は定額法（残存価額ゼロ、耐用年数{y#}"
                    u"年）により間接法で記帳しており、当期首から売却した月までの減価償却費を月割で"
                    u"計上する。なお、会計期間は４月１日から３月３１日までの１年である。",
            .lines = {dr(u"減価償却累計額", 'B', u"備品減価償却累計額"), dr(u"減価償却費", 'D'),
                      dr(u"{v?未収入金|普通預金}", 'C'), dr(u"固定資産売却損", saleLoss),
                      cr(u"備品", 'A'), cr(u"固定資産売却益", saleGain)},
            .noteOf = saleNote,
            .offered = u"減価償却累計額;減価償却費;未収入金;普通預金;固定資産売却損;備品;"
                       u"固定資産売却益;未払金",
        },
        {
            .diff = 3,
            .topic = Topic::FixedAssets,
            .title = u"車両運搬具の期中売却（当期分の減価償却を月割）",
            .steps = kSaleSteps,
            .text = u"当期の{s#}月末に、営業用のトラック（取得原価￥{A}、前期末の減価償却累計額￥{"
                    u"B}）を￥{C}で売却し、代金は{v?翌月末に受け取ることにした|"
                    u"普通預金口座に振り込まれた}"
                    u"。このトラックは車両運搬具勘定で処理し、定額法（残存価額ゼロ、耐用年数{y#}"
                    u"年）により間接法で記帳しており、当期首から売却した月までの減価償却費を月割で"
                    u"計上する。なお、会計期間は４月１日から３月３１日までの１年である。",
            .lines = {dr(u"減価償却累計額", 'B', u"車両運搬具減価償却累計額"),
                      dr(u"減価償却費", 'D'), dr(u"{v?未収入金|普通預金}", 'C'),
                      dr(u"固定資産売却損", saleLoss), cr(u"車両運搬具", 'A'),
                      cr(u"固定資産売却益", saleGain)},
            .noteOf = saleNote,
            .offered = u"減価償却累計額;減価償却費;未収入金;普通預金;固定資産売却損;車両運搬具;"
                       u"固定資産売却益;未払金",
        },
        // ---- 現金過不足（決算日の整理） ----
        {
            .diff = 2,
            .topic = Topic::CashShortOver,
            .title = u"現金過不足の整理（不足、一部判明）",
            .steps = {draw('v', 2), draw('B', 19, 2, 500), draw('R', 50, 1, 100),
                      calc('A', [](const Vals &d) { return d['B'] + d['R']; })},
            .text = u"決算日に、現金過不足勘定の借方残高￥{A}"
                    u"（現金の不足額）について原因を調べたところ、{v?郵便切手代|バス代}￥{B}"
                    u"の支払いの記入漏れが判明したが、残額は原因がわからなかった。",
            .lines = {dr(u"{v?通信費|旅費交通費}", 'B'), dr(u"雑損", 'R', u"雑損失"),
                      cr(u"現金過不足", 'A')},
            .note = u"決算日には現金過不足の残高をなくします。原因がわかった分は正しい勘定へ、わか"
                    u"らない残りは不足なので雑損へ振り替えます。雑損は、不足額￥{A} － "
                    u"原因のわかった￥{B} ＝ ￥{R}です。",
            .offered = u"通信費;旅費交通費;雑損;雑益;現金過不足;現金;支払手数料",
        },
        {
            .diff = 2,
            .topic = Topic::CashShortOver,
            .title = u"現金過不足の整理（過剰、一部判明）",
            .steps = {draw('v', 2), draw('B', 19, 2, 500), draw('R', 50, 1, 100),
                      calc('A', [](const Vals &d) { return d['B'] + d['R']; })},
            .text = u"決算日に、現金過不足勘定の貸方残高￥{A}"
                    u"（現金の過剰額）について原因を調べたところ、{v?手数料￥{B}の受取り|"
                    u"得意先Ａ社からの売掛金￥{B}の回収}"
                    u"の記入漏れが判明したが、残額は原因がわからなかった。",
            .lines = {dr(u"現金過不足", 'A'), cr(u"{v?受取手数料|売掛金}", 'B'),
                      cr(u"雑益", 'R', u"雑収入")},
            .note = u"決算日には現金過不足の残高をなくします。原因がわかった分は正しい勘定へ、わか"
                    u"らない残りは過剰なので雑益へ振り替えます。雑益は、過剰額￥{A} － "
                    u"原因のわかった￥{B} ＝ ￥{R}です。",
            .offered = u"受取手数料;売掛金;雑益;雑損;現金過不足;現金;受取利息",
        },
        {
            .diff = 3,
            .topic = Topic::CashShortOver,
            .title = u"現金過不足の整理（支払いと受取りの記入漏れ）",
            .steps = {draw('B', 15, 6, 500), draw('C', 5, 1, 500), draw('w', 2),
                      // w = 1: the causes found exceed the shortage, by less than B − C
                      drawUpTo(
                          'r',
                          [](const Vals &
                                 d) { return d['w'] ? qMin(30, (d['B'] - d['C']) / 100 - 1) : 30; },
                          1),
                      calc('R', [](const Vals &d) { return 100 * (d['r'] + 1); }),
                      calc('A',
                           [](const Vals &d) {
                               // The balance is worked out backwards from the causes and the
                               // unexplained rest, so R has to be computed before it. With w = 0
                               // the rest is a further shortage: B = 5,000, C = 1,500 and R = 700
                               // give A = 4,200, and the debits B + R = 5,700 equal the credits A
                               // + C. With w = 1 the rest is a surplus: A = 2,800, and B = 5,000
                               // equals A + C + R. The limit on r above keeps R below B − C in
                               // that case; otherwise A would reach zero or turn negative and no
                               // longer be the debit balance that the text describes.
                               return d['w'] ? d['B'] - d['C'] - d['R'] : d['B'] + d['R'] - d['C'];
                           })},
            .text =
                u"決算日に、現金過不足勘定の借方残高￥{A}"
                u"（現金の不足額）について原因を調べたところ、旅費交通費￥{B}の支払いと手数料￥{C}"
                u"の受取りがいずれも記入漏れであることが判明したが、残額は原因がわからなかった。",
            .lines = {dr(u"旅費交通費", 'B'),
                      dr(
                          u"雑損", [](const Vals &d) { return d['w'] ? 0 : d['R']; }, u"雑損失"),
                      cr(u"現金過不足", 'A'), cr(u"受取手数料", 'C'),
                      cr(
                          u"雑益", [](const Vals &d) { return d['w'] ? d['R'] : 0; }, u"雑収入")},
            .note = u"判明した支払いは費用の勘定へ、受取りは収益の勘定へ振り替え、現金過不足の残高"
                    u"をなくします。{w?残りの￥{A} ＋ ￥{C} － ￥{B} ＝ "
                    u"￥{R}は原因のわからない不足なので雑損とします。|判明した支払い￥{B}"
                    u"が不足額と受取りの合計を上回るので、￥{B} － ￥{A} － ￥{C} ＝ "
                    u"￥{R}は原因のわからない過剰として雑益とします。}",
            .offered = u"旅費交通費;受取手数料;雑損;雑益;現金過不足;現金;通信費",
        },
        {
            .diff = 3,
            .topic = Topic::CashShortOver,
            .title = u"決算日に見つかった現金の過不足（一部判明）",
            .steps = {draw('v', 2), draw('B', 19, 2, 500), draw('R', 50, 1, 100),
                      calc('A', [](const Vals &d) { return d['B'] + d['R']; })},
            .text = u"決算日に現金の実際有高を調べたところ、帳簿残高より￥{A}{v?"
                    u"少なかった。原因を調べたところ、郵便切手代￥{B}の支払い|"
                    u"多かった。原因を調べたところ、手数料￥{B}の受取り}"
                    u"の記入漏れが判明したが、残額は原因がわからなかった。",
            .lines = {dr(u"{v?通信費|現金}",
                         [](const Vals &d) { return d['v'] == 0 ? d['B'] : d['A']; }),
                      dr(
                          u"雑損", [](const Vals &d) { return d['v'] == 0 ? d['R'] : 0; },
                          u"雑損失"),
                      cr(u"{v?現金|受取手数料}",
                         [](const Vals &d) { return d['v'] == 0 ? d['A'] : d['B']; }),
                      cr(
                          u"雑益", [](const Vals &d) { return d['v'] == 0 ? 0 : d['R']; },
                          u"雑収入")},
            .note = u"決算日に見つかった過不足は現金過不足勘定を使わず、現金の帳簿残高を実際有高に"
                    u"合わせます。原因がわかった分は正しい勘定へ、わからない残り￥{A} － ￥{B} ＝ "
                    u"￥{R}は{v?不足なので雑損|過剰なので雑益}とします。",
            .offered = u"現金;通信費;受取手数料;雑損;雑益;現金過不足;仮払金",
        },
        // ---- 税金 ----
        {
            .diff = 2,
            .topic = Topic::Taxes,
            .title = u"法人税等の計上（税引前当期純利益から）",
            .steps = {draw('P', 91, 10, 100000),
                      calc('X', [](const Vals &d) { return d['P'] / 10 * 3; })},
            .text = u"決算にあたり、税引前当期純利益￥{P}"
                    u"の３０％を法人税、住民税及び事業税として計上する。なお、当期に中間納付は行っ"
                    u"ていない。",
            .lines = {dr(u"法人税、住民税及び事業税", 'X', u"法人税等"), cr(u"未払法人税等", 'X')},
            .note = u"当期の法人税等は費用として計上し、まだ納めていない額を負債である未払法人税等"
                    u"とします。税額は、税引前当期純利益￥{P} × ３０％ ＝ ￥{X}です。",
            .offered =
                u"法人税、住民税及び事業税;未払法人税等;仮払法人税等;租税公課;未払金;未払消費税",
        },
        {
            .diff = 3,
            .topic = Topic::Taxes,
            .title = u"法人税等の計上（中間納付あり）",
            .steps = {draw('P', 91, 10, 100000),
                      calc('X', [](const Vals &d) { return d['P'] / 10 * 3; }),
                      drawThen('B', 5, 3, [](const Vals &d, qint32 q) { return d['X'] / 10 * q; }),
                      calc('U', [](const Vals &d) { return d['X'] - d['B']; })},
            .text = u"決算にあたり、税引前当期純利益￥{P}"
                    u"の３０％を法人税、住民税及び事業税として計上する。なお、中間納付額￥{B}"
                    u"は仮払法人税等で処理している。",
            .lines = {dr(u"法人税、住民税及び事業税", 'X', u"法人税等"), cr(u"仮払法人税等", 'B'),
                      cr(u"未払法人税等", 'U')},
            .note = u"当期の税額を法人税、住民税及び事業税として計上し、中間納付した仮払法人税等を"
                    u"取り消して、残りを未払法人税等とします。税額は税引前当期純利益￥{P} × ３０％ "
                    u"＝ ￥{X}、未払法人税等は￥{X} － 中間納付額￥{B} ＝ ￥{U}です。",
            .offered = u"法人税、住民税及び事業税;仮払法人税等;未払法人税等;租税公課;未払金;仮払金",
        },
        {
            .diff = 1,
            .topic = Topic::Taxes,
            .title = u"未払法人税等の納付",
            .steps = {draw('A', 41, 10, 10000)},
            .text = u"前期の決算で計上した未払法人税等￥{A}"
                    u"を、確定申告にあたり普通預金口座から納付した。",
            .lines = {dr(u"未払法人税等", 'A'), cr(u"普通預金", 'A')},
            .note = u"決算で計上した未払法人税等を納めたときは、負債である未払法人税等を減らします"
                    u"。納付した年の費用にはなりません。",
            .offered =
                u"未払法人税等;法人税、住民税及び事業税;仮払法人税等;租税公課;普通預金;未払金",
        },
        {
            .diff = 1,
            .topic = Topic::Taxes,
            .title = u"未払消費税の納付",
            .steps = {draw('v', 2), draw('A', 41, 10, 10000)},
            .text = u"前期の決算で計上した未払消費税￥{A}を、確定申告にあたり{v?普通預金口座から|"
                    u"現金で}納付した。",
            .lines = {dr(u"未払消費税", 'A'), cr(u"{v?普通預金|現金}", 'A')},
            .note = u"決算で計上した未払消費税を納めたときは、負債である未払消費税を減らします。",
            .offered = u"未払消費税;仮受消費税;仮払消費税;租税公課;普通預金;現金",
        },
        // ---- 現金・預金 ----
        {
            .diff = 1,
            .topic = Topic::CashAndDeposits,
            .title = u"当座借越の再振替",
            .steps = {draw('A', 41, 10, 10000)},
            .text = u"期首（４月１日）にあたり、前期末に当座預金勘定の貸方残高￥{A}"
                    u"を当座借越勘定へ振り替えていたので、再振替仕訳を行う。",
            .lines = {dr(u"当座借越", 'A'), cr(u"当座預金", 'A')},
            .note = u"決算で当座借越へ振り替えた額は、期首に逆の仕訳（再振替仕訳）を行って当座預金"
                    u"勘定へ戻します。",
            .offered = u"当座借越;当座預金;借入金;普通預金;現金;支払利息",
        },
        // ---- 経過勘定（利息の前払い） ----
        {
            .diff = 3,
            .topic = Topic::AccrualsDeferrals,
            .title = u"前払利息（借入時に差し引かれた利息の繰延べ）",
            .steps = {draw('k', 11, 1),
                      calc('m', [](const Vals &d) { return firstMonthOf(d['k']); }),
                      draw('A', 41, 10, 100000),
                      drawThen('r', 6, 0, [](const Vals &, qint32 i) { return kRates[i]; }),
                      calc('I', [](const Vals &d) { return d['r'] / 10; }),
                      calc('J', [](const Vals &d) { return d['r'] % 10; }),
                      calc('Y', [](const Vals &d) { return interest(d['A'], d['r'], 12); }),
                      calc('L', [](const Vals &d) { return 12 - d['k']; }),
                      calc('e', [](const Vals &d) { return lastMonthOf(d['L']); }),
                      calc('X', [](const Vals &d) { return interest(d['A'], d['r'], d['L']); })},
            .text = u"当期の{m#}月１日に銀行から期間１年、利率年{J?{I#}|{I#}．{J#}}％で￥{A}"
                    u"を借り入れ、１年分の利息￥{Y}"
                    u"を差し引かれた残額が普通預金口座に入金された。この利息は全額を支払利息として"
                    u"処理している。決算日（３月３１日）にあたり、利息の前払分を次期に繰り延べる。"
                    u"なお、会計期間は４月１日から３月３１日までの１年である。",
            .lines = {dr(u"前払利息", 'X', u"前払費用"), cr(u"支払利息", 'X')},
            .note = u"先に支払った利息のうち次期に属する分は、当期の費用から差し引いて資産である前"
                    u"払利息（前払費用）とします。当期に属するのは{m#}月１日から３月３１日までの{k#"
                    u"}か月、次期に属するのは４月１日から{e#}月末日までの{L#}"
                    u"か月なので、前払分は￥{Y} × {L#}か月／１２か月 ＝ ￥{X}です。",
            .offered = u"前払利息;支払利息;借入金;手形借入金;未払利息;前払金;普通預金",
        },
    };
    // The vector converts to a span here, so only a pointer and a length are returned and no row
    // is copied. This is valid because rows is static and outlives the call; with an ordinary
    // local vector the span would dangle as soon as the function returned. The vector is also
    // const, so nothing can make it reallocate and move the rows while a caller still holds the
    // view. A caller that keeps a span or a pointer to a row may do so until static objects are
    // destroyed at program exit.
    return rows;
}

} // namespace kindtable
