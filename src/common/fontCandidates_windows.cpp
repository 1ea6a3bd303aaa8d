#include "common/fontCandidates.h"

// Windows outside Japan may lack the Gothic pair (an optional feature there); the
// Japanese fonts that Windows 10 and 11 ship then stand in, so that no label shows
// empty boxes. IPA last, for Wine.
QStringList gothicCandidates(bool proportional)
{
    if (proportional)
        return {QStringLiteral("MS PGothic"), QStringLiteral("Yu Gothic UI"),
                QStringLiteral("Meiryo"), QStringLiteral("MS UI Gothic"),
                QStringLiteral("IPAPGothic")};
    return {QStringLiteral("MS Gothic"), QStringLiteral("Yu Gothic UI"), QStringLiteral("Meiryo"),
            QStringLiteral("MS UI Gothic"), QStringLiteral("IPAGothic")};
}
