#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

// A voucher (証ひょう) or a slip (伝票) that a question shows as itself: the student reads
// the document and writes the entry. The drill lays it out by its form; the question's text
// says what to do with it.
struct DocumentItem
{
    QString name;        // 品名 or 摘要
    qint32 quantity = 0; // 0 = no quantity column for this item
    qint32 unitPrice = 0;
    qint32 amount = 0;
    QString when; // a statement's or a report's line: its date (「6/10」); a tax: its return

    bool operator==(const DocumentItem &) const = default;
};

// One line of a slip: the account and amount it names (入金伝票・出金伝票 name one side, the
// other is 現金), and for a 振替伝票 the credit account and amount beside them.
struct SlipLine
{
    QString account;
    qint32 amount = 0;
    QString creditAccount;
    qint32 creditAmount = 0;
    QString memo; // 摘要

    bool operator==(const SlipLine &) const = default;
};

struct Document
{
    enum class Form : quint8 {
        Invoice = 0,   // 請求書・納品書
        Receipt,       // 領収書
        BankStatement, // 当座勘定照合表・振込依頼書・通帳の記録
        CashInSlip,    // 入金伝票
        CashOutSlip,   // 出金伝票
        TransferSlip,  // 振替伝票
        Other,         // any other paper laid out as an invoice: 振込依頼書, 売上集計表
        Report,     // 旅費交通費等報告書: each item's day, what it was for and its amount
        TaxPayment, // 納付書・領収証書: each item's tax, the kind of return and the amount
        Passbook,   // 普通預金通帳: a statement's lines under a passbook's headings
    };

    Form form = Form::Invoice;
    QString title;    // 「請求書」「領収書」「入金伝票」…
    QString issuer;   // who wrote it (「Ｂ商事株式会社」)
    QString receiver; // to whom (「株式会社トメリル 御中」)
    QString date;     // as printed (「×年５月１０日」), may be empty
    std::vector<DocumentItem> items;
    qint32 tax = 0;              // consumption tax shown apart, 0 = none shown
    qint32 total = 0;            // 合計 as printed
    std::vector<SlipLine> lines; // the slips' lines; empty for vouchers
    QString remark;              // 但し書き, 備考, a bank's note
    QString registration;        // an invoice's 登録番号 (T and 13 digits)
    QString period;        // a statement's period (「×年６月１日〜×年６月３０日」)
    QString account;       // a statement's account (「当座預金　No.1234567」)
    qint64 opening = 0;    // a statement's balance before its first line
    bool balances = false; // a statement shows the balance after each line

    bool operator==(const Document &) const = default;
};
