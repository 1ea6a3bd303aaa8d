// The current edition's in-period transactions, vouchers (証ひょう) and slips (伝票). Their numbers
// follow those of kindsCurrent.cpp and kindsCurrentClosing.cpp: see kindTable.h.
#include "quest/kindTable.h"

namespace kindtable {

std::span<const KindRow> kindsCurrentDaily()
{
    static const std::vector<KindRow> rows = {
        // one KindRow per kind, in number order
    };
    return rows;
}

} // namespace kindtable
