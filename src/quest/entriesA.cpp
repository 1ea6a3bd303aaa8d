// Catalogue entries 0 to 22.
#include "app/numfmt.h"
#include "quest/catalogue.h"
#include "quest/randomSource.h"

using numfmt::yen;

namespace catalogue {
namespace {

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
    const qint32 v = rndInt(rnd, 2);
    const qint32 A = 10000 * rndInt(rnd, 41, 15);
    Question q = start(1, 1);
    q.text = (v == 0 ? QStringLiteral("銀行より現金￥") : QStringLiteral("￥")) + yen(A) +
             QStringLiteral("を借り入れ現金で受け取った。");
    row(q, 0, QStringLiteral("現金"), A);
    row(q, 4, QStringLiteral("借入金"), A);
    q.note = QStringLiteral("お金を借り入れたので負債である借入金が増え、現金を受け取り現金が増えます。");
    return q;
}

[[noreturn]] Question missing(RandomSource &)
{
    qFatal("catalogue entry not written yet");
}

} // namespace

Entry entryA(int n)
{
    static const Entry table[23] = {e0,      e1,      missing, missing, missing, missing,
                                    missing, missing, missing, missing, missing, missing,
                                    missing, missing, missing, missing, missing, missing,
                                    missing, missing, missing, missing, missing};
    return table[n];
}

} // namespace catalogue
