// The kinds of the current edition's first release (numbers 0 to 60), posed from the table:
// the grade-3 syllabus as revised for the 2019 exams. A small stock company keeps its books;
// every text names the account a payment goes through (現金, 普通預金, 当座預金) so that
// exactly one entry is right.
#include "quest/catalogue.h"
#include "quest/kindTable.h"

namespace kindtable {

namespace {

// a kind still posed by its old code
KindRow legacyRow(LegacyFn f)
{
    // No other field is set, so difficulty, topic, text and lines stay at whatever KindRow starts
    // them with. A row carries either the table's fields or this function, and the function is
    // what marks it as posed by old code.
    KindRow k;
    k.legacy = f;
    return k;
}

} // namespace

// A row's position is its number, so rows can't be moved, dropped or inserted without renumbering
// the kinds behind them, including those of the closing table. The argument of entryCurrent equals
// the position of its row, which makes a slip easy to spot: entryCurrent(6) stands right after the
// written-out row 5. A kind moved from old code to table fields has to replace its legacyRow in
// place. So far 0, 1, 5 and 14 are written out.
std::span<const KindRow> kindsCurrent()
{
    // Built once, on the first call. Row 5 shows how one row covers several cases: v picks the
    // wording, the account name and the amounts together. With A = 100,000 and v = 2, H is 50,000
    // and the credits are 現金 50,000 and 買掛金 50,000; with v = 0 the first credit becomes 買掛金
    // 100,000 and the second is 0, so debit and credit agree either way. In row 14 A is a multiple
    // of 100,000, which keeps the 2% whole: A = 500,000 gives E = 10,000, and with B = 4,000 the
    // entry is I = 6,000.
    static const std::vector<KindRow> rows = {
        {
            .diff = 1,
            .topic = Topic::Capital,
            .title = u"株式の発行（設立）",
            .steps = {draw('N', 10, 1, 100), draw('P', 5, 1, 1000),
                      calc('A', [](const Vals &d) { return d['N'] * d['P']; })},
            .text = u"会社の設立にあたり、株式{N}株を１株につき￥{P}"
                    u"で発行し、全額の払込みを受けて普通預金とした。払込金額の全額を資本金とする。",
            .lines = {dr(u"普通預金", 'A'), cr(u"資本金", 'A')},
            .note =
                u"株式を発行して払込みを受けたときは、払い込まれた金額を資本金勘定で処理します。",
            .offered = u"現金;普通預金;当座預金;資本金;借入金;利益準備金;繰越利益剰余金;未払配当金",
        },
        {
            .diff = 2,
            .topic = Topic::Capital,
            .title = u"株式の発行（増資）",
            .steps = {draw('N', 10, 1, 100), draw('P', 5, 1, 1000),
                      calc('A', [](const Vals &d) { return d['N'] * d['P']; })},
            .text = u"増資のため、新たに株式{N}株を１株につき￥{P}"
                    u"で発行し、払込金は当座預金とした。払込金額の全額を資本金とする。",
            .lines = {dr(u"当座預金", 'A'), cr(u"資本金", 'A')},
            .note = u"設立の後で新たに株式を発行したときも、払込金額を資本金勘定で処理します。",
            .offered = u"現金;普通預金;当座預金;資本金;借入金;利益準備金;繰越利益剰余金;未払配当金",
        },
        legacyRow(catalogue::entryCurrent(2)),
        legacyRow(catalogue::entryCurrent(3)),
        legacyRow(catalogue::entryCurrent(4)),
        {
            .diff = 1,
            .topic = Topic::GoodsTrading,
            .title = u"商品の仕入（三分法）",
            .steps = {draw('v', 3), draw('A', 36, 5, 10000),
                      calc('H', [](const Vals &d) { return d['A'] / 2; })},
            .text = u"Ｂ社から商品を仕入れ、代金￥{A}{v?は掛けとした。|は現金で支払った。|"
                    u"の半額は現金で支払い、残額は掛けとした。}",
            .lines = {dr(u"仕入", 'A'),
                      cr(u"{v?買掛金|現金|現金}",
                         [](const Vals &d) { return d['v'] == 2 ? d['H'] : d['A']; }),
                      cr(u"買掛金", [](const Vals &d) { return d['v'] == 2 ? d['H'] : 0; })},
            .note = u"商品を仕入れたときは仕入勘定の借方に記入します。代金を現金で支払えば現金が減"
                    u"り、掛けにすれば負債である買掛金が増えます。",
            .offered = u"仕入;売上;現金;当座預金;買掛金;売掛金;未払金;前払金",
        },
        legacyRow(catalogue::entryCurrent(6)),
        legacyRow(catalogue::entryCurrent(7)),
        legacyRow(catalogue::entryCurrent(8)),
        legacyRow(catalogue::entryCurrent(9)),
        legacyRow(catalogue::entryCurrent(10)),
        legacyRow(catalogue::entryCurrent(11)),
        legacyRow(catalogue::entryCurrent(12)),
        legacyRow(catalogue::entryCurrent(13)),
        {
            .diff = 2,
            .topic = Topic::BadDebts,
            .title = u"貸倒引当金（差額補充法）",
            .steps = {draw('A', 10, 1, 100000),
                      calc('E', [](const Vals &d) { return d['A'] / 50; }),
                      drawUpTo(
                          'B', [](const Vals &d) { return d['E'] / 1000; }, 1000),
                      calc('I', [](const Vals &d) { return d['E'] - d['B']; })},
            .text = u"決算にあたり、売掛金の期末残高￥{A}"
                    u"に対して２％の貸倒れを見積もり、差額補充法により貸倒引当金を設定する。{B?"
                    u"なお、貸倒引当金の残高はない。|なお、貸倒引当金の残高は￥{B}である。}",
            .lines = {dr(u"貸倒引当金繰入", 'I'), cr(u"貸倒引当金", 'I')},
            .note = u"差額補充法では、見積額と貸倒引当金の残高との差額だけを貸倒引当金繰入として計"
                    u"上します。",
            .offered =
                u"貸倒引当金繰入;貸倒引当金;貸倒損失;償却債権取立益;売掛金;受取手形;未収入金;雑損",
        },
        legacyRow(catalogue::entryCurrent(15)),
        legacyRow(catalogue::entryCurrent(16)),
        legacyRow(catalogue::entryCurrent(17)),
        legacyRow(catalogue::entryCurrent(18)),
        legacyRow(catalogue::entryCurrent(19)),
        legacyRow(catalogue::entryCurrent(20)),
        legacyRow(catalogue::entryCurrent(21)),
        legacyRow(catalogue::entryCurrent(22)),
        legacyRow(catalogue::entryCurrent(23)),
        legacyRow(catalogue::entryCurrent(24)),
        legacyRow(catalogue::entryCurrent(25)),
        legacyRow(catalogue::entryCurrent(26)),
        legacyRow(catalogue::entryCurrent(27)),
        legacyRow(catalogue::entryCurrent(28)),
        legacyRow(catalogue::entryCurrent(29)),
        legacyRow(catalogue::entryCurrent(30)),
        legacyRow(catalogue::entryCurrent(31)),
        legacyRow(catalogue::entryCurrent(32)),
        legacyRow(catalogue::entryCurrent(33)),
        legacyRow(catalogue::entryCurrent(34)),
        legacyRow(catalogue::entryCurrent(35)),
        legacyRow(catalogue::entryCurrent(36)),
        legacyRow(catalogue::entryCurrent(37)),
        legacyRow(catalogue::entryCurrent(38)),
        legacyRow(catalogue::entryCurrent(39)),
        legacyRow(catalogue::entryCurrent(40)),
        legacyRow(catalogue::entryCurrent(41)),
        legacyRow(catalogue::entryCurrent(42)),
        legacyRow(catalogue::entryCurrent(43)),
        legacyRow(catalogue::entryCurrent(44)),
        legacyRow(catalogue::entryCurrent(45)),
        legacyRow(catalogue::entryCurrent(46)),
        legacyRow(catalogue::entryCurrent(47)),
        legacyRow(catalogue::entryCurrent(48)),
        legacyRow(catalogue::entryCurrent(49)),
        legacyRow(catalogue::entryCurrent(50)),
        legacyRow(catalogue::entryCurrent(51)),
        legacyRow(catalogue::entryCurrent(52)),
        legacyRow(catalogue::entryCurrent(53)),
        legacyRow(catalogue::entryCurrent(54)),
        legacyRow(catalogue::entryCurrent(55)),
        legacyRow(catalogue::entryCurrent(56)),
        legacyRow(catalogue::entryCurrent(57)),
        legacyRow(catalogue::entryCurrent(58)),
        legacyRow(catalogue::entryCurrent(59)),
        legacyRow(catalogue::entryCurrent(60)),
    };
    // The span points into the static vector and owns nothing. It stays valid after the return
    // because the vector is const and lives until the program ends; a local vector here would
    // leave the caller with dangling rows.
    return rows;
}

} // namespace kindtable
