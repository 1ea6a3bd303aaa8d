// The current edition's closing adjustments (決算整理): 売上原価, 経過勘定と再振替, 損益振替 and
// the rest of the closing. Their numbers follow those of kindsCurrent.cpp: see kindTable.h.
//
// Every kind that counts months says when the period runs (４月１日 to ３月３１日) and the
// day of the event; k is then the number of months of this period that count: from the
// event's month to March for what is bought, paid, lent or let on the month's first day,
// from April to the event's month for what is sold at the month's end.
#include "quest/kindTable.h"

namespace kindtable {

std::span<const KindRow> kindsCurrentClosing()
{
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
                    u"ます。￥{A} ＋ ￥{C} － ￥{B} ＝ ￥{S}",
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
            .note =
                u"売れ残った期末商品は仕入から差し引いて資産である繰越商品へ振り替えます。期首商品"
                u"がないので、振り替えるのはこれだけです。売上原価は￥{C} － ￥{B} ＝ ￥{S}",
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
                    u"損益勘定の貸方へ振り替えます。￥{A} ＋ ￥{B} ＝ ￥{S}",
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
                    u"損益勘定の借方へ振り替えます。￥{A} ＋ ￥{B} ＋ ￥{C} ＝ ￥{S}",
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
                    u"純資産である繰越利益剰余金を増やします。￥{R} － ￥{E} ＝ ￥{P}",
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
                    u"高をなくし、その分だけ繰越利益剰余金を減らします。￥{E} － ￥{R} ＝ ￥{L}",
            .offered = u"損益;繰越利益剰余金;資本金;利益準備金;未払配当金;売上;仕入",
        },
    };
    return rows;
}

} // namespace kindtable
