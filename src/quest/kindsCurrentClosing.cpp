// The current edition's closing adjustments (決算整理): 売上原価, 経過勘定と再振替, 損益振替 and
// the rest of the closing. Their numbers follow those of kindsCurrent.cpp: see kindTable.h.
#include "quest/kindTable.h"

namespace kindtable {

std::span<const KindRow> kindsCurrentClosing()
{
    static const std::vector<KindRow> rows = {
        // one KindRow per kind, in number order
    };
    return rows;
}

} // namespace kindtable
