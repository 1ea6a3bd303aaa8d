#include "common/fonts.h"

#include "common/fontCandidates.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

// The candidates that the system has, in their order. First by the names the font
// database lists, which asks nothing more of the system; only when none of a list is
// there by that name, by any name each family has (Windows lists a family by its
// localised name: 「IPAゴシック」, not IPAGothic, under a Japanese locale), which costs a
// look-up of the system's font configuration for every candidate.
QStringList present(const QStringList &listed, const QStringList &candidates)
{
    QStringList found;
    for (const QString &c : candidates) {
        if (listed.contains(c, Qt::CaseInsensitive))
            found << c;
    }
    if (!found.isEmpty())
        return found;
    for (const QString &c : candidates) {
        if (QFontDatabase::hasFamily(c))
            found << c;
    }
    return found;
}

} // namespace

JapaneseFont installFontSubstitutions()
{
    // the families by name only: no family is opened to list them
    const QStringList listed = QFontDatabase::families();
    QStringList m = present(listed, gothicCandidates(false));
    QStringList p = present(listed, gothicCandidates(true));
    // fall back to each other's list before giving up
    if (m.isEmpty())
        m = p;
    if (p.isEmpty())
        p = m;
    if (!m.isEmpty()) {
        QFont::insertSubstitutions(kGothic, m);
        QFont::insertSubstitutions(kPGothic, p);
        return JapaneseFont::Substituted;
    }
    // only here every family is opened: another Japanese family may still serve through
    // Qt's fallback
    return QFontDatabase::families(QFontDatabase::Japanese).isEmpty() ? JapaneseFont::None
                                                                      : JapaneseFont::OtherOnly;
}

QFont appFont(const QString &family, double points)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setStyleHint(QFont::SansSerif);
    return f;
}
