// The current edition's catalogue: the grade-3 syllabus as revised for the 2019 exams.
// A small stock company keeps its books; every text names the account a payment goes
// through (現金, 普通預金, 当座預金) so that exactly one entry is right.
#include "common/numfmt.h"
#include "quest/catalogue.h"
#include "quest/randomSource.h"

using numfmt::fullWidth;
using numfmt::yen;

namespace catalogue {
namespace {

// Sets up a question with its texts but no rows; the caller adds those with row(). Entries that
// need more than one amount use this, the simple ones go through oneAmount.
Question posed(qint16 number, quint8 diff, const QString &text, const QString &note)
{
    Question q = start(number, diff);
    q.text = text;
    q.note = note;
    return q;
}

QString s(const char16_t *text)
{
    // The text must end in a null character, as string literals do, because no length is passed.
    // Adjacent u"" pieces are joined by the compiler before the call, so a long text split over
    // several lines arrives as one string.
    return QString::fromUtf16(text);
}

// A note's or a claim's face, 60,000 to 400,000 in thousands.
qint32 drawFace(RandomSource &rnd)
{
    // Multiples of 1,000 from 60 up to 400, since the 341 values start at 60. The callers book the
    // face whole, without dividing it.
    return 1000 * rndInt(rnd, 341, 60);
}

// Amounts of 100,000 to 500,000 in ten thousands.
qint32 drawTens(RandomSource &rnd)
{
    // 41 values from 10 give 10 to 50. c50 adds two such draws, so its total can reach 1,000,000.
    return 10000 * rndInt(rnd, 41, 10);
}

// Shares: 100 to 1,000 in hundreds, at ￥1,000 to ￥5,000 each.
struct Shares
{
    // A number of shares, not of hundreds; the factor is already applied in drawShares.
    qint32 count;
    qint32 price;
};

Shares drawShares(RandomSource &rnd)
{
    // Count and price are drawn in two statements, which fixes the order of the draws. The fields
    // are then filled by position, so the order in the return must match the struct.
    const qint32 count = 100 * rndInt(rnd, 10, 1);
    const qint32 price = 1000 * rndInt(rnd, 5, 1);
    return {count, price};
}

// The whole issue price becomes capital, so one amount serves both sides: 300 shares at ￥2,000
// give 600,000. The largest product, 1,000 * 5,000 = 5,000,000, fits easily in qint32.
Question c0(RandomSource &rnd)
{
    const auto [N, P] = drawShares(rnd);
    return oneAmount(0, 1,
                     s(u"会社の設立にあたり、株式") + yen(N) + s(u"株を１株につき￥") + yen(P) +
                         s(u"で発行し、全額の払込みを受けて普通預金とした。払込金額の全額を資本金と"
                           u"する。"),
                     s(u"普通預金"), s(u"資本金"), N * P,
                     s(u"株式を発行して払込みを受けたときは、払い込まれた金額を資本金勘定で処理しま"
                       u"す。"));
}

// Same calculation as c0 for an issue after the founding. The text names 当座預金 here, so the debit
// account differs from c0 although the rule is the same.
Question c1(RandomSource &rnd)
{
    const auto [N, P] = drawShares(rnd);
    return oneAmount(
        1, 2,
        s(u"増資のため、新たに株式") + yen(N) + s(u"株を１株につき￥") + yen(P) +
            s(u"で発行し、払込金は当座預金とした。払込金額の全額を資本金とする。"),
        s(u"当座預金"), s(u"資本金"), N * P,
        s(u"設立の後で新たに株式を発行したときも、払込金額を資本金勘定で処理します。"));
}

// The variant picks the lender and where the money arrives. The text and the debit account are
// chosen by the same flag; the liability on the credit side is the same for both.
Question c2(RandomSource &rnd)
{
    const qint32 v = rndInt(rnd, 2);
    const qint32 A = drawTens(rnd);
    const bool bank = v == 0;
    return oneAmount(2, 1,
                     bank ? s(u"銀行から￥") + yen(A) + s(u"を借り入れ、普通預金口座に入金された。")
                          : s(u"取引先Ａ社から￥") + yen(A) + s(u"を借り入れ、現金で受け取った。"),
                     bank ? s(u"普通預金") : s(u"現金"), s(u"借入金"), A,
                     s(u"お金を借り入れると負債である借入金が増え、受け取った現金や預金が増えま"
                       u"す。"));
}

// The note given is for a loan, not for goods, so the debt goes to 手形借入金. Crediting 支払手形 as in c37
// would mix loans with trade notes.
Question c3(RandomSource &rnd)
{
    const qint32 A = 100000 * rndInt(rnd, 10, 1);
    return oneAmount(3, 2,
                     s(u"銀行から￥") + yen(A) +
                         s(u"を借り入れ、同額の約束手形を振り出した。借入金は当座預金口座に入金され"
                           u"た。"),
                     s(u"当座預金"), s(u"手形借入金"), A,
                     s(u"約束手形を振り出してお金を借りたときは、商品代金の支払手形と区別して手形"
                       u"借入金勘定で処理します。"));
}

// The lender's side of c3: a note received for a loan is booked as 手形貸付金, not as 受取手形, and the
// money leaves the ordinary deposit.
Question c4(RandomSource &rnd)
{
    const qint32 A = 100000 * rndInt(rnd, 10, 1);
    return oneAmount(4, 2,
                     s(u"取引先Ａ社に￥") + yen(A) +
                         s(u"を貸し付け、同社振出しの約束手形を受け取った。貸付金は普通預金口座から"
                           u"振り込んだ。"),
                     s(u"手形貸付金"), s(u"普通預金"), A,
                     s(u"約束手形を受け取ってお金を貸したときは、商品代金の受取手形と区別して手形"
                       u"貸付金勘定で処理します。"));
}

Question c5(RandomSource &rnd)
{
    const qint32 v = rndInt(rnd, 3);
    const qint32 A = 10000 * rndInt(rnd, 36, 5);
    // The text is passed empty because its ending depends on the variant; it is filled in after
    // the switch. The note does not depend on the variant and is set at once.
    Question q = posed(5, 1, {},
                       s(u"商品を仕入れたときは仕入勘定の借方に記入します。代金を現金で支払えば現金"
                         u"が減り、掛けにすれば負債である買掛金が増えます。"));
    row(q, 0, s(u"仕入"), A);
    QString closing;
    switch (v) {
    case 0:
        closing = s(u"は掛けとした。");
        row(q, 4, s(u"買掛金"), A);
        break;
    case 1:
        closing = s(u"は現金で支払った。");
        row(q, 4, s(u"現金"), A);
        break;
    default:
        // A is a multiple of 10,000: the halves are whole
        closing = s(u"の半額は現金で支払い、残額は掛けとした。");
        row(q, 4, s(u"現金"), A / 2);
        // Split example: 70,000 gives 35,000 in cash and 35,000 owed, against 70,000 of purchases
        // on the debit side.
        row(q, 5, s(u"買掛金"), A / 2);
        break;
    }
    q.text = s(u"Ｂ社から商品を仕入れ、代金￥") + yen(A) + closing;
    return q;
}

// Five ways of being paid for the same sale. The variant decides the debit rows and the closing
// words; the credit to sales is the same for all and is added after the switch.
Question c6(RandomSource &rnd)
{
    const qint32 v = rndInt(rnd, 5);
    const qint32 A = 5000 * rndInt(rnd, 37, 4);
    Question q = posed(6, 1, {},
                       s(u"商品を売り上げたときは売上勘定の貸方に記入します。他人が振り出した小切手"
                         u"を受け取ったときは現金として処理します。"));
    QString closing;
    switch (v) {
    case 0:
        closing = s(u"は現金で受け取った。");
        row(q, 0, s(u"現金"), A);
        break;
    case 1:
        closing = s(u"は同社振出しの小切手で受け取った。");
        // The cheque was drawn by the customer, so it is booked as cash, just like the case above.
        // 当座預金 would be right only for our own cheques.
        row(q, 0, s(u"現金"), A);
        break;
    case 2:
        closing = s(u"は普通預金口座に振り込まれた。");
        row(q, 0, s(u"普通預金"), A);
        break;
    case 3:
        closing = s(u"は掛けとした。");
        row(q, 0, s(u"売掛金"), A);
        break;
    default:
        // A is a multiple of 5,000: the halves are whole
        closing = s(u"の半額は現金で受け取り、残額は掛けとした。");
        row(q, 0, s(u"現金"), A / 2);
        // For A = 25,000 both halves are 12,500. A smaller step for A that allowed odd amounts
        // would lose a yen here and leave the entry out of balance.
        row(q, 1, s(u"売掛金"), A / 2);
        break;
    }
    row(q, 4, s(u"売上"), A);
    q.text = s(u"Ａ社に商品を売り上げ、代金￥") + yen(A) + closing;
    return q;
}

// A return reverses the sale, so the sides of a credit sale are swapped and only the returned
// part, 5,000 to 20,000, is booked.
Question c7(RandomSource &rnd)
{
    const qint32 A = 1000 * rndInt(rnd, 16, 5);
    return oneAmount(7, 2,
                     s(u"Ａ社に掛けで売り上げた商品のうち￥") + yen(A) +
                         s(u"分が、品違いのため返品された。"),
                     s(u"売上"), s(u"売掛金"), A,
                     s(u"売り上げた商品が返品されたときは、売り上げたときと逆の仕訳を行い売上と売"
                       u"掛金を減らします。"));
}

// The buyer's counterpart of c7: the debt to the supplier falls and purchases are credited, again
// for the returned part alone.
Question c8(RandomSource &rnd)
{
    const qint32 A = 1000 * rndInt(rnd, 16, 5);
    return oneAmount(8, 2,
                     s(u"Ｂ社から掛けで仕入れた商品のうち￥") + yen(A) +
                         s(u"分を、品違いのため返品した。"),
                     s(u"買掛金"), s(u"仕入"), A,
                     s(u"仕入れた商品を返品したときは、仕入れたときと逆の仕訳を行い仕入と買掛金を"
                       u"減らします。"));
}

// Paying by cheque and paying from the ordinary deposit touch different bank accounts, so the flag
// selects both the wording and the credit account.
Question c9(RandomSource &rnd)
{
    const qint32 v = rndInt(rnd, 2);
    const qint32 A = 10000 * rndInt(rnd, 141, 100);
    const bool cheque = v == 0;
    return oneAmount(9, 1,
                     s(u"営業用のトラック１台を￥") + yen(A) +
                         (cheque ? s(u"で購入し、代金は小切手を振り出して支払った。")
                                 : s(u"で購入し、代金は普通預金口座から支払った。")),
                     s(u"車両運搬具"), cheque ? s(u"当座預金") : s(u"普通預金"), A,
                     s(u"営業用の車両を購入したときは車両運搬具勘定で処理します。小切手を振り出し"
                       u"て支払ったときは当座預金が減ります。"));
}

Question c10(RandomSource &rnd)
{
    const qint32 v = rndInt(rnd, 2);
    const qint32 A = drawTens(rnd);
    const qint32 B = 1000 * rndInt(rnd, 10, 1);
    Question q = posed(10, 2,
                       (v == 0 ? s(u"事務用のパソコンを￥") : s(u"商品陳列用の棚を￥")) + yen(A) +
                           s(u"で購入し、代金は月末に支払うことにした。なお、設置費用￥") + yen(B) +
                           s(u"は現金で支払った。"),
                       s(u"商品以外の物を購入し代金を後で支払うときは未払金で処理します。設置費用な"
                         u"ど使えるようにするまでにかかった費用は取得原価に含めます。"));
    // The setup cost belongs to the price of the asset, so the debit is A + B, while the credits
    // stay apart because they are settled differently. For 200,000 plus 3,000, the asset is
    // 203,000, with 200,000 owed and 3,000 paid in cash.
    row(q, 0, s(u"備品"), A + B);
    row(q, 4, s(u"未払金"), A);
    row(q, 5, s(u"現金"), B);
    return q;
}

// The variant changes only the goods named in the text, not the entry. The sentence on booking
// supplies as an expense at purchase is what makes 消耗品費 the one right debit account.
Question c11(RandomSource &rnd)
{
    const qint32 v = rndInt(rnd, 2);
    const qint32 A = 100 * rndInt(rnd, 46, 5);
    return oneAmount(11, 1,
                     (v == 0 ? s(u"事務用の文房具を￥") : s(u"コピー用紙を￥")) + yen(A) +
                         s(u"で購入し、代金は現金で支払った。なお、消耗品は購入時に費用として処理し"
                           u"ている。"),
                     s(u"消耗品費"), s(u"現金"), A,
                     s(u"事務用品などの消耗品を購入したときは、費用である消耗品費勘定で処理しま"
                       u"す。"));
}

// Advancing petty cash only moves money from one asset to another. No expense appears until the
// payments are reported, as in c13.
Question c12(RandomSource &rnd)
{
    const qint32 A = 2000 * rndInt(rnd, 16, 5);
    return oneAmount(
        12, 1,
        s(u"定額資金前渡法（インプレスト・システム）を採用し、小口現金として小切手￥") + yen(A) +
            s(u"を振り出して小口現金係に渡した。"),
        s(u"小口現金"), s(u"当座預金"), A,
        s(u"定額資金前渡法では一定の金額を小口現金係に前もって渡しておき、使った分を後"
          u"で補給します。"));
}

// 1,000 to 5,000 in hundreds: small payments and stamps.
qint32 drawSmall(RandomSource &rnd)
{
    // 41 values from 10 give 10 to 50 hundreds. c13 draws three of these and c55 one.
    return 100 * rndInt(rnd, 41, 10);
}

Question c13(RandomSource &rnd)
{
    const qint32 A = drawSmall(rnd);
    const qint32 B = drawSmall(rnd);
    const qint32 C = drawSmall(rnd);
    Question q = posed(13, 3,
                       s(u"小口現金係から、通信費￥") + yen(A) + s(u"、旅費交通費￥") + yen(B) +
                           s(u"、消耗品費￥") + yen(C) +
                           s(u"の支払いの報告を受け、ただちに同額の小切手を振り出して補給し"
                             u"た。"),
                       s(u"報告された支払いをそれぞれの費用勘定で処理し、補給した小切手の分だけ当座"
                         u"預金を減らします。報告と補給が同時のときは小口現金勘定を通さずに仕訳でき"
                         u"ます。"));
    row(q, 0, s(u"通信費"), A);
    row(q, 1, s(u"旅費交通費"), B);
    row(q, 2, s(u"消耗品費"), C);
    // The cheque replaces exactly what was spent: 1,200 + 3,400 + 2,000 gives 6,600. 小口現金 has no
    // row, because report and refill happen together and would cancel out on that account.
    row(q, 4, s(u"当座預金"), A + B + C);
    return q;
}

Question c14(RandomSource &rnd)
{
    const qint32 A = 100000 * rndInt(rnd, 10, 1);
    const qint32 estimate = A / 50; // 2 %, a multiple of 2,000
    // The number of possible values depends on the estimate, so A has to be drawn first. B runs
    // from 0 to estimate - 1,000, which leaves at least 1,000 to add. For A = 300,000 the estimate
    // is 6,000 and B is 0 to 5,000.
    const qint32 B = 1000 * rndInt(rnd, estimate / 1000);
    Question q = posed(14, 2,
                       s(u"決算にあたり、売掛金の期末残高￥") + yen(A) +
                           s(u"に対して２％の貸倒れを見積もり、差額補充法により貸倒引当金を設定す"
                             u"る。") +
                           (B > 0 ? s(u"なお、貸倒引当金の残高は￥") + yen(B) + s(u"である。")
                                  : s(u"なお、貸倒引当金の残高はない。")),
                       s(u"差額補充法では、見積額と貸倒引当金の残高との差額だけを貸倒引当金繰入とし"
                         u"て計上します。"));
    // Only the difference is booked: an estimate of 6,000 with 4,000 already set aside gives 2,000
    // on both sides. Booking the full estimate would count the old balance twice.
    row(q, 0, s(u"貸倒引当金繰入"), estimate - B);
    row(q, 4, s(u"貸倒引当金"), estimate - B);
    return q;
}

Question c15(RandomSource &rnd)
{
    const qint32 A = 10000 * rndInt(rnd, 30, 1);
    // 0 to 200,000. With no lowest value given, rndInt starts at 0, so an empty allowance can
    // occur; the text then says there is none, and the entry has no allowance row.
    const qint32 B = 10000 * rndInt(rnd, 21);
    Question q = posed(15, 2,
                       s(u"得意先Ａ社が倒産し、前期に販売した商品の売掛金￥") + yen(A) +
                           s(u"が回収できなくなった。") +
                           (B > 0 ? s(u"なお、貸倒引当金の残高は￥") + yen(B) + s(u"である。")
                                  : s(u"なお、貸倒引当金の残高はない。")),
                       s(u"前期以前に生じた売掛金が貸し倒れたときは、まず貸倒引当金を取り崩し、足り"
                         u"ない分を貸倒損失で処理します。"));
    // the allowance covers what it can; only the excess is a loss
    if (B == 0) {
        row(q, 0, s(u"貸倒損失"), A);
    } else if (B < A) {
        row(q, 0, s(u"貸倒引当金"), B);
        // For a claim of 120,000 and an allowance of 50,000, the debits are 50,000 and 70,000.
        // When B equals A the next branch is taken instead, so no loss row of zero appears.
        row(q, 1, s(u"貸倒損失"), A - B);
    } else {
        row(q, 0, s(u"貸倒引当金"), A);
    }
    row(q, 4, s(u"売掛金"), A);
    return q;
}

// B is in the text as a distraction and does not enter the booking: the claim arose in the current
// period, so the whole of A is a loss. It starts at 10,000, so the allowance named is never empty.
Question c16(RandomSource &rnd)
{
    const qint32 A = 10000 * rndInt(rnd, 30, 1);
    const qint32 B = 10000 * rndInt(rnd, 20, 1);
    return oneAmount(16, 3,
                     s(u"得意先Ｂ社が倒産し、当期に販売した商品の売掛金￥") + yen(A) +
                         s(u"が回収できなくなった。なお、貸倒引当金の残高は￥") + yen(B) +
                         s(u"である。"),
                     s(u"貸倒損失"), s(u"売掛金"), A,
                     s(u"貸倒引当金は前期末の債権に備えたものなので、当期に生じた売掛金の貸倒れは引"
                       u"当金を使わず貸倒損失で処理します。"));
}

// The claim was removed from the books when it was written off, so 売掛金 cannot be credited again.
// The money received is income instead.
Question c17(RandomSource &rnd)
{
    const qint32 A = 1000 * rndInt(rnd, 126, 10);
    return oneAmount(17, 2,
                     s(u"前期に貸倒れとして処理したＡ社に対する売掛金￥") + yen(A) +
                         s(u"を、現金で回収した。"),
                     s(u"現金"), s(u"償却債権取立益"), A,
                     s(u"前期以前に貸倒れとして処理した債権を回収したときは、収益である償却債権取立"
                       u"益で処理します。"));
}

// The two texts differ in structure, not just in the ending, so each is built whole. The credit
// account follows the same flag as the wording.
Question c18(RandomSource &rnd)
{
    const qint32 v = rndInt(rnd, 2);
    const qint32 A = 10000 * rndInt(rnd, 26, 5);
    const bool cash = v == 0;
    return oneAmount(18, 1,
                     cash ? s(u"取引先Ａ社に現金￥") + yen(A) + s(u"を貸し付けた。")
                          : s(u"取引先Ａ社に￥") + yen(A) +
                                s(u"を貸し付け、普通預金口座から振り込んだ。"),
                     s(u"貸付金"), cash ? s(u"現金") : s(u"普通預金"), A,
                     s(u"お金を貸したときは資産である貸付金勘定で処理します。"));
}

// A loan of 50,000 to 300,000 and its interest of 2 to 10 %, whole yen.
struct Loan
{
    qint32 amount;
    // An amount in yen, not the percentage; drawLoan has already applied the rate.
    qint32 interest;
};

Loan drawLoan(RandomSource &rnd)
{
    const qint32 A = 10000 * rndInt(rnd, 26, 5);
    const qint32 percent = 2 * rndInt(rnd, 5, 1);
    // A is a multiple of 10,000, so dividing by 100 first leaves no remainder. 70,000 at 6 % gives
    // 700 * 6 = 4,200.
    return {A, A / 100 * percent};
}

Question c19(RandomSource &rnd)
{
    const auto [A, I] = drawLoan(rnd);
    Question q = posed(19, 1,
                       s(u"Ａ社に貸し付けていた￥") + yen(A) + s(u"を利息￥") + yen(I) +
                           s(u"とともに同社振出しの小切手で回収した。"),
                       s(u"他人が振り出した小切手は現金として処理し、受け取った利息は受取利息とし"
                         u"ます。"));
    // One cheque covers loan and interest, so cash takes the sum while the credits keep them
    // apart: 74,200 against 70,000 and 4,200. Only the interest is income.
    row(q, 0, s(u"現金"), A + I);
    row(q, 4, s(u"貸付金"), A);
    row(q, 5, s(u"受取利息"), I);
    return q;
}

// The borrower's side of c19, with loan and interest apart on the debit side and one payment of
// the sum on the credit side. The loan is drawn before the variant here, unlike in c18.
Question c20(RandomSource &rnd)
{
    const auto [A, I] = drawLoan(rnd);
    const qint32 v = rndInt(rnd, 2);
    const bool cheque = v == 0;
    Question q = posed(20, 1,
                       s(u"銀行からの借入金￥") + yen(A) + s(u"を利息￥") + yen(I) +
                           (cheque ? s(u"とともに小切手を振り出して返済した。")
                                   : s(u"とともに普通預金口座から返済した。")),
                       s(u"借入金を返済すると負債である借入金が減り、支払った利息は支払利息としま"
                         u"す。"));
    row(q, 0, s(u"借入金"), A);
    row(q, 1, s(u"支払利息"), I);
    row(q, 4, cheque ? s(u"当座預金") : s(u"普通預金"), A + I);
    return q;
}

Question c21(RandomSource &rnd)
{
    const qint32 A = 100000 * rndInt(rnd, 11, 5);
    // Three to eight tenths of the cost are written off, so the book value is 20 to 70 % of A.
    // Dividing by 10 first is exact, as A is a multiple of 100,000.
    const qint32 B = A / 10 * rndInt(rnd, 6, 3);
    const qint32 book = A - B;
    // Subtracting 5 from 0 to 10 gives a price up to 50,000 below or above book value. The lowest
    // book value is 100,000, so the price stays positive.
    const qint32 C = book + 10000 * (rndInt(rnd, 11) - 5);
    Question q = posed(21, 3,
                       s(u"期首に、取得原価￥") + yen(A) + s(u"、減価償却累計額￥") + yen(B) +
                           s(u"の備品を￥") + yen(C) +
                           s(u"で売却し、代金は月末に受け取ることにした。なお、減価償却は間接法で記"
                             u"帳している。"),
                       s(u"売却した固定資産の取得原価と減価償却累計額を取り消し、帳簿価額と売却額の"
                         u"差額を固定資産売却益または固定資産売却損とします。商品以外の物の代金を"
                         u"後で受け取るときは未収入金です。"));
    row(q, 0, s(u"減価償却累計額"), B);
    row(q, 1, s(u"未収入金"), C);
    row(q, 4, s(u"備品"), A);
    // For A = 800,000, B = 480,000 and C = 300,000 the book value is 320,000 and the loss 20,000;
    // the debits 480,000 + 300,000 + 20,000 equal the cost. A price equal to the book value adds
    // no row.
    if (C < book)
        row(q, 2, s(u"固定資産売却損"), book - C);
    else if (C > book)
        row(q, 5, s(u"固定資産売却益"), C - book);
    return q;
}

Question c22(RandomSource &rnd)
{
    const qint32 v = rndInt(rnd, 2);
    const qint32 years = rndInt(rnd, 5, 4);
    const qint32 yearly = 10000 * rndInt(rnd, 21, 10);
    // The cost is built from the yearly charge and not the other way round, so the straight-line
    // division comes out whole. 120,000 over 5 years gives a cost of 600,000, and dividing it
    // leads back to 120,000.
    const qint32 A = yearly * years;
    return oneAmount(22, 2,
                     s(u"決算にあたり、") + (v == 0 ? s(u"備品") : s(u"車両運搬具")) +
                         s(u"（取得原価￥") + yen(A) + s(u"、残存価額ゼロ、耐用年数") +
                         fullWidth(years) +
                         s(u"年）について定額法により１年分の減価償却を行う。記帳は間接法によ"
                           u"る。"),
                     s(u"減価償却費"), s(u"減価償却累計額"), yearly,
                     s(u"定額法では（取得原価－残存価額）÷耐用年数が毎期の減価償却費です。間接法で"
                       u"は固定資産を直接減らさず減価償却累計額を用います。"));
}

// An order of 100,000 to 450,000 in thousands and its deposit of a tenth.
struct Order
{
    qint32 amount;
    // Included in amount, not added to it: the sum still owed is amount - deposit.
    qint32 deposit;
};

Order drawOrder(RandomSource &rnd)
{
    const qint32 A = 1000 * rndInt(rnd, 351, 100);
    // A is a multiple of 1,000, so a tenth is a whole number of hundreds: 123,000 gives 12,300.
    return {A, A / 10};
}

// Only the deposit D is booked. A appears in the text alone, because an order without delivery is
// not yet a purchase.
Question c23(RandomSource &rnd)
{
    const qint32 v = rndInt(rnd, 2);
    const auto [A, D] = drawOrder(rnd);
    const bool cash = v == 0;
    return oneAmount(23, 2,
                     s(u"Ｂ社に商品￥") + yen(A) + s(u"を注文し、内金として￥") + yen(D) +
                         (cash ? s(u"を現金で支払った。") : s(u"を小切手を振り出して支払った。")),
                     s(u"前払金"), cash ? s(u"現金") : s(u"当座預金"), D,
                     s(u"注文しただけでは仕入を計上しません。先に支払った内金は資産である前払金で処"
                       u"理します。"));
}

// The seller's view of c23: the deposit is a liability until the goods are delivered, and sales
// stay untouched. c26 shows the delivery.
Question c24(RandomSource &rnd)
{
    const qint32 v = rndInt(rnd, 2);
    const auto [A, D] = drawOrder(rnd);
    const bool cash = v == 0;
    return oneAmount(24, 2,
                     s(u"Ａ社から商品￥") + yen(A) + s(u"の注文を受け、内金として￥") + yen(D) +
                         (cash ? s(u"を現金で受け取った。") : s(u"が普通預金口座に振り込まれた。")),
                     cash ? s(u"現金") : s(u"普通預金"), s(u"前受金"), D,
                     s(u"注文を受けただけでは売上を計上しません。先に受け取った内金は負債である前受"
                       u"金で処理します。"));
}

// Goods of 100,000 to 438,000 in two thousands, and a deposit of a tenth or a twentieth.
Order drawDelivery(RandomSource &rnd)
{
    const qint32 A = 2000 * rndInt(rnd, 170, 50);
    // The divisor is 10 or 20. A is a multiple of 2,000, so even a twentieth is a whole number of
    // hundreds: 102,000 / 20 = 5,100.
    return {A, A / (10 * rndInt(rnd, 2, 1))};
}

Question c25(RandomSource &rnd)
{
    const auto [A, B] = drawDelivery(rnd);
    Question q = posed(25, 3,
                       s(u"Ｂ社に注文していた商品￥") + yen(A) + s(u"を受け取り、代金のうち￥") +
                           yen(B) + s(u"は注文時に支払った内金と相殺し、残額は掛けとした。"),
                       s(u"商品を受け取ったときに仕入を計上し、先に支払った前払金を減らします。残り"
                         u"の代金が買掛金になります。"));
    row(q, 0, s(u"仕入"), A);
    row(q, 4, s(u"前払金"), B);
    // The prepayment is used up first and the rest is owed. It is at least nine tenths of A, so
    // this row has a positive amount for either deposit rate.
    row(q, 5, s(u"買掛金"), A - B);
    return q;
}

Question c26(RandomSource &rnd)
{
    const auto [A, B] = drawDelivery(rnd);
    Question q =
        posed(26, 3,
              s(u"Ａ社から注文を受けていた商品￥") + yen(A) + s(u"を引き渡し、代金のうち￥") +
                  yen(B) + s(u"は注文時に受け取った内金と相殺し、残額は掛けとした。"),
              s(u"商品を引き渡したときに売上を計上し、先に受け取った前受金を減らします。残"
                u"りの代金が売掛金になります。"));
    row(q, 0, s(u"前受金"), B);
    // The deposit already received reduces the claim, not the sale: for 200,000 with a deposit of
    // 20,000, the claim is 180,000 and sales are still 200,000.
    row(q, 1, s(u"売掛金"), A - B);
    row(q, 4, s(u"売上"), A);
    return q;
}

// A travel advance, 10,000 to 29,500 in five hundreds.
qint32 drawAdvance(RandomSource &rnd)
{
    // 40 values from 20 give 20 to 59. The floor of 10,000 keeps the amount spent in c28 positive,
    // since the difference there is at most 5,000.
    return 500 * rndInt(rnd, 40, 20);
}

Question c27(RandomSource &rnd)
{
    const qint32 A = drawAdvance(rnd);
    return oneAmount(
        27, 1, s(u"従業員の出張にあたり、旅費交通費の概算額￥") + yen(A) + s(u"を現金で渡した。"),
        s(u"仮払金"), s(u"現金"), A,
        s(u"金額が決まっていない支払いは仮払金で処理しておき、決まったときに正しい勘定"
          u"へ振り替えます。"));
}

Question c28(RandomSource &rnd)
{
    const qint32 v = rndInt(rnd, 2);
    const qint32 A = drawAdvance(rnd);
    const qint32 B = 100 * rndInt(rnd, 50, 1);
    const bool returned = v == 0;
    // The report is worked back from the advance. With A = 20,000 and B = 1,500 the employee spent
    // 18,500 and returns cash, or spent 21,500 and is paid the difference.
    const qint32 spent = returned ? A - B : A + B;
    Question q =
        posed(28, 2,
              s(u"出張から戻った従業員から、旅費交通費として￥") + yen(spent) +
                  s(u"を支払ったとの報告を受け、概算払いしていた￥") + yen(A) + s(u"との差額￥") +
                  yen(B) + (returned ? s(u"を現金で受け取った。") : s(u"を現金で支払った。")),
              s(u"報告を受けた旅費交通費を計上して仮払金を取り消し、概算額との差額は現金で"
                u"受け取るか支払います。"));
    row(q, 0, s(u"旅費交通費"), spent);
    row(q, 4, s(u"仮払金"), A);
    // The side of the cash row depends on its direction. Returned: 18,500 + 1,500 against 20,000.
    // Paid extra: 21,500 against 20,000 + 1,500. The advance is cleared in full either way.
    if (returned)
        row(q, 1, s(u"現金"), B);
    else
        row(q, 5, s(u"現金"), B);
    return q;
}

// Unclear money, 20,000 to 100,000 in thousands.
qint32 drawUnclear(RandomSource &rnd)
{
    return 1000 * rndInt(rnd, 81, 20);
}

Question c29(RandomSource &rnd)
{
    const qint32 A = drawUnclear(rnd);
    return oneAmount(29, 1,
                     s(u"出張中の従業員から当座預金口座に￥") + yen(A) +
                         s(u"の振込みがあったが、その内容は不明である。"),
                     s(u"当座預金"), s(u"仮受金"), A,
                     s(u"内容のわからない入金は仮受金で処理しておき、内容がわかったときに正しい勘定"
                       u"へ振り替えます。"));
}

// The unexplained receipt is debited away. What it turns out to be decides the credit: an old
// claim settled, or a deposit that is a new liability.
Question c30(RandomSource &rnd)
{
    const qint32 v = rndInt(rnd, 2);
    const qint32 A = drawUnclear(rnd);
    const bool receivable = v == 0;
    return oneAmount(30, 1,
                     s(u"さきに内容不明の入金として仮受金で処理していた￥") + yen(A) +
                         (receivable
                              ? s(u"は、得意先Ａ社に対する売掛金の回収であることがわかった。")
                              : s(u"は、得意先Ａ社から受け取った商品注文の内金であることがわかっ"
                                  u"た。")),
                     s(u"仮受金"), receivable ? s(u"売掛金") : s(u"前受金"), A,
                     s(u"内容がわかった仮受金は、その内容を表す勘定へ振り替えます。"));
}

// A cash difference, 3,000 to 19,500 in steps of 1,500.
qint32 drawDifference(RandomSource &rnd)
{
    return 1500 * rndInt(rnd, 12, 2);
}

// 現金過不足 takes the side opposite to cash: credited for a surplus, debited for a shortage. c32 and
// c33 clear these two balances, so their sides depend on the choice here.
Question c31(RandomSource &rnd)
{
    const qint32 v = rndInt(rnd, 2);
    const qint32 A = drawDifference(rnd);
    const bool more = v == 0;
    return oneAmount(31, 1,
                     s(u"現金の実際有高を調べたところ、帳簿残高より￥") + yen(A) +
                         (more ? s(u"多かった。") : s(u"少なかった。")) +
                         s(u"その原因は不明である。"),
                     more ? s(u"現金") : s(u"現金過不足"), more ? s(u"現金過不足") : s(u"現金"), A,
                     s(u"原因のわからない現金の過不足は、帳簿残高を実際有高に合わせて現金過不足勘定"
                       u"で処理します。"));
}

QString differenceCleared()
{
    // Used by both c32 and c33, so it must name the loss account as well as the income account and
    // fit the cleared and the unexplained case alike.
    return s(u"現金過不足は、原因がわかれば正しい勘定へ、決算日までわからなければ雑損または雑益"
             u"へ振り替えます。");
}

// Clears a shortage: 現金過不足 stood on the debit side and is credited in both variants. The text
// names the expense account behind the stamps, so that the debit is not left to choice.
Question c32(RandomSource &rnd)
{
    const qint32 v = rndInt(rnd, 2);
    const qint32 A = drawDifference(rnd);
    const bool found = v == 0;
    return oneAmount(32, 2,
                     s(u"さきに現金の不足額￥") + yen(A) +
                         (found ? s(u"を現金過不足勘定で処理していたが、その原因は郵便切手代（通信"
                                    u"費）の記入漏れとわかった。")
                                : s(u"を現金過不足勘定で処理していたが、決算日になっても原因がわか"
                                    u"らなかったので雑損とする。")),
                     found ? s(u"通信費") : s(u"雑損"), s(u"現金過不足"), A, differenceCleared());
}

// Clears a surplus, so the account is on the debit side here, and the flag picks which income
// account is credited.
Question c33(RandomSource &rnd)
{
    const qint32 v = rndInt(rnd, 2);
    const qint32 A = drawDifference(rnd);
    const bool found = v == 0;
    return oneAmount(33, 2,
                     s(u"さきに現金の過剰額￥") + yen(A) +
                         (found ? s(u"を現金過不足勘定で処理していたが、その原因は手数料の受取りの"
                                    u"記入漏れとわかった。")
                                : s(u"を現金過不足勘定で処理していたが、決算日になっても原因がわか"
                                    u"らなかったので雑益とする。")),
                     s(u"現金過不足"), found ? s(u"受取手数料") : s(u"雑益"), A,
                     differenceCleared());
}

// A credit balance means the bank has lent money. Debiting 当座預金 by the same amount brings that
// account to zero and shows the debt under 当座借越.
Question c34(RandomSource &rnd)
{
    const qint32 A = drawTens(rnd);
    return oneAmount(34, 2,
                     s(u"決算日において、当座預金勘定が￥") + yen(A) +
                         s(u"の貸方残高となっている。これは当座借越契約による借越しなので、当座借越"
                           u"勘定に振り替える。"),
                     s(u"当座預金"), s(u"当座借越"), A,
                     s(u"決算日に当座預金が貸方残高のときは、銀行から借りているのと同じ負債なので当"
                       u"座借越勘定へ振り替えます。"));
}

Question c35(RandomSource &rnd)
{
    const qint32 v = rndInt(rnd, 2);
    const qint32 A = 1000 * rndInt(rnd, 171, 30);
    Question q = posed(35, 1,
                       s(u"商品￥") + yen(A) +
                           (v == 0 ? s(u"を売り上げ、代金は自治体が発行した商品券で受け取った。")
                                   : s(u"を売り上げ、代金の半額は信販会社が発行した商品券で受け取"
                                       u"り、残額は現金で受け取った。")),
                       s(u"他社などが発行した商品券を受け取ったときは、後で発行元から代金を受け取れ"
                         u"るので資産である受取商品券で処理します。"));
    if (v == 0) {
        // The voucher was issued by somebody else, so it is a claim and is debited as an asset. In
        // the other variant 45,000 is split into 22,500 of vouchers and 22,500 in cash.
        row(q, 0, s(u"受取商品券"), A);
    } else {
        // A is a multiple of 1,000: the halves are whole
        row(q, 0, s(u"受取商品券"), A / 2);
        row(q, 1, s(u"現金"), A / 2);
    }
    row(q, 4, s(u"売上"), A);
    return q;
}

Question c36(RandomSource &rnd)
{
    const qint32 A = 1000 * rndInt(rnd, 351, 50);
    return oneAmount(36, 1,
                     s(u"Ａ社に商品￥") + yen(A) +
                         s(u"を売り上げ、代金は同社振出しの約束手形で受け取った。"),
                     s(u"受取手形"), s(u"売上"), A,
                     s(u"受け取った約束手形は、手形代金を受け取る権利として資産である受取手形で処理"
                       u"します。"));
}

Question c37(RandomSource &rnd)
{
    const qint32 A = drawFace(rnd);
    return oneAmount(
        37, 1, s(u"Ｂ社から商品￥") + yen(A) + s(u"を仕入れ、代金は約束手形を振り出して支払った。"),
        s(u"仕入"), s(u"支払手形"), A,
        s(u"約束手形を振り出したときは、手形代金を支払う義務として負債である支払手形で"
          u"処理します。"));
}

// The sale or claim behind the note was booked when the note was received, so payment only
// exchanges one asset for another and creates no income.
Question c38(RandomSource &rnd)
{
    const qint32 A = drawFace(rnd);
    return oneAmount(38, 1,
                     s(u"Ａ社から受け取っていた約束手形￥") + yen(A) +
                         s(u"が満期日となり、当座預金口座に入金された。"),
                     s(u"当座預金"), s(u"受取手形"), A,
                     s(u"受け取っていた手形の代金が入金されたときは受取手形を減らします。"));
}

Question c39(RandomSource &rnd)
{
    const qint32 A = drawFace(rnd);
    return oneAmount(39, 1,
                     s(u"Ｂ社あてに振り出していた約束手形￥") + yen(A) +
                         s(u"が満期日となり、当座預金口座から支払われた。"),
                     s(u"支払手形"), s(u"当座預金"), A,
                     s(u"振り出した手形の代金を支払ったときは負債である支払手形を減らします。"));
}

// One claim replaces another: the customer still owes the money, but now by note. No sale is
// booked, since it was recorded when the receivable arose.
Question c40(RandomSource &rnd)
{
    const qint32 A = drawFace(rnd);
    return oneAmount(40, 1,
                     s(u"Ａ社に対する売掛金￥") + yen(A) +
                         s(u"の回収として、同社振出しの約束手形を受け取った。"),
                     s(u"受取手形"), s(u"売掛金"), A,
                     s(u"売掛金を約束手形で回収したときは、売掛金が減り受取手形が増えます。"));
}

Question c41(RandomSource &rnd)
{
    const qint32 A = 10000 * rndInt(rnd, 46, 5);
    // Dividing by 100 first is exact, because A is a multiple of 10,000: 120,000 gives a fee of
    // 4,800.
    const qint32 fee = A / 100 * 4;
    Question q = posed(41, 2,
                       s(u"商品￥") + yen(A) +
                           s(u"をクレジット払いの条件で販売した。信販会社への手数料は販売代金の４"
                             u"％で、販売時に計上する。"),
                       s(u"クレジット払いの代金は信販会社に対する債権としてクレジット売掛金で処理し"
                         u"、信販会社への手数料は支払手数料とします。"));
    // The claim is reduced by the fee at once, so 115,200 + 4,800 stands against sales of 120,000.
    // Sales are booked in full and the fee is shown as an expense.
    row(q, 0, s(u"クレジット売掛金"), A - fee);
    row(q, 1, s(u"支払手数料"), fee);
    row(q, 4, s(u"売上"), A);
    return q;
}

// The amount in the text is the recorded claim, from which c41 has already taken the fee. No fee
// row is needed when the money arrives.
Question c42(RandomSource &rnd)
{
    const qint32 A = 1000 * rndInt(rnd, 481, 20);
    return oneAmount(
        42, 1, s(u"信販会社から、クレジット売掛金￥") + yen(A) + s(u"が普通預金口座に入金された。"),
        s(u"普通預金"), s(u"クレジット売掛金"), A,
        s(u"信販会社から代金が入金されたときはクレジット売掛金を減らします。"));
}

// The claim on the customer continues in another form, so only its account changes. c45 takes the
// electronic claim off the books once it is paid.
Question c43(RandomSource &rnd)
{
    const qint32 A = drawFace(rnd);
    return oneAmount(43, 2,
                     s(u"Ａ社に対する売掛金￥") + yen(A) +
                         s(u"について、同社の承諾を得て電子記録債権の発生記録が行われた。"),
                     s(u"電子記録債権"), s(u"売掛金"), A,
                     s(u"電子記録債権の発生記録が行われると、売掛金は資産である電子記録債権に変わり"
                       u"ます。"));
}

// The debtor's side of c43: one liability replaces another, and no bank account moves until the
// due date, which is c46.
Question c44(RandomSource &rnd)
{
    const qint32 A = drawFace(rnd);
    return oneAmount(44, 2,
                     s(u"Ｂ社に対する買掛金￥") + yen(A) +
                         s(u"の支払いのため、取引銀行を通じて電子記録債務の発生記録を行った。"),
                     s(u"買掛金"), s(u"電子記録債務"), A,
                     s(u"電子記録債務の発生記録を行うと、買掛金は負債である電子記録債務に変わりま"
                       u"す。"));
}

Question c45(RandomSource &rnd)
{
    const qint32 A = drawFace(rnd);
    return oneAmount(
        45, 1, s(u"電子記録債権￥") + yen(A) + s(u"の支払期日が到来し、普通預金口座に入金された。"),
        s(u"普通預金"), s(u"電子記録債権"), A,
        s(u"電子記録債権の代金が入金されたときは電子記録債権を減らします。"));
}

Question c46(RandomSource &rnd)
{
    const qint32 A = drawFace(rnd);
    return oneAmount(46, 1,
                     s(u"電子記録債務￥") + yen(A) +
                         s(u"の支払期日が到来し、当座預金口座から引き落とされた。"),
                     s(u"電子記録債務"), s(u"当座預金"), A,
                     s(u"電子記録債務を支払ったときは負債である電子記録債務を減らします。"));
}

// A dividend of 100,000 to 1,000,000 in hundred thousands.
qint32 drawDividend(RandomSource &rnd)
{
    return 100000 * rndInt(rnd, 10, 1);
}

Question c47(RandomSource &rnd)
{
    const qint32 A = drawDividend(rnd);
    // Exact, because A is a multiple of 100,000. A dividend of 300,000 gives a reserve of 30,000.
    const qint32 reserve = A / 10;
    Question q =
        posed(47, 3,
              s(u"株主総会で、繰越利益剰余金を財源として株主配当金￥") + yen(A) +
                  s(u"の支払いと利益準備金￥") + yen(reserve) + s(u"の積立てが決議された。"),
              s(u"配当が決議されたときは繰越利益剰余金を減らし、まだ支払っていない配当金は"
                u"未払配当金、積み立てる分は利益準備金とします。"));
    // Both parts leave the retained earnings, so the debit is their sum: 330,000 against 300,000
    // and 30,000. The dividend is still unpaid at this point; c48 books the payment.
    row(q, 0, s(u"繰越利益剰余金"), A + reserve);
    row(q, 4, s(u"未払配当金"), A);
    row(q, 5, s(u"利益準備金"), reserve);
    return q;
}

Question c48(RandomSource &rnd)
{
    const qint32 A = drawDividend(rnd);
    return oneAmount(48, 1,
                     s(u"株主総会で決議された株主配当金￥") + yen(A) +
                         s(u"を、普通預金口座から支払った。"),
                     s(u"未払配当金"), s(u"普通預金"), A,
                     s(u"決議された配当金を支払ったときは負債である未払配当金を減らします。"));
}

// The year's tax is not yet known, so the payment is held as an asset and not as an expense. c50
// cancels it once the tax is fixed.
Question c49(RandomSource &rnd)
{
    const qint32 A = drawTens(rnd);
    return oneAmount(49, 2,
                     s(u"法人税、住民税及び事業税の中間申告を行い、￥") + yen(A) +
                         s(u"を普通預金口座から納付した。"),
                     s(u"仮払法人税等"), s(u"普通預金"), A,
                     s(u"中間納付した法人税等は、税額が確定する決算まで仮払法人税等で処理しま"
                       u"す。"));
}

Question c50(RandomSource &rnd)
{
    const qint32 B = drawTens(rnd);
    // The full tax is the interim payment plus a second draw of at least 100,000. Drawing A
    // independently could put it below B and make the remaining liability negative.
    const qint32 A = B + drawTens(rnd);
    Question q = posed(50, 3,
                       s(u"決算の結果、当期の法人税、住民税及び事業税が￥") + yen(A) +
                           s(u"と計算された。なお、中間納付額￥") + yen(B) +
                           s(u"は仮払法人税等で処理している。"),
                       s(u"確定した税額を法人税、住民税及び事業税として計上し、中間納付分の仮払法人"
                         u"税等を取り消して、残りを未払法人税等とします。"));
    row(q, 0, s(u"法人税、住民税及び事業税"), A);
    row(q, 4, s(u"仮払法人税等"), B);
    // With B = 200,000 and A = 500,000, the expense of 500,000 is met by 200,000 already paid and
    // 300,000 still owed.
    row(q, 5, s(u"未払法人税等"), A - B);
    return q;
}

QString taxExclusive()
{
    // Closing words for c51 and c52. It starts right after the tax amount, so both texts must end
    // in the tax figure when this is added.
    return s(u"とともに掛けとした。消費税は税抜方式で記帳している。");
}

Question c51(RandomSource &rnd)
{
    const qint32 A = 10000 * rndInt(rnd, 36, 5);
    // Ten percent, and exact because A is a multiple of 10,000.
    const qint32 tax = A / 10;
    Question q = posed(51, 2,
                       s(u"Ｂ社から商品￥") + yen(A) + s(u"（税抜き）を仕入れ、代金は消費税￥") +
                           yen(tax) + taxExclusive(),
                       s(u"税抜方式では、支払った消費税を仕入に含めず仮払消費税で処理します。"));
    row(q, 0, s(u"仕入"), A);
    row(q, 1, s(u"仮払消費税"), tax);
    // The supplier is owed the price and the tax: 80,000 and 8,000 give a debt of 88,000, while
    // purchases stay at 80,000.
    row(q, 4, s(u"買掛金"), A + tax);
    return q;
}

Question c52(RandomSource &rnd)
{
    const qint32 A = 10000 * rndInt(rnd, 46, 5);
    const qint32 tax = A / 10;
    Question q = posed(52, 2,
                       s(u"Ａ社に商品￥") + yen(A) + s(u"（税抜き）を売り上げ、代金は消費税￥") +
                           yen(tax) + taxExclusive(),
                       s(u"税抜方式では、受け取った消費税を売上に含めず仮受消費税で処理します。"));
    // The customer owes the tax as well. For 80,000 the claim is 88,000, against sales of 80,000
    // and 8,000 that is held for the tax office.
    row(q, 0, s(u"売掛金"), A + tax);
    row(q, 4, s(u"売上"), A);
    row(q, 5, s(u"仮受消費税"), tax);
    return q;
}

Question c53(RandomSource &rnd)
{
    const qint32 Y = 10000 * rndInt(rnd, 31, 10);
    // The tax received is built on top of the tax paid, at least 100,000 higher. The result is
    // therefore an amount to pay in every draw, and the refund case does not arise.
    const qint32 X = Y + 10000 * rndInt(rnd, 31, 10);
    Question q = posed(53, 3,
                       s(u"決算にあたり、仮受消費税￥") + yen(X) + s(u"と仮払消費税￥") + yen(Y) +
                           s(u"を相殺し、納付する額を未払消費税とした。"),
                       s(u"決算では仮受消費税と仮払消費税を相殺し、差額を納める義務として未払消費税"
                         u"で処理します。"));
    row(q, 0, s(u"仮受消費税"), X);
    row(q, 4, s(u"仮払消費税"), Y);
    row(q, 5, s(u"未払消費税"), X - Y);
    return q;
}

Question c54(RandomSource &rnd)
{
    const qint32 R = 10000 * rndInt(rnd, 16, 5);
    // Everything derives from one month's rent R: a deposit of two months, a fee of one and a rent
    // of one. With R = 80,000 the rows are 160,000, 80,000 and 80,000, paid together as 320,000.
    Question q = posed(54, 3,
                       s(u"店舗の賃借にあたり、敷金（家賃の２か月分）￥") + yen(2 * R) +
                           s(u"、不動産会社への仲介手数料（家賃の１か月分）￥") + yen(R) +
                           s(u"、１か月分の家賃￥") + yen(R) + s(u"を普通預金口座から振り込んだ。"),
                       s(u"敷金は契約が終われば返ってくるので資産である差入保証金とし、仲介手数料は"
                         u"支払手数料、家賃は支払家賃で処理します。"));
    row(q, 0, s(u"差入保証金"), 2 * R);
    row(q, 1, s(u"支払手数料"), R);
    row(q, 2, s(u"支払家賃"), R);
    row(q, 4, s(u"普通預金"), 4 * R);
    return q;
}

Question c55(RandomSource &rnd)
{
    const qint32 A = drawSmall(rnd);
    // 1,000 to 5,000 in steps of 200, independent of the stamps, so the two amounts may be equal.
    const qint32 B = 200 * rndInt(rnd, 21, 5);
    Question q = posed(55, 3,
                       s(u"決算にあたり、郵便切手￥") + yen(A) + s(u"と収入印紙￥") + yen(B) +
                           s(u"が使われずに残っていたので、貯蔵品勘定に振り替える。なお、郵便切手は"
                             u"購入時に通信費、収入印紙は租税公課として処理している。"),
                       s(u"決算で使い残した郵便切手や収入印紙は、費用から差し引いて資産である貯蔵品"
                         u"として次期に繰り越します。"));
    // The unused stamps become one asset, but each part is taken back from the expense it was
    // booked under. The text names both expenses, because the credit rows depend on them.
    row(q, 0, s(u"貯蔵品"), A + B);
    row(q, 4, s(u"通信費"), A);
    row(q, 5, s(u"租税公課"), B);
    return q;
}

// The employees' share of social insurance, 20,000 to 40,000 in thousands.
qint32 drawInsurance(RandomSource &rnd)
{
    // Up to 40,000. Together with the tax of up to 15,000, c56 withholds at most 55,000.
    return 1000 * rndInt(rnd, 21, 20);
}

// Income tax withheld, 5,000 to 15,000 in thousands.
qint32 drawWithheld(RandomSource &rnd)
{
    return 1000 * rndInt(rnd, 11, 5);
}

Question c56(RandomSource &rnd)
{
    const qint32 A = 10000 * rndInt(rnd, 31, 20);
    const qint32 B = drawWithheld(rnd);
    const qint32 C = drawInsurance(rnd);
    Question q = posed(56, 3,
                       s(u"従業員の給料総額￥") + yen(A) + s(u"から、所得税の源泉徴収額￥") +
                           yen(B) + s(u"と社会保険料の従業員負担分￥") + yen(C) +
                           s(u"を差し引き、残額を普通預金口座から振り込んだ。"),
                       s(u"給料から差し引いて預かった所得税や社会保険料は後で納める義務があるので、"
                         u"所得税預り金と社会保険料預り金で処理します。"));
    row(q, 0, s(u"給料"), A);
    row(q, 4, s(u"所得税預り金"), B);
    row(q, 5, s(u"社会保険料預り金"), C);
    // What the employees receive. Pay is at least 200,000, so at least 145,000 is left. For
    // 300,000 less 10,000 and 30,000 the transfer is 260,000, and the three credits add up to the
    // full pay.
    row(q, 6, s(u"普通預金"), A - B - C);
    return q;
}

Question c57(RandomSource &rnd)
{
    const qint32 C = drawInsurance(rnd);
    Question q = posed(57, 2,
                       s(u"従業員の給料から差し引いて預かっていた社会保険料￥") + yen(C) +
                           s(u"と、同額の会社負担分を合わせて普通預金口座から納付した。"),
                       s(u"預かっていた従業員負担分は社会保険料預り金を減らし、会社負担分は費用であ"
                         u"る法定福利費とします。"));
    // C appears twice with different meanings: the part withheld earlier cancels a liability, and
    // the employer's equal part is a new expense. The payment below is therefore twice C.
    row(q, 0, s(u"社会保険料預り金"), C);
    row(q, 1, s(u"法定福利費"), C);
    row(q, 4, s(u"普通預金"), 2 * C);
    return q;
}

// The account names carry the bank, and the text says so first, because the plain names used
// elsewhere would not tell the two accounts apart.
Question c58(RandomSource &rnd)
{
    const qint32 A = drawTens(rnd);
    return oneAmount(58, 2,
                     s(u"当社は預金の勘定を「普通預金Ａ銀行」「当座預金Ｂ銀行」のように銀行ごとに設"
                       u"けている。Ａ銀行の普通預金口座からＢ銀行の当座預金口座へ￥") +
                         yen(A) + s(u"を振り替えた。"),
                     s(u"当座預金Ｂ銀行"), s(u"普通預金Ａ銀行"), A,
                     s(u"いくつもの銀行に口座を持つときは、銀行ごとに勘定を設けて残高を管理するこ"
                       u"とがあります。"));
}

// Pays over what c56 withheld. The tax was never an expense of the company, so the liability is
// debited and no expense row appears.
Question c59(RandomSource &rnd)
{
    const qint32 B = drawWithheld(rnd);
    return oneAmount(
        59, 1, s(u"従業員の給料から源泉徴収していた所得税￥") + yen(B) + s(u"を、現金で納付した。"),
        s(u"所得税預り金"), s(u"現金"), B,
        s(u"預かっていた所得税を納めたときは負債である所得税預り金を減らします。"));
}

// The taxes differ but share one expense account on the debit side. The variant decides the
// wording and whether cash or the deposit is credited.
Question c60(RandomSource &rnd)
{
    const qint32 v = rndInt(rnd, 2);
    const qint32 A = 1000 * rndInt(rnd, 91, 10);
    const bool stamps = v == 0;
    return oneAmount(60, 1,
                     stamps ? s(u"収入印紙￥") + yen(A) + s(u"を購入し、代金は現金で支払った。")
                            : s(u"店舗にかかる固定資産税￥") + yen(A) +
                                  s(u"を普通預金口座から納付した。"),
                     s(u"租税公課"), stamps ? s(u"現金") : s(u"普通預金"), A,
                     s(u"収入印紙の購入や固定資産税の納付など、費用となる税金は租税公課で処理しま"
                       u"す。"));
}

} // namespace

// n is used directly as the index, since this catalogue starts at 0. It is not checked, so the
// caller has to keep it from 0 to kCurrentCount - 1.
Entry entryCurrent(int n)
{
    // Each function must stand at the index equal to its number, which is also the number it gives
    // its question. With more functions than kCurrentCount this would not compile, but with fewer
    // the last places would be filled without a function, so change both together.
    static const Entry table[kCurrentCount] = {
        c0,  c1,  c2,  c3,  c4,  c5,  c6,  c7,  c8,  c9,  c10, c11, c12, c13, c14, c15,
        c16, c17, c18, c19, c20, c21, c22, c23, c24, c25, c26, c27, c28, c29, c30, c31,
        c32, c33, c34, c35, c36, c37, c38, c39, c40, c41, c42, c43, c44, c45, c46, c47,
        c48, c49, c50, c51, c52, c53, c54, c55, c56, c57, c58, c59, c60};
    return table[n];
}

} // namespace catalogue
