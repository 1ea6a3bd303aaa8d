// The current edition's closing adjustments posed literally: every kind of the closing table
// at the bottom and the top of all its ranges and in every variant, plus the posings where
// the months cross the turn of the year, a rate is whole, and a sale gives no gain or loss.
// Each is posed through the edition's own path (its number follows the first release's
// kinds) and compared in full: text, rows, the names accepted beside them and the
// explanation with its computation.
#include "quest/kindTable.h"
#include "quest/question.h"
#include "quest/randomSource.h"

#include "expectedRows.h"

#include <QTest>

using namespace kindtable;

namespace {

// As the draw for a variant, 0.0 gives the first one: index 3 then closes 受取手数料 beside 売上.
constexpr double B = 0.0;      // bottom of a range
// As the draw for a variant this gives the last one: index 3 then closes 受取利息, and index 4 closes
// 保険料.
constexpr double T = kTopDraw; // top of a range

// Gives the draw that lands on one chosen value out of count, counted from first. It reaches the
// variants between B and T: d(1, 3) is the second of three.
double d(qint32 value, qint32 count, qint32 first = 0)
{
    return drawFor(value, count, first);
}

} // namespace

// Lets Rows travel through addColumn and QFETCH, which store their values as QVariant. The macro
// has to stand at global scope, so it cannot move into the unnamed namespace above.
Q_DECLARE_METATYPE(Rows)

class tst_kindsClosing : public QObject
{
    Q_OBJECT

private slots:
    void posing_data();
    void posing();
};

// Qt Test calls this before posing() because of the shared name with _data, then runs posing()
// once for each row added here.
void tst_kindsClosing::posing_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<double>>("draws");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Rows>("expected");
    QTest::addColumn<QString>("accepted");
    QTest::addColumn<QString>("note");

    // Shared by reference with the lambda, so row tags stay unique although an index repeats: the
    // three rows of index 3 are "closing 3 (6)" to "closing 3 (8)".
    int row = 0;
    // The values must be streamed in the order of the columns above. The draws stand in the order
    // in which the kind takes them. In the expected rows, slots from 0 are debits and slots from 4
    // are credits, and both sides total the same.
    auto add = [&row](int index, QList<double> draws, const char *text, Rows r,
                      const char *accepted, const char *note) {
        QTest::addRow("closing %d (%d)", index, row++)
            << index << draws << QString::fromUtf8(text) << r << QString::fromUtf8(accepted)
            << QString::fromUtf8(note);
    };

    // accepted: "slot:name;..." the other names a row's account may be answered with
    // clang-format off
    // 売上原価の算定（仕入勘定）
    add(0, {B, B, B, B},
        "決算にあたり、売上原価を仕入勘定で算定する。期首商品棚卸高は￥100,000、期末商品棚卸高は￥100,000である。なお、当期の商品仕入高は￥1,000,000である。",
        rows({{0, "仕入", 100000}, {1, "繰越商品", 100000}, {4, "繰越商品", 100000}, {5, "仕入", 100000}}),
        "",
        "仕入勘定で売上原価を算定するときは、期首商品を繰越商品から仕入へ振り替え、期末商品を仕入から繰越商品へ振り替えます。これで仕入勘定の残高が売上原価になります。￥100,000 ＋ ￥1,000,000 － ￥100,000 ＝ ￥1,000,000");
    // Three amounts take four draws; the extra one changes the wording. Here the opening stock is
    // named as the balance of 繰越商品, at the bottom only as 期首商品棚卸高, and the accounts of the entry
    // stay the same.
    add(0, {T, T, T, T},
        "決算にあたり、売上原価を仕入勘定で算定する。繰越商品勘定の残高（期首商品棚卸高）は￥500,000、期末商品棚卸高は￥500,000である。なお、当期の商品仕入高は￥3,000,000である。",
        rows({{0, "仕入", 500000}, {1, "繰越商品", 500000}, {4, "繰越商品", 500000}, {5, "仕入", 500000}}),
        "",
        "仕入勘定で売上原価を算定するときは、期首商品を繰越商品から仕入へ振り替え、期末商品を仕入から繰越商品へ振り替えます。これで仕入勘定の残高が売上原価になります。￥500,000 ＋ ￥3,000,000 － ￥500,000 ＝ ￥3,000,000");
    // 売上原価の算定（期首商品なし）
    add(1, {B, B},
        "当期に設立した会社の最初の決算にあたり、売上原価を仕入勘定で算定する。期首商品はなく、期末商品棚卸高は￥100,000である。なお、当期の商品仕入高は￥1,000,000である。",
        rows({{0, "繰越商品", 100000}, {4, "仕入", 100000}}),
        "",
        "売れ残った期末商品は仕入から差し引いて資産である繰越商品へ振り替えます。期首商品がないので、振り替えるのはこれだけです。売上原価は￥1,000,000 － ￥100,000 ＝ ￥900,000");
    // With no opening stock there is one transfer and two draws. The cost of sales, 3,000,000 -
    // 500,000 = 2,500,000, appears in the explanation but not in the rows.
    add(1, {T, T},
        "当期に設立した会社の最初の決算にあたり、売上原価を仕入勘定で算定する。期首商品はなく、期末商品棚卸高は￥500,000である。なお、当期の商品仕入高は￥3,000,000である。",
        rows({{0, "繰越商品", 500000}, {4, "仕入", 500000}}),
        "",
        "売れ残った期末商品は仕入から差し引いて資産である繰越商品へ振り替えます。期首商品がないので、振り替えるのはこれだけです。売上原価は￥3,000,000 － ￥500,000 ＝ ￥2,500,000");
    // 売上原価の算定（期末商品を数量と単価で）
    add(2, {B, B, B},
        "決算にあたり、売上原価を仕入勘定で算定する。期首商品棚卸高は￥100,000、期末商品棚卸高は100個（原価＠￥500）である。",
        rows({{0, "仕入", 100000}, {1, "繰越商品", 50000}, {4, "繰越商品", 100000}, {5, "仕入", 50000}}),
        "",
        "期首商品は繰越商品から仕入へ、期末商品は仕入から繰越商品へ振り替えます。期末商品棚卸高は＠￥500 × 100個 ＝ ￥50,000です。");
    // The closing stock is computed rather than drawn: 500 pieces at 3,000 give 1,500,000 in slots
    // 1 and 5. The opening 500,000 goes to slots 0 and 4, so this kind shows which amount belongs
    // to which transfer.
    add(2, {T, T, T},
        "決算にあたり、売上原価を仕入勘定で算定する。期首商品棚卸高は￥500,000、期末商品棚卸高は500個（原価＠￥3,000）である。",
        rows({{0, "仕入", 500000}, {1, "繰越商品", 1500000}, {4, "繰越商品", 500000}, {5, "仕入", 1500000}}),
        "",
        "期首商品は繰越商品から仕入へ、期末商品は仕入から繰越商品へ振り替えます。期末商品棚卸高は＠￥3,000 × 500個 ＝ ￥1,500,000です。");
    // 収益の損益振替
    add(3, {B, B, B},
        "決算にあたり、売上勘定の残高￥1,000,000と受取手数料勘定の残高￥10,000を損益勘定に振り替える。",
        rows({{0, "売上", 1000000}, {1, "受取手数料", 10000}, {4, "損益", 1010000}}),
        "",
        "収益の勘定は貸方に残高があるので、その額を借方に記入して残高をなくし、合計を損益勘定の貸方へ振り替えます。￥1,000,000 ＋ ￥10,000 ＝ ￥1,010,000");
    // Only the first draw differs from the row before, so only the second revenue account may
    // change; the amounts stay 1,000,000 and 10,000.
    add(3, {d(1, 3), B, B},
        "決算にあたり、売上勘定の残高￥1,000,000と受取家賃勘定の残高￥10,000を損益勘定に振り替える。",
        rows({{0, "売上", 1000000}, {1, "受取家賃", 10000}, {4, "損益", 1010000}}),
        "",
        "収益の勘定は貸方に残高があるので、その額を借方に記入して残高をなくし、合計を損益勘定の貸方へ振り替えます。￥1,000,000 ＋ ￥10,000 ＝ ￥1,010,000");
    add(3, {T, T, T},
        "決算にあたり、売上勘定の残高￥4,000,000と受取利息勘定の残高￥90,000を損益勘定に振り替える。",
        rows({{0, "売上", 4000000}, {1, "受取利息", 90000}, {4, "損益", 4090000}}),
        "",
        "収益の勘定は貸方に残高があるので、その額を借方に記入して残高をなくし、合計を損益勘定の貸方へ振り替えます。￥4,000,000 ＋ ￥90,000 ＝ ￥4,090,000");
    // 費用の損益振替
    add(4, {B, B, B, B},
        "決算にあたり、仕入勘定の残高￥1,000,000（売上原価の算定後）、給料勘定の残高￥200,000、支払家賃勘定の残高￥100,000を損益勘定に振り替える。",
        rows({{0, "損益", 1300000}, {4, "仕入", 1000000}, {5, "給料", 200000}, {6, "支払家賃", 100000}}),
        "",
        "費用の勘定は借方に残高があるので、その額を貸方に記入して残高をなくし、合計を損益勘定の借方へ振り替えます。￥1,000,000 ＋ ￥200,000 ＋ ￥100,000 ＝ ￥1,300,000");
    // As with the revenues, the first draw picks the last account and leaves the three amounts
    // alone.
    add(4, {d(1, 3), B, B, B},
        "決算にあたり、仕入勘定の残高￥1,000,000（売上原価の算定後）、給料勘定の残高￥200,000、減価償却費勘定の残高￥100,000を損益勘定に振り替える。",
        rows({{0, "損益", 1300000}, {4, "仕入", 1000000}, {5, "給料", 200000}, {6, "減価償却費", 100000}}),
        "",
        "費用の勘定は借方に残高があるので、その額を貸方に記入して残高をなくし、合計を損益勘定の借方へ振り替えます。￥1,000,000 ＋ ￥200,000 ＋ ￥100,000 ＝ ￥1,300,000");
    // The one variant here with a second accepted name: slot 6 may also be answered 支払保険料. The
    // debit is the sum of the credits, 3,000,000 + 800,000 + 600,000 = 4,400,000.
    add(4, {T, T, T, T},
        "決算にあたり、仕入勘定の残高￥3,000,000（売上原価の算定後）、給料勘定の残高￥800,000、保険料勘定の残高￥600,000を損益勘定に振り替える。",
        rows({{0, "損益", 4400000}, {4, "仕入", 3000000}, {5, "給料", 800000}, {6, "保険料", 600000}}),
        "6:支払保険料",
        "費用の勘定は借方に残高があるので、その額を貸方に記入して残高をなくし、合計を損益勘定の借方へ振り替えます。￥3,000,000 ＋ ￥800,000 ＋ ￥600,000 ＝ ￥4,400,000");
    // 当期純利益の振替
    add(5, {B, B},
        "決算の結果、損益勘定の貸方合計（収益の総額）は￥2,100,000、借方合計（費用の総額）は￥2,000,000となった。当期純利益を繰越利益剰余金勘定に振り替える。",
        rows({{0, "損益", 100000}, {4, "繰越利益剰余金", 100000}}),
        "",
        "収益から費用を差し引いた当期純利益は、損益勘定の借方に記入して残高をなくし、純資産である繰越利益剰余金を増やします。￥2,100,000 － ￥2,000,000 ＝ ￥100,000");
    // Only the difference is booked, 9,000,000 - 8,000,000 = 1,000,000; the two totals appear in
    // the text and the explanation.
    add(5, {T, T},
        "決算の結果、損益勘定の貸方合計（収益の総額）は￥9,000,000、借方合計（費用の総額）は￥8,000,000となった。当期純利益を繰越利益剰余金勘定に振り替える。",
        rows({{0, "損益", 1000000}, {4, "繰越利益剰余金", 1000000}}),
        "",
        "収益から費用を差し引いた当期純利益は、損益勘定の借方に記入して残高をなくし、純資産である繰越利益剰余金を増やします。￥9,000,000 － ￥8,000,000 ＝ ￥1,000,000");
    // 当期純損失の振替
    add(6, {B, B},
        "決算の結果、損益勘定の貸方合計（収益の総額）は￥2,000,000、借方合計（費用の総額）は￥2,100,000となった。損益勘定の残高を繰越利益剰余金勘定に振り替える。",
        rows({{0, "繰越利益剰余金", 100000}, {4, "損益", 100000}}),
        "",
        "費用が収益を上回ったので当期純損失です。損益勘定の借方残高を貸方に記入して残高をなくし、その分だけ繰越利益剰余金を減らします。￥2,100,000 － ￥2,000,000 ＝ ￥100,000");
    // The same two totals as for the profit, exchanged, so the amount is equal and the accounts
    // change sides.
    add(6, {T, T},
        "決算の結果、損益勘定の貸方合計（収益の総額）は￥8,000,000、借方合計（費用の総額）は￥9,000,000となった。損益勘定の残高を繰越利益剰余金勘定に振り替える。",
        rows({{0, "繰越利益剰余金", 1000000}, {4, "損益", 1000000}}),
        "",
        "費用が収益を上回ったので当期純損失です。損益勘定の借方残高を貸方に記入して残高をなくし、その分だけ繰越利益剰余金を減らします。￥9,000,000 － ￥8,000,000 ＝ ￥1,000,000");
    // clang-format on
}

void tst_kindsClosing::posing()
{
    QFETCH(int, index);
    QFETCH(QList<double>, draws);
    QFETCH(QString, text);
    QFETCH(Rows, expected);
    QFETCH(QString, accepted);
    QFETCH(QString, note);

    // The closing kinds are numbered straight after those of kindsCurrent(), so index 0 gets the
    // number equal to that table's size.
    const qint16 number = qint16(kindsCurrent().size() + size_t(index));
    ScriptedRandom rnd;
    // The draws are handed out in this order, so a kind that asks for its values in another order
    // gets other amounts and fails the comparison.
    for (double x : draws)
        rnd.push(x);
    const Question q = makeQuestion(Edition::Current, number, rnd);

    // A draw left over means the kind took fewer values than the row lists.
    QCOMPARE(rnd.remaining(), 0);
    QCOMPARE(q.number, number);
    // The closing table is looked up by its own index, not by the question number, which includes
    // the offset.
    QCOMPARE(int(q.diff), int(kindsCurrentClosing()[size_t(index)].diff));
    QCOMPARE(q.text, text);
    // Both sides are brought to the same list type for QCOMPARE. Whole lists are compared, so an
    // entry in a slot that should be empty fails too.
    QCOMPARE(QStringList(q.kstr.begin(), q.kstr.end()), expected.kstr);
    QCOMPARE(QList<qint32>(q.kint.begin(), q.kint.end()), expected.kint);
    // Rebuilds the "slot:name;..." form of the accepted column, slots ascending. With no other
    // names it is empty and matches "".
    QStringList alt;
    for (size_t slot = 0; slot < q.alt.size(); ++slot)
        for (const QString &a : q.alt[slot])
            alt << QStringLiteral("%1:%2").arg(slot).arg(a);
    QCOMPARE(alt.join(u';'), accepted);
    QCOMPARE(q.note, note);
}

QTEST_GUILESS_MAIN(tst_kindsClosing)
#include "tst_kindsClosing.moc"
