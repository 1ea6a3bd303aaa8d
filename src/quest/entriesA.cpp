// Catalogue entries 0 to 22.
#include "common/numfmt.h"
#include "quest/catalogue.h"
#include "quest/randomSource.h"

using numfmt::yen;

namespace catalogue {
namespace {

// The three assets of entries 15 and 16: the piece naming the item and its account.
struct Asset
{
    // Ends in ￥, so the amount has to be appended straight after it.
    QString item;
    QString account;
};

// Values other than 0 and 1 fall to the copier. Two of the three items share the account 備品, so
// the words and the account have to travel together.
Asset fixedAsset(qint32 v)
{
    switch (v) {
    case 0:
        return {QStringLiteral("営業用自動車を￥"), QStringLiteral("車両運搬具")};
    case 1:
        return {QStringLiteral("事務用ワープロを￥"), QStringLiteral("備品")};
    default:
        return {QStringLiteral("事務用コピー機を￥"), QStringLiteral("備品")};
    }
}

// As in the other entries here, the draws come first and the text and the rows use the same
// values, so they agree. Debit rows start at slot 0 and credit rows at slot 4, and both sides must
// add up to the same sum: a draw of 12 puts 120,000 on each.
Question e0(RandomSource &rnd)
{
    const qint32 A = 10000 * rndInt(rnd, 21, 10);
    Question q = start(0, 1);
    q.text = QStringLiteral("現金￥") + yen(A) + QStringLiteral("を元入れして営業を始めた。");
    row(q, 0, QStringLiteral("現金"), A);
    row(q, 4, QStringLiteral("資本金"), A);
    q.note = QStringLiteral("元入れは資本の増加となります。");
    return q;
}

Question e1(RandomSource &rnd)
{
    // Decides only whether the text names the bank as lender; the rows are the same either way.
    const qint32 v = rndInt(rnd, 2);
    const qint32 A = 10000 * rndInt(rnd, 41, 15);
    Question q = start(1, 1);
    q.text = (v == 0 ? QStringLiteral("銀行より現金￥") : QStringLiteral("￥")) + yen(A) +
             QStringLiteral("を借り入れ現金で受け取った。");
    row(q, 0, QStringLiteral("現金"), A);
    row(q, 4, QStringLiteral("借入金"), A);
    q.note = QStringLiteral(
        "お金を借り入れたので負債である借入金が増え、現金を受け取り現金が増えます。");
    return q;
}

Question e2(RandomSource &rnd)
{
    const qint32 v = rndInt(rnd, 3);
    const qint32 A = 10000 * rndInt(rnd, 36, 5);
    Question q = start(2, 1);
    // The debit does not depend on how the goods are paid for, so it is set before the switch,
    // which adds the credit side.
    row(q, 0, QStringLiteral("仕入"), A);
    QString closing;
    switch (v) {
    case 0:
        closing = QStringLiteral("は掛けとした。");
        row(q, 4, QStringLiteral("買掛金"), A);
        break;
    case 1:
        closing = QStringLiteral("を現金で支払った。");
        row(q, 4, QStringLiteral("現金"), A);
        break;
    default:
        closing = QStringLiteral("の半額を現金で支払い残りを掛けとした。");
        // A is a multiple of 10,000, so the halves lose nothing: 70,000 becomes 35,000 twice.
        row(q, 4, QStringLiteral("現金"), A / 2);
        row(q, 5, QStringLiteral("買掛金"), A / 2);
        break;
    }
    q.text = QStringLiteral("商品を仕入れ、代金￥") + yen(A) + closing;
    q.note =
        QStringLiteral("商品を仕入れると売上原価である仕入勘定が増えます。現金で仕入れた場合は現"
                       "金が減り、掛けにした場合は負債である買掛金が増えます。");
    return q;
}

Question e3(RandomSource &rnd)
{
    // Varies the opening words only; both trucks go to 車両運搬具.
    const qint32 v = rndInt(rnd, 2);
    const qint32 A = 10000 * rndInt(rnd, 141, 100);
    const QString opening = v == 0 ? QStringLiteral("運搬用トラック１台を￥")
                                   : QStringLiteral("販売活動用トラックを￥");
    return oneAmount(3, 1, opening + yen(A) + QStringLiteral("で購入し、現金で支払った。"),
                     QStringLiteral("車両運搬具"), QStringLiteral("現金"), A,
                     QStringLiteral("車両を購入すると車両運搬具勘定で仕訳します。"));
}

Question e4(RandomSource &rnd)
{
    const qint32 v = rndInt(rnd, 2);
    const qint32 A = 100 * rndInt(rnd, 46, 5);
    const QString opening =
        v == 0 ? QStringLiteral("事務用の筆記用具などを￥") : QStringLiteral("事務用消耗品を￥");
    // The text names the account to use because, as the note says, supplies can also be entered as
    // 消耗品.
    return oneAmount(
        4, 1,
        opening + yen(A) + QStringLiteral("購入し現金で支払った。消耗品費の勘定で処理すること。"),
        QStringLiteral("消耗品費"), QStringLiteral("現金"), A,
        QStringLiteral("消耗品費は「消耗品」として仕訳してその期に消費できなかった余りを次期に繰"
                       "り越したりする場合もあります。"));
}

Question e5(RandomSource &rnd)
{
    const qint32 v = rndInt(rnd, 6);
    const qint32 A = 5000 * rndInt(rnd, 37, 4);
    Question q = start(5, 1);
    QString closing;
    switch (v) {
    case 0:
        closing = QStringLiteral("は現金で受け取った。");
        row(q, 0, QStringLiteral("現金"), A);
        break;
    // A cheque received from someone else is booked as cash, so this debits 現金 just as case 0
    // does. Only case 2, where it is paid in at once, debits 当座預金.
    case 1:
        closing = QStringLiteral("は小切手で受け取った。");
        row(q, 0, QStringLiteral("現金"), A);
        break;
    case 2:
        closing = QStringLiteral("は小切手で受け取りただちに当座預金とした。");
        row(q, 0, QStringLiteral("当座預金"), A);
        break;
    case 3:
        closing = QStringLiteral("は掛けとした。");
        row(q, 0, QStringLiteral("売掛金"), A);
        break;
    // Cases 4 and 5 differ in their words alone: money for goods that is due at the end of the
    // month is still 売掛金. A is a multiple of 5,000 and halves evenly, 25,000 into 12,500 twice.
    default:
        closing = v == 4 ? QStringLiteral("の半額を現金で受け取り残額は掛けとした。")
                         : QStringLiteral("の半額を現金で受け取り残額は月末に受け取ることにした。");
        row(q, 0, QStringLiteral("現金"), A / 2);
        row(q, 1, QStringLiteral("売掛金"), A / 2);
        break;
    }
    row(q, 4, QStringLiteral("売上"), A);
    q.text = QStringLiteral("商品を売り上げ代金￥") + yen(A) + closing;
    q.note = QStringLiteral("商品を売り上げた場合は売上勘定で処理します。");
    return q;
}

Question e6(RandomSource &rnd)
{
    const qint32 v = rndInt(rnd, 2);
    const qint32 A = 1000 * rndInt(rnd, 16, 5);
    const QString closing =
        v == 0 ? QStringLiteral("の値引きに応じた。") : QStringLiteral("分が返品されてきた。");
    // A credit sale turned round: 売上 is debited and 売掛金 credited. Price cut and return lead to the
    // same rows, so v touches only the text.
    return oneAmount(
        6, 2,
        QStringLiteral("Ａ商店に掛け売りしていた商品の一部に品質不良があったため￥") + yen(A) +
            closing,
        QStringLiteral("売上"), QStringLiteral("売掛金"), A,
        QStringLiteral(
            "一度売上た商品が値引きまたは返品されてきた場合は売り上げた時の逆の仕訳を行います。"));
}

Question e7(RandomSource &rnd)
{
    const qint32 v = rndInt(rnd, 2);
    const qint32 A = 1000 * rndInt(rnd, 16, 5);
    const QString closing =
        v == 0 ? QStringLiteral("の値引きを受けた。") : QStringLiteral("分を返品した。");
    // The buyer's side of e6, with the purchase on credit reversed instead of the sale.
    return oneAmount(
        7, 2,
        QStringLiteral("Ａ商店から掛けで仕入れていた商品の一部に品質不良があったので￥") + yen(A) +
            closing,
        QStringLiteral("買掛金"), QStringLiteral("仕入"), A,
        QStringLiteral("仕入れた商品を品質不良などのため返品したり値引きを受けたりした場合は仕入"
                       "れたときと逆の仕訳を行い各勘定を減じます。"));
}

Question e8(RandomSource &rnd)
{
    const qint32 A = 2000 * rndInt(rnd, 16, 5);
    // The fund is filled by writing a cheque, so the credit is 当座預金 and not 現金.
    return oneAmount(
        8, 1,
        QStringLiteral("小口現金として小切手￥") + yen(A) +
            QStringLiteral("を振り出し係に渡した。なお、小口現金の管理方法にはインプレストシステ"
                           "ムを採用している。"),
        QStringLiteral("小口現金"), QStringLiteral("当座預金"), A,
        QStringLiteral("インプレストシステムとは一定期間の支払予定金額をあらかじめ係に前渡してお"
                       "く方法のことです。"));
}

Question e9(RandomSource &rnd)
{
    const qint32 A = 100000 * rndInt(rnd, 5, 1);
    Question q = start(9, 2);
    q.text = QStringLiteral("決算にあたり売掛金￥") + yen(A) +
             QStringLiteral("の５％を貸倒れを見積もった。");
    // Five per cent is a twentieth, and A is a multiple of 100,000, so the division is exact:
    // 300,000 gives 15,000.
    row(q, 0, QStringLiteral("貸倒引当金繰入"), A / 20);
    row(q, 4, QStringLiteral("貸倒引当金"), A / 20);
    q.note = QStringLiteral("貸倒れとは得意先の倒産などにより債権の回収ができなくなることです。");
    return q;
}

Question e10(RandomSource &rnd)
{
    const qint32 A = 30000 * rndInt(rnd, 13, 1);
    // May be 0, which stands for no allowance at all: the text then leaves the balance out, and
    // the whole debt is a loss.
    const qint32 B = 20000 * rndInt(rnd, 11);
    Question q = start(10, 2);
    q.text = QStringLiteral("得意先のＡ商店が倒産したため、同店に対する売掛金￥") + yen(A) +
             QStringLiteral("が貸倒れとなった。");
    if (B > 0)
        q.text +=
            QStringLiteral("ただし、貸倒引当金勘定の残高が￥") + yen(B) + QStringLiteral("ある。");
    // the allowance covers what it can; only the excess is a loss
    if (B == 0) {
        row(q, 0, QStringLiteral("貸倒損失"), A);
    } else if (B < A) {
        // With A 90,000 and B 40,000 the loss is 50,000 and the allowance gives 40,000, together
        // the 90,000 credited below.
        row(q, 0, QStringLiteral("貸倒損失"), A - B);
        row(q, 1, QStringLiteral("貸倒引当金"), B);
    } else {
        // An allowance equal to A comes here too, so no loss row of 0 arises. With A 30,000 and B
        // 200,000 only 30,000 of the allowance is used up.
        row(q, 0, QStringLiteral("貸倒引当金"), A);
    }
    row(q, 4, QStringLiteral("売掛金"), A);
    q.note = QStringLiteral("貸倒れ額が貸倒引当金の残高を超える場合は貸倒損失勘定を用います。");
    return q;
}

Question e11(RandomSource &rnd)
{
    const qint32 A = 1000 * rndInt(rnd, 126, 10);
    // The debt was written off in the previous period and is no longer in 売掛金, so the cash is
    // credited to an income account instead.
    return oneAmount(
        11, 2,
        QStringLiteral("前期に貸倒れとして処理していたＡ商店への売掛金￥") + yen(A) +
            QStringLiteral("を現金で回収した。"),
        QStringLiteral("現金"), QStringLiteral("償却債権取立益"), A,
        QStringLiteral("貸倒れとして処理していた債権が回収できた場合は償却債権取立益を用います。"));
}

Question e12(RandomSource &rnd)
{
    const qint32 A = 10000 * rndInt(rnd, 26, 5);
    return oneAmount(
        12, 1, QStringLiteral("Ａ商店に対し現金￥") + yen(A) + QStringLiteral("を貸し付けた。"),
        QStringLiteral("貸付金"), QStringLiteral("現金"), A,
        QStringLiteral("貸し付けは貸付金勘定で処理します。"));
}

Question e13(RandomSource &rnd)
{
    const qint32 A = 10000 * rndInt(rnd, 26, 5);
    // An even percentage from 2 to 10. The text never shows it, only the interest that results.
    const qint32 B = 2 * rndInt(rnd, 5, 1);
    // Multiplied before dividing, since B / 100 alone would be cut to 0. A is a multiple of
    // 10,000, so nothing is lost: 150,000 at 4 per cent gives 6,000.
    const qint32 interest = A * B / 100;
    Question q = start(13, 1);
    q.text = QStringLiteral("Ａ商店より貸付金￥") + yen(A) + QStringLiteral("を利息￥") +
             yen(interest) + QStringLiteral("とともに小切手で受け取った。");
    // Principal and interest arrive in one cheque, so they share one cash row, 156,000 for the
    // figures above, and are split on the credit side.
    row(q, 0, QStringLiteral("現金"), A + interest);
    row(q, 4, QStringLiteral("貸付金"), A);
    row(q, 5, QStringLiteral("受取利息"), interest);
    q.note = QStringLiteral("貸付金の利息は受取利息として処理します。");
    return q;
}

Question e14(RandomSource &rnd)
{
    const qint32 A = 10000 * rndInt(rnd, 26, 5);
    const qint32 B = 2 * rndInt(rnd, 5, 1);
    // Drawn after the amounts. Each draw takes the next value of the source, so changing their
    // order changes the question that a given sequence yields.
    const qint32 v = rndInt(rnd, 2);
    const qint32 interest = A * B / 100;
    Question q = start(14, 1);
    q.text = QStringLiteral("Ａ商店より借り入れていた￥") + yen(A) + QStringLiteral("を利息￥") +
             yen(interest) + QStringLiteral("とともに") +
             (v == 0 ? QStringLiteral("小切手で支払った。") : QStringLiteral("現金で支払った。"));
    row(q, 0, QStringLiteral("支払利息"), interest);
    row(q, 1, QStringLiteral("借入金"), A);
    // A cheque the business writes itself comes out of 当座預金, unlike the one received in e13, which
    // is cash. The row covers the loan and the interest together.
    row(q, 4, v == 0 ? QStringLiteral("当座預金") : QStringLiteral("現金"), A + interest);
    q.note = QStringLiteral("借り入れ返済時に支払う利息は支払利息勘定で処理します。");
    return q;
}

Question e15(RandomSource &rnd)
{
    // One Asset supplies both the words and the credited account, so the text cannot name one item
    // while the row holds the account of another.
    const Asset asset = fixedAsset(rndInt(rnd, 3));
    const qint32 A = 25000 * rndInt(rnd, 13, 10);
    return oneAmount(
        15, 2,
        QStringLiteral("不要になった") + asset.item + yen(A) +
            QStringLiteral("で売却し代金は月末に受け取ることにした。"),
        QStringLiteral("未収金"), asset.account, A,
        QStringLiteral("商品以外の物を売却し代金を後で受け取る場合は未収金で処理します。"));
}

Question e16(RandomSource &rnd)
{
    // The purchase that mirrors e15: the same draws, but the asset is debited and 未払金 credited.
    const Asset asset = fixedAsset(rndInt(rnd, 3));
    const qint32 A = 25000 * rndInt(rnd, 13, 10);
    return oneAmount(
        16, 2, asset.item + yen(A) + QStringLiteral("で購入し代金は月末に支払うことにした。"),
        asset.account, QStringLiteral("未払金"), A,
        QStringLiteral("商品以外の物を購入し代金を後で支払う場合は未払金で処理します。"));
}

Question e17(RandomSource &rnd)
{
    const qint32 v = rndInt(rnd, 2);
    const qint32 A = 1000 * rndInt(rnd, 351, 100);
    // Only the deposit is entered; the price A appears in the text alone. A is a multiple of
    // 1,000, so a tenth is exact: 125,000 gives 12,500.
    const qint32 deposit = A / 10;
    return oneAmount(17, 2,
                     QStringLiteral("Ａ商店から商品￥") + yen(A) +
                         QStringLiteral("を仕入れる契約を結び手付金として￥") + yen(deposit) +
                         (v == 0 ? QStringLiteral("を現金で支払った。")
                                 : QStringLiteral("を小切手で支払った。")),
                     QStringLiteral("前払金"),
                     v == 0 ? QStringLiteral("現金") : QStringLiteral("当座預金"), deposit,
                     QStringLiteral("売買契約を取り交わした時点では仕入勘定を用いません。"));
}

Question e18(RandomSource &rnd)
{
    // Changes the text only, since a cheque received is cash as well. In e17, where the cheque is
    // paid out, the same choice also changes the credit account.
    const qint32 v = rndInt(rnd, 2);
    const qint32 A = 1000 * rndInt(rnd, 351, 100);
    const qint32 deposit = A / 10;
    return oneAmount(18, 2,
                     QStringLiteral("Ａ商店へ商品￥") + yen(A) +
                         QStringLiteral("を売り渡す契約を結び手付金として￥") + yen(deposit) +
                         (v == 0 ? QStringLiteral("を現金で受け取った。")
                                 : QStringLiteral("を小切手で受け取った。")),
                     QStringLiteral("現金"), QStringLiteral("前受金"), deposit,
                     QStringLiteral("売買契約を取り交わした時点では売上勘定を用いません。"));
}

// Entries 19 and 20: the goods and the deposit, a tenth or a twentieth of them.
struct OrderDraws
{
    qint32 A;
    qint32 B;
};

OrderDraws orderWithDeposit(RandomSource &rnd)
{
    // Drawn first because the deposit is worked out from it. A multiple of 2,000 divides by 10 and
    // by 20 without remainder: 100,000 gives a deposit of 10,000 or 5,000.
    const qint32 A = 2000 * rndInt(rnd, 170, 50);
    const qint32 B = A / (10 * rndInt(rnd, 2, 1));
    return {A, B};
}

Question e19(RandomSource &rnd)
{
    const auto [A, B] = orderWithDeposit(rnd);
    Question q = start(19, 3);
    q.text = QStringLiteral("さきに注文していた商品￥") + yen(A) +
             QStringLiteral("を受け取り代金は注文時に支払った手付金￥") + yen(B) +
             QStringLiteral("を差し引き残額は現金で支払った。");
    // The purchase is entered at the full price, and the credit side splits it into the deposit
    // already paid and the rest: 100,000 against 5,000 and 95,000. The deposit is at most a tenth,
    // so the cash row cannot be 0.
    row(q, 0, QStringLiteral("仕入"), A);
    row(q, 4, QStringLiteral("前払金"), B);
    row(q, 5, QStringLiteral("現金"), A - B);
    q.note =
        QStringLiteral("さきに支払っておいた手付金は前払金として処理しておき商品を受け取った時に"
                       "減じます。");
    return q;
}

Question e20(RandomSource &rnd)
{
    const auto [A, B] = orderWithDeposit(rnd);
    Question q = start(20, 3);
    q.text = QStringLiteral("さきに注文されていた商品￥") + yen(A) +
             QStringLiteral("を発送し代金は注文時に受け取った手付金￥") + yen(B) +
             QStringLiteral("を差し引き残額は掛けとした。");
    // The seller's side of e19, with the split on the debit side: for 100,000 of goods and a
    // deposit of 10,000, 90,000 is still owed.
    row(q, 0, QStringLiteral("売掛金"), A - B);
    row(q, 1, QStringLiteral("前受金"), B);
    row(q, 4, QStringLiteral("売上"), A);
    q.note =
        QStringLiteral("さきに受け取っていた手付金は前受金として処理しておき、商品の発送時に減じ"
                       "ます。");
    return q;
}

Question e21(RandomSource &rnd)
{
    const qint32 A = 500 * rndInt(rnd, 40, 20);
    return oneAmount(21, 1,
                     QStringLiteral("従業員の出張にあたり、出張費の概算額￥") + yen(A) +
                         QStringLiteral("を現金で渡した。"),
                     QStringLiteral("仮払金"), QStringLiteral("現金"), A,
                     QStringLiteral("旅費など使用額が不確定な時は仮払金で処理しておき額がはっきりし"
                                    "た時点で仮払金をそれぞれの勘定に振り替えます。"));
}

Question e22(RandomSource &rnd)
{
    // A fresh advance, drawn the same way as in e21 but not tied to the amount used there.
    const qint32 A = 500 * rndInt(rnd, 40, 20);
    // The cash brought back is a multiple of 100 below A, so the expense is at least 100. For an
    // advance of 10,000 the draw runs from 0 to 99 and B reaches 9,900 at most.
    const qint32 B = 100 * rndInt(rnd, A / 100);
    Question q = start(22, 1);
    // The advance itself is never stated. The student finds it by adding: 9,200 spent and 800
    // returned make the 10,000 credited to 仮払金.
    q.text = QStringLiteral("出張していた社員が戻り旅費￥") + yen(A - B) +
             QStringLiteral("との報告を受け、") +
             (B > 0 ? QStringLiteral("残額￥") + yen(B) + QStringLiteral("を受け取った。")
                    : QStringLiteral("残額はなかった。"));
    row(q, 0, QStringLiteral("旅費"), A - B);
    // nothing came back: no cash row, since an amount of 0 cannot be typed as a row
    if (B > 0)
        row(q, 1, QStringLiteral("現金"), B);
    row(q, 4, QStringLiteral("仮払金"), A);
    q.note =
        QStringLiteral("旅費の報告を受けた時点で仮払金で処理していた金額を各勘定で処理します。");
    return q;
}

} // namespace

// The function at index n passes n to start as its number, so the order of the table must be kept.
// The index is not checked here; callers have to stay within 0 to 22.
Entry entryA(int n)
{
    static const Entry table[23] = {e0,  e1,  e2,  e3,  e4,  e5,  e6,  e7,  e8,  e9,  e10, e11,
                                    e12, e13, e14, e15, e16, e17, e18, e19, e20, e21, e22};
    return table[n];
}

} // namespace catalogue
