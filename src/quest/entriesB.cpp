// Catalogue entries 23 to 45.
#include "common/numfmt.h"
#include "quest/catalogue.h"
#include "quest/randomSource.h"

using numfmt::mask;
using numfmt::yen;

namespace catalogue {
namespace {

// Unclear cash, amounts 20,000 to 100,000 in thousands (entries 23 and 24).
qint32 drawUnclearCash(RandomSource &rnd)
{
    // rndInt takes a count of values and then the lowest one, so 81 and 20 give 20 to 100, both
    // ends included. Changing the lowest value alone moves the top as well.
    return 1000 * rndInt(rnd, 81, 20);
}

// A cash difference, 3,000 to 19,500 in steps of 1,500 (entries 25 to 27).
qint32 drawCashDifference(RandomSource &rnd)
{
    // Twelve values from 2 give 2 to 13, and 13 * 1,500 is the top of 19,500. Starting at 2 keeps
    // zero out, so there is a difference to book in every draw.
    return 1500 * rndInt(rnd, 12, 2);
}

// A note's face, 60,000 to 400,000 in thousands (entries 33 to 41).
qint32 drawNote(RandomSource &rnd)
{
    // 341 values from 60 reach 400. The floor of 60,000 also matters to e36, which subtracts a
    // charge of up to 10,000 from this amount and needs a positive rest.
    return 1000 * rndInt(rnd, 341, 60);
}

// The amount is drawn once and used for both the text and the entry, so the two cannot disagree.
// oneAmount takes the debit account, then the credit account, then the one amount both sides
// share.
Question e23(RandomSource &rnd)
{
    const qint32 A = drawUnclearCash(rnd);
    return oneAmount(
        23, 1,
        QStringLiteral("出張中の従業員から現金￥") + yen(A) +
            QStringLiteral("が送付されてきたがその内容は不明である。"),
        QStringLiteral("現金"), QStringLiteral("仮受金"), A,
        QStringLiteral("内容不明な現金を受け取った場合は仮受金で処理しておき内容が明らか"
                       "になった時点で各勘定で処理します。"));
}

// Follows on from the entry in e23: the temporary receipt is debited away and the receivable
// credited. No cash row belongs here, because the money was booked when it arrived. The amount is
// a fresh draw, not tied to the one in e23.
Question e24(RandomSource &rnd)
{
    const qint32 A = drawUnclearCash(rnd);
    return oneAmount(24, 1,
                     QStringLiteral("さきに出張中の従業員から送付されてきた現金￥") + yen(A) +
                         QStringLiteral("は得意先からの売掛金の回収であることが判明した。"),
                     QStringLiteral("仮受金"), QStringLiteral("売掛金"), A,
                     QStringLiteral("受け取った内容不明の現金は仮受金で処理しておき内容が判明してか"
                                    "ら各勘定で処理します。"));
}

// The books are moved to the counted amount, so a surplus debits cash and a shortage credits it.
// Both variants use the same two accounts with the sides swapped; the wording and both accounts
// hang on the one flag and must change together.
Question e25(RandomSource &rnd)
{
    const qint32 v = rndInt(rnd, 2);
    const qint32 A = drawCashDifference(rnd);
    const bool more = v == 0;
    return oneAmount(
        25, 1,
        QStringLiteral("現金の実際有高を調べたところ帳簿有高よりも￥") + yen(A) +
            (more ? QStringLiteral("多かった。") : QStringLiteral("少なかった。")),
        more ? QStringLiteral("現金") : QStringLiteral("現金過不足"),
        more ? QStringLiteral("現金過不足") : QStringLiteral("現金"), A,
        QStringLiteral("現金の実際有高が帳簿有高と食い違う場合は現金過不足で処理します。"));
}

// Cleared shortages and overages share their explanation.
QString cashDifferenceCleared()
{
    return QStringLiteral("現金過不足はその過不足分の原因が判明した場合、それぞれの勘定に振り替えま"
                          "す。");
}

// A shortage left 現金過不足 with a debit balance (see e25), so both variants credit it here. Only the
// debit account depends on the variant: interest when the cause was found, 雑損 when it was not.
Question e26(RandomSource &rnd)
{
    const qint32 v = rndInt(rnd, 2);
    const qint32 A = drawCashDifference(rnd);
    const bool interest = v == 0;
    return oneAmount(26, 2,
                     QStringLiteral("現金過不足で処理していた現金不足分￥") + yen(A) +
                         (QStringLiteral("は") +
                          (interest ? QStringLiteral("調査の結果、利息支払いの記入漏れと判明した。")
                                    : QStringLiteral("原因不明のため雑損勘定に振り替えた。"))),
                     interest ? QStringLiteral("支払利息") : QStringLiteral("雑損"),
                     QStringLiteral("現金過不足"), A, cashDifferenceCleared());
}

// The surplus case of e26 with the sides reversed: 現金過不足 holds a credit balance, so it is debited,
// and the income account on the credit side depends on the variant.
Question e27(RandomSource &rnd)
{
    const qint32 v = rndInt(rnd, 2);
    const qint32 A = drawCashDifference(rnd);
    const bool fee = v == 0;
    return oneAmount(
        27, 2,
        QStringLiteral("現金過不足で処理していた現金過剰分￥") + yen(A) +
            (QStringLiteral("は") +
             (fee ? QStringLiteral("調査の結果、受け取った手数料の記入漏れと判明した。")
                  : QStringLiteral("原因不明のため雑益勘定に振り替えた。"))),
        QStringLiteral("現金過不足"), fee ? QStringLiteral("受取手数料") : QStringLiteral("雑益"),
        A, cashDifferenceCleared());
}

// A cheque larger than the bank balance. The four variants change only the opening words and the
// debit account; the credit side is split the same way in each. With A = 120,000 and B = 100,000
// the entry is 120,000 against 100,000 from the bank and 20,000 overdrawn.
Question e28(RandomSource &rnd)
{
    const qint32 v = rndInt(rnd, 4);
    const qint32 A = 1000 * rndInt(rnd, 151, 50);
    // The balance falls short of A by 10,000, 20,000 or 30,000. Since A is at least 50,000, B
    // stays at 20,000 or more, so both credit rows have a positive amount.
    const qint32 B = A - 10000 * rndInt(rnd, 3, 1);
    // 300,000 to 500,000, well above the largest shortfall of 30,000, so the overdraft agreement
    // covers the cheque. C appears in the text only, not in the entry.
    const qint32 C = 100000 * rndInt(rnd, 3, 3);
    QString opening;
    QString debit;
    switch (v) {
    case 0:
        opening = QStringLiteral("買掛金￥") + yen(A) + QStringLiteral("を");
        debit = QStringLiteral("買掛金");
        break;
    case 1:
        opening = QStringLiteral("事務用ワープロを購入し代金￥") + yen(A) + QStringLiteral("は");
        debit = QStringLiteral("備品");
        break;
    case 2:
        opening = QStringLiteral("商品￥") + yen(A) + QStringLiteral("を仕入れ、代金は");
        debit = QStringLiteral("仕入");
        break;
    default:
        opening = QStringLiteral("本月分家賃￥") + yen(A) + QStringLiteral("を");
        debit = QStringLiteral("支払家賃");
        break;
    }
    Question q = start(28, 2);
    q.text = opening + QStringLiteral("小切手で支払った。ただし、当座預金の残高は￥") + yen(B) +
             QStringLiteral("で銀行と上限￥") + yen(C) +
             QStringLiteral("の当座借越契約を結んでいる。");
    // Rows from 0 hold the debit side and rows from 4 the credit side. B and A - B add up to A
    // again, so the entry balances for every draw.
    row(q, 0, debit, A);
    row(q, 4, QStringLiteral("当座預金"), B);
    row(q, 5, QStringLiteral("当座借越"), A - B);
    q.note =
        QStringLiteral("当座預金残高を超えて小切手を振り出した場合、当座借り越し契約を結んでいれ"
                       "ば不足分を当座借越勘定で補います。");
    return q;
}

// The issuer's side of a voucher: the liability is credited here, and e31 debits the same account
// when vouchers come back as payment.
Question e29(RandomSource &rnd)
{
    const qint32 A = 1000 * rndInt(rnd, 31, 10);
    return oneAmount(29, 1, QStringLiteral("商品券￥") + yen(A) + QStringLiteral("を発行した。"),
                     QStringLiteral("現金"), QStringLiteral("商品券"), A,
                     QStringLiteral("自分が商品券を発行した場合は商品券勘定で処理します。商品券は後"
                                    "で商品と交換しなければいけないので負債として扱います。"));
}

// A voucher from another shop is a claim on that shop, so it is debited to 他店商品券. The similar 商品券
// of e29 and e31 is a debt, and the two names must not be mixed up.
Question e30(RandomSource &rnd)
{
    const qint32 A = 1000 * rndInt(rnd, 171, 30);
    return oneAmount(
        30, 1,
        QStringLiteral("商品￥") + yen(A) +
            QStringLiteral("を売り上げ、代金は商店連合会加盟の他店が発行した商品券で受け取った。"),
        QStringLiteral("他店商品券"), QStringLiteral("売上"), A,
        QStringLiteral("他店が発行した商品券を受け取った場合は他店商品券勘定で処理します。"));
}

// Taking back the shop's own vouchers cancels a debt, hence the debit to 商品券. In the second
// variant a sale of 25,000 gives two debit rows of 12,500 against one credit of 25,000.
Question e31(RandomSource &rnd)
{
    const qint32 v = rndInt(rnd, 2);
    const qint32 A = 1000 * rndInt(rnd, 31, 10);
    Question q = start(31, 1);
    q.text =
        QStringLiteral("商品￥") + yen(A) + QStringLiteral("を売り上げ、代金") +
        (v == 0 ? QStringLiteral("は自店発行の商品券で受け取った。")
                : QStringLiteral("の半額は自店発行の商品券で受け取り残額は現金で受け取った。"));
    if (v == 0) {
        row(q, 0, QStringLiteral("商品券"), A);
    } else {
        // A is a multiple of 1,000: the halves are whole
        row(q, 0, QStringLiteral("商品券"), A / 2);
        row(q, 1, QStringLiteral("現金"), A / 2);
    }
    row(q, 4, QStringLiteral("売上"), A);
    q.note = QStringLiteral(
        "自分が発行した商品券で代金を受け取った場合は負債である商品券勘定で処理します。");
    return q;
}

Question e32(RandomSource &rnd)
{
    const qint32 A = 1000 * rndInt(rnd, 351, 50);
    return oneAmount(
        32, 1,
        QStringLiteral("Ａ商店に商品￥") + yen(A) +
            QStringLiteral("を売り渡し、代金は同店振り出しの約束手形で受け取った。"),
        QStringLiteral("受取手形"), QStringLiteral("売上"), A,
        QStringLiteral("他店から受け取った約束手形は受取手形という資産として処理します。"));
}

Question e33(RandomSource &rnd)
{
    const qint32 A = drawNote(rnd);
    return oneAmount(
        33, 1,
        QStringLiteral("商品￥") + yen(A) +
            QStringLiteral("を仕入れ、代金は約束手形を振り出して支払った。"),
        QStringLiteral("仕入"), QStringLiteral("支払手形"), A,
        QStringLiteral("約束手形を振り出した場合は負債である支払手形勘定として処理します。"));
}

Question e34(RandomSource &rnd)
{
    const qint32 A = drawNote(rnd);
    return oneAmount(
        34, 1,
        QStringLiteral("Ａ商店から受け取っていた約束手形￥") + yen(A) +
            QStringLiteral("が期日となり当座預金に入金された。"),
        QStringLiteral("当座預金"), QStringLiteral("受取手形"), A,
        QStringLiteral("約束手形が期日になり入金された場合は受取手形勘定を減じます。"));
}

Question e35(RandomSource &rnd)
{
    const qint32 A = drawNote(rnd);
    return oneAmount(
        35, 1,
        QStringLiteral("Ａ商店に振り出していた約束手形￥") + yen(A) +
            QStringLiteral("が期日となり当座預金から引き落とされた。"),
        QStringLiteral("支払手形"), QStringLiteral("当座預金"), A,
        QStringLiteral("振り出した約束手形が期日になった場合は負債である支払手形を減じます。"));
}

Question e36(RandomSource &rnd)
{
    const qint32 A = drawNote(rnd);
    const qint32 B = 1000 * rndInt(rnd, 6, 5);
    Question q = start(36, 1);
    q.text = QStringLiteral("Ａ商店から受け取っていた約束手形￥") + yen(A) +
             QStringLiteral("を銀行で割り引き、手数料￥") + yen(B) +
             QStringLiteral("を差し引き残額を当座預金とした。");
    // The bank pays out the face value less its charge. For A = 200,000 and B = 6,000 the debits
    // are 194,000 and 6,000, together the 200,000 taken off the notes held.
    row(q, 0, QStringLiteral("当座預金"), A - B);
    row(q, 1, QStringLiteral("割引料"), B);
    row(q, 4, QStringLiteral("受取手形"), A);
    q.note =
        QStringLiteral("期日前の手形を銀行などに譲渡し資金化する事を割引きといいます。割引きを行"
                       "った場合は受取手形を減じます。このときかかった手数料は支払手数料とせず割"
                       "引料として処理します。");
    return q;
}

// A bill of exchange seen by the shop that has to pay it. One debt replaces another, payable by
// note, so no money account appears.
Question e37(RandomSource &rnd)
{
    const qint32 A = drawNote(rnd);
    return oneAmount(
        37, 3,
        QStringLiteral("Ａ商店より、同店に対する買掛金￥") + yen(A) +
            QStringLiteral(
                "につき、同店振り出し、Ｂ商店受け取り、当店あての為替手形の引き受けを求められ"
                "たのでこれに応じた。"),
        QStringLiteral("買掛金"), QStringLiteral("支払手形"), A,
        QStringLiteral("為替手形の引受けに応じた場合は、振り出した商店への買掛金が減り、手形代金"
                       "を支払う義務を負うため支払手形が増えます。"));
}

// The drawer's view: Ｂ商店 pays Ａ商店 on our behalf, so our debt to one and our claim on the other
// shrink by the same amount. No note account is touched.
Question e38(RandomSource &rnd)
{
    const qint32 A = drawNote(rnd);
    return oneAmount(
        38, 3,
        QStringLiteral("Ａ商店に対する買掛金の支払いのため、当店振り出し、Ｂ商店あて、Ａ商店受け取"
                       "りの為替手形￥") +
            yen(A) + QStringLiteral("を振り出し支払った。"),
        QStringLiteral("買掛金"), QStringLiteral("売掛金"), A,
        QStringLiteral("為替手形を振り出した場合は、名あて人への売掛金が減少します。"));
}

Question e39(RandomSource &rnd)
{
    const qint32 A = drawNote(rnd);
    return oneAmount(
        39, 3,
        QStringLiteral("Ａ商店へ商品￥") + yen(A) +
            QStringLiteral(
                "を売り上げ代金はＡ商店振り出し、Ｂ商店あて、当店受け取りの為替手形で受け取った。"),
        QStringLiteral("受取手形"), QStringLiteral("売上"), A,
        QStringLiteral("為替手形を受け取った場合は約束手形と同じように受取手形勘定で処理します。"));
}

// The note handed over was drawn by Ｂ商店 and held as an asset, so 受取手形 is credited. 支払手形 would fit
// only a note we had issued ourselves.
Question e40(RandomSource &rnd)
{
    const qint32 A = drawNote(rnd);
    return oneAmount(40, 2,
                     QStringLiteral("Ａ商店へ買掛金支払いのためＢ商店振り出しの約束手形￥") +
                         yen(A) + QStringLiteral("を裏書譲渡した。"),
                     QStringLiteral("買掛金"), QStringLiteral("受取手形"), A,
                     QStringLiteral("受け取った手形を他の商店に譲り渡すことを裏書譲渡といいます。裏"
                                    "書きを行うと受取手形が減少します。"));
}

Question e41(RandomSource &rnd)
{
    const qint32 A = drawNote(rnd);
    return oneAmount(
        41, 1,
        QStringLiteral("Ａ商店へ商品￥") + yen(A) +
            QStringLiteral("を売り渡し代金はＢ商店振り出しの約束手形で受け取った。"),
        QStringLiteral("受取手形"), QStringLiteral("売上"), A,
        QStringLiteral(
            "売り渡した相手商店が他店振り出しの約束手形を代金として支払った場合も通常と同"
            "じように受取手形勘定で処理します。"));
}

// Shares: a price of one share 500 to 1,000 in hundreds, a number 1,000 to 5,000 in thousands.
qint32 drawSharePrice(RandomSource &rnd)
{
    return 100 * rndInt(rnd, 6, 5);
}
qint32 drawShareCount(RandomSource &rnd)
{
    return 1000 * rndInt(rnd, 5, 1);
}

// Bonds: a price per ￥100 of face value and a face value in whole millions.
qint32 drawBondFace(RandomSource &rnd)
{
    return 1000000 * rndInt(rnd, 5, 1);
}
// The face value is a multiple of 1,000,000, so the hundreds are exact.
qint32 bondAmount(qint32 face, qint32 pricePer100)
{
    // Dividing first gives the number of ￥100 units: 3,000,000 / 100 * 97 = 2,910,000. A face
    // value that is not a multiple of 100 would lose its remainder here.
    return face / 100 * pricePer100;
}

Question e42(RandomSource &rnd)
{
    const qint32 v = rndInt(rnd, 3);
    const qint32 A = drawSharePrice(rnd);
    const qint32 B = drawShareCount(rnd);
    // At most 1,000 * 5,000 = 5,000,000, far inside the range of qint32.
    const qint32 cost = A * B;
    Question q = start(42, 1);
    QString closing;
    // Each case sets the closing words and the matching credit rows together, so text and entry
    // stay in step. The text is joined only after the switch because closing is its last part.
    switch (v) {
    case 0:
        closing = QStringLiteral("は小切手で支払った。");
        row(q, 4, QStringLiteral("当座預金"), cost);
        break;
    case 1:
        closing = QStringLiteral("は現金で支払った。");
        row(q, 4, QStringLiteral("現金"), cost);
        break;
    default:
        closing = QStringLiteral("の半額は現金で支払い、残額は月末に支払うことにした。");
        // A x B is a multiple of 100,000: the halves are whole
        row(q, 4, QStringLiteral("現金"), cost / 2);
        row(q, 5, QStringLiteral("未払金"), cost / 2);
        break;
    }
    q.text = QStringLiteral("Ａ株式会社の株式を１株につき￥") + yen(A) + QStringLiteral("で") +
             mask(B, u"#,##0") + QStringLiteral("株購入し代金") + closing;
    row(q, 0, QStringLiteral("有価証券"), cost);
    q.note = QStringLiteral("株式などを購入した場合は有価証券勘定で処理します。");
    return q;
}

Question e43(RandomSource &rnd)
{
    const qint32 v = rndInt(rnd, 2);
    // 95 to 99 yen per ￥100 of face value. A is a price rate, not an amount; bondAmount turns it
    // into the cost.
    const qint32 A = rndInt(rnd, 5, 95);
    const qint32 B = drawBondFace(rnd);
    const qint32 cost = bondAmount(B, A);
    const bool cheque = v == 0;
    Question q = start(43, 1);
    q.text = QStringLiteral("国債額面￥") + mask(B, u"#,#,###,##0") +
             QStringLiteral("を￥100につき￥") + mask(A, u"##") +
             QStringLiteral("で買い入れ、代金は") +
             (cheque ? QStringLiteral("小切手で支払った。")
                     : QStringLiteral("月末に支払うことにした。"));
    row(q, 0, QStringLiteral("有価証券"), cost);
    row(q, 4, cheque ? QStringLiteral("当座預金") : QStringLiteral("未払金"), cost);
    q.note = QStringLiteral("株式や国債などを購入した場合は有価証券勘定で処理します。");
    return q;
}

Question e44(RandomSource &rnd)
{
    const qint32 A = drawSharePrice(rnd);
    const qint32 B = drawShareCount(rnd);
    // 500 to 1,000 in steps of 50, the same span as the purchase price but in finer steps. The
    // sale can therefore end in a gain, a loss or neither.
    const qint32 C = 50 * rndInt(rnd, 11, 10);
    Question q = start(44, 1);
    q.text = QStringLiteral("さきに１株につき￥") + yen(A) +
             QStringLiteral("で購入していたＡ株式会社の株式を１株につき￥") + yen(C) +
             QStringLiteral("で") + mask(B, u"#,##0") +
             QStringLiteral("株売却し代金は小切手で受け取った。");
    // The cheque received was drawn by someone else, so it counts as cash and not as 当座預金.
    row(q, 0, QStringLiteral("現金"), C * B);
    row(q, 4, QStringLiteral("有価証券"), A * B);
    // With A = 700, C = 850 and B = 2,000, cash of 1,700,000 stands against shares of 1,400,000
    // and a gain of 300,000. A loss goes to the debit side instead. Equal prices need no third
    // row, as the first two already balance.
    if (A > C)
        row(q, 1, QStringLiteral("有価証券売却損"), (A - C) * B);
    else if (C > A)
        row(q, 5, QStringLiteral("有価証券売却益"), (C - A) * B);
    q.note =
        QStringLiteral("株式などを売却し収益がでたら有価証券売却益で処理し、損がでた場合は有価証"
                       "券売却損で処理します。");
    return q;
}

Question e45(RandomSource &rnd)
{
    const qint32 A = rndInt(rnd, 5, 95);
    const qint32 B = drawBondFace(rnd);
    const qint32 C = rndInt(rnd, 5, 90);
    const qint32 bought = bondAmount(B, A);
    const qint32 sold = bondAmount(B, C);
    Question q = start(45, 1);
    q.text = QStringLiteral("さきに￥100につき￥") + mask(A, u"#0") +
             QStringLiteral("で購入していた国債額面￥") + mask(B, u"#,#,###,##0") +
             QStringLiteral("を￥100につき￥") + mask(C, u"#0") +
             QStringLiteral("で売却し、代金は小切手で受け取った。");
    // the sale price (90 to 94) is always below the purchase price (95 to 99)
    row(q, 0, QStringLiteral("現金"), sold);
    // With a face value of 2,000,000 bought at 97 and sold at 92, the loss is 1,940,000 -
    // 1,840,000 = 100,000. If the two price ranges ever overlapped, a gain row like the one in e44
    // would be needed.
    row(q, 1, QStringLiteral("有価証券売却損"), bought - sold);
    row(q, 4, QStringLiteral("有価証券"), bought);
    q.note =
        QStringLiteral("国債や社債などの有価証券を売却し収益がでた場合は有価証券売却益で処理し、"
                       "損がでた場合は有価証券売却損で処理します。");
    return q;
}

} // namespace

// Maps an entry number to the function that builds its question. n must be 23 to 45, as the index
// is not checked.
Entry entryB(int n)
{
    // Position decides the number: entry 28 is found at index 5. The functions must stay in
    // numeric order without gaps, and the array size and the 23 subtracted below must change along
    // with the list.
    static const Entry table[23] = {e23, e24, e25, e26, e27, e28, e29, e30, e31, e32, e33, e34,
                                    e35, e36, e37, e38, e39, e40, e41, e42, e43, e44, e45};
    return table[n - 23];
}

} // namespace catalogue
