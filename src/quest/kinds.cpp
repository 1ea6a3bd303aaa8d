#include "quest/kinds.h"

#include "quest/accounts.h"
#include "quest/kindTable.h"
#include "quest/question.h"
#include "quest/randomSource.h"

#include <map>

const std::vector<Topic> &allTopics()
{
    static const std::vector<Topic> all = [] {
        std::vector<Topic> v;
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
    default:
        return false;
    }
}

// PROVISIONAL, replaced by the catalogue's own side data: the topic is not known yet, and
// the offered list is the kind's expected accounts from one posing followed by others of
// the edition's vocabulary until there are eight.
const KindInfo &kindInfo(Edition edition, qint16 n)
{
    static std::map<std::pair<int, int>, KindInfo> cache;
    const auto key = std::make_pair(int(edition), int(n));
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second;
    if (edition == Edition::Current) {
        const kindtable::KindRow &row = *kindtable::currentKinds().at(size_t(n));
        KindInfo k;
        k.number = n;
        k.diff = row.diff;
        k.topic = row.topic;
        k.offered = kindtable::splitList(row.offered);
        k.alternatives = kindtable::possibleAlternatives(row);
        return cache.emplace(key, k).first->second;
    }
    Mt19937Random rnd(std::uint64_t(n) + 1);
    const Question q = makeQuestion(edition, n, rnd);
    KindInfo k;
    k.number = n;
    k.diff = q.diff;
    for (const QString &a : q.kstr)
        if (!a.isEmpty() && !k.offered.contains(a))
            k.offered.append(a);
    for (const QString &a : accountVocabulary(edition)) {
        if (k.offered.size() >= 8)
            break;
        if (!k.offered.contains(a))
            k.offered.append(a);
    }
    return cache.emplace(key, k).first->second;
}
