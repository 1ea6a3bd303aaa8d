#include "common/fonts.h"

#include "common/fontCandidates.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

QStringList present(const QStringList &candidates)
{
    const QStringList families = QFontDatabase::families();
    QStringList found;
    for (const QString &c : candidates) {
        if (families.contains(c, Qt::CaseInsensitive))
            found << c;
    }
    return found;
}

} // namespace

bool installFontSubstitutions()
{
    QStringList m = present(gothicCandidates(false));
    QStringList p = present(gothicCandidates(true));
    // fall back to each other's list before giving up
    if (m.isEmpty())
        m = p;
    if (p.isEmpty())
        p = m;
    if (!m.isEmpty())
        QFont::insertSubstitutions(kGothic, m);
    if (!p.isEmpty())
        QFont::insertSubstitutions(kPGothic, p);
    // another Japanese family still serves through Qt's fallback
    return !m.isEmpty() || !QFontDatabase::families(QFontDatabase::Japanese).isEmpty();
}

QFont appFont(const QString &family, double points)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setStyleHint(QFont::SansSerif);
    return f;
}
