/*
 * Defines the accounts the books accept and looks them up by name. The table is written as
 * compile-time rows, which makeChart() turns into AccountDef entries, numbering them by position.
 * chartOfAccounts() does this once, on first use, and findAccount() searches the result. The row
 * order is therefore data: the ledger sorts its accounts by it, and the balance sheet relies on it
 * to find the last receivable.
 */
#include "ledger/chart.h"

namespace ledger {

namespace {

// The constexpr form of AccountDef: a pointer to a literal stands in for the QString, which cannot
// be built at compile time here. There is no order field, because the row's position supplies it.
struct Seed
{
    const char16_t *name;
    AccountClass cls;
    // A contra account keeps the class of what it reduces: 貸倒引当金 is an Asset, yet debitNormal()
    // answers false for it.
    bool contra;
    // Set for 現金過不足 alone, which is listed as an Asset although its balance may fall on either
    // side.
    bool suspense;
};

// One-letter names keep each table row short; Expense takes X because E is Equity.
constexpr AccountClass A = AccountClass::Asset;
constexpr AccountClass L = AccountClass::Liability;
constexpr AccountClass E = AccountClass::Equity;
constexpr AccountClass R = AccountClass::Revenue;
constexpr AccountClass X = AccountClass::Expense;

// The printing order of today's trial balances: money, receivables with their allowance,
// goods, other current assets, fixed assets each followed by its accumulated
// depreciation; then the liabilities, the equity, the revenues and the expenses.
constexpr Seed kSeeds[] = {
    {u"現金", A, false, false},
    {u"小口現金", A, false, false},
    {u"現金過不足", A, false, true},
    {u"当座預金", A, false, false},
    {u"普通預金", A, false, false},
    {u"定期預金", A, false, false},
    {u"受取手形", A, false, false},
    {u"電子記録債権", A, false, false},
    {u"売掛金", A, false, false},
    {u"クレジット売掛金", A, false, false},
    {u"貸倒引当金", A, true, false},
    {u"繰越商品", A, false, false},
    {u"貯蔵品", A, false, false},
    {u"前払金", A, false, false},
    {u"前払費用", A, false, false},
    {u"前払保険料", A, false, false},
    {u"前払家賃", A, false, false},
    {u"前払地代", A, false, false},
    {u"前払利息", A, false, false},
    {u"未収入金", A, false, false},
    {u"未収収益", A, false, false},
    {u"未収家賃", A, false, false},
    {u"未収利息", A, false, false},
    {u"未収手数料", A, false, false},
    {u"仮払金", A, false, false},
    {u"仮払法人税等", A, false, false},
    {u"仮払消費税", A, false, false},
    {u"立替金", A, false, false},
    {u"従業員立替金", A, false, false},
    {u"貸付金", A, false, false},
    {u"手形貸付金", A, false, false},
    {u"差入保証金", A, false, false},
    {u"建物", A, false, false},
    {u"建物減価償却累計額", A, true, false},
    {u"備品", A, false, false},
    {u"備品減価償却累計額", A, true, false},
    {u"車両運搬具", A, false, false},
    {u"車両運搬具減価償却累計額", A, true, false},
    {u"土地", A, false, false},
    {u"支払手形", L, false, false},
    {u"電子記録債務", L, false, false},
    {u"買掛金", L, false, false},
    {u"当座借越", L, false, false},
    {u"借入金", L, false, false},
    {u"手形借入金", L, false, false},
    {u"未払金", L, false, false},
    {u"前受金", L, false, false},
    {u"仮受金", L, false, false},
    {u"預り金", L, false, false},
    {u"所得税預り金", L, false, false},
    {u"社会保険料預り金", L, false, false},
    {u"仮受消費税", L, false, false},
    {u"未払消費税", L, false, false},
    {u"未払法人税等", L, false, false},
    {u"未払費用", L, false, false},
    {u"未払給料", L, false, false},
    {u"未払家賃", L, false, false},
    {u"未払利息", L, false, false},
    {u"前受収益", L, false, false},
    {u"前受家賃", L, false, false},
    {u"前受地代", L, false, false},
    {u"前受利息", L, false, false},
    {u"前受手数料", L, false, false},
    {u"資本金", E, false, false},
    {u"利益準備金", E, false, false},
    {u"繰越利益剰余金", E, false, false},
    {u"売上", R, false, false},
    {u"受取家賃", R, false, false},
    {u"受取地代", R, false, false},
    {u"受取手数料", R, false, false},
    {u"受取利息", R, false, false},
    {u"償却債権取立益", R, false, false},
    {u"貸倒引当金戻入", R, false, false},
    {u"固定資産売却益", R, false, false},
    {u"雑益", R, false, false},
    {u"仕入", X, false, false},
    {u"売上原価", X, false, false},
    {u"給料", X, false, false},
    {u"法定福利費", X, false, false},
    {u"広告宣伝費", X, false, false},
    {u"発送費", X, false, false},
    {u"支払家賃", X, false, false},
    {u"支払地代", X, false, false},
    {u"保険料", X, false, false},
    {u"通信費", X, false, false},
    {u"旅費交通費", X, false, false},
    {u"水道光熱費", X, false, false},
    {u"消耗品費", X, false, false},
    {u"修繕費", X, false, false},
    {u"租税公課", X, false, false},
    {u"支払手数料", X, false, false},
    {u"雑費", X, false, false},
    {u"貸倒引当金繰入", X, false, false},
    {u"貸倒損失", X, false, false},
    {u"減価償却費", X, false, false},
    {u"支払利息", X, false, false},
    {u"固定資産売却損", X, false, false},
    {u"雑損", X, false, false},
    {u"法人税、住民税及び事業税", X, false, false},
    {u"損益", AccountClass::Closing, false, false},
};

// Gives 現金 order 0, 小口現金 order 1 and so on. A row inserted in the table moves all later accounts
// down by one, so the numbers suit sorting but not storage.
std::vector<AccountDef> makeChart()
{
    std::vector<AccountDef> chart;
    int order = 0;
    for (const Seed &s : kSeeds)
        chart.push_back({QString::fromUtf16(s.name), s.cls, s.contra, s.suspense, order++});
    return chart;
}

} // namespace

const std::vector<AccountDef> &chartOfAccounts()
{
    // A function-local static is initialised once, even when threads race for the first call, and
    // the returned reference stays valid for the rest of the run.
    static const std::vector<AccountDef> chart = makeChart();
    return chart;
}

// The match is exact, with no trimming or folding of character widths: 貸倒引当金 does not find
// 貸倒引当金繰入. The caller gets a copy, so changing it leaves the chart as it is.
std::optional<AccountDef> findAccount(QStringView name)
{
    // A plain scan that stops at the first hit, so a second row of the same name would never be
    // returned. Names must stay unique.
    for (const AccountDef &a : chartOfAccounts()) {
        if (a.name == name)
            return a;
    }
    return std::nullopt;
}

} // namespace ledger
