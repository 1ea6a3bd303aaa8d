#include "exam/wholeExam.h"

#include "quest/randomSource.h"

#include <QStringList>

#include <algorithm>

namespace whole {

const std::vector<int> &limits()
{
    static const std::vector<int> offered = {kDefaultLimit, 50 * 60, 70 * 60, 90 * 60, 0};
    return offered;
}

QString booksFormName(BooksForm f)
{
    switch (f) {
    case BooksForm::SubsidiaryBooks:
        return QStringLiteral("補助簿の選択");
    case BooksForm::InventoryBook:
        return QStringLiteral("商品有高帳");
    case BooksForm::Slips:
        return QStringLiteral("伝票");
    case BooksForm::AccountEntry:
        return QStringLiteral("勘定記入");
    }
    return QString();
}

std::array<BooksForm, 2> drawBooksForms(RandomSource &rnd, const std::vector<BooksForm> &last)
{
    std::vector<std::array<BooksForm, 2>> pairs;
    for (int a = 0; a < kBooksForms; ++a) {
        for (int b = a + 1; b < kBooksForms; ++b) {
            const std::array<BooksForm, 2> pair = {BooksForm(a), BooksForm(b)};
            const bool same =
                last.size() == 2 && std::is_permutation(last.begin(), last.end(), pair.begin());
            if (!same)
                pairs.push_back(pair);
        }
    }
    const auto i = std::min(pairs.size() - 1, size_t(rnd.next() * double(pairs.size())));
    return pairs[i];
}

QString blanksQuestion(const std::array<PartState, 3> &parts)
{
    QStringList named;
    for (size_t p = 0; p < parts.size(); ++p) {
        if (parts[p].blanks == 0)
            continue;
        // 第1問's blanks are whole entries; the others' are cells of a form
        const QString unit = p == 0 ? QStringLiteral("問") : QStringLiteral("か所");
        named << QStringLiteral("第%1問 %2%3").arg(p + 1).arg(parts[p].blanks).arg(unit);
    }
    if (named.isEmpty())
        return QString();
    return QStringLiteral("未解答があります（%1）。終了しますか？").arg(named.join(u'、'));
}

Result result(const std::array<PartState, 3> &parts, int usedSeconds)
{
    Result r;
    for (size_t p = 0; p < parts.size(); ++p) {
        r.scores[p] = std::clamp(parts[p].score, 0, kMaxima[p]);
        r.total += r.scores[p];
    }
    r.passed = r.total >= kPassMark;
    r.usedSeconds = usedSeconds;
    return r;
}

QString totalText(int total)
{
    return QStringLiteral("合計 %1点／100点").arg(total);
}

} // namespace whole
