// The current edition's catalogue: every kind posed with scripted draws at both ends of its
// ranges and in every variant (text and all eight rows), the difficulty of each kind, and
// what holds for many posings of every kind.
#include "common/mdlMain.h"
#include "drill/practice.h"
#include "drill/scoring.h"
#include "quest/accounts.h"
#include "quest/question.h"
#include "quest/randomSource.h"

#include "expectedRows.h"
#include <QSet>

#include <QTest>

#include <initializer_list>

namespace {

// Draws lie from 0 up to but not including 1. In kind 0 two bottom draws give 100 shares at
// ￥1,000, and two top draws give 1,000 shares at ￥5,000.
constexpr double B = 0.0;      // bottom of a range
constexpr double T = kTopDraw; // top of a range

// Gives a draw that lands on one chosen value out of count equally likely ones starting at first.
// d(1, 3) in kind 5 picks the second of three ways to pay, which is cash.
double d(qint32 value, qint32 count, qint32 first = 0)
{
    return drawFor(value, count, first);
}

constexpr Edition kCurrent = Edition::Current;
// the kinds of the first release, which this test poses literally; later kinds are
// checked by tst_kindTable
constexpr int kFirst = 61;

// the difficulty of each kind, as docs/catalogue-current.md lists them
int expectedDiff(int n)
{
    // The sets are built once and kept, since this is called for every posing. A number in neither
    // set counts as difficulty 1, so a kind missing from the right set shows up as a mismatch with
    // the question's own difficulty.
    static const QSet<int> two = {1,  3,  4,  7,  8,  10, 14, 15, 17, 22, 23, 24,
                                  28, 32, 33, 34, 41, 43, 44, 49, 51, 52, 57, 58};
    static const QSet<int> three = {13, 16, 21, 25, 26, 47, 50, 53, 54, 55, 56};
    return two.contains(n) ? 2 : three.contains(n) ? 3 : 1;
}

// The same draw every time.
class ConstantRandom final : public RandomSource
{
public:
    // Unlike a scripted source it cannot run out, so it serves kinds that take any number of
    // draws, but it cannot tell how many were taken.
    explicit ConstantRandom(double d) : d_(d) {}
    double next() override { return d_; }

private:
    double d_;
};

// Stands in for the window: it keeps the last text and mark that Syutudai_Q sends. A later call
// overwrites the earlier one, so a test has to read the fields before posing again.
class FakeView final : public QuestView
{
public:
    void setQuestText(const QString &t) override { text = t; }
    void setDiffMark(const QString &m) override { mark = m; }
    QString text;
    QString mark;
};

// Whether the text names what makes the account the right one where another would also be:
// the money's way (cash, which bank account, a cheque drawn), on credit, paid later.
bool textDecides(const QString &account, const QString &text)
{
    const auto has = [&text](const char *word) { return text.contains(QString::fromUtf8(word)); };
    // A cheque drawn by the customer is booked as cash on receipt, so its wording justifies 現金
    // just as the word itself does.
    if (account == QStringLiteral("現金"))
        return has("現金") || has("振出しの小切手");
    if (account == QStringLiteral("普通預金"))
        return has("普通預金");
    // Drawing one's own cheque takes the money from the current account. The verb form 振り出 is
    // required because 振出しの小切手, a cheque received, must not count here.
    if (account == QStringLiteral("当座預金"))
        return has("当座預金") || (has("小切手") && has("振り出"));
    // The account name needs its own test because 売掛金 does not contain the characters 掛け; a text
    // that speaks of collecting a 売掛金 passes by the name.
    if (account == QStringLiteral("売掛金") || account == QStringLiteral("買掛金"))
        return has("掛け") || text.contains(account);
    if (account == QStringLiteral("未払金") || account == QStringLiteral("未収入金"))
        return has("月末に");
    // Other accounts pass unchecked. The names are compared whole, so 普通預金Ａ銀行 ends here and not in
    // the branch for 普通預金.
    return true;
}

// Everything that holds for every posing of every kind; empty when all is well.
QString invariantFault(int n, const Question &q)
{
    // The first fault found is returned and the later checks are skipped, so they may rely on what
    // the earlier ones established.
    if (q.number != n)
        return QStringLiteral("number %1").arg(q.number);
    if (q.diff != expectedDiff(n))
        return QStringLiteral("difficulty %1").arg(q.diff);
    if (q.text.isEmpty() || q.note.isEmpty())
        return QStringLiteral("empty text or explanation");
    // The text has to stay on one line because a paper's lines are joined to it after a line
    // break, as reviewNotWithLastAmounts does.
    if (q.text.contains(u'\n') || q.text.contains(u'\r'))
        return QStringLiteral("line break in the text");
    const QStringList &vocabulary = accountVocabulary(kCurrent);
    qint64 total[2] = {0, 0};
    // Rows 0 to 3 are the debit side and rows 4 to 7 the credit side.
    for (int side = 0; side < 2; ++side) {
        const int base = side * 4;
        QSet<QString> seen;
        // Rows fill from the top of their side: once one is empty, the rest of that side must be
        // empty too. The flag starts afresh for each side.
        bool ended = false;
        for (int i = base; i < base + 4; ++i) {
            const QString &k = q.kstr[size_t(i)];
            const qint32 amount = q.kint[size_t(i)];
            if (k.isEmpty()) {
                ended = true;
                // An empty name with an amount would leave money in a row that belongs to no
                // account.
                if (amount != 0)
                    return QStringLiteral("row %1 empty with amount %2").arg(i).arg(amount);
                continue;
            }
            if (ended)
                return QStringLiteral("row %1 used after an empty row").arg(i);
            // Two rows of one account on the same side should have been added up into one.
            if (seen.contains(k))
                return QStringLiteral("%1 twice on side %2").arg(k).arg(side);
            seen.insert(k);
            if (!vocabulary.contains(k))
                return QStringLiteral("account %1 not in the vocabulary").arg(k);
            // an amount of 0 cannot be typed (it deletes its row)
            if (amount <= 0)
                return QStringLiteral("row %1 amount %2").arg(i).arg(amount);
            // The ceiling itself is allowed, and kinds 0 and 1 reach it with 1,000 shares at
            // ￥5,000.
            if (amount > 5000000)
                return QStringLiteral("row %1 amount %2 above 5,000,000").arg(i).arg(amount);
            total[side] += amount;
        }
        // Looking at the first row is enough, since a gap above a used row has already been
        // refused.
        if (q.kstr[size_t(base)].isEmpty())
            return QStringLiteral("side %1 has no row").arg(side);
    }
    // Debit and credit must balance. Each amount was limited before it was added, so a sum stays
    // at or below 20,000,000.
    if (total[0] != total[1])
        return QStringLiteral("debit %1, credit %2").arg(total[0]).arg(total[1]);
    // where another account would be as right, the text names the fact that decides
    for (const QString &k : q.kstr) {
        // Runs over both sides, so the money going out has to be explained by the text as much as
        // the money coming in.
        if (!k.isEmpty() && !textDecides(k, q.text))
            return QStringLiteral("the text does not say why %1").arg(k);
    }
    // the same account on both sides would cancel out: no standard entry does that
    for (int i = 0; i < 4; ++i)
        for (int j = 4; j < 8; ++j)
            if (!q.kstr[size_t(i)].isEmpty() && q.kstr[size_t(i)] == q.kstr[size_t(j)])
                return QStringLiteral("%1 on both sides").arg(q.kstr[size_t(i)]);
    // The empty string means no fault; everyPosing tests for it and topDraw compares with it.
    return {};
}

} // namespace

// Lets the expected rows travel as a column of test data, like the other values of entry_data.
Q_DECLARE_METATYPE(Rows)

class tst_catalogueCurrent : public QObject
{
    Q_OBJECT

private slots:
    // Every test builds its own random sources and its own mdlMain, so none depends on what
    // another has left behind.
    void entry_data();
    void entry();
    void difficultySpread();
    void everyPosing_data();
    void everyPosing();
    void topDraw_data();
    void topDraw();
    void vocabularyIsUsed();
    void seedEditionUnchanged();
    void practiceReachesEveryKind();
    void noKindTwiceInARow_data();
    void noKindTwiceInARow();
    void reviewNotWithLastAmounts_data();
    void reviewNotWithLastAmounts();
    void posesFromTheEdition();
    void reviewFlagsOfEachEdition();
};

void tst_catalogueCurrent::entry_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QList<double>>("draws");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Rows>("expected");

    // Counts over all kinds and goes into the row name, so several rows of one kind stay
    // distinguishable in the test output.
    int row = 0;
    // The draws must be listed in the order in which the kind takes them, and exactly as many as
    // it takes, because entry() requires the script to be used up.
    auto add = [&row](int n, QList<double> draws, const char *text, Rows r) {
        QTest::addRow("%d (%d)", n, row++) << n << draws << QString::fromUtf8(text) << r;
    };

    // clang-format off
    add(0, {B,B},
        "会社の設立にあたり、株式100株を１株につき￥1,000で発行し、全額の払込みを受けて普通預金とした。払込金額の全額を資本金とする。",
        rows({{0, "普通預金", 100000}, {4, "資本金", 100000}}));
    // 1,000 shares at ￥5,000 make ￥5,000,000, exactly the largest amount that invariantFault
    // accepts.
    add(0, {T,T},
        "会社の設立にあたり、株式1,000株を１株につき￥5,000で発行し、全額の払込みを受けて普通預金とした。払込金額の全額を資本金とする。",
        rows({{0, "普通預金", 5000000}, {4, "資本金", 5000000}}));
    add(1, {B,B},
        "増資のため、新たに株式100株を１株につき￥1,000で発行し、払込金は当座預金とした。払込金額の全額を資本金とする。",
        rows({{0, "当座預金", 100000}, {4, "資本金", 100000}}));
    add(1, {T,T},
        "増資のため、新たに株式1,000株を１株につき￥5,000で発行し、払込金は当座預金とした。払込金額の全額を資本金とする。",
        rows({{0, "当座預金", 5000000}, {4, "資本金", 5000000}}));
    // The first draw picks the lender, and with it the account that receives the money; the second
    // picks the amount. The four rows cover each lender at both ends of the amounts.
    add(2, {B,B},
        "銀行から￥100,000を借り入れ、普通預金口座に入金された。",
        rows({{0, "普通預金", 100000}, {4, "借入金", 100000}}));
    add(2, {B,T},
        "銀行から￥500,000を借り入れ、普通預金口座に入金された。",
        rows({{0, "普通預金", 500000}, {4, "借入金", 500000}}));
    add(2, {T,B},
        "取引先Ａ社から￥100,000を借り入れ、現金で受け取った。",
        rows({{0, "現金", 100000}, {4, "借入金", 100000}}));
    add(2, {T,T},
        "取引先Ａ社から￥500,000を借り入れ、現金で受け取った。",
        rows({{0, "現金", 500000}, {4, "借入金", 500000}}));
    add(3, {B},
        "銀行から￥100,000を借り入れ、同額の約束手形を振り出した。借入金は当座預金口座に入金された。",
        rows({{0, "当座預金", 100000}, {4, "手形借入金", 100000}}));
    add(3, {T},
        "銀行から￥1,000,000を借り入れ、同額の約束手形を振り出した。借入金は当座預金口座に入金された。",
        rows({{0, "当座預金", 1000000}, {4, "手形借入金", 1000000}}));
    add(4, {B},
        "取引先Ａ社に￥100,000を貸し付け、同社振出しの約束手形を受け取った。貸付金は普通預金口座から振り込んだ。",
        rows({{0, "手形貸付金", 100000}, {4, "普通預金", 100000}}));
    add(4, {T},
        "取引先Ａ社に￥1,000,000を貸し付け、同社振出しの約束手形を受け取った。貸付金は普通預金口座から振り込んだ。",
        rows({{0, "手形貸付金", 1000000}, {4, "普通預金", 1000000}}));
    add(5, {B,B},
        "Ｂ社から商品を仕入れ、代金￥50,000は掛けとした。",
        rows({{0, "仕入", 50000}, {4, "買掛金", 50000}}));
    add(5, {B,T},
        "Ｂ社から商品を仕入れ、代金￥400,000は掛けとした。",
        rows({{0, "仕入", 400000}, {4, "買掛金", 400000}}));
    // The first draw chooses among three ways to pay: bottom is on credit, the middle one cash,
    // and top half of each.
    add(5, {d(1,3),B},
        "Ｂ社から商品を仕入れ、代金￥50,000は現金で支払った。",
        rows({{0, "仕入", 50000}, {4, "現金", 50000}}));
    add(5, {d(1,3),T},
        "Ｂ社から商品を仕入れ、代金￥400,000は現金で支払った。",
        rows({{0, "仕入", 400000}, {4, "現金", 400000}}));
    // Half of ￥50,000 is ￥25,000 on each credit row; the cash row comes before the payable.
    add(5, {T,B},
        "Ｂ社から商品を仕入れ、代金￥50,000の半額は現金で支払い、残額は掛けとした。",
        rows({{0, "仕入", 50000}, {4, "現金", 25000}, {5, "買掛金", 25000}}));
    add(5, {T,T},
        "Ｂ社から商品を仕入れ、代金￥400,000の半額は現金で支払い、残額は掛けとした。",
        rows({{0, "仕入", 400000}, {4, "現金", 200000}, {5, "買掛金", 200000}}));
    add(6, {B,B},
        "Ａ社に商品を売り上げ、代金￥20,000は現金で受け取った。",
        rows({{0, "現金", 20000}, {4, "売上", 20000}}));
    add(6, {B,T},
        "Ａ社に商品を売り上げ、代金￥200,000は現金で受け取った。",
        rows({{0, "現金", 200000}, {4, "売上", 200000}}));
    // The second of five ways to be paid is the customer's own cheque. It is booked as 現金, not as
    // 当座預金.
    add(6, {d(1,5),B},
        "Ａ社に商品を売り上げ、代金￥20,000は同社振出しの小切手で受け取った。",
        rows({{0, "現金", 20000}, {4, "売上", 20000}}));
    add(6, {d(2,5),T},
        "Ａ社に商品を売り上げ、代金￥200,000は普通預金口座に振り込まれた。",
        rows({{0, "普通預金", 200000}, {4, "売上", 200000}}));
    add(6, {d(3,5),B},
        "Ａ社に商品を売り上げ、代金￥20,000は掛けとした。",
        rows({{0, "売掛金", 20000}, {4, "売上", 20000}}));
    // The last of the five ways splits the sum, so two debit rows of ￥10,000 face one credit row
    // of ￥20,000.
    add(6, {T,B},
        "Ａ社に商品を売り上げ、代金￥20,000の半額は現金で受け取り、残額は掛けとした。",
        rows({{0, "現金", 10000}, {1, "売掛金", 10000}, {4, "売上", 20000}}));
    add(6, {T,T},
        "Ａ社に商品を売り上げ、代金￥200,000の半額は現金で受け取り、残額は掛けとした。",
        rows({{0, "現金", 100000}, {1, "売掛金", 100000}, {4, "売上", 200000}}));
    // A return reverses the sale: 売上 goes to the debit side and the receivable to the credit side.
    add(7, {B},
        "Ａ社に掛けで売り上げた商品のうち￥5,000分が、品違いのため返品された。",
        rows({{0, "売上", 5000}, {4, "売掛金", 5000}}));
    add(7, {T},
        "Ａ社に掛けで売り上げた商品のうち￥20,000分が、品違いのため返品された。",
        rows({{0, "売上", 20000}, {4, "売掛金", 20000}}));
    add(8, {B},
        "Ｂ社から掛けで仕入れた商品のうち￥5,000分を、品違いのため返品した。",
        rows({{0, "買掛金", 5000}, {4, "仕入", 5000}}));
    add(8, {T},
        "Ｂ社から掛けで仕入れた商品のうち￥20,000分を、品違いのため返品した。",
        rows({{0, "買掛金", 20000}, {4, "仕入", 20000}}));
    // A cheque drawn means 当座預金, while the top value of the first draw pays from 普通預金 instead.
    add(9, {B,B},
        "営業用のトラック１台を￥1,000,000で購入し、代金は小切手を振り出して支払った。",
        rows({{0, "車両運搬具", 1000000}, {4, "当座預金", 1000000}}));
    add(9, {B,T},
        "営業用のトラック１台を￥2,400,000で購入し、代金は小切手を振り出して支払った。",
        rows({{0, "車両運搬具", 2400000}, {4, "当座預金", 2400000}}));
    add(9, {T,B},
        "営業用のトラック１台を￥1,000,000で購入し、代金は普通預金口座から支払った。",
        rows({{0, "車両運搬具", 1000000}, {4, "普通預金", 1000000}}));
    add(9, {T,T},
        "営業用のトラック１台を￥2,400,000で購入し、代金は普通預金口座から支払った。",
        rows({{0, "車両運搬具", 2400000}, {4, "普通預金", 2400000}}));
    // The installation cost belongs to the price of the asset, so 備品 is 100,000 + 1,000 = 101,000.
    // The credit side keeps the two payments apart, as one is due later and the other was made in
    // cash.
    add(10, {B,B,B},
        "事務用のパソコンを￥100,000で購入し、代金は月末に支払うことにした。なお、設置費用￥1,000は現金で支払った。",
        rows({{0, "備品", 101000}, {4, "未払金", 100000}, {5, "現金", 1000}}));
    add(10, {T,T,T},
        "商品陳列用の棚を￥500,000で購入し、代金は月末に支払うことにした。なお、設置費用￥10,000は現金で支払った。",
        rows({{0, "備品", 510000}, {4, "未払金", 500000}, {5, "現金", 10000}}));
    // The closing sentence of the text settles the account: with supplies treated as an expense
    // when bought, the debit is 消耗品費.
    add(11, {B,B},
        "事務用の文房具を￥500で購入し、代金は現金で支払った。なお、消耗品は購入時に費用として処理している。",
        rows({{0, "消耗品費", 500}, {4, "現金", 500}}));
    add(11, {T,T},
        "コピー用紙を￥5,000で購入し、代金は現金で支払った。なお、消耗品は購入時に費用として処理している。",
        rows({{0, "消耗品費", 5000}, {4, "現金", 5000}}));
    add(12, {B},
        "定額資金前渡法（インプレスト・システム）を採用し、小口現金として小切手￥10,000を振り出して小口現金係に渡した。",
        rows({{0, "小口現金", 10000}, {4, "当座預金", 10000}}));
    add(12, {T},
        "定額資金前渡法（インプレスト・システム）を採用し、小口現金として小切手￥40,000を振り出して小口現金係に渡した。",
        rows({{0, "小口現金", 40000}, {4, "当座預金", 40000}}));
    // The cheque refills exactly what was spent: three reports of ￥1,000 give one credit row of
    // ￥3,000, and at the top three of ￥5,000 give ￥15,000.
    add(13, {B,B,B},
        "小口現金係から、通信費￥1,000、旅費交通費￥1,000、消耗品費￥1,000の支払いの報告を受け、ただちに同額の小切手を振り出して補給した。",
        rows({{0, "通信費", 1000}, {1, "旅費交通費", 1000}, {2, "消耗品費", 1000}, {4, "当座預金", 3000}}));
    add(13, {T,T,T},
        "小口現金係から、通信費￥5,000、旅費交通費￥5,000、消耗品費￥5,000の支払いの報告を受け、ただちに同額の小切手を振り出して補給した。",
        rows({{0, "通信費", 5000}, {1, "旅費交通費", 5000}, {2, "消耗品費", 5000}, {4, "当座預金", 15000}}));
    // the balance below the estimate (繰入), never equal to it, and above it (戻入)
    add(14, {B,B},
        "決算にあたり、売掛金の期末残高￥100,000に対して２％の貸倒れを見積もり、差額補充法により貸倒引当金を設定する。なお、貸倒引当金の残高はない。",
        rows({{0, "貸倒引当金繰入", 2000}, {4, "貸倒引当金", 2000}}));
    // The estimate is 2 % of 100,000, or 2,000; with 1,000 already there, another 1,000 is added.
    add(14, {B,d(1, 5)},
        "決算にあたり、売掛金の期末残高￥100,000に対して２％の貸倒れを見積もり、差額補充法により貸倒引当金を設定する。なお、貸倒引当金の残高は￥1,000である。",
        rows({{0, "貸倒引当金繰入", 1000}, {4, "貸倒引当金", 1000}}));
    // The five possible balances are 0, 1,000, 3,000, 4,000 and 5,000, because 2,000 would equal
    // the estimate and leave nothing to book. Index 2 is therefore 3,000, which is 1,000 too much
    // and is released.
    add(14, {B,d(2, 5)},
        "決算にあたり、売掛金の期末残高￥100,000に対して２％の貸倒れを見積もり、差額補充法により貸倒引当金を設定する。なお、貸倒引当金の残高は￥3,000である。",
        rows({{0, "貸倒引当金", 1000}, {4, "貸倒引当金戻入", 1000}}));
    add(14, {B,T},
        "決算にあたり、売掛金の期末残高￥100,000に対して２％の貸倒れを見積もり、差額補充法により貸倒引当金を設定する。なお、貸倒引当金の残高は￥5,000である。",
        rows({{0, "貸倒引当金", 3000}, {4, "貸倒引当金戻入", 3000}}));
    add(14, {T,B},
        "決算にあたり、売掛金の期末残高￥1,000,000に対して２％の貸倒れを見積もり、差額補充法により貸倒引当金を設定する。なお、貸倒引当金の残高はない。",
        rows({{0, "貸倒引当金繰入", 20000}, {4, "貸倒引当金", 20000}}));
    // Here the estimate is 20,000, and index 19 of 23 is the last balance below it. The top draw
    // of the next row, index 22, gives 23,000 because 20,000 is skipped.
    add(14, {T,d(19, 23)},
        "決算にあたり、売掛金の期末残高￥1,000,000に対して２％の貸倒れを見積もり、差額補充法により貸倒引当金を設定する。なお、貸倒引当金の残高は￥19,000である。",
        rows({{0, "貸倒引当金繰入", 1000}, {4, "貸倒引当金", 1000}}));
    add(14, {T,T},
        "決算にあたり、売掛金の期末残高￥1,000,000に対して２％の貸倒れを見積もり、差額補充法により貸倒引当金を設定する。なお、貸倒引当金の残高は￥23,000である。",
        rows({{0, "貸倒引当金", 3000}, {4, "貸倒引当金戻入", 3000}}));
    // With no allowance the whole sum is a loss; no allowance row of 0 may appear.
    add(15, {B,B},
        "得意先Ａ社が倒産し、前期に販売した商品の売掛金￥10,000が回収できなくなった。なお、貸倒引当金の残高はない。",
        rows({{0, "貸倒損失", 10000}, {4, "売掛金", 10000}}));
    // The allowance exceeds the bad debt, so just 10,000 of its 200,000 is used and there is no
    // loss row.
    add(15, {B,T},
        "得意先Ａ社が倒産し、前期に販売した商品の売掛金￥10,000が回収できなくなった。なお、貸倒引当金の残高は￥200,000である。",
        rows({{0, "貸倒引当金", 10000}, {4, "売掛金", 10000}}));
    // Index 1 of 21 is the smallest allowance that is not zero, 10,000. It is used up first and
    // the remaining 300,000 - 10,000 = 290,000 becomes a loss.
    add(15, {T,d(1,21)},
        "得意先Ａ社が倒産し、前期に販売した商品の売掛金￥300,000が回収できなくなった。なお、貸倒引当金の残高は￥10,000である。",
        rows({{0, "貸倒引当金", 10000}, {1, "貸倒損失", 290000}, {4, "売掛金", 300000}}));
    add(15, {T,T},
        "得意先Ａ社が倒産し、前期に販売した商品の売掛金￥300,000が回収できなくなった。なお、貸倒引当金の残高は￥200,000である。",
        rows({{0, "貸倒引当金", 200000}, {1, "貸倒損失", 100000}, {4, "売掛金", 300000}}));
    // The receivable arose in the current period, so the allowance stays untouched and the whole
    // sum is a loss. The balance is stated in the text but must not enter the answer.
    add(16, {B,B},
        "得意先Ａ社が倒産し、当期に販売した商品の売掛金￥10,000が回収できなくなった。なお、貸倒引当金の残高は￥10,000である。",
        rows({{0, "貸倒損失", 10000}, {4, "売掛金", 10000}}));
    add(16, {T,T},
        "得意先Ａ社が倒産し、当期に販売した商品の売掛金￥300,000が回収できなくなった。なお、貸倒引当金の残高は￥200,000である。",
        rows({{0, "貸倒損失", 300000}, {4, "売掛金", 300000}}));
    add(17, {B},
        "前期に貸倒れとして処理したＡ社に対する売掛金￥10,000を、現金で回収した。",
        rows({{0, "現金", 10000}, {4, "償却債権取立益", 10000}}));
    add(17, {T},
        "前期に貸倒れとして処理したＡ社に対する売掛金￥135,000を、現金で回収した。",
        rows({{0, "現金", 135000}, {4, "償却債権取立益", 135000}}));
    add(18, {B,B},
        "取引先Ａ社に現金￥50,000を貸し付けた。",
        rows({{0, "貸付金", 50000}, {4, "現金", 50000}}));
    add(18, {T,T},
        "取引先Ａ社に￥300,000を貸し付け、普通預金口座から振り込んだ。",
        rows({{0, "貸付金", 300000}, {4, "普通預金", 300000}}));
    // The cheque brings in principal and interest together, 50,000 + 1,000 = 51,000, while the
    // credit side shows them separately.
    add(19, {B,B},
        "Ａ社に貸し付けていた￥50,000を利息￥1,000とともに同社振出しの小切手で回収した。",
        rows({{0, "現金", 51000}, {4, "貸付金", 50000}, {5, "受取利息", 1000}}));
    add(19, {T,T},
        "Ａ社に貸し付けていた￥300,000を利息￥30,000とともに同社振出しの小切手で回収した。",
        rows({{0, "現金", 330000}, {4, "貸付金", 300000}, {5, "受取利息", 30000}}));
    add(20, {B,B,B},
        "銀行からの借入金￥50,000を利息￥1,000とともに小切手を振り出して返済した。",
        rows({{0, "借入金", 50000}, {1, "支払利息", 1000}, {4, "当座預金", 51000}}));
    add(20, {T,T,T},
        "銀行からの借入金￥300,000を利息￥30,000とともに普通預金口座から返済した。",
        rows({{0, "借入金", 300000}, {1, "支払利息", 30000}, {4, "普通預金", 330000}}));
    // The book value is 500,000 - 150,000 = 350,000, so a sale at 300,000 loses 50,000, which
    // takes a third debit row.
    add(21, {B,B,B},
        "期首に、取得原価￥500,000、減価償却累計額￥150,000の備品を￥300,000で売却し、代金は月末に受け取ることにした。なお、減価償却は間接法で記帳している。",
        rows({{0, "減価償却累計額", 150000}, {1, "未収入金", 300000}, {2, "固定資産売却損", 50000}, {4, "備品", 500000}}));
    // Index 5 of 11 is the middle of the prices, where the price equals the book value. Neither a
    // gain nor a loss row may appear, as its amount would be 0.
    add(21, {B,B,d(5,11)},
        "期首に、取得原価￥500,000、減価償却累計額￥150,000の備品を￥350,000で売却し、代金は月末に受け取ることにした。なお、減価償却は間接法で記帳している。",
        rows({{0, "減価償却累計額", 150000}, {1, "未収入金", 350000}, {4, "備品", 500000}}));
    // The book value is 1,500,000 - 1,200,000 = 300,000, so a sale at 350,000 gains 50,000. The
    // gain stands on the credit side, below the asset.
    add(21, {T,T,T},
        "期首に、取得原価￥1,500,000、減価償却累計額￥1,200,000の備品を￥350,000で売却し、代金は月末に受け取ることにした。なお、減価償却は間接法で記帳している。",
        rows({{0, "減価償却累計額", 1200000}, {1, "未収入金", 350000}, {4, "備品", 1500000}, {5, "固定資産売却益", 50000}}));
    // With no residual value, one year's share is the cost divided by the life: 400,000 / 4 =
    // 100,000, and in the next row 2,400,000 / 8 = 300,000.
    add(22, {B,B,B},
        "決算にあたり、備品（取得原価￥400,000、残存価額ゼロ、耐用年数４年）について定額法により１年分の減価償却を行う。記帳は間接法による。",
        rows({{0, "減価償却費", 100000}, {4, "減価償却累計額", 100000}}));
    add(22, {T,T,T},
        "決算にあたり、車両運搬具（取得原価￥2,400,000、残存価額ゼロ、耐用年数８年）について定額法により１年分の減価償却を行う。記帳は間接法による。",
        rows({{0, "減価償却費", 300000}, {4, "減価償却累計額", 300000}}));
    add(23, {B,B},
        "Ｂ社に商品￥100,000を注文し、内金として￥10,000を現金で支払った。",
        rows({{0, "前払金", 10000}, {4, "現金", 10000}}));
    add(23, {T,T},
        "Ｂ社に商品￥450,000を注文し、内金として￥45,000の小切手を振り出して支払った。",
        rows({{0, "前払金", 45000}, {4, "当座預金", 45000}}));
    add(24, {B,B},
        "Ａ社から商品￥100,000の注文を受け、内金として￥10,000を現金で受け取った。",
        rows({{0, "現金", 10000}, {4, "前受金", 10000}}));
    add(24, {T,T},
        "Ａ社から商品￥450,000の注文を受け、内金として￥45,000が普通預金口座に振り込まれた。",
        rows({{0, "普通預金", 45000}, {4, "前受金", 45000}}));
    add(25, {B,B},
        "Ｂ社に注文していた商品￥100,000を受け取り、代金のうち￥10,000は注文時に支払った内金と相殺し、残額は掛けとした。",
        rows({{0, "仕入", 100000}, {4, "前払金", 10000}, {5, "買掛金", 90000}}));
    // The advance is 5 % here, 21,900 of 438,000, which leaves 416,100 on credit; the bottom row
    // has 10 %. A price that is not round shows that both parts still add up.
    add(25, {T,T},
        "Ｂ社に注文していた商品￥438,000を受け取り、代金のうち￥21,900は注文時に支払った内金と相殺し、残額は掛けとした。",
        rows({{0, "仕入", 438000}, {4, "前払金", 21900}, {5, "買掛金", 416100}}));
    add(26, {B,B},
        "Ａ社から注文を受けていた商品￥100,000を引き渡し、代金のうち￥10,000は注文時に受け取った内金と相殺し、残額は掛けとした。",
        rows({{0, "前受金", 10000}, {1, "売掛金", 90000}, {4, "売上", 100000}}));
    add(26, {T,T},
        "Ａ社から注文を受けていた商品￥438,000を引き渡し、代金のうち￥21,900は注文時に受け取った内金と相殺し、残額は掛けとした。",
        rows({{0, "前受金", 21900}, {1, "売掛金", 416100}, {4, "売上", 438000}}));
    add(27, {B},
        "従業員の出張にあたり、旅費交通費の概算額￥10,000を現金で渡した。",
        rows({{0, "仮払金", 10000}, {4, "現金", 10000}}));
    add(27, {T},
        "従業員の出張にあたり、旅費交通費の概算額￥29,500を現金で渡した。",
        rows({{0, "仮払金", 29500}, {4, "現金", 29500}}));
    // The first draw decides whether the traveller spent less or more than the advance. Spending
    // less, 10,000 - 100 = 9,900, brings cash back on the debit side.
    add(28, {B,B,B},
        "出張から戻った従業員から、旅費交通費として￥9,900を支払ったとの報告を受け、概算払いしていた￥10,000との差額￥100を現金で受け取った。",
        rows({{0, "旅費交通費", 9900}, {1, "現金", 100}, {4, "仮払金", 10000}}));
    add(28, {B,T,T},
        "出張から戻った従業員から、旅費交通費として￥24,500を支払ったとの報告を受け、概算払いしていた￥29,500との差額￥5,000を現金で受け取った。",
        rows({{0, "旅費交通費", 24500}, {1, "現金", 5000}, {4, "仮払金", 29500}}));
    // Spending more, 10,000 + 100 = 10,100, moves the cash row to the credit side, below the
    // advance being cleared.
    add(28, {T,B,B},
        "出張から戻った従業員から、旅費交通費として￥10,100を支払ったとの報告を受け、概算払いしていた￥10,000との差額￥100を現金で支払った。",
        rows({{0, "旅費交通費", 10100}, {4, "仮払金", 10000}, {5, "現金", 100}}));
    add(28, {T,T,T},
        "出張から戻った従業員から、旅費交通費として￥34,500を支払ったとの報告を受け、概算払いしていた￥29,500との差額￥5,000を現金で支払った。",
        rows({{0, "旅費交通費", 34500}, {4, "仮払金", 29500}, {5, "現金", 5000}}));
    add(29, {B},
        "出張中の従業員から当座預金口座に￥20,000の振込みがあったが、その内容は不明である。",
        rows({{0, "当座預金", 20000}, {4, "仮受金", 20000}}));
    add(29, {T},
        "出張中の従業員から当座預金口座に￥100,000の振込みがあったが、その内容は不明である。",
        rows({{0, "当座預金", 100000}, {4, "仮受金", 100000}}));
    // The second draw decides what the unknown money was: a receivable collected at the bottom, an
    // advance for an order at the top.
    add(30, {B,B},
        "さきに内容不明の入金として仮受金で処理していた￥20,000は、得意先Ａ社に対する売掛金の回収であることがわかった。",
        rows({{0, "仮受金", 20000}, {4, "売掛金", 20000}}));
    add(30, {T,T},
        "さきに内容不明の入金として仮受金で処理していた￥100,000は、得意先Ａ社から受け取った商品注文の内金であることがわかった。",
        rows({{0, "仮受金", 100000}, {4, "前受金", 100000}}));
    // Surplus cash is debited to bring the books up to the count; the shortage in the next row
    // swaps both accounts.
    add(31, {B,B},
        "期中に、現金の実際有高を調べたところ、帳簿残高より￥3,000多かった。その原因は不明である。",
        rows({{0, "現金", 3000}, {4, "現金過不足", 3000}}));
    add(31, {T,T},
        "期中に、現金の実際有高を調べたところ、帳簿残高より￥19,500少なかった。その原因は不明である。",
        rows({{0, "現金過不足", 19500}, {4, "現金", 19500}}));
    // Once the cause is known, the shortage goes to the forgotten expense; in the next row the
    // closing date comes without a cause, so it becomes 雑損.
    add(32, {B,B},
        "さきに現金の不足額￥3,000を現金過不足勘定で処理していたが、その原因は郵便切手代（通信費）の記入漏れとわかった。",
        rows({{0, "通信費", 3000}, {4, "現金過不足", 3000}}));
    add(32, {T,T},
        "さきに現金の不足額￥19,500を現金過不足勘定で処理していたが、決算日になっても原因がわからなかったので雑損とする。",
        rows({{0, "雑損", 19500}, {4, "現金過不足", 19500}}));
    add(33, {B,B},
        "さきに現金の過剰額￥3,000を現金過不足勘定で処理していたが、その原因は手数料の受取りの記入漏れとわかった。",
        rows({{0, "現金過不足", 3000}, {4, "受取手数料", 3000}}));
    add(33, {T,T},
        "さきに現金の過剰額￥19,500を現金過不足勘定で処理していたが、決算日になっても原因がわからなかったので雑益とする。",
        rows({{0, "現金過不足", 19500}, {4, "雑益", 19500}}));
    // A credit balance means the account is overdrawn. Debiting 当座預金 by the same amount brings it
    // back to zero, and the debt moves to 当座借越.
    add(34, {B},
        "決算日において、当座預金勘定が￥100,000の貸方残高となっている。これは当座借越契約による借越しなので、当座借越勘定に振り替える。",
        rows({{0, "当座預金", 100000}, {4, "当座借越", 100000}}));
    add(34, {T},
        "決算日において、当座預金勘定が￥500,000の貸方残高となっている。これは当座借越契約による借越しなので、当座借越勘定に振り替える。",
        rows({{0, "当座預金", 500000}, {4, "当座借越", 500000}}));
    add(35, {B,B},
        "商品￥30,000を売り上げ、代金は自治体が発行した商品券で受け取った。",
        rows({{0, "受取商品券", 30000}, {4, "売上", 30000}}));
    // The top value of the first draw splits the payment, so the vouchers and the cash each take
    // half of 200,000.
    add(35, {T,T},
        "商品￥200,000を売り上げ、代金の半額は信販会社が発行した商品券で受け取り、残額は現金で受け取った。",
        rows({{0, "受取商品券", 100000}, {1, "現金", 100000}, {4, "売上", 200000}}));
    add(36, {B},
        "Ａ社に商品￥50,000を売り上げ、代金は同社振出しの約束手形で受け取った。",
        rows({{0, "受取手形", 50000}, {4, "売上", 50000}}));
    add(36, {T},
        "Ａ社に商品￥400,000を売り上げ、代金は同社振出しの約束手形で受け取った。",
        rows({{0, "受取手形", 400000}, {4, "売上", 400000}}));
    add(37, {B},
        "Ｂ社から商品￥60,000を仕入れ、代金は約束手形を振り出して支払った。",
        rows({{0, "仕入", 60000}, {4, "支払手形", 60000}}));
    add(37, {T},
        "Ｂ社から商品￥400,000を仕入れ、代金は約束手形を振り出して支払った。",
        rows({{0, "仕入", 400000}, {4, "支払手形", 400000}}));
    add(38, {B},
        "Ａ社から受け取っていた約束手形￥60,000が満期日となり、当座預金口座に入金された。",
        rows({{0, "当座預金", 60000}, {4, "受取手形", 60000}}));
    add(38, {T},
        "Ａ社から受け取っていた約束手形￥400,000が満期日となり、当座預金口座に入金された。",
        rows({{0, "当座預金", 400000}, {4, "受取手形", 400000}}));
    add(39, {B},
        "Ｂ社あてに振り出していた約束手形￥60,000が満期日となり、当座預金口座から支払われた。",
        rows({{0, "支払手形", 60000}, {4, "当座預金", 60000}}));
    add(39, {T},
        "Ｂ社あてに振り出していた約束手形￥400,000が満期日となり、当座預金口座から支払われた。",
        rows({{0, "支払手形", 400000}, {4, "当座預金", 400000}}));
    add(40, {B},
        "Ａ社に対する売掛金￥60,000の回収として、同社振出しの約束手形を受け取った。",
        rows({{0, "受取手形", 60000}, {4, "売掛金", 60000}}));
    add(40, {T},
        "Ａ社に対する売掛金￥400,000の回収として、同社振出しの約束手形を受け取った。",
        rows({{0, "受取手形", 400000}, {4, "売掛金", 400000}}));
    // The fee is 4 % of 50,000, or 2,000, and is booked at the sale; the receivable is therefore
    // the remaining 48,000.
    add(41, {B},
        "商品￥50,000をクレジット払いの条件で販売した。信販会社への手数料は販売代金の４％で、販売時に計上する。",
        rows({{0, "クレジット売掛金", 48000}, {1, "支払手数料", 2000}, {4, "売上", 50000}}));
    add(41, {T},
        "商品￥500,000をクレジット払いの条件で販売した。信販会社への手数料は販売代金の４％で、販売時に計上する。",
        rows({{0, "クレジット売掛金", 480000}, {1, "支払手数料", 20000}, {4, "売上", 500000}}));
    add(42, {B},
        "信販会社から、クレジット売掛金￥20,000が普通預金口座に入金された。",
        rows({{0, "普通預金", 20000}, {4, "クレジット売掛金", 20000}}));
    add(42, {T},
        "信販会社から、クレジット売掛金￥500,000が普通預金口座に入金された。",
        rows({{0, "普通預金", 500000}, {4, "クレジット売掛金", 500000}}));
    add(43, {B},
        "Ａ社に対する売掛金￥60,000について、同社の承諾を得て電子記録債権の発生記録が行われた。",
        rows({{0, "電子記録債権", 60000}, {4, "売掛金", 60000}}));
    add(43, {T},
        "Ａ社に対する売掛金￥400,000について、同社の承諾を得て電子記録債権の発生記録が行われた。",
        rows({{0, "電子記録債権", 400000}, {4, "売掛金", 400000}}));
    add(44, {B},
        "Ｂ社に対する買掛金￥60,000の支払いのため、取引銀行を通じて電子記録債務の発生記録を行った。",
        rows({{0, "買掛金", 60000}, {4, "電子記録債務", 60000}}));
    add(44, {T},
        "Ｂ社に対する買掛金￥400,000の支払いのため、取引銀行を通じて電子記録債務の発生記録を行った。",
        rows({{0, "買掛金", 400000}, {4, "電子記録債務", 400000}}));
    add(45, {B},
        "電子記録債権￥60,000の支払期日が到来し、普通預金口座に入金された。",
        rows({{0, "普通預金", 60000}, {4, "電子記録債権", 60000}}));
    add(45, {T},
        "電子記録債権￥400,000の支払期日が到来し、普通預金口座に入金された。",
        rows({{0, "普通預金", 400000}, {4, "電子記録債権", 400000}}));
    add(46, {B},
        "電子記録債務￥60,000の支払期日が到来し、当座預金口座から引き落とされた。",
        rows({{0, "電子記録債務", 60000}, {4, "当座預金", 60000}}));
    add(46, {T},
        "電子記録債務￥400,000の支払期日が到来し、当座預金口座から引き落とされた。",
        rows({{0, "電子記録債務", 400000}, {4, "当座預金", 400000}}));
    // The reserve is a tenth of the dividend, so the debit is 100,000 + 10,000 = 110,000. One draw
    // fixes both amounts.
    add(47, {B},
        "株主総会で、繰越利益剰余金を財源として株主配当金￥100,000の支払いと利益準備金￥10,000の積立てが決議された。",
        rows({{0, "繰越利益剰余金", 110000}, {4, "未払配当金", 100000}, {5, "利益準備金", 10000}}));
    add(47, {T},
        "株主総会で、繰越利益剰余金を財源として株主配当金￥1,000,000の支払いと利益準備金￥100,000の積立てが決議された。",
        rows({{0, "繰越利益剰余金", 1100000}, {4, "未払配当金", 1000000}, {5, "利益準備金", 100000}}));
    add(48, {B},
        "株主総会で決議された株主配当金￥100,000を、普通預金口座から支払った。",
        rows({{0, "未払配当金", 100000}, {4, "普通預金", 100000}}));
    add(48, {T},
        "株主総会で決議された株主配当金￥1,000,000を、普通預金口座から支払った。",
        rows({{0, "未払配当金", 1000000}, {4, "普通預金", 1000000}}));
    add(49, {B},
        "法人税、住民税及び事業税の中間申告を行い、￥100,000を普通預金口座から納付した。",
        rows({{0, "仮払法人税等", 100000}, {4, "普通預金", 100000}}));
    add(49, {T},
        "法人税、住民税及び事業税の中間申告を行い、￥500,000を普通預金口座から納付した。",
        rows({{0, "仮払法人税等", 500000}, {4, "普通預金", 500000}}));
    // The tax of 200,000 is debited in full, the 100,000 paid during the year is cleared, and the
    // difference remains as a liability.
    add(50, {B,B},
        "決算の結果、当期の法人税、住民税及び事業税が￥200,000と計算された。なお、中間納付額￥100,000は仮払法人税等で処理している。",
        rows({{0, "法人税、住民税及び事業税", 200000}, {4, "仮払法人税等", 100000}, {5, "未払法人税等", 100000}}));
    add(50, {T,T},
        "決算の結果、当期の法人税、住民税及び事業税が￥1,000,000と計算された。なお、中間納付額￥500,000は仮払法人税等で処理している。",
        rows({{0, "法人税、住民税及び事業税", 1000000}, {4, "仮払法人税等", 500000}, {5, "未払法人税等", 500000}}));
    // The tax is 10 % of the net price. It takes its own debit row, and the payable holds the
    // total of 55,000.
    add(51, {B},
        "Ｂ社から商品￥50,000（税抜き）を仕入れ、代金は消費税￥5,000とともに掛けとした。消費税は税抜方式で記帳している。",
        rows({{0, "仕入", 50000}, {1, "仮払消費税", 5000}, {4, "買掛金", 55000}}));
    add(51, {T},
        "Ｂ社から商品￥400,000（税抜き）を仕入れ、代金は消費税￥40,000とともに掛けとした。消費税は税抜方式で記帳している。",
        rows({{0, "仕入", 400000}, {1, "仮払消費税", 40000}, {4, "買掛金", 440000}}));
    // The mirror image of kind 51: the receivable is the total, and price and tax stand apart on
    // the credit side.
    add(52, {B},
        "Ａ社に商品￥50,000（税抜き）を売り上げ、代金は消費税￥5,000とともに掛けとした。消費税は税抜方式で記帳している。",
        rows({{0, "売掛金", 55000}, {4, "売上", 50000}, {5, "仮受消費税", 5000}}));
    add(52, {T},
        "Ａ社に商品￥500,000（税抜き）を売り上げ、代金は消費税￥50,000とともに掛けとした。消費税は税抜方式で記帳している。",
        rows({{0, "売掛金", 550000}, {4, "売上", 500000}, {5, "仮受消費税", 50000}}));
    // Tax received less tax paid, 200,000 - 100,000, is what remains to be paid over.
    add(53, {B,B},
        "決算にあたり、仮受消費税￥200,000と仮払消費税￥100,000を相殺し、納付する額を未払消費税とした。",
        rows({{0, "仮受消費税", 200000}, {4, "仮払消費税", 100000}, {5, "未払消費税", 100000}}));
    add(53, {T,T},
        "決算にあたり、仮受消費税￥800,000と仮払消費税￥400,000を相殺し、納付する額を未払消費税とした。",
        rows({{0, "仮受消費税", 800000}, {4, "仮払消費税", 400000}, {5, "未払消費税", 400000}}));
    // One draw sets the monthly rent, and the other amounts follow from it: two months of deposit,
    // one of commission and one of rent, 100,000 + 50,000 + 50,000 = 200,000.
    add(54, {B},
        "店舗の賃借にあたり、敷金（家賃の２か月分）￥100,000、不動産会社への仲介手数料（家賃の１か月分）￥50,000、１か月分の家賃￥50,000を普通預金口座から振り込んだ。",
        rows({{0, "差入保証金", 100000}, {1, "支払手数料", 50000}, {2, "支払家賃", 50000}, {4, "普通預金", 200000}}));
    add(54, {T},
        "店舗の賃借にあたり、敷金（家賃の２か月分）￥400,000、不動産会社への仲介手数料（家賃の１か月分）￥200,000、１か月分の家賃￥200,000を普通預金口座から振り込んだ。",
        rows({{0, "差入保証金", 400000}, {1, "支払手数料", 200000}, {2, "支払家賃", 200000}, {4, "普通預金", 800000}}));
    // Unused stamps leave the two expense accounts and come together as one asset: 1,000 + 1,000 =
    // 2,000.
    add(55, {B,B},
        "決算にあたり、郵便切手￥1,000と収入印紙￥1,000が使われずに残っていたので、貯蔵品勘定に振り替える。なお、郵便切手は購入時に通信費、収入印紙は租税公課として処理している。",
        rows({{0, "貯蔵品", 2000}, {4, "通信費", 1000}, {5, "租税公課", 1000}}));
    add(55, {T,T},
        "決算にあたり、郵便切手￥5,000と収入印紙￥5,000が使われずに残っていたので、貯蔵品勘定に振り替える。なお、郵便切手は購入時に通信費、収入印紙は租税公課として処理している。",
        rows({{0, "貯蔵品", 10000}, {4, "通信費", 5000}, {5, "租税公課", 5000}}));
    // deductions of 14 to 18 % of the pay: withheld tax 2 to 4 %, social insurance 12 to 14 %
    add(56, {B,B,B},
        "従業員の給料総額￥200,000から、所得税の源泉徴収額￥4,000と社会保険料の従業員負担分￥24,000を差し引き、残額を普通預金口座から振り込んだ。なお、預り金は所得税預り金勘定と社会保険料預り金勘定に分けて記帳している。",
        rows({{0, "給料", 200000}, {4, "所得税預り金", 4000}, {5, "社会保険料預り金", 24000}, {6, "普通預金", 172000}}));
    // At the top 4 % tax and 14 % insurance are withheld, 20,000 and 70,000 of 500,000, and the
    // transfer is the remaining 410,000. At the bottom the shares are 2 % and 12 %.
    add(56, {T,T,T},
        "従業員の給料総額￥500,000から、所得税の源泉徴収額￥20,000と社会保険料の従業員負担分￥70,000を差し引き、残額を普通預金口座から振り込んだ。なお、預り金は所得税預り金勘定と社会保険料預り金勘定に分けて記帳している。",
        rows({{0, "給料", 500000}, {4, "所得税預り金", 20000}, {5, "社会保険料預り金", 70000}, {6, "普通預金", 410000}}));
    // The company adds the same amount as the employees, so the payment is twice the sum withheld:
    // 40,000 for 20,000.
    add(57, {B},
        "従業員の給料から差し引いて預かっていた社会保険料￥20,000と、同額の会社負担分を合わせて普通預金口座から納付した。",
        rows({{0, "社会保険料預り金", 20000}, {1, "法定福利費", 20000}, {4, "普通預金", 40000}}));
    add(57, {T},
        "従業員の給料から差し引いて預かっていた社会保険料￥40,000と、同額の会社負担分を合わせて普通預金口座から納付した。",
        rows({{0, "社会保険料預り金", 40000}, {1, "法定福利費", 40000}, {4, "普通預金", 80000}}));
    // The text introduces the separate names for each bank, because the answer has to use them
    // instead of the plain 普通預金 and 当座預金.
    add(58, {B},
        "当社は預金の勘定を「普通預金Ａ銀行」「当座預金Ｂ銀行」のように銀行ごとに設けている。Ａ銀行の普通預金口座からＢ銀行の当座預金口座へ￥100,000を振り替えた。",
        rows({{0, "当座預金Ｂ銀行", 100000}, {4, "普通預金Ａ銀行", 100000}}));
    add(58, {T},
        "当社は預金の勘定を「普通預金Ａ銀行」「当座預金Ｂ銀行」のように銀行ごとに設けている。Ａ銀行の普通預金口座からＢ銀行の当座預金口座へ￥500,000を振り替えた。",
        rows({{0, "当座預金Ｂ銀行", 500000}, {4, "普通預金Ａ銀行", 500000}}));
    add(59, {B},
        "従業員の給料から源泉徴収していた所得税￥5,000を、現金で納付した。",
        rows({{0, "所得税預り金", 5000}, {4, "現金", 5000}}));
    add(59, {T},
        "従業員の給料から源泉徴収していた所得税￥15,000を、現金で納付した。",
        rows({{0, "所得税預り金", 15000}, {4, "現金", 15000}}));
    // Both variants lead to 租税公課: revenue stamps paid in cash at the bottom, property tax paid
    // from the bank at the top.
    add(60, {B,B},
        "収入印紙￥10,000を購入し、代金は現金で支払った。",
        rows({{0, "租税公課", 10000}, {4, "現金", 10000}}));
    add(60, {T,T},
        "店舗にかかる固定資産税￥100,000を普通預金口座から納付した。",
        rows({{0, "租税公課", 100000}, {4, "普通預金", 100000}}));
    // clang-format on
}

void tst_catalogueCurrent::entry()
{
    QFETCH(int, n);
    QFETCH(QList<double>, draws);
    QFETCH(QString, text);
    QFETCH(Rows, expected);

    // Feeds the row's draws to the question in order, so the posing is fixed and its text can be
    // compared literally.
    ScriptedRandom rnd;
    for (double x : draws)
        rnd.push(x);
    const Question q = makeQuestion(kCurrent, qint16(n), rnd);

    // A kind that takes fewer draws than its row lists fails here, even if its text happens to be
    // right.
    QCOMPARE(rnd.remaining(), 0);
    QCOMPARE(q.number, qint16(n));
    QCOMPARE(q.text, text);
    // The eight rows are copied into lists to match the type of the expected rows. Unused rows are
    // compared too, so a leftover name or amount is noticed.
    QCOMPARE(QStringList(q.kstr.begin(), q.kstr.end()), expected.kstr);
    QCOMPARE(QList<qint32>(q.kint.begin(), q.kint.end()), expected.kint);
    QCOMPARE(int(q.diff), expectedDiff(n));
}

void tst_catalogueCurrent::difficultySpread()
{
    // Later kinds may be added, so the catalogue may be larger than kFirst, but not smaller.
    QVERIFY(questionCount(kCurrent) >= kFirst);
    // The difficulty serves as the index, so slot 0 stays unused.
    int counts[4] = {0, 0, 0, 0};
    for (int n = 0; n < kFirst; ++n)
        ++counts[expectedDiff(n)];
    // The three counts add up to kFirst: 26 + 24 + 11 = 61. They check the table of expectedDiff;
    // entry() and everyPosing compare that table with the questions themselves.
    QCOMPARE(counts[1], 26);
    QCOMPARE(counts[2], 24);
    QCOMPARE(counts[3], 11);
}

void tst_catalogueCurrent::everyPosing_data()
{
    QTest::addColumn<int>("n");
    for (int n = 0; n < kFirst; ++n)
        QTest::addRow("kind %d", n) << n;
}

void tst_catalogueCurrent::everyPosing()
{
    QFETCH(int, n);
    // Each kind has a fixed seed of its own, so a failing posing comes back at the same index in
    // the next run, whichever other kinds are run.
    Mt19937Random rnd(20261220u + quint64(n));
    QSet<QString> texts;
    for (int i = 0; i < 5000; ++i) {
        const Question q = makeQuestion(kCurrent, qint16(n), rnd);
        const QString fault = invariantFault(n, q);
        // The message carries the index and the text along with the fault, since the amounts were
        // drawn and appear nowhere else.
        if (!fault.isEmpty())
            QFAIL(qPrintable(QStringLiteral("posing %1: %2\n%3").arg(i).arg(fault, q.text)));
        texts.insert(q.text);
    }
    // One repeated text in 5,000 posings would mean that the kind ignores its draws.
    QVERIFY(texts.size() > 1); // fresh amounts every time
}

void tst_catalogueCurrent::topDraw_data()
{
    everyPosing_data();
}

// With every draw at the largest value below 1, each draw must land in the top slot of
// its range, so the question equals the one posed with draws safely inside that slot.
void tst_catalogueCurrent::topDraw()
{
    QFETCH(int, n);
    ConstantRandom top(kTopDraw);
    // Lies inside the top slot of any range with fewer than a billion values, while staying clear
    // of 1 itself.
    ConstantRandom nearTop(1.0 - 1e-9);
    const Question q = makeQuestion(kCurrent, qint16(n), top);
    // Checked first, so an index past the end of a range shows up as a named fault and not just as
    // two questions that differ.
    QCOMPARE(invariantFault(n, q), QString());
    // Compares whole questions, so text, rows, number and difficulty are covered by one check.
    // Rounding that pushed the top draw into another slot would change an amount or a variant.
    QCOMPARE(q, makeQuestion(kCurrent, qint16(n), nearTop));
}

// The edition's vocabulary begins with every name some kind's answer uses (the first
// release's kinds first, in the order they first use them), then the names only offered or
// accepted; none of the seed's retired names (旅費, 未収金, 他店商品券, 有価証券, ...) is in it.
void tst_catalogueCurrent::vocabularyIsUsed()
{
    QStringList used;
    Mt19937Random rnd(7u);
    // Includes the kinds after kFirst, which the literal rows do not cover. A name counts as used
    // if it turns up in 200 posings of a kind; the fixed seed makes the result repeatable.
    for (int n = 0; n < questionCount(kCurrent); ++n)
        for (int i = 0; i < 200; ++i)
            for (const QString &k : makeQuestion(kCurrent, qint16(n), rnd).kstr)
                if (!k.isEmpty() && !used.contains(k))
                    used.append(k);
    const QStringList &vocabulary = accountVocabulary(kCurrent);
    // The set has as many entries as the list just when no name occurs twice.
    QCOMPARE(QSet<QString>(vocabulary.begin(), vocabulary.end()).size(), vocabulary.size());
    // Compared as sets: the used names must fill exactly the first used.size() places, in whatever
    // order. A name that is merely offered, placed among them, would push a used one out and fail.
    QCOMPARE(QSet<QString>(used.begin(), used.end()),
             QSet<QString>(vocabulary.begin(), vocabulary.begin() + used.size()));
    for (const char *retired : {"旅費", "未収金", "他店商品券", "商品券", "有価証券", "割引料",
                                "有価証券売却損", "有価証券売却益"})
        QVERIFY2(!vocabulary.contains(QString::fromUtf8(retired)), retired);
}

void tst_catalogueCurrent::seedEditionUnchanged()
{
    QCOMPARE(questionCount(Edition::Y2000), 46);
    // Calling without an edition must give the vocabulary of 2000.
    QCOMPARE(accountVocabulary(Edition::Y2000), accountVocabulary());
    for (int n = 0; n < 46; ++n) {
        // Two generators with the same seed are needed because each posing advances its own. With
        // a shared one the second question would get different draws.
        Mt19937Random a{quint64(n)};
        Mt19937Random b{quint64(n)};
        QCOMPARE(makeQuestion(Edition::Y2000, qint16(n), a), makeQuestion(qint16(n), b));
    }
}

void tst_catalogueCurrent::practiceReachesEveryKind()
{
    mdlMain m;
    m.CurEdition = kCurrent;
    ConstantRandom top(kTopDraw);
    // The top draw must land on the last kind, one below the count; an off-by-one at either end of
    // the range shows here and in the bottom draw below.
    QCOMPARE(pickQuestionNumber(m, top), qint16(questionCount(kCurrent) - 1));
    ConstantRandom bottom(0.0);
    QCOMPARE(pickQuestionNumber(m, bottom), qint16(0));
    Mt19937Random rnd(11u);
    // One counter per kind. The numbers are picked without posing or answering, so no kind is
    // passed over as the previous one.
    QList<int> seen(questionCount(kCurrent), 0);
    for (int i = 0; i < 20000; ++i) {
        const qint16 n = pickQuestionNumber(m, rnd);
        // The range is checked before the number is used as an index into the counters.
        QVERIFY(n >= 0 && n < questionCount(kCurrent));
        ++seen[n];
    }
    for (int n = 0; n < questionCount(kCurrent); ++n)
        QVERIFY2(seen[n] > 0, qPrintable(QStringLiteral("kind %1 never came").arg(n)));
}

// After an answer, the current edition's draw passes over the kind just posed, with the
// same one draw; the first question of a practice and the seed's draws are as before.
void tst_catalogueCurrent::noKindTwiceInARow_data()
{
    QTest::addColumn<Edition>("edition");
    QTest::addColumn<bool>("answered");
    // The kinds the draw is limited to; an empty list means all kinds of the edition.
    QTest::addColumn<QList<qint16>>("only");
    QTest::addColumn<qint16>("previous");
    QTest::addColumn<double>("draw");
    QTest::addColumn<qint16>("posed");
    const int n = questionCount(kCurrent);
    // With the previous kind left out there are n - 1 choices. Indexes below the previous kind
    // mean the kind of the same number, so index 57 stays 57.
    const double justBelow = drawFor(57, n - 1);
    QTest::newRow("below the previous")
        << kCurrent << true << QList<qint16>{} << qint16(58) << justBelow << qint16(57);
    // From the previous kind upwards the indexes shift by one: index 58 becomes kind 59.
    QTest::newRow("the previous passed over")
        << kCurrent << true << QList<qint16>{} << qint16(58) << drawFor(58, n - 1) << qint16(59);
    // With the last kind left out, the top index is n - 2 and needs no shift.
    QTest::newRow("the last kind after the last")
        << kCurrent << true << QList<qint16>{} << qint16(n - 1) << kTopDraw << qint16(n - 2);
    // Nothing has been answered yet, so the draw is over all n kinds and may hit the number left
    // in QuestNo.
    QTest::newRow("first question")
        << kCurrent << false << QList<qint16>{} << qint16(58) << drawFor(58, n) << qint16(58);
    // The edition of 2000 draws over all its 46 kinds even after an answer, so kind 12 may follow
    // itself.
    QTest::newRow("seed") << Edition::Y2000 << true << QList<qint16>{} << qint16(12)
                          << drawFor(12, 46) << qint16(12);
    // Without kind 9 the choices are 3 and 14, so index 1 of 2 is 14. The shift works on positions
    // in the list, not on the kind numbers.
    QTest::newRow("kinds of a topic")
        << kCurrent << true << QList<qint16>{3, 9, 14} << qint16(9) << drawFor(1, 2) << qint16(14);
    // Passing over the one permitted kind would leave nothing to pose, so it is repeated.
    QTest::newRow("one kind of a topic")
        << kCurrent << true << QList<qint16>{9} << qint16(9) << 0.0 << qint16(9);
}

void tst_catalogueCurrent::noKindTwiceInARow()
{
    QFETCH(Edition, edition);
    QFETCH(bool, answered);
    QFETCH(QList<qint16>, only);
    QFETCH(qint16, previous);
    QFETCH(double, draw);
    QFETCH(qint16, posed);
    mdlMain m;
    m.CurEdition = edition;
    // A count of 1 in the first entry stands for a question already answered; with 0 the value of
    // QuestNo has to be ignored.
    m.SessCount = {answered ? 1 : 0, 0};
    m.QuestNo = previous;
    m.PoseOnly.assign(only.begin(), only.end());
    ScriptedRandom rnd{draw};
    QCOMPARE(pickQuestionNumber(m, rnd), posed);
    // Passing over a kind must not cost a second draw, or the draws that follow would all shift by
    // one.
    QCOMPARE(rnd.remaining(), 0);
}

// A kind due for review is drawn again while it would come with the text it was last posed
// with (its paper's lines after it, as the drill showed them); with nothing known, or
// another text, the first draw stands.
void tst_catalogueCurrent::reviewNotWithLastAmounts_data()
{
    QTest::addColumn<int>(
        "before"); // 0 none, 1 the first draw's text, 2 with lines after it, 3 another
    QTest::addColumn<bool>("drawnAgain");
    QTest::newRow("nothing known") << 0 << false;
    QTest::newRow("last time's text") << 1 << true;
    QTest::newRow("last time's text and paper") << 2 << true;
    QTest::newRow("other amounts last time") << 3 << false;
}

void tst_catalogueCurrent::reviewNotWithLastAmounts()
{
    QFETCH(int, before);
    QFETCH(bool, drawnAgain);
    // Poses kind 58, which takes one draw, to learn the text that belongs to that draw. The
    // expected texts therefore follow the catalogue if its wording changes.
    const auto textOf = [](double draw) {
        ScriptedRandom r{draw};
        return makeQuestion(kCurrent, 58, r).text;
    };
    const QString first = textOf(0.0);
    const QString second = textOf(0.5);
    // The test proves nothing unless the two draws give different amounts, so this is checked
    // before they are used.
    QVERIFY(first != second);
    // Indexed by the column before. The third entry is the first text with a paper's line after
    // it, which must still be recognised as the same question.
    const QString texts[] = {QString(), first, first + QStringLiteral("\n（証ひょう）"), second};
    mdlMain m;
    m.CurEdition = kCurrent;
    m.PoseFirst = {58, 3};
    // Runs parallel to PoseFirst: the entry at each position is the last text of the kind there,
    // and an empty one means nothing is known.
    m.PoseFirstBefore = {texts[before], QString()};
    FakeView view;
    // The second draw is there for the repeated posing. Whether it is left over at the end shows
    // if the question was drawn again.
    ScriptedRandom rnd{0.0, 0.5};
    Syutudai_Q(m, rnd, view);
    QCOMPARE(m.QuestNo, qint16(58));
    // The view must end up with the question that stands, not with the one that was discarded.
    QCOMPARE(view.text, drawnAgain ? second : first);
    QCOMPARE(rnd.remaining(), drawnAgain ? 0 : 1);
    // the texts go with their kinds
    QCOMPARE(m.PoseFirst, std::vector<qint16>{3});
    // Both lists must lose their front entry together. Otherwise kind 3 would next be compared
    // with the text of kind 58.
    QCOMPARE(m.PoseFirstBefore.size(), size_t(1));
}

// Syutudai_Q poses from the run's edition: the number from its kinds, the kind's rows.
void tst_catalogueCurrent::posesFromTheEdition()
{
    mdlMain m;
    m.CurEdition = kCurrent;
    // The view is used for both posings below, so its mark is checked before the second one
    // replaces it.
    FakeView view;
    // kind 58 in practice, then its one draw
    ScriptedRandom rnd{drawFor(58, questionCount(kCurrent)), 0.0};
    Syutudai_Q(m, rnd, view);
    // Two draws in all: one for the kind and one for its amount.
    QCOMPARE(rnd.remaining(), 0);
    QCOMPARE(m.QuestNo, qint16(58));
    QCOMPARE(m.QuestDiff, quint8(2));
    QCOMPARE(m.AnsKstr[0], QStringLiteral("当座預金Ｂ銀行"));
    QCOMPARE(m.AnsKstr[4], QStringLiteral("普通預金Ａ銀行"));
    // The bottom draw gives kind 58 its smallest amount, the same as in the first row for that
    // kind in entry_data.
    QCOMPARE(m.AnsKint[0], 100000);
    QCOMPARE(view.mark, QStringLiteral("難：△▲▲"));

    // in review the lowest flag above the seed's 46 kinds is found as well
    m.AnsKstr.fill(QString());
    // Clears the answer of kind 58 first, so what is found in the rows afterwards comes from the
    // second posing.
    m.AnsKint.fill(0);
    m.ReviewMode = ReviewState::On;
    m.MissFlag[52] = 1;
    // One draw is enough, as the kind comes from the flags and just the amount of kind 52 is
    // drawn.
    ScriptedRandom review{0.0};
    Syutudai_Q(m, review, view);
    QCOMPARE(review.remaining(), 0);
    QCOMPARE(m.QuestNo, qint16(52));
    // Row 5 is unused by kind 58, so this name can have come from kind 52 alone.
    QCOMPARE(m.AnsKstr[5], QStringLiteral("仮受消費税"));
}

// The review flags hold every kind of the current edition and its review reads them all,
// while the seed's reads flags 0 to 100 as always: its search stops at 100, "more to
// review" at 99, and choosing a player clears 0 to 99.
void tst_catalogueCurrent::reviewFlagsOfEachEdition()
{
    const int last = questionCount(kCurrent) - 1;
    // The flag of the last kind must lie inside the array; a catalogue that outgrows it fails here
    // before the flag is set below.
    QVERIFY(size_t(last) < kMissFlagCount);
    QCOMPARE(reviewFlagCount(kCurrent), size_t(last + 1));
    // Counts flags 0 to 100, which is more than the 46 kinds of that edition.
    QCOMPARE(reviewFlagCount(Edition::Y2000), size_t(101));

    mdlMain m;
    m.CurEdition = kCurrent;
    m.ReviewMode = ReviewState::On;
    // Sets the highest flag alone, so the search has to read through to the end to find it.
    m.MissFlag[size_t(last)] = 1;
    ConstantRandom bottom(0.0);
    // A normal bottom draw would give kind 0, so getting the last kind proves that the flag
    // decided.
    QCOMPARE(pickQuestionNumber(m, bottom), qint16(last));
    QVERIFY(reviewHasMore(m));
    m.MissFlag.fill(1);
    practice::choosePlayer(m, 0);
    // Compared with a zeroed array of the same type, so the flags beyond the last kind have to be
    // cleared too.
    QCOMPARE(m.MissFlag, decltype(m.MissFlag){});

    // the seed: a flag past 100 is never read, flag 100 is found but is not "more"
    mdlMain seed;
    seed.ReviewMode = ReviewState::On;
    seed.MissFlag[101] = 1;
    QCOMPARE(pickQuestionNumber(seed, bottom), qint16(0)); // a normal draw
    QVERIFY(!reviewHasMore(seed));
    // Flag 100 is inside the search but outside the check for more, so the question is found while
    // reviewHasMore still says no.
    seed.MissFlag[100] = 1;
    QCOMPARE(pickQuestionNumber(seed, bottom), qint16(100));
    QVERIFY(!reviewHasMore(seed));
    seed.MissFlag.fill(1);
    practice::choosePlayer(seed, 0);
    for (size_t i = 0; i < 100; ++i)
        QCOMPARE(seed.MissFlag[i], quint8(0));
    // Flags 100 and 101 lie past the part that is cleared and keep the 1 set above.
    QCOMPARE(seed.MissFlag[100], quint8(1));
    QCOMPARE(seed.MissFlag[101], quint8(1));
}

QTEST_GUILESS_MAIN(tst_catalogueCurrent)
#include "tst_catalogueCurrent.moc"
