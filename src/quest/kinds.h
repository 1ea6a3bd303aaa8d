#pragma once

#include "common/edition.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

// The syllabus's own headings, one fixed list: every kind of both editions belongs to
// exactly one. The numbers are stored in the study record, so they never change; new
// topics go at the end.
enum class Topic : quint8 {
    CashAndDeposits = 0, // 現金・預金
    PettyCash,           // 小口現金
    GoodsTrading,        // 商品売買
    ReceivablesPayables, // 売掛金・買掛金・クレジット売掛金
    Notes,               // 手形・電子記録債権債務
    OtherClaims, // その他の債権・債務（貸付金・未収入金・前払金・立替金・仮払金 等）
    FixedAssets,       // 有形固定資産
    Capital,           // 株式の発行・剰余金
    Taxes,             // 税金（法人税等・消費税・租税公課）
    RevenuesExpenses,  // 収益・費用
    Payroll,           // 給料・預り金・法定福利費
    CashShortOver,     // 現金過不足
    BadDebts,          // 貸倒れ・貸倒引当金
    Depreciation,      // 減価償却
    CostOfSales,       // 売上原価の算定
    AccrualsDeferrals, // 経過勘定（前払・未払・前受・未収）と再振替
    ClosingTransfers,  // 損益振替・決算振替
    Corrections,       // 訂正仕訳
    VouchersSlips,     // 証ひょう・伝票
};

// The topics in the order of the list above.
const std::vector<Topic> &allTopics();
// The heading shown to the user, in Japanese.
QString topicName(Topic t);
// Whether the exam counts the topic among the closing adjustments (決算整理).
bool isClosingTopic(Topic t);

// What the catalogue says of one kind beside its posing: its topic, the accounts an
// exam's list offers for it (the right ones and plausible wrong ones, six to ten, in a
// fixed order, one list for both sides), and the other names standard practice accepts
// for an expected account of the kind (pairs: expected name, accepted name).
struct KindInfo
{
    qint16 number = 0;
    quint8 diff = 0;
    Topic topic = Topic::CashAndDeposits;
    QStringList offered;
    std::vector<std::pair<QString, QString>> alternatives;
};

// The side data of kind n of an edition (0 to questionCount(edition) - 1).
const KindInfo &kindInfo(Edition edition, qint16 n);
