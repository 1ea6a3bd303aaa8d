/*
 * Turns a closing problem into one of three answer forms, decides which of its cells earn points,
 * and later marks what a student typed. A builder lays out the rows, leaves open the figures of
 * accounts the adjustments post to, and notes for each ledger account the cell that shows its
 * adjusted figure. The choice of scored cells works from those notes, so it runs after the builder
 * and needs no knowledge of the layout. Balances are signed throughout, debit positive and credit
 * negative. Marking goes by row and cell position, so an answer must have the shape of the form it
 * was made for.
 */
#include "closing/closingForms.h"

#include "drill/amountCommit.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <map>

namespace closing {

using ledger::AccountClass;
using ledger::Phase;
using ledger::Posting;
using ledger::Side;
using ledger::Transaction;
using ledger::Yen;

namespace {

// Serves as a row name and also as the key of the net result in Builder::decisive. The key stays
// the same when the row is printed as 当期純損失, so chooseScored finds the result either way.
const QString kNet = QStringLiteral("当期純利益");

// Added lines whose names the exam prints: the expense lines every closing has.
bool namePrinted(const QString &account)
{
    return account == u"貸倒引当金繰入" || account == u"減価償却費" ||
           account == u"法人税、住民税及び事業税";
}

// Changes only the printed name. The cells are still looked up under the ledger account, 仕入 for
// instance, whose balance after the adjustments is the cost of goods sold.
QString incomeName(const QString &account)
{
    if (account == u"売上")
        return QStringLiteral("売上高");
    if (account == u"仕入")
        return QStringLiteral("売上原価");
    return account;
}

// Several accounts can share one statement name, which is why the balance sheet merges its lines.
// A name not in the table is returned as it is.
QString sheetName(const QString &account)
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("繰越商品"), QStringLiteral("商品")},
        {QStringLiteral("前払保険料"), QStringLiteral("前払費用")},
        {QStringLiteral("前払家賃"), QStringLiteral("前払費用")},
        {QStringLiteral("前払地代"), QStringLiteral("前払費用")},
        {QStringLiteral("前払利息"), QStringLiteral("前払費用")},
        {QStringLiteral("未払利息"), QStringLiteral("未払費用")},
        {QStringLiteral("未払家賃"), QStringLiteral("未払費用")},
        {QStringLiteral("未払給料"), QStringLiteral("未払費用")},
        {QStringLiteral("前受家賃"), QStringLiteral("前受収益")},
        {QStringLiteral("前受地代"), QStringLiteral("前受収益")},
        {QStringLiteral("前受手数料"), QStringLiteral("前受収益")},
        {QStringLiteral("未収家賃"), QStringLiteral("未収収益")},
        {QStringLiteral("未収利息"), QStringLiteral("未収収益")},
        {QStringLiteral("未収手数料"), QStringLiteral("未収収益")},
    };
    return names.value(account, account);
}

// Which items' entries post to each account, in the items' order.
std::map<QString, std::vector<size_t>> touchedBy(const Problem &p)
{
    std::map<QString, std::vector<size_t>> out;
    for (size_t i = 0; i < p.items.size(); ++i) {
        for (const Transaction &t : p.items[i].entries) {
            for (const Posting &q : t.postings) {
                std::vector<size_t> &v = out[q.account];
                // Items are visited in rising order, so comparing with the last index is enough to
                // list an item once, even when several of its postings hit the same account.
                if (v.empty() || v.back() != i)
                    v.push_back(i);
            }
        }
    }
    return out;
}

// Adds up one side only, without netting. If 仕入 is debited 300,000 for opening stock and credited
// 250,000 for closing stock, the worksheet shows both figures and not the difference of 50,000.
Yen adjustingSide(const ledger::Ledger &l, const QString &account, Side side)
{
    Yen sum = 0;
    for (const ledger::LedgerLine &line : l.lines(account, Phase::Adjusting, Phase::Adjusting)) {
        if (line.side == side)
            sum += line.amount;
    }
    return sum;
}

// A zero gives an empty cell, so no printed 0 appears in a column that does not apply.
Cell printed(Yen v)
{
    return v == 0 ? Cell{} : Cell{Cell::State::Printed, v, 0, 0};
}

// A zero stays an open cell, unlike in printed(), so the student is not shown which side has no
// figure. Such a cell is never scored, as chooseScored passes over zero values.
Cell blank(Yen v)
{
    return {Cell::State::Blank, v, 0, 0};
}

// The decisive cell of an account in a form: where its figure after the adjustments stands.
struct Place
{
    size_t row = 0;
    size_t col = 0;
};

// Cells are noted by position and not by pointer, because rows are still being added while the
// notes are taken.
struct Builder
{
    Form f;
    // per underlying account, the cell that shows its adjusted figure
    std::map<QString, Place> decisive;
};

// Columns run in debit and credit pairs: 0 and 1 trial balance, 2 and 3 adjustments, 4 and 5
// income statement, 6 and 7 balance sheet. The column totals are summed from the same values as
// the rows, and the net result is added to them last.
Builder worksheet(const Problem &p, const std::map<QString, std::vector<size_t>> &touched)
{
    Builder b;
    Form &f = b.f;
    f.title = QStringLiteral("精算表　%1　%2").arg(p.company, p.periodText);
    for (const char16_t *g : {u"試算表", u"修正記入", u"損益計算書", u"貸借対照表"}) {
        f.columnGroup << QString::fromUtf16(g) << QString::fromUtf16(g);
        f.columnSide << QStringLiteral("借方") << QStringLiteral("貸方");
    }
    const ledger::Ledger &l = p.ledger;
    std::vector<QString> accounts;
    for (const ledger::TrialBalanceRow &r : l.trialBalance(Phase::Period).rows)
        accounts.push_back(r.account);
    // Rows from this index on are accounts that appear only through the adjustments.
    const size_t tbCount = accounts.size();
    accounts.insert(accounts.end(), p.addedAccounts.begin(), p.addedAccounts.end());
    Yen totals[8] = {};
    for (size_t i = 0; i < accounts.size(); ++i) {
        const QString &a = accounts[i];
        const bool added = i >= tbCount;
        // The four flags are positional: heading, nameBlank, total, single. An added account has
        // its name left to the student unless the exam prints it.
        Row row{a, QString(), false, added && !namePrinted(a), false, false, std::vector<Cell>(8)};
        const Yen before = l.balance(a, Phase::Period);
        const Yen after = l.balance(a, Phase::Adjusting);
        const Yen adjDr = adjustingSide(l, a, Side::Debit);
        const Yen adjCr = adjustingSide(l, a, Side::Credit);
        const bool isTouched = touched.count(a) > 0;
        // The account must exist in the chart, since the lookup result is dereferenced directly.
        const AccountClass cls = ledger::findAccount(a)->cls;
        const size_t finalCol =
            (cls == AccountClass::Revenue || cls == AccountClass::Expense) ? 4 : 6;
        // Splits signed balances into columns. An accumulated depreciation of -120,000 with 40,000
        // credited in the adjustments ends at -160,000, which gives 120,000 in column 1, 40,000 in
        // column 3 and 160,000 in column 7.
        const Yen vals[8] = {before > 0 ? before : 0,
                             before < 0 ? -before : 0,
                             adjDr,
                             adjCr,
                             finalCol == 4 && after > 0 ? after : 0,
                             finalCol == 4 && after < 0 ? -after : 0,
                             finalCol == 6 && after > 0 ? after : 0,
                             finalCol == 6 && after < 0 ? -after : 0};
        for (size_t c = 0; c < 8; ++c)
            totals[c] += vals[c];
        if (!added) {
            row.cells[0] = printed(vals[0]);
            row.cells[1] = printed(vals[1]);
        }
        for (size_t c = 2; c < 8; ++c) {
            // A touched account has all six cells open, including those with no figure, so the
            // layout does not reveal where the amounts go. An untouched one has its final figure
            // printed and its adjustment cells left empty.
            if (isTouched)
                row.cells[c] = blank(vals[c]);
            else if (c >= 4)
                row.cells[c] = printed(vals[c]);
        }
        // An account the adjustments bring to zero has no figure to ask for and gets no decisive
        // cell. The row index is taken before the row is added.
        if (after != 0)
            b.decisive[a] = {f.rows.size(), finalCol + (after > 0 ? 0 : 1)};
        f.rows.push_back(row);
    }
    const Yen net = ledger::incomeStatement(l).netIncome;
    Row netRow{net >= 0 ? kNet : QStringLiteral("当期純損失"),
               QString(),
               false,
               false,
               false,
               false,
               std::vector<Cell>(8)};
    // A profit goes on the debit side of the income statement and the credit side of the balance
    // sheet, a loss the other way round. With revenues of 1,000,000 and expenses of 800,000, the
    // 200,000 raises column 4 to 1,000,000, level with column 5.
    const size_t isCol = net >= 0 ? 4 : 5;
    const size_t bsCol = net >= 0 ? 7 : 6;
    netRow.cells[isCol] = blank(qAbs(net));
    netRow.cells[bsCol] = blank(qAbs(net));
    // The opposite cells are opened with zero, so that the open cells alone do not tell the side.
    netRow.cells[isCol == 4 ? 5 : 4] = blank(0);
    netRow.cells[bsCol == 7 ? 6 : 7] = blank(0);
    // Has to come before the total row is built, or each statement's two columns would differ by
    // the net result.
    totals[isCol] += qAbs(net);
    totals[bsCol] += qAbs(net);
    b.decisive[kNet] = {f.rows.size(), isCol};
    f.rows.push_back(netRow);
    Row total{QStringLiteral("合計"), QString(), false, false, true, false, std::vector<Cell>(8)};
    total.cells[0] = printed(totals[0]);
    total.cells[1] = printed(totals[1]);
    for (size_t c = 2; c < 8; ++c)
        total.cells[c] = blank(totals[c]);
    f.rows.push_back(total);
    return b;
}

// Both statements share one list of rows, told apart by their section. Column 1 carries the
// amounts; column 0 is used only for an asset and the contra account deducted from it.
Builder statements(const Problem &p, const std::map<QString, std::vector<size_t>> &touched)
{
    Builder b;
    Form &f = b.f;
    f.title = QStringLiteral("財務諸表　%1　%2").arg(p.company, p.periodText);
    f.columnGroup << QString() << QString();
    f.columnSide << QStringLiteral("内訳") << QStringLiteral("金額");
    const ledger::Ledger &l = p.ledger;
    const QString is = QStringLiteral("損益計算書");
    const QString bs = QStringLiteral("貸借対照表");
    const auto isTouched = [&](const QString &a) { return touched.count(a) > 0; };
    const auto isAdded = [&](const QString &a) {
        return std::find(p.addedAccounts.begin(), p.addedAccounts.end(), a) !=
               p.addedAccounts.end();
    };
    const auto heading = [&](const QString &text) {
        f.rows.push_back({text, QString(), true, false, false, false, std::vector<Cell>(2)});
    };
    // Returns the index of the row it has just added, for the caller to note as a decisive cell.
    const auto line = [&](const QString &shown, const QString &section, bool blankName, Cell inner,
                          Cell amount) {
        f.rows.push_back({shown, section, false, blankName, false, false, {inner, amount}});
        return f.rows.size() - 1;
    };

    heading(QStringLiteral("損益計算書"));
    const ledger::IncomeStatement inc = ledger::incomeStatement(l);
    for (const auto *lines : {&inc.revenues, &inc.expenses}) {
        for (const ledger::StatementLine &s : *lines) {
            const bool open = isTouched(s.account);
            const size_t r =
                line(incomeName(s.account), is, isAdded(s.account) && !namePrinted(s.account),
                     Cell{}, open ? blank(s.amount) : printed(s.amount));
            // Filed under the ledger account and not the printed name, because chooseScored looks
            // cells up by the accounts in the entries.
            b.decisive[s.account] = {r, 1};
        }
    }
    b.decisive[kNet] = {line(inc.netIncome >= 0 ? kNet : QStringLiteral("当期純損失"), is, false,
                             Cell{}, blank(qAbs(inc.netIncome))),
                        1};

    heading(QStringLiteral("貸借対照表（×２年３月３１日）"));
    const ledger::BalanceSheet sheet = ledger::balanceSheet(l);
    // lines of the same statement name (two prepaid expenses) are shown as one
    const auto mergedLines = [&](const std::vector<ledger::StatementLine> &src) {
        // A list and not a map, so merged lines stay where their first account stood. Each holds
        // the shown name, the sum and the accounts behind it: 前払保険料 30,000 and 前払家賃 120,000 become
        // one 前払費用 line of 150,000.
        std::vector<std::pair<QString, std::pair<Yen, std::vector<QString>>>> out;
        for (const ledger::StatementLine &s : src) {
            const QString shown = sheetName(s.account);
            auto it = std::find_if(out.begin(), out.end(),
                                   [&](const auto &e) { return e.first == shown; });
            if (it == out.end())
                out.push_back({shown, {s.amount, {s.account}}});
            else {
                it->second.first += s.amount;
                it->second.second.push_back(s.account);
            }
        }
        return out;
    };
    // Assets without a contra account wait here until one with a contra account comes, so merging
    // works on one unbroken run at a time.
    std::vector<ledger::StatementLine> plainAssets;
    for (const ledger::BalanceSheetAsset &a : sheet.assets) {
        if (a.contra.isEmpty()) {
            plainAssets.push_back({a.account, a.amount});
            continue;
        }
        // flush the plain ones before, to keep the sheet's order
        for (const auto &e : mergedLines(plainAssets)) {
            bool open = false;
            bool added = true;
            for (const QString &u : e.second.second) {
                // One touched account is enough to open the merged amount, but the name is left
                // blank only if every account behind it was added. An account already there before
                // the adjustments keeps the name printed.
                open = open || isTouched(u);
                added = added && isAdded(u);
            }
            const size_t r = line(e.first, bs, added, Cell{},
                                  open ? blank(e.second.first) : printed(e.second.first));
            // All merged accounts point to the same cell; chooseScored sees to it that it is
            // scored only once.
            for (const QString &u : e.second.second)
                b.decisive[u] = {r, 1};
        }
        plainAssets.clear();
        // Takes two rows: the asset's gross amount in column 0, then the contra amount in column 0
        // with the net beside it in column 1, such as 600,000, then 240,000 and 360,000. The gross
        // is open only if the asset itself is touched, the other two if either account is.
        const bool open = isTouched(a.account) || isTouched(a.contra);
        const size_t r = line(sheetName(a.account), bs, false,
                              isTouched(a.account) ? blank(a.amount) : printed(a.amount), Cell{});
        b.decisive[a.account] = {r, 0};
        // Any contra account other than the allowance is printed as 減価償却累計額, without the name of
        // its asset.
        const QString contraShown =
            a.contra == u"貸倒引当金" ? a.contra : QStringLiteral("減価償却累計額");
        const size_t c =
            line(contraShown, bs, false, open ? blank(a.contraAmount) : printed(a.contraAmount),
                 open ? blank(a.net()) : printed(a.net()));
        // the allowance under several receivables: its first line decides it
        if (!b.decisive.count(a.contra))
            b.decisive[a.contra] = {c, 0};
    }
    // The assets after the last one with a contra account are still waiting and are written here,
    // ahead of the total.
    for (const auto &e : mergedLines(plainAssets)) {
        bool open = false;
        bool added = true;
        for (const QString &u : e.second.second) {
            open = open || isTouched(u);
            added = added && isAdded(u);
        }
        const size_t r = line(e.first, bs, added, Cell{},
                              open ? blank(e.second.first) : printed(e.second.first));
        for (const QString &u : e.second.second)
            b.decisive[u] = {r, 1};
    }
    f.rows.push_back({QStringLiteral("資産合計"),
                      bs,
                      false,
                      false,
                      true,
                      false,
                      {Cell{}, blank(sheet.assetTotal)}});
    std::vector<ledger::StatementLine> rest = sheet.liabilities;
    for (const auto &e : mergedLines(rest)) {
        bool open = false;
        bool added = true;
        for (const QString &u : e.second.second) {
            open = open || isTouched(u);
            added = added && isAdded(u);
        }
        const size_t r = line(e.first, bs, added, Cell{},
                              open ? blank(e.second.first) : printed(e.second.first));
        for (const QString &u : e.second.second)
            b.decisive[u] = {r, 1};
    }
    // Equity accounts are shown one by one under their own names, so no merging is needed.
    for (const ledger::StatementLine &s : sheet.equity) {
        // 繰越利益剰余金 holds the year's result, so it is always the student's
        const bool open = isTouched(s.account) || s.account == u"繰越利益剰余金";
        const size_t r =
            line(s.account, bs, false, Cell{}, open ? blank(s.amount) : printed(s.amount));
        b.decisive[s.account] = {r, 1};
    }
    f.rows.push_back({QStringLiteral("負債及び純資産合計"),
                      bs,
                      false,
                      false,
                      true,
                      false,
                      {Cell{}, blank(sheet.liabilityEquityTotal)}});
    return b;
}

// Every account name is printed here, so no row has a name to choose. A touched account has both
// sides open, the one without a figure holding zero.
Builder adjustedTrialBalance(const Problem &p,
                             const std::map<QString, std::vector<size_t>> &touched)
{
    Builder b;
    Form &f = b.f;
    f.title = QStringLiteral("決算整理後残高試算表　%1　×２年３月３１日").arg(p.company);
    f.columnGroup << QStringLiteral("決算整理後残高試算表")
                  << QStringLiteral("決算整理後残高試算表");
    f.columnSide << QStringLiteral("借方") << QStringLiteral("貸方");
    const ledger::TrialBalance tb = p.ledger.trialBalance(Phase::Adjusting);
    for (const ledger::TrialBalanceRow &r : tb.rows) {
        const bool open = touched.count(r.account) > 0;
        Row row{
            r.account,
            QString(),
            false,
            false,
            false,
            false,
            {open ? blank(r.debit) : printed(r.debit), open ? blank(r.credit) : printed(r.credit)}};
        // The decisive cell is on the side where the balance stands.
        b.decisive[r.account] = {f.rows.size(), r.debit > 0 ? size_t(0) : size_t(1)};
        f.rows.push_back(row);
    }
    f.rows.push_back({QStringLiteral("合計"),
                      QString(),
                      false,
                      false,
                      true,
                      false,
                      {blank(tb.debitTotal), blank(tb.creditTotal)}});
    const Yen net = ledger::incomeStatement(p.ledger).netIncome;
    // The net result stands below the total and is not part of it. The row is marked single, so
    // cellName leaves out the column side.
    Row netRow{net >= 0 ? kNet : QStringLiteral("当期純損失"),
               QString(),
               false,
               false,
               false,
               true,
               {Cell{}, blank(qAbs(net))}};
    b.decisive[kNet] = {f.rows.size(), 1};
    f.rows.push_back(netRow);
    return b;
}

// Points of n scored cells summing to 35: threes and twos for 12 to 16 cells, fours and
// threes for 10 and 11; the higher points go to the first cells chosen.
std::vector<int> pointsFor(int n)
{
    std::vector<int> pts;
    if (n >= 12) {
        // With t threes and the rest twos, 3t + 2(n - t) = 35 gives t = 35 - 2n. Twelve cells get
        // 11 threes and 1 two, sixteen get 3 threes and 13 twos.
        const int threes = 35 - 2 * n;
        for (int i = 0; i < n; ++i)
            pts.push_back(i < threes ? 3 : 2);
    } else {
        // The same sum with fours and threes: ten cells get 5 of each, eleven get 2 fours and 9
        // threes. The total holds only while the number of fours does not exceed n; eight cells
        // would come to 32.
        const int fours = 35 - 3 * n;
        for (int i = 0; i < n; ++i)
            pts.push_back(i < fours ? 4 : 3);
    }
    return pts;
}

// Fills a list of cells in order of importance and then hands out the points along it, so the
// order of choosing decides who gets the higher ones. The net result comes first, then the items
// in turn, then any other open figures if the list is still short.
void chooseScored(Builder &b, const Problem &p)
{
    Form &f = b.f;
    // Five more than the items, kept within the range pointsFor is made for: 4 items ask for 10
    // cells, 8 for 13, and 11 or more for 16.
    const int want = std::clamp(int(p.items.size()) + 5, 10, 16);
    std::vector<std::pair<Place, qint16>> chosen;
    // Refuses a cell already chosen, which happens when merged accounts or two items lead to the
    // same place, and also a printed or zero cell. What it accepts keeps the kind of the first
    // item that reached it.
    const auto take = [&](const Place &pl, qint16 kind) {
        for (const auto &c : chosen) {
            if (c.first.row == pl.row && c.first.col == pl.col)
                return false;
        }
        const Cell &cell = f.rows[pl.row].cells[pl.col];
        if (cell.state != Cell::State::Blank || cell.value == 0)
            return false;
        chosen.push_back({pl, kind});
        return true;
    };
    // Each builder files the net result under this key, so the lookup finds it. Kind 0 is used as
    // no single item is behind it. A net result of zero is refused and takes no place in the list.
    take(b.decisive.at(kNet), 0);
    // per item, the accounts its entries post to, in the order written
    std::vector<std::vector<QString>> perItem;
    for (const ClosingItem &it : p.items) {
        std::vector<QString> names;
        for (const Transaction &t : it.entries) {
            for (const Posting &q : t.postings) {
                if (std::find(names.begin(), names.end(), q.account) == names.end())
                    names.push_back(q.account);
            }
        }
        perItem.push_back(names);
    }
    // the accounts each item adds or changes, one item after another, round by round
    for (size_t round = 0; int(chosen.size()) < want; ++round) {
        bool any = false;
        for (size_t i = 0; i < p.items.size() && int(chosen.size()) < want; ++i) {
            // this round's candidate of the item: its next account that has a cell to score
            size_t seen = 0;
            for (const QString &a : perItem[i]) {
                auto it = b.decisive.find(a);
                if (it == b.decisive.end())
                    continue;
                const Cell &cell = f.rows[it->second.row].cells[it->second.col];
                // Accounts without a cell to score are not counted, so they do not cost the item
                // its turn.
                if (cell.state != Cell::State::Blank || cell.value == 0)
                    continue;
                if (seen++ == round) {
                    // Set even if take() then refuses the cell as already chosen: the item loses
                    // this round, but later rounds must still run. The loop ends when no item has
                    // a candidate left.
                    any = true;
                    take(it->second, p.items[i].practiceKind);
                    break;
                }
            }
        }
        if (!any)
            break;
    }
    // too few decisive figures: the other blanks with a figure, in the form's order
    for (size_t r = 0; r < f.rows.size() && int(chosen.size()) < 10; ++r) {
        // Totals depend on every other figure and are never scored.
        if (f.rows[r].total)
            continue;
        for (size_t c = 0; c < f.rows[r].cells.size() && int(chosen.size()) < 10; ++c)
            take({r, c}, 0);
    }
    const std::vector<int> pts = pointsFor(int(chosen.size()));
    for (size_t i = 0; i < chosen.size(); ++i) {
        Cell &cell = f.rows[chosen[i].first.row].cells[chosen[i].first.col];
        cell.points = pts[i];
        cell.kind = chosen[i].second;
    }
}

} // namespace

QString formName(FormKind k)
{
    switch (k) {
    case FormKind::Worksheet:
        return QStringLiteral("精算表");
    case FormKind::Statements:
        return QStringLiteral("財務諸表");
    case FormKind::AdjustedTrialBalance:
        return QStringLiteral("決算整理後残高試算表");
    }
    // A value that matches no case gives an empty name.
    return QString();
}

int Form::scoredCount() const
{
    int n = 0;
    for (const Row &r : rows) {
        for (const Cell &c : r.cells)
            n += c.points > 0 ? 1 : 0;
    }
    return n;
}

int Form::pointsTotal() const
{
    int n = 0;
    for (const Row &r : rows) {
        for (const Cell &c : r.cells)
            n += c.points;
    }
    return n;
}

// The kind and the account choices are set outside the builders, which fill only the title, the
// columns and the rows.
Form makeForm(const Problem &p, FormKind k)
{
    const std::map<QString, std::vector<size_t>> touched = touchedBy(p);
    Builder b = k == FormKind::Worksheet    ? worksheet(p, touched)
                : k == FormKind::Statements ? statements(p, touched)
                                            : adjustedTrialBalance(p, touched);
    b.f.kind = k;
    chooseScored(b, p);
    // the names a chosen line offers: every account the problem's ledger knows after the
    // adjustments, as the form prints it, and a few it does not, so the list gives nothing away
    QStringList choices;
    // The right names go in first, so the list is sure to contain an answer for each blank name.
    for (const Row &r : b.f.rows) {
        if (r.nameBlank && !choices.contains(r.account))
            choices << r.account;
    }
    // The statements need the combined names, such as 前払費用, where the other forms use the ledger's
    // own, such as 前払保険料.
    const QStringList others =
        k == FormKind::Statements
            ? QStringList{"前払費用", "未払費用",   "前受収益",     "未収収益",  "貯蔵品",
                          "当座借越", "未払消費税", "未払法人税等", "未払金",    "前受金",
                          "雑損",     "雑益",       "旅費交通費",   "受取手数料"}
            : QStringList{"前払保険料", "前払家賃",     "未払利息",   "未払家賃", "前受家賃",
                          "未収家賃",   "前受手数料",   "未収手数料", "貯蔵品",   "当座借越",
                          "未払消費税", "未払法人税等", "未払金",     "雑損",     "雑益",
                          "旅費交通費", "受取手数料"};
    for (const QString &o : others) {
        if (!choices.contains(o))
            choices << o;
    }
    // Without sorting, the right names would stand at the head of the list and give themselves
    // away. Names with equal order are compared as text, so the result does not depend on how the
    // list was put together.
    std::sort(choices.begin(), choices.end(), [](const QString &a, const QString &c) {
        // the chart's order for accounts, the statement names after them
        const auto order = [](const QString &n) {
            const std::optional<ledger::AccountDef> d = ledger::findAccount(n);
            return d ? d->order : 1000;
        };
        return order(a) != order(c) ? order(a) < order(c) : a < c;
    });
    b.f.accountChoices = choices;
    return b.f;
}

QString cellName(const Form &f, size_t row, size_t col, bool expected)
{
    const Row &r = f.rows.at(row);
    if (r.single)
        return r.account + QStringLiteral(" 金額");
    const QString where = r.section.isEmpty() ? f.columnGroup.value(qsizetype(col)) : r.section;
    QString name = r.account;
    // Unless the caller asks for the expected name, a line the student has to name is called by
    // its position, row index 11 becoming 追加の勘定12, so that the label does not reveal the account.
    if (r.nameBlank && !expected)
        name = QStringLiteral("追加の勘定%1").arg(row + 1);
    // An empty part leaves a double space in the joined text, which simplified() removes.
    return QStringList{name, where, f.columnSide.value(qsizetype(col))}.join(u' ').simplified();
}

// Makes one name per row and one text per cell, headings and printed cells included, because
// scoreForm reads answers by the same indexes as the form.
Answer emptyAnswer(const Form &f)
{
    Answer a;
    for (const Row &r : f.rows) {
        a.names.push_back(QString());
        a.texts.emplace_back(r.cells.size());
    }
    return a;
}

std::optional<Yen> readTypedAmount(QStringView text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const double v = readAmount(text);
    // Accepts whole yen from 1 to 1,000,000,000,000; a double holds all of these exactly, so the
    // conversion below loses nothing. Zero, a negative amount or a fraction such as 12.5 counts as
    // no answer.
    if (!std::isfinite(v) || v < 1 || v > 1e12 || v != std::floor(v))
        return std::nullopt;
    return Yen(v);
}

Score scoreForm(const Form &f, const Answer &a)
{
    Score s;
    for (size_t r = 0; r < f.rows.size(); ++r) {
        const Row &row = f.rows[r];
        for (size_t c = 0; c < row.cells.size(); ++c) {
            const Cell &cell = row.cells[c];
            if (cell.points == 0)
                continue;
            // the student's line of the account: this line, or for a chosen name the line
            // where the student chose it
            size_t from = r;
            bool found = !row.nameBlank;
            if (row.nameBlank) {
                // The first line with the name is used if it was chosen twice. If it was chosen
                // nowhere, found stays false and the cell is wrong, whatever amounts were typed.
                for (size_t k = 0; k < f.rows.size() && k < a.names.size(); ++k) {
                    if (f.rows[k].nameBlank && a.names[k] == row.account) {
                        from = k;
                        found = true;
                        break;
                    }
                }
            }
            bool right = false;
            // The bounds are checked so that an answer shorter than the form counts as wrong. An
            // unreadable or empty text gives no value, which never equals the expected one.
            if (found && from < a.texts.size() && c < a.texts[from].size())
                right = readTypedAmount(a.texts[from][c]) == std::optional<Yen>(cell.value);
            // The result is recorded at the expected row, even if the amount was read from another
            // line.
            s.cells.push_back({r, c, cell.points, right});
            if (right)
                s.points += cell.points;
        }
    }
    return s;
}

} // namespace closing
