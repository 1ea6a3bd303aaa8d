#include "common/fonts.h"

#include "common/fontCandidates.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

// Each candidate by any of its names: a family that the system lists by a localised name
// (「IPAゴシック」 under a Japanese Windows) is still found by its English one. Nothing
// else of the font database is read, so no family the screens do not use is opened.
QStringList present(const QStringList &candidates)
{
    QStringList found;
    for (const QString &c : candidates) {
        if (QFontDatabase::hasFamily(c))
            found << c;
    }
    return found;
}

} // namespace

JapaneseFont installFontSubstitutions()
{
    // Qt learns a family's other names while it fills its database, which the first
    // question does after it has already looked the name up: ask once before the candidates.
    QFontDatabase::hasFamily(kGothic);
    QStringList m = present(gothicCandidates(false));
    QStringList p = present(gothicCandidates(true));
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
    // only here the whole database is read: another Japanese family may still serve
    // through Qt's fallback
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
