/*
 * Gives each kind of question its side data (topic, difficulty, accounts to offer, other accepted
 * names), along with the list of topics and their Japanese headings. kindInfo looks in a cache by
 * edition and number and on a miss builds the entry: from the kind table for the current edition,
 * from the rows of seedRow for the other. The seed rows hold no difficulty, so that is read off a
 * question posed with ScriptedZero in place of real random numbers. The built entry stays in the
 * cache and callers get a reference to it.
 */
#include "quest/kinds.h"

#include "quest/kindTable.h"
#include "quest/question.h"
#include "quest/randomSource.h"

#include <map>

const std::vector<Topic> &allTopics()
{
    static const std::vector<Topic> all = [] {
        std::vector<Topic> v;
        // Relies on the enum running from 0 to VouchersSlips without gaps. A topic added behind
        // VouchersSlips is left out of the list until this bound names it.
        for (int t = 0; t <= int(Topic::VouchersSlips); ++t)
            v.push_back(Topic(t));
        return v;
    }();
    return all;
}

QString topicName(Topic t)
{
    switch (t) {
    case Topic::CashAndDeposits:
        return QStringLiteral("現金・預金");
    case Topic::PettyCash:
        return QStringLiteral("小口現金");
    case Topic::GoodsTrading:
        return QStringLiteral("商品売買");
    case Topic::ReceivablesPayables:
        return QStringLiteral("売掛金・買掛金");
    case Topic::Notes:
        return QStringLiteral("手形・電子記録債権債務");
    case Topic::OtherClaims:
        return QStringLiteral("その他の債権・債務");
    case Topic::FixedAssets:
        return QStringLiteral("有形固定資産");
    case Topic::Capital:
        return QStringLiteral("株式の発行・剰余金");
    case Topic::Taxes:
        return QStringLiteral("税金");
    case Topic::RevenuesExpenses:
        return QStringLiteral("収益・費用");
    case Topic::Payroll:
        return QStringLiteral("給料・預り金");
    case Topic::CashShortOver:
        return QStringLiteral("現金過不足");
    case Topic::BadDebts:
        return QStringLiteral("貸倒れ・貸倒引当金");
    case Topic::Depreciation:
        return QStringLiteral("減価償却");
    case Topic::CostOfSales:
        return QStringLiteral("売上原価の算定");
    case Topic::AccrualsDeferrals:
        return QStringLiteral("経過勘定と再振替");
    case Topic::ClosingTransfers:
        return QStringLiteral("損益振替");
    case Topic::Corrections:
        return QStringLiteral("訂正仕訳");
    case Topic::VouchersSlips:
        return QStringLiteral("証ひょう・伝票");
    }
    // Reached when t holds a number outside the enum, as a cast from a stored byte can; the result
    // is then a null string. The switch has no default, so a compiler with switch warnings on can
    // point out a new topic that has no heading.
    return {};
}

bool isClosingTopic(Topic t)
{
    switch (t) {
    case Topic::BadDebts:
    case Topic::Depreciation:
    case Topic::CostOfSales:
    case Topic::AccrualsDeferrals:
    case Topic::ClosingTransfers:
        return true;
    // A new topic counts as not closing until it is listed above. CashShortOver lands here too,
    // although some of its kinds are settled on the closing day: the answer is given per topic,
    // not per kind.
    default:
        return false;
    }
}

namespace {

// Every draw at the bottom of its range: enough to learn an entry's difficulty.
class ScriptedZero final : public RandomSource
{
public:
    double next() override { return 0.0; }
};

// The seed's side data, one row per entry in its order: the topic by today's headings (the
// securities of entries 42 to 45, no longer grade 3, go with the other claims) and the
// accounts a list offers, all of them names of the seed's vocabulary. The entries' code and
// draws are their own (entriesA.cpp, entriesB.cpp); the difficulty is read from one posing.
struct SeedRow
{
    Topic topic;
    // Account names joined by semicolons; kindInfo has splitList cut them apart.
    const char16_t *offered;
};

// n is used as an index without a check, so it must lie in 0 to kQuestionCount - 1; kindInfo
// asserts this before the call.
const SeedRow &seedRow(qint16 n)
{
    // With the bound fixed at kQuestionCount, a surplus row fails to compile, but a missing one
    // would leave a last row with topic 0 and a null list. Rows must match the entries one for
    // one.
    static const SeedRow rows[kQuestionCount] = {
        {Topic::Capital, u"現金;資本金;借入金;当座預金;貸付金;売上"},
        {Topic::OtherClaims, u"現金;借入金;貸付金;資本金;当座預金;支払利息"},
        {Topic::GoodsTrading, u"現金;当座預金;仕入;売上;買掛金;売掛金;前払金"},
        {Topic::FixedAssets, u"現金;当座預金;車両運搬具;備品;未払金;仕入"},
        {Topic::RevenuesExpenses, u"現金;消耗品費;備品;仕入;雑損;未払金"},
        {Topic::GoodsTrading, u"現金;当座預金;売掛金;売上;仕入;前受金;受取手形"},
        {Topic::GoodsTrading, u"現金;売掛金;買掛金;売上;仕入;雑損"},
        {Topic::GoodsTrading, u"現金;売掛金;買掛金;売上;仕入;雑益"},
        {Topic::PettyCash, u"現金;小口現金;当座預金;仮払金;前払金;雑損"},
        {Topic::BadDebts, u"売掛金;貸倒引当金繰入;貸倒引当金;貸倒損失;償却債権取立益;雑損"},
        {Topic::BadDebts, u"売掛金;貸倒引当金繰入;貸倒引当金;貸倒損失;償却債権取立益;雑損"},
        {Topic::BadDebts, u"現金;売掛金;貸倒引当金;貸倒損失;償却債権取立益;雑益"},
        {Topic::OtherClaims, u"現金;当座預金;貸付金;借入金;受取利息;未収金"},
        {Topic::OtherClaims, u"現金;当座預金;貸付金;借入金;受取利息;支払利息"},
        {Topic::OtherClaims, u"現金;当座預金;当座借越;借入金;貸付金;支払利息;受取利息"},
        {Topic::FixedAssets, u"現金;未収金;売掛金;未払金;車両運搬具;備品;売上"},
        {Topic::FixedAssets, u"現金;未収金;未払金;買掛金;車両運搬具;備品;仕入"},
        {Topic::OtherClaims, u"現金;当座預金;前払金;前受金;仕入;買掛金;仮払金"},
        {Topic::OtherClaims, u"現金;当座預金;前払金;前受金;売上;売掛金;仮受金"},
        {Topic::GoodsTrading, u"現金;当座預金;仕入;前払金;前受金;買掛金"},
        {Topic::GoodsTrading, u"現金;売掛金;売上;前払金;前受金;未収金"},
        {Topic::OtherClaims, u"現金;仮払金;仮受金;前払金;旅費;貸付金"},
        {Topic::OtherClaims, u"現金;仮払金;仮受金;旅費;前払金;雑損"},
        {Topic::OtherClaims, u"現金;当座預金;仮払金;仮受金;前受金;売掛金"},
        {Topic::OtherClaims, u"現金;仮払金;仮受金;前受金;売掛金;売上"},
        {Topic::CashShortOver, u"現金;小口現金;現金過不足;雑損;雑益;仮払金"},
        {Topic::CashShortOver, u"現金;現金過不足;雑損;雑益;支払利息;受取手数料"},
        {Topic::CashShortOver, u"現金;現金過不足;雑損;雑益;受取手数料;受取利息"},
        {Topic::CashAndDeposits, u"現金;当座預金;当座借越;借入金;仕入;買掛金;備品;支払家賃;未払金"},
        {Topic::OtherClaims, u"現金;商品券;他店商品券;売上;前受金;受取手形"},
        {Topic::OtherClaims, u"現金;商品券;他店商品券;売上;売掛金;前受金"},
        {Topic::OtherClaims, u"現金;商品券;他店商品券;売上;売掛金;前受金"},
        {Topic::Notes, u"現金;受取手形;支払手形;売掛金;売上;買掛金"},
        {Topic::Notes, u"当座預金;受取手形;支払手形;買掛金;仕入;売掛金"},
        {Topic::Notes, u"現金;当座預金;受取手形;支払手形;売掛金;割引料"},
        {Topic::Notes, u"現金;当座預金;受取手形;支払手形;買掛金;当座借越"},
        {Topic::Notes, u"現金;当座預金;受取手形;支払手形;割引料;支払利息"},
        {Topic::Notes, u"売掛金;買掛金;受取手形;支払手形;仕入;売上"},
        {Topic::Notes, u"売掛金;買掛金;受取手形;支払手形;仕入;売上"},
        {Topic::Notes, u"売掛金;買掛金;受取手形;支払手形;仕入;売上"},
        {Topic::Notes, u"売掛金;買掛金;受取手形;支払手形;仕入;割引料"},
        {Topic::Notes, u"現金;受取手形;支払手形;売掛金;売上;買掛金"},
        {Topic::OtherClaims,
         u"現金;当座預金;有価証券;未払金;有価証券売却損;有価証券売却益;支払利息"},
        {Topic::OtherClaims,
         u"現金;当座預金;有価証券;未払金;有価証券売却損;有価証券売却益;支払利息"},
        {Topic::OtherClaims, u"現金;当座預金;有価証券;有価証券売却損;有価証券売却益;受取利息"},
        {Topic::OtherClaims, u"現金;当座預金;有価証券;有価証券売却損;有価証券売却益;受取利息"},
    };
    return rows[n];
}

} // namespace

const KindInfo &kindInfo(Edition edition, qint16 n)
{
    // A std::map doesn't move its elements on insertion, so references handed out earlier stay
    // valid while more kinds are added.
    static std::map<std::pair<int, int>, KindInfo> cache;
    // Both editions number their kinds from 0, so the edition has to be part of the key.
    const auto key = std::make_pair(int(edition), int(n));
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second;
    KindInfo k;
    k.number = n;
    if (edition == Edition::Current) {
        const kindtable::KindRow &row = *kindtable::currentKinds().at(size_t(n));
        k.diff = row.diff;
        k.topic = row.topic;
        k.offered = kindtable::splitList(row.offered);
        // Filled for the current edition alone; a seed kind keeps an empty list.
        k.alternatives = kindtable::possibleAlternatives(row);
    } else {
        Q_ASSERT(n >= 0 && n < kQuestionCount);
        const SeedRow &row = seedRow(n);
        ScriptedZero zero;
        // The posed question is thrown away once its difficulty is read. With each draw at 0.0 the
        // result doesn't depend on chance, so caching it is sound.
        k.diff = makeQuestion(n, zero).diff;
        k.topic = row.topic;
        k.offered = kindtable::splitList(row.offered);
    }
    return cache.emplace(key, k).first->second;
}
