/*
 * Draws the forms for 第2問, words the question asked before the end, and turns three scores into a
 * total and a verdict. Nothing here remembers an earlier exam: the previous forms and each
 * question's standing come in as arguments. booksFormsNamed turns recorded names into the kinds
 * that drawBooksForms takes as `last`.
 */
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

std::array<books::FormKind, 2> drawBooksForms(RandomSource &rnd,
                                              const std::vector<books::FormKind> &last)
{
    const std::vector<books::FormKind> &all = books::formKinds();
    std::vector<std::array<books::FormKind, 2>> pairs;
    for (size_t a = 0; a < all.size(); ++a) {
        for (size_t b = a + 1; b < all.size(); ++b) {
            const std::array<books::FormKind, 2> pair = {all[a], all[b]};
            // Order is ignored, so a last exam of B, A also rules out A, B. Unless `last` holds
            // exactly two forms, nothing is ruled out.
            const bool same =
                last.size() == 2 && std::is_permutation(last.begin(), last.end(), pair.begin());
            if (!same)
                pairs.push_back(pair);
        }
    }
    // The cap keeps the index inside the list even for a draw of 1.0; with n = 2, 0.4 gives 0 and
    // 0.5 gives 1.
    const auto pick = [&rnd](size_t n) { return std::min(n - 1, size_t(rnd.next() * double(n))); };
    std::array<books::FormKind, 2> drawn = pairs[pick(pairs.size())];
    // Pairs are listed only with a before b, so this swap is what lets either form come first.
    if (pick(2) == 1)
        std::swap(drawn[0], drawn[1]);
    return drawn;
}

std::vector<books::FormKind> booksFormsNamed(const QStringList &names)
{
    std::vector<books::FormKind> out;
    for (const QString &n : names) {
        for (books::FormKind k : books::formKinds()) {
            if (books::formName(k) == n)
                out.push_back(k);
        }
    }
    return out;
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
        // A 第2問 score of 23 would count as 20, so the total stays within 0 to 100.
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
