/*
 * Each list ends with the Noto family of the other spacing, so a system with just one of the two
 * still finds a match.
 */
#include "common/fontCandidates.h"

QStringList gothicCandidates(bool proportional)
{
    if (proportional)
        return {QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"),
                QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans Mono CJK JP")};
    return {QStringLiteral("MS Gothic"), QStringLiteral("IPAGothic"),
            QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("Noto Sans CJK JP")};
}
