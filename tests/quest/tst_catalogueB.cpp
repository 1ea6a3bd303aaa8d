/*
 * Checks entries 23 to 45 of the question catalogue by replacing chance with scripted draws, so
 * that makeQuestion gives a known question. posing() compares one question per table row in full:
 * text, eight account rows, note and difficulty. The other three tests sweep the draws of the
 * entries that halve, multiply or subtract amounts, and check the arithmetic rather than the
 * wording. In both cases the draws have to be listed in the order in which the entry takes them,
 * and a draw left over is an error.
 */
#include "quest/question.h"
#include "quest/randomSource.h"

#include <QtTest>

#include <initializer_list>

using Draws = QList<double>;

namespace {

// One row that a question is expected to use. Debits start at slot 0 and credits at slot 4, so in
// each table row below the amounts in slots 0 and 1 add up to those in 4 and 5.
struct Slot
{
    int slot;
    // Points at a u"" literal, which lives for the whole program and ends in a zero, as fromUtf16
    // needs when it is given no length.
    const char16_t *account;
    qint32 amount;
};

// All eight expected rows as "account amount", so a mismatch names its slot.
QStringList rows(std::initializer_list<Slot> used)
{
    // An unused row has no account and the amount 0, which rowsOf() turns into the same text:
    // nothing, a blank and 0. Slots that are not listed are therefore checked to be unused.
    QStringList all(8, QStringLiteral(" 0"));
    // The slot is used directly as an index, so it has to lie between 0 and 7.
    for (const Slot &s : used)
        all[s.slot] = QString::fromUtf16(s.account) + u' ' + QString::number(s.amount);
    return all;
}

// Has to build its text exactly as rows() does, without thousands separators: 現金 with 20000 gives
// "現金 20000".
QStringList rowsOf(const Question &q)
{
    QStringList all;
    for (size_t i = 0; i < 8; ++i)
        all << q.kstr[i] + u' ' + QString::number(q.kint[i]);
    return all;
}

struct Facts
{
    QString note;
    int diff;
};

// Explanation and difficulty are the entry's own, whatever was drawn.
// clang-format off
Facts factsOf(int n)
{
    // The notes are written out again here, so a change of wording in the catalogue has to be
    // repeated in this table. Entries 26 and 27 share one text.
    switch (n) {
    case 23:
        return {QStringLiteral("内容不明な現金を受け取った場合は仮受金で処理しておき内容が明らかになった時点で各勘定で処理します。"), 1};
    case 24:
        return {QStringLiteral("受け取った内容不明の現金は仮受金で処理しておき内容が判明してから各勘定で処理します。"), 1};
    case 25:
        return {QStringLiteral("現金の実際有高が帳簿有高と食い違う場合は現金過不足で処理します。"), 1};
    case 26:
        return {QStringLiteral("現金過不足はその過不足分の原因が判明した場合、それぞれの勘定に振り替えます。"), 2};
    case 27:
        return {QStringLiteral("現金過不足はその過不足分の原因が判明した場合、それぞれの勘定に振り替えます。"), 2};
    case 28:
        return {QStringLiteral("当座預金残高を超えて小切手を振り出した場合、当座借り越し契約を結んでいれば不足分を当座借越勘定で補います。"), 2};
    case 29:
        return {QStringLiteral("自分が商品券を発行した場合は商品券勘定で処理します。商品券は後で商品と交換しなければいけないので負債として扱います。"), 1};
    case 30:
        return {QStringLiteral("他店が発行した商品券を受け取った場合は他店商品券勘定で処理します。"), 1};
    case 31:
        return {QStringLiteral("自分が発行した商品券で代金を受け取った場合は負債である商品券勘定で処理します。"), 1};
    case 32:
        return {QStringLiteral("他店から受け取った約束手形は受取手形という資産として処理します。"), 1};
    case 33:
        return {QStringLiteral("約束手形を振り出した場合は負債である支払手形勘定として処理します。"), 1};
    case 34:
        return {QStringLiteral("約束手形が期日になり入金された場合は受取手形勘定を減じます。"), 1};
    case 35:
        return {QStringLiteral("振り出した約束手形が期日になった場合は負債である支払手形を減じます。"), 1};
    case 36:
        return {QStringLiteral("期日前の手形を銀行などに譲渡し資金化する事を割引きといいます。割引きを行った場合は受取手形を減じます。このときかかった手数料は支払手数料とせず割引料として処理します。"), 1};
    case 37:
        return {QStringLiteral("為替手形の引受けに応じた場合は、振り出した商店への買掛金が減り、手形代金を支払う義務を負うため支払手形が増えます。"), 3};
    case 38:
        return {QStringLiteral("為替手形を振り出した場合は、名あて人への売掛金が減少します。"), 3};
    case 39:
        return {QStringLiteral("為替手形を受け取った場合は約束手形と同じように受取手形勘定で処理します。"), 3};
    case 40:
        return {QStringLiteral("受け取った手形を他の商店に譲り渡すことを裏書譲渡といいます。裏書きを行うと受取手形が減少します。"), 2};
    case 41:
        return {QStringLiteral("売り渡した相手商店が他店振り出しの約束手形を代金として支払った場合も通常と同じように受取手形勘定で処理します。"), 1};
    case 42:
        return {QStringLiteral("株式などを購入した場合は有価証券勘定で処理します。"), 1};
    case 43:
        return {QStringLiteral("株式や国債などを購入した場合は有価証券勘定で処理します。"), 1};
    case 44:
        return {QStringLiteral("株式などを売却し収益がでたら有価証券売却益で処理し、損がでた場合は有価証券売却損で処理します。"), 1};
    case 45:
        return {QStringLiteral("国債や社債などの有価証券を売却し収益がでた場合は有価証券売却益で処理し、損がでた場合は有価証券売却損で処理します。"), 1};
    }
    // A number without a case gives an empty note and difficulty 0. The listed difficulties run
    // from 1 to 3, so a new entry in posing_data() needs a case here as well.
    return {};
}
// clang-format on

Question pose(qint16 n, std::initializer_list<double> draws)
{
    // Builds one question for the sweeping tests, handing out the draws in the order given.
    ScriptedRandom rnd(draws);
    const Question q = makeQuestion(n, rnd);
    // A draw left over means that the entry took fewer than the caller thought, so the draws may
    // stand for other values than intended. The function returns a Question, so QCOMPARE, which
    // leaves with a plain return, cannot be used here.
    if (rnd.remaining() != 0)
        qFatal("entry %d left %lld scripted draws unused", int(n), qlonglong(rnd.remaining()));
    return q;
}

} // namespace

// posing() runs once for each row of posing_data(); the other three tests have no table and run
// once, looping over the draws themselves.
class tst_catalogueB : public QObject
{
    Q_OBJECT

private slots:
    void posing_data();
    void posing();
    void halvesAreWholeAndEqual();
    void bondAmountsAreExact();
    void shareSaleForms();
};

// The row names give the values that the draws stand for: v is the variant, counted from 0, and
// the letters after it are the drawn amounts, prices or quantities. Where an entry has variants,
// the first draw selects one.
void tst_catalogueB::posing_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<Draws>("draws");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expectedRows");

    // scripted draws: 0.0 and kTopDraw are the two ends of a range
    // clang-format off
    QTest::newRow("23 A=20000") << 23 << Draws{0.0}
        << QStringLiteral("出張中の従業員から現金￥20,000が送付されてきたがその内容は不明である。")
        << rows({{0, u"現金", 20000}, {4, u"仮受金", 20000}});
    // Together with the row before, this fixes the range of the entry: the lowest draw gives
    // 20,000 and the highest 100,000.
    QTest::newRow("23 A=100000") << 23 << Draws{kTopDraw}
        << QStringLiteral("出張中の従業員から現金￥100,000が送付されてきたがその内容は不明である。")
        << rows({{0, u"現金", 100000}, {4, u"仮受金", 100000}});
    // Undoes the booking of entry 23: the 仮受金 credited there is debited here, once the money is
    // known to come from 売掛金.
    QTest::newRow("24 A=20000") << 24 << Draws{0.0}
        << QStringLiteral("さきに出張中の従業員から送付されてきた現金￥20,000は得意先からの売掛金の回収であることが判明した。")
        << rows({{0, u"仮受金", 20000}, {4, u"売掛金", 20000}});
    QTest::newRow("24 A=100000") << 24 << Draws{kTopDraw}
        << QStringLiteral("さきに出張中の従業員から送付されてきた現金￥100,000は得意先からの売掛金の回収であることが判明した。")
        << rows({{0, u"仮受金", 100000}, {4, u"売掛金", 100000}});
    // The variant decides the direction. With too much cash 現金 is debited, and with too little the
    // two accounts change sides.
    QTest::newRow("25 v=0 A=3000") << 25 << Draws{0.0, 0.0}
        << QStringLiteral("現金の実際有高を調べたところ帳簿有高よりも￥3,000多かった。")
        << rows({{0, u"現金", 3000}, {4, u"現金過不足", 3000}});
    QTest::newRow("25 v=1 A=19500") << 25 << Draws{kTopDraw, kTopDraw}
        << QStringLiteral("現金の実際有高を調べたところ帳簿有高よりも￥19,500少なかった。")
        << rows({{0, u"現金過不足", 19500}, {4, u"現金", 19500}});
    // With this row and the next, both variants have met both ends of the range, so neither the
    // amount nor the direction can depend on the other draw.
    QTest::newRow("25 v=0 A=19500") << 25 << Draws{0.0, kTopDraw}
        << QStringLiteral("現金の実際有高を調べたところ帳簿有高よりも￥19,500多かった。")
        << rows({{0, u"現金", 19500}, {4, u"現金過不足", 19500}});
    QTest::newRow("25 v=1 A=3000") << 25 << Draws{kTopDraw, 0.0}
        << QStringLiteral("現金の実際有高を調べたところ帳簿有高よりも￥3,000少なかった。")
        << rows({{0, u"現金過不足", 3000}, {4, u"現金", 3000}});
    // A shortage left 現金過不足 on the debit side, so both variants credit it; only the debit differs,
    // 支払利息 for a known cause and 雑損 for an unknown one.
    QTest::newRow("26 v=0 A=3000") << 26 << Draws{0.0, 0.0}
        << QStringLiteral("現金過不足で処理していた現金不足分￥3,000は調査の結果、利息支払いの記入漏れと判明した。")
        << rows({{0, u"支払利息", 3000}, {4, u"現金過不足", 3000}});
    QTest::newRow("26 v=1 A=19500") << 26 << Draws{kTopDraw, kTopDraw}
        << QStringLiteral("現金過不足で処理していた現金不足分￥19,500は原因不明のため雑損勘定に振り替えた。")
        << rows({{0, u"雑損", 19500}, {4, u"現金過不足", 19500}});
    // The mirror image of entry 26: a surplus is cleared by a debit of 現金過不足, against 受取手数料 or 雑益.
    QTest::newRow("27 v=0 A=19500") << 27 << Draws{0.0, kTopDraw}
        << QStringLiteral("現金過不足で処理していた現金過剰分￥19,500は調査の結果、受け取った手数料の記入漏れと判明した。")
        << rows({{0, u"現金過不足", 19500}, {4, u"受取手数料", 19500}});
    QTest::newRow("27 v=1 A=3000") << 27 << Draws{kTopDraw, 0.0}
        << QStringLiteral("現金過不足で処理していた現金過剰分￥3,000は原因不明のため雑益勘定に振り替えた。")
        << rows({{0, u"現金過不足", 3000}, {4, u"雑益", 3000}});
    // The four draws are the variant, the payment, the shortfall and the limit of the overdraft.
    // The balance of 40,000 goes to slot 4 and the missing 10,000 to slot 5; the limit shows only
    // in the text.
    QTest::newRow("28 v=0 A=50000 B=A-10000 C=300000") << 28 << Draws{0.0, 0.0, 0.0, 0.0}
        << QStringLiteral("買掛金￥50,000を小切手で支払った。ただし、当座預金の残高は￥40,000で銀行と上限￥300,000の当座借越契約を結んでいる。")
        << rows({{0, u"買掛金", 50000}, {4, u"当座預金", 40000}, {5, u"当座借越", 10000}});
    // The arguments of drawFor are the wanted value, the number of possible values and the lowest
    // one. drawFor(2, 3, 1) picks 2 out of 1 to 3, a shortfall of 20,000, and drawFor(4, 3, 3)
    // picks 4 out of 3 to 5, a limit of 400,000.
    QTest::newRow("28 v=0 A=200000 B=A-20000 C=400000") << 28 << Draws{0.0, kTopDraw, drawFor(2, 3, 1), drawFor(4, 3, 3)}
        << QStringLiteral("買掛金￥200,000を小切手で支払った。ただし、当座預金の残高は￥180,000で銀行と上限￥400,000の当座借越契約を結んでいる。")
        << rows({{0, u"買掛金", 200000}, {4, u"当座預金", 180000}, {5, u"当座借越", 20000}});
    // A value from inside the range: 123 out of the 151 values from 50 to 200, in thousands. Less
    // the shortfall of 30,000 this leaves a balance of 93,000.
    QTest::newRow("28 v=0 A=123000 B=A-30000 C=500000") << 28 << Draws{0.0, drawFor(123, 151, 50), kTopDraw, kTopDraw}
        << QStringLiteral("買掛金￥123,000を小切手で支払った。ただし、当座預金の残高は￥93,000で銀行と上限￥500,000の当座借越契約を結んでいる。")
        << rows({{0, u"買掛金", 123000}, {4, u"当座預金", 93000}, {5, u"当座借越", 30000}});
    // The variant changes the sentence and the account in slot 0 only; slots 4 and 5 are split as
    // before. The limits are paired differently with the amounts from one variant to the next.
    QTest::newRow("28 v=1 A=50000 B=A-10000 C=400000") << 28 << Draws{drawFor(1, 4, 0), 0.0, 0.0, drawFor(4, 3, 3)}
        << QStringLiteral("事務用ワープロを購入し代金￥50,000は小切手で支払った。ただし、当座預金の残高は￥40,000で銀行と上限￥400,000の当座借越契約を結んでいる。")
        << rows({{0, u"備品", 50000}, {4, u"当座預金", 40000}, {5, u"当座借越", 10000}});
    QTest::newRow("28 v=1 A=200000 B=A-20000 C=500000") << 28 << Draws{drawFor(1, 4, 0), kTopDraw, drawFor(2, 3, 1), kTopDraw}
        << QStringLiteral("事務用ワープロを購入し代金￥200,000は小切手で支払った。ただし、当座預金の残高は￥180,000で銀行と上限￥500,000の当座借越契約を結んでいる。")
        << rows({{0, u"備品", 200000}, {4, u"当座預金", 180000}, {5, u"当座借越", 20000}});
    QTest::newRow("28 v=1 A=123000 B=A-30000 C=300000") << 28 << Draws{drawFor(1, 4, 0), drawFor(123, 151, 50), kTopDraw, 0.0}
        << QStringLiteral("事務用ワープロを購入し代金￥123,000は小切手で支払った。ただし、当座預金の残高は￥93,000で銀行と上限￥300,000の当座借越契約を結んでいる。")
        << rows({{0, u"備品", 123000}, {4, u"当座預金", 93000}, {5, u"当座借越", 30000}});
    QTest::newRow("28 v=2 A=50000 B=A-10000 C=500000") << 28 << Draws{drawFor(2, 4, 0), 0.0, 0.0, kTopDraw}
        << QStringLiteral("商品￥50,000を仕入れ、代金は小切手で支払った。ただし、当座預金の残高は￥40,000で銀行と上限￥500,000の当座借越契約を結んでいる。")
        << rows({{0, u"仕入", 50000}, {4, u"当座預金", 40000}, {5, u"当座借越", 10000}});
    QTest::newRow("28 v=2 A=200000 B=A-20000 C=300000") << 28 << Draws{drawFor(2, 4, 0), kTopDraw, drawFor(2, 3, 1), 0.0}
        << QStringLiteral("商品￥200,000を仕入れ、代金は小切手で支払った。ただし、当座預金の残高は￥180,000で銀行と上限￥300,000の当座借越契約を結んでいる。")
        << rows({{0, u"仕入", 200000}, {4, u"当座預金", 180000}, {5, u"当座借越", 20000}});
    QTest::newRow("28 v=2 A=123000 B=A-30000 C=400000") << 28 << Draws{drawFor(2, 4, 0), drawFor(123, 151, 50), kTopDraw, drawFor(4, 3, 3)}
        << QStringLiteral("商品￥123,000を仕入れ、代金は小切手で支払った。ただし、当座預金の残高は￥93,000で銀行と上限￥400,000の当座借越契約を結んでいる。")
        << rows({{0, u"仕入", 123000}, {4, u"当座預金", 93000}, {5, u"当座借越", 30000}});
    // The highest draw picks the last of the four variants, the same choice as 3 out of 0 to 3.
    QTest::newRow("28 v=3 A=50000 B=A-10000 C=300000") << 28 << Draws{kTopDraw, 0.0, 0.0, 0.0}
        << QStringLiteral("本月分家賃￥50,000を小切手で支払った。ただし、当座預金の残高は￥40,000で銀行と上限￥300,000の当座借越契約を結んでいる。")
        << rows({{0, u"支払家賃", 50000}, {4, u"当座預金", 40000}, {5, u"当座借越", 10000}});
    QTest::newRow("28 v=3 A=200000 B=A-20000 C=400000") << 28 << Draws{kTopDraw, kTopDraw, drawFor(2, 3, 1), drawFor(4, 3, 3)}
        << QStringLiteral("本月分家賃￥200,000を小切手で支払った。ただし、当座預金の残高は￥180,000で銀行と上限￥400,000の当座借越契約を結んでいる。")
        << rows({{0, u"支払家賃", 200000}, {4, u"当座預金", 180000}, {5, u"当座借越", 20000}});
    QTest::newRow("28 v=3 A=123000 B=A-30000 C=500000") << 28 << Draws{kTopDraw, drawFor(123, 151, 50), kTopDraw, kTopDraw}
        << QStringLiteral("本月分家賃￥123,000を小切手で支払った。ただし、当座預金の残高は￥93,000で銀行と上限￥500,000の当座借越契約を結んでいる。")
        << rows({{0, u"支払家賃", 123000}, {4, u"当座預金", 93000}, {5, u"当座借越", 30000}});
    QTest::newRow("29 A=10000") << 29 << Draws{0.0}
        << QStringLiteral("商品券￥10,000を発行した。")
        << rows({{0, u"現金", 10000}, {4, u"商品券", 10000}});
    QTest::newRow("29 A=40000") << 29 << Draws{kTopDraw}
        << QStringLiteral("商品券￥40,000を発行した。")
        << rows({{0, u"現金", 40000}, {4, u"商品券", 40000}});
    QTest::newRow("30 A=30000") << 30 << Draws{0.0}
        << QStringLiteral("商品￥30,000を売り上げ、代金は商店連合会加盟の他店が発行した商品券で受け取った。")
        << rows({{0, u"他店商品券", 30000}, {4, u"売上", 30000}});
    QTest::newRow("30 A=200000") << 30 << Draws{kTopDraw}
        << QStringLiteral("商品￥200,000を売り上げ、代金は商店連合会加盟の他店が発行した商品券で受け取った。")
        << rows({{0, u"他店商品券", 200000}, {4, u"売上", 200000}});
    QTest::newRow("31 v=0 A=10000") << 31 << Draws{0.0, 0.0}
        << QStringLiteral("商品￥10,000を売り上げ、代金は自店発行の商品券で受け取った。")
        << rows({{0, u"商品券", 10000}, {4, u"売上", 10000}});
    QTest::newRow("31 v=0 A=40000") << 31 << Draws{0.0, kTopDraw}
        << QStringLiteral("商品￥40,000を売り上げ、代金は自店発行の商品券で受け取った。")
        << rows({{0, u"商品券", 40000}, {4, u"売上", 40000}});
    // Only this variant uses slot 1: the 10,000 is split into 5,000 of 商品券 and 5,000 in cash.
    QTest::newRow("31 v=1 A=10000") << 31 << Draws{kTopDraw, 0.0}
        << QStringLiteral("商品￥10,000を売り上げ、代金の半額は自店発行の商品券で受け取り残額は現金で受け取った。")
        << rows({{0, u"商品券", 5000}, {1, u"現金", 5000}, {4, u"売上", 10000}});
    QTest::newRow("31 v=1 A=40000") << 31 << Draws{kTopDraw, kTopDraw}
        << QStringLiteral("商品￥40,000を売り上げ、代金の半額は自店発行の商品券で受け取り残額は現金で受け取った。")
        << rows({{0, u"商品券", 20000}, {1, u"現金", 20000}, {4, u"売上", 40000}});
    // An odd number of thousands, so the half of 11,500 is no longer a full thousand and would
    // show any rounding to thousands.
    QTest::newRow("31 v=1 A=23000") << 31 << Draws{kTopDraw, drawFor(23, 31, 10)}
        << QStringLiteral("商品￥23,000を売り上げ、代金の半額は自店発行の商品券で受け取り残額は現金で受け取った。")
        << rows({{0, u"商品券", 11500}, {1, u"現金", 11500}, {4, u"売上", 23000}});
    QTest::newRow("32 A=50000") << 32 << Draws{0.0}
        << QStringLiteral("Ａ商店に商品￥50,000を売り渡し、代金は同店振り出しの約束手形で受け取った。")
        << rows({{0, u"受取手形", 50000}, {4, u"売上", 50000}});
    QTest::newRow("32 A=400000") << 32 << Draws{kTopDraw}
        << QStringLiteral("Ａ商店に商品￥400,000を売り渡し、代金は同店振り出しの約束手形で受け取った。")
        << rows({{0, u"受取手形", 400000}, {4, u"売上", 400000}});
    // Entries 33 to 41 all run from 60,000 to 400,000, while entry 32 above starts at 50,000.
    QTest::newRow("33 A=60000") << 33 << Draws{0.0}
        << QStringLiteral("商品￥60,000を仕入れ、代金は約束手形を振り出して支払った。")
        << rows({{0, u"仕入", 60000}, {4, u"支払手形", 60000}});
    QTest::newRow("33 A=400000") << 33 << Draws{kTopDraw}
        << QStringLiteral("商品￥400,000を仕入れ、代金は約束手形を振り出して支払った。")
        << rows({{0, u"仕入", 400000}, {4, u"支払手形", 400000}});
    QTest::newRow("34 A=60000") << 34 << Draws{0.0}
        << QStringLiteral("Ａ商店から受け取っていた約束手形￥60,000が期日となり当座預金に入金された。")
        << rows({{0, u"当座預金", 60000}, {4, u"受取手形", 60000}});
    QTest::newRow("34 A=400000") << 34 << Draws{kTopDraw}
        << QStringLiteral("Ａ商店から受け取っていた約束手形￥400,000が期日となり当座預金に入金された。")
        << rows({{0, u"当座預金", 400000}, {4, u"受取手形", 400000}});
    QTest::newRow("35 A=60000") << 35 << Draws{0.0}
        << QStringLiteral("Ａ商店に振り出していた約束手形￥60,000が期日となり当座預金から引き落とされた。")
        << rows({{0, u"支払手形", 60000}, {4, u"当座預金", 60000}});
    QTest::newRow("35 A=400000") << 35 << Draws{kTopDraw}
        << QStringLiteral("Ａ商店に振り出していた約束手形￥400,000が期日となり当座預金から引き落とされた。")
        << rows({{0, u"支払手形", 400000}, {4, u"当座預金", 400000}});
    // The fee is taken out of the amount paid in: 60,000 less 5,000 leaves 55,000 in slot 0, and
    // the bill is credited in full.
    QTest::newRow("36 A=60000 B=5000") << 36 << Draws{0.0, 0.0}
        << QStringLiteral("Ａ商店から受け取っていた約束手形￥60,000を銀行で割り引き、手数料￥5,000を差し引き残額を当座預金とした。")
        << rows({{0, u"当座預金", 55000}, {1, u"割引料", 5000}, {4, u"受取手形", 60000}});
    QTest::newRow("36 A=400000 B=10000") << 36 << Draws{kTopDraw, kTopDraw}
        << QStringLiteral("Ａ商店から受け取っていた約束手形￥400,000を銀行で割り引き、手数料￥10,000を差し引き残額を当座預金とした。")
        << rows({{0, u"当座預金", 390000}, {1, u"割引料", 10000}, {4, u"受取手形", 400000}});
    QTest::newRow("37 A=60000") << 37 << Draws{0.0}
        << QStringLiteral("Ａ商店より、同店に対する買掛金￥60,000につき、同店振り出し、Ｂ商店受け取り、当店あての為替手形の引き受けを求められたのでこれに応じた。")
        << rows({{0, u"買掛金", 60000}, {4, u"支払手形", 60000}});
    QTest::newRow("37 A=400000") << 37 << Draws{kTopDraw}
        << QStringLiteral("Ａ商店より、同店に対する買掛金￥400,000につき、同店振り出し、Ｂ商店受け取り、当店あての為替手形の引き受けを求められたのでこれに応じた。")
        << rows({{0, u"買掛金", 400000}, {4, u"支払手形", 400000}});
    // The drawer of the bill books no bill account: what it owes Ａ商店 is set against what Ｂ商店 owes
    // it. In entry 37 the shop that accepts the bill does credit 支払手形.
    QTest::newRow("38 A=60000") << 38 << Draws{0.0}
        << QStringLiteral("Ａ商店に対する買掛金の支払いのため、当店振り出し、Ｂ商店あて、Ａ商店受け取りの為替手形￥60,000を振り出し支払った。")
        << rows({{0, u"買掛金", 60000}, {4, u"売掛金", 60000}});
    QTest::newRow("38 A=400000") << 38 << Draws{kTopDraw}
        << QStringLiteral("Ａ商店に対する買掛金の支払いのため、当店振り出し、Ｂ商店あて、Ａ商店受け取りの為替手形￥400,000を振り出し支払った。")
        << rows({{0, u"買掛金", 400000}, {4, u"売掛金", 400000}});
    QTest::newRow("39 A=60000") << 39 << Draws{0.0}
        << QStringLiteral("Ａ商店へ商品￥60,000を売り上げ代金はＡ商店振り出し、Ｂ商店あて、当店受け取りの為替手形で受け取った。")
        << rows({{0, u"受取手形", 60000}, {4, u"売上", 60000}});
    QTest::newRow("39 A=400000") << 39 << Draws{kTopDraw}
        << QStringLiteral("Ａ商店へ商品￥400,000を売り上げ代金はＡ商店振り出し、Ｂ商店あて、当店受け取りの為替手形で受け取った。")
        << rows({{0, u"受取手形", 400000}, {4, u"売上", 400000}});
    QTest::newRow("40 A=60000") << 40 << Draws{0.0}
        << QStringLiteral("Ａ商店へ買掛金支払いのためＢ商店振り出しの約束手形￥60,000を裏書譲渡した。")
        << rows({{0, u"買掛金", 60000}, {4, u"受取手形", 60000}});
    QTest::newRow("40 A=400000") << 40 << Draws{kTopDraw}
        << QStringLiteral("Ａ商店へ買掛金支払いのためＢ商店振り出しの約束手形￥400,000を裏書譲渡した。")
        << rows({{0, u"買掛金", 400000}, {4, u"受取手形", 400000}});
    QTest::newRow("41 A=60000") << 41 << Draws{0.0}
        << QStringLiteral("Ａ商店へ商品￥60,000を売り渡し代金はＢ商店振り出しの約束手形で受け取った。")
        << rows({{0, u"受取手形", 60000}, {4, u"売上", 60000}});
    QTest::newRow("41 A=400000") << 41 << Draws{kTopDraw}
        << QStringLiteral("Ａ商店へ商品￥400,000を売り渡し代金はＢ商店振り出しの約束手形で受け取った。")
        << rows({{0, u"受取手形", 400000}, {4, u"売上", 400000}});
    // The draws are the variant, the price in hundreds and the number of shares in thousands: 500
    // times 1,000 makes 500,000.
    QTest::newRow("42 v=0 A=500 B=1000") << 42 << Draws{0.0, 0.0, 0.0}
        << QStringLiteral("Ａ株式会社の株式を１株につき￥500で1,000株購入し代金は小切手で支払った。")
        << rows({{0, u"有価証券", 500000}, {4, u"当座預金", 500000}});
    QTest::newRow("42 v=1 A=1000 B=5000") << 42 << Draws{drawFor(1, 3, 0), kTopDraw, kTopDraw}
        << QStringLiteral("Ａ株式会社の株式を１株につき￥1,000で5,000株購入し代金は現金で支払った。")
        << rows({{0, u"有価証券", 5000000}, {4, u"現金", 5000000}});
    // The third variant splits the credit, half to 現金 in slot 4 and half to 未払金 in slot 5.
    QTest::newRow("42 v=2 A=500 B=1000") << 42 << Draws{kTopDraw, 0.0, 0.0}
        << QStringLiteral("Ａ株式会社の株式を１株につき￥500で1,000株購入し代金の半額は現金で支払い、残額は月末に支払うことにした。")
        << rows({{0, u"有価証券", 500000}, {4, u"現金", 250000}, {5, u"未払金", 250000}});
    QTest::newRow("42 v=2 A=1000 B=5000") << 42 << Draws{kTopDraw, kTopDraw, kTopDraw}
        << QStringLiteral("Ａ株式会社の株式を１株につき￥1,000で5,000株購入し代金の半額は現金で支払い、残額は月末に支払うことにした。")
        << rows({{0, u"有価証券", 5000000}, {4, u"現金", 2500000}, {5, u"未払金", 2500000}});
    // 700 times 3,000 makes 2,100,000, so each half is 1,050,000.
    QTest::newRow("42 v=2 A=700 B=3000") << 42 << Draws{kTopDraw, drawFor(7, 6, 5), drawFor(3, 5, 1)}
        << QStringLiteral("Ａ株式会社の株式を１株につき￥700で3,000株購入し代金の半額は現金で支払い、残額は月末に支払うことにした。")
        << rows({{0, u"有価証券", 2100000}, {4, u"現金", 1050000}, {5, u"未払金", 1050000}});
    // The price is per 100 of face value: 1,000,000 holds 10,000 such units, and at 95 each they
    // cost 950,000.
    QTest::newRow("43 v=0 A=95 B=1000000") << 43 << Draws{0.0, 0.0, 0.0}
        << QStringLiteral("国債額面￥1,000,000を￥100につき￥95で買い入れ、代金は小切手で支払った。")
        << rows({{0, u"有価証券", 950000}, {4, u"当座預金", 950000}});
    QTest::newRow("43 v=1 A=95 B=1000000") << 43 << Draws{kTopDraw, 0.0, 0.0}
        << QStringLiteral("国債額面￥1,000,000を￥100につき￥95で買い入れ、代金は月末に支払うことにした。")
        << rows({{0, u"有価証券", 950000}, {4, u"未払金", 950000}});
    QTest::newRow("43 v=0 A=99 B=5000000") << 43 << Draws{0.0, kTopDraw, kTopDraw}
        << QStringLiteral("国債額面￥5,000,000を￥100につき￥99で買い入れ、代金は小切手で支払った。")
        << rows({{0, u"有価証券", 4950000}, {4, u"当座預金", 4950000}});
    // Face value 3,000,000 holds 30,000 units of 100, which at 97 cost 2,910,000.
    QTest::newRow("43 v=1 A=97 B=3000000") << 43 << Draws{kTopDraw, drawFor(97, 5, 95), drawFor(3, 5, 1)}
        << QStringLiteral("国債額面￥3,000,000を￥100につき￥97で買い入れ、代金は月末に支払うことにした。")
        << rows({{0, u"有価証券", 2910000}, {4, u"未払金", 2910000}});
    // This entry has no variant; the draws are the buying price, the number of shares and the
    // selling price. Equal prices leave neither gain nor loss, so only two rows are used.
    QTest::newRow("44 A=500 B=1000 C=500") << 44 << Draws{0.0, 0.0, 0.0}
        << QStringLiteral("さきに１株につき￥500で購入していたＡ株式会社の株式を１株につき￥500で1,000株売却し代金は小切手で受け取った。")
        << rows({{0, u"現金", 500000}, {4, u"有価証券", 500000}});
    QTest::newRow("44 A=1000 B=5000 C=1000") << 44 << Draws{kTopDraw, kTopDraw, kTopDraw}
        << QStringLiteral("さきに１株につき￥1,000で購入していたＡ株式会社の株式を１株につき￥1,000で5,000株売却し代金は小切手で受け取った。")
        << rows({{0, u"現金", 5000000}, {4, u"有価証券", 5000000}});
    // drawFor(15, 11, 10) is a selling price in steps of 50: 15 times 50 is 750. Sold at 50 below
    // cost, 2,000 shares lose 100,000, which goes to slot 1 so that the debits reach the cost of
    // 1,600,000.
    QTest::newRow("44 A=800 B=2000 C=750") << 44 << Draws{drawFor(8, 6, 5), drawFor(2, 5, 1), drawFor(15, 11, 10)}
        << QStringLiteral("さきに１株につき￥800で購入していたＡ株式会社の株式を１株につき￥750で2,000株売却し代金は小切手で受け取った。")
        << rows({{0, u"現金", 1500000}, {1, u"有価証券売却損", 100000}, {4, u"有価証券", 1600000}});
    QTest::newRow("44 A=1000 B=5000 C=500") << 44 << Draws{kTopDraw, kTopDraw, 0.0}
        << QStringLiteral("さきに１株につき￥1,000で購入していたＡ株式会社の株式を１株につき￥500で5,000株売却し代金は小切手で受け取った。")
        << rows({{0, u"現金", 2500000}, {1, u"有価証券売却損", 2500000}, {4, u"有価証券", 5000000}});
    // A gain goes to the credit side in slot 5: 500,000 of cost and 500,000 of gain match the
    // 1,000,000 received.
    QTest::newRow("44 A=500 B=1000 C=1000") << 44 << Draws{0.0, 0.0, kTopDraw}
        << QStringLiteral("さきに１株につき￥500で購入していたＡ株式会社の株式を１株につき￥1,000で1,000株売却し代金は小切手で受け取った。")
        << rows({{0, u"現金", 1000000}, {4, u"有価証券", 500000}, {5, u"有価証券売却益", 500000}});
    // Sold at 850 against a cost of 600, the 3,000 shares gain 250 each, 750,000 in all.
    QTest::newRow("44 A=600 B=3000 C=850") << 44 << Draws{drawFor(6, 6, 5), drawFor(3, 5, 1), drawFor(17, 11, 10)}
        << QStringLiteral("さきに１株につき￥600で購入していたＡ株式会社の株式を１株につき￥850で3,000株売却し代金は小切手で受け取った。")
        << rows({{0, u"現金", 2550000}, {4, u"有価証券", 1800000}, {5, u"有価証券売却益", 750000}});
    // Face value 2,000,000 holds 20,000 units of 100. Bought at 97 and sold at 92 they lose 5
    // each, the 100,000 in slot 1.
    QTest::newRow("45 A=97 B=2000000 C=92") << 45 << Draws{drawFor(97, 5, 95), drawFor(2, 5, 1), drawFor(92, 5, 90)}
        << QStringLiteral("さきに￥100につき￥97で購入していた国債額面￥2,000,000を￥100につき￥92で売却し、代金は小切手で受け取った。")
        << rows({{0, u"現金", 1840000}, {1, u"有価証券売却損", 100000}, {4, u"有価証券", 1940000}});
    // The narrowest margin, bought at the lowest price and sold at the highest, is still a loss: 1
    // on each of 10,000 units.
    QTest::newRow("45 A=95 B=1000000 C=94") << 45 << Draws{0.0, 0.0, kTopDraw}
        << QStringLiteral("さきに￥100につき￥95で購入していた国債額面￥1,000,000を￥100につき￥94で売却し、代金は小切手で受け取った。")
        << rows({{0, u"現金", 940000}, {1, u"有価証券売却損", 10000}, {4, u"有価証券", 950000}});
    // The widest margin, 9 on each of 50,000 units, gives a loss of 450,000.
    QTest::newRow("45 A=99 B=5000000 C=90") << 45 << Draws{kTopDraw, kTopDraw, 0.0}
        << QStringLiteral("さきに￥100につき￥99で購入していた国債額面￥5,000,000を￥100につき￥90で売却し、代金は小切手で受け取った。")
        << rows({{0, u"現金", 4500000}, {1, u"有価証券売却損", 450000}, {4, u"有価証券", 4950000}});
    // clang-format on
}

// Poses its question without pose(), because the draws come as a list from the table and because a
// leftover draw should fail one row instead of ending the whole run.
void tst_catalogueB::posing()
{
    QFETCH(int, entry);
    QFETCH(Draws, draws);
    QFETCH(QString, text);
    QFETCH(QStringList, expectedRows);

    ScriptedRandom rnd;
    for (double d : draws)
        rnd.push(d);
    const Question q = makeQuestion(qint16(entry), rnd);
    // Checked before the content: if the number of draws is wrong, the differences further down
    // only follow from that.
    QCOMPARE(rnd.remaining(), 0);
    QCOMPARE(q.number, entry);
    QCOMPARE(q.text, text);
    // Compares lists of eight texts, so a failure shows the index of the slot together with its
    // account and amount.
    QCOMPARE(rowsOf(q), expectedRows);
    const Facts facts = factsOf(entry);
    QCOMPARE(q.note, facts.note);
    // The cast gives both sides the same type, which QCOMPARE asks for.
    QCOMPARE(int(q.diff), facts.diff);
}

// Entry 31 (second variant) and entry 42 (third variant) pay half one way and half
// another: for every draw the halves must be equal and add up to the whole exactly.
void tst_catalogueB::halvesAreWholeAndEqual()
{
    // Covers all 31 amounts, from 10,000 to 40,000, in the second variant.
    for (qint32 k = 10; k <= 40; ++k) {
        const Question q = pose(31, {drawFor(1, 2), drawFor(k, 31, 10)});
        QCOMPARE(q.kint[0], q.kint[1]);
        // A thousand times any whole number is even, so the halves can be exact: 11,000 gives
        // twice 5,500. The sum shows a lost remainder that the comparison of the halves alone
        // would miss.
        QCOMPARE(q.kint[0] + q.kint[1], 1000 * k);
        QCOMPARE(q.kint[4], 1000 * k);
    }
    // All 30 pairs of price and quantity in the third variant, the one with two credit rows.
    for (qint32 a = 5; a <= 10; ++a) {
        for (qint32 b = 1; b <= 5; ++b) {
            const Question q = pose(42, {drawFor(2, 3), drawFor(a, 6, 5), drawFor(b, 5, 1)});
            // The price comes in hundreds and the quantity in thousands; the largest cost, 1,000
            // times 5,000, is 5,000,000 and fits in a qint32.
            const qint32 cost = 100 * a * 1000 * b;
            QCOMPARE(q.kint[0], cost);
            QCOMPARE(q.kint[4], q.kint[5]);
            QCOMPARE(q.kint[4] + q.kint[5], cost);
        }
    }
}

// Bond amounts are face / 100 x price; multiplying back must give face x price exactly.
void tst_catalogueB::bondAmountsAreExact()
{
    // Goes through all 25 purchases and, for each of them, the five selling prices, 125 sales in
    // all.
    for (qint32 b = 1; b <= 5; ++b) {
        const qint64 face = 1000000LL * b;
        for (qint32 a = 95; a <= 99; ++a) {
            const Question bought = pose(43, {0.0, drawFor(a, 5, 95), drawFor(b, 5, 1)});
            // Multiplies instead of dividing, so the test cannot repeat a rounding of its own: at
            // 97, face value 1,000,000 costs 970,000, and both sides come to 97,000,000.
            QCOMPARE(qint64(bought.kint[0]) * 100, face * a);
            QCOMPARE(bought.kint[4], bought.kint[0]);
            // The selling prices of 90 to 94 all lie below the buying prices of 95 to 99, which is
            // why each sale below has to show a loss.
            for (qint32 c = 90; c <= 94; ++c) {
                const Question sold =
                    pose(45, {drawFor(a, 5, 95), drawFor(b, 5, 1), drawFor(c, 5, 90)});
                QCOMPARE(qint64(sold.kint[0]) * 100, face * c);
                QCOMPARE(qint64(sold.kint[4]) * 100, face * a);
                QVERIFY(sold.kint[1] > 0);
                // Proceeds and loss together have to equal the cost taken off 有価証券 in slot 4.
                QCOMPARE(sold.kint[0] + sold.kint[1], sold.kint[4]);
                // Slot 5 would hold a gain, which cannot arise from these prices.
                QVERIFY(sold.kstr[5].isEmpty());
            }
        }
    }
}

// Every price pair of a share sale: a loss row in slot 1, a gain row in slot 5, or
// neither when the prices agree; the two sides always balance.
void tst_catalogueB::shareSaleForms()
{
    // Six buying prices, five quantities and eleven selling prices make 330 sales.
    for (qint32 a = 5; a <= 10; ++a) {
        for (qint32 b = 1; b <= 5; ++b) {
            for (qint32 c = 10; c <= 20; ++c) {
                const Question q =
                    pose(44, {drawFor(a, 6, 5), drawFor(b, 5, 1), drawFor(c, 11, 10)});
                // Buying prices go in steps of 100 and selling prices in steps of 50, both from
                // 500 to 1,000, so equal prices do occur: a = 6 and c = 12 both give 600.
                const qint32 buy = 100 * a;
                const qint32 sell = 50 * c;
                // The row has to be there exactly when there is a loss, so it must also be missing
                // when the prices agree.
                QCOMPARE(q.kstr[1].isEmpty(), !(buy > sell));
                QCOMPARE(q.kstr[5].isEmpty(), !(sell > buy));
                // One sum serves all three forms, because a missing loss or gain row counts as 0.
                QCOMPARE(q.kint[0] + q.kint[1], q.kint[4] + q.kint[5]);
                // An account and an amount have to appear together: no row may name an account
                // with 0, such as a gain of nothing, or carry an amount without a name.
                for (size_t i = 0; i < 8; ++i)
                    QCOMPARE(q.kstr[i].isEmpty(), q.kint[i] == 0);
            }
        }
    }
}

QTEST_GUILESS_MAIN(tst_catalogueB)
#include "tst_catalogueB.moc"
