// Catalogue entries 23 to 45.
#include "app/numfmt.h"
#include "quest/catalogue.h"
#include "quest/randomSource.h"

namespace catalogue {
namespace {

[[noreturn]] Question missing(RandomSource &)
{
    qFatal("catalogue entry not written yet");
}

} // namespace

Entry entryB(int n)
{
    static const Entry table[23] = {missing, missing, missing, missing, missing, missing,
                                    missing, missing, missing, missing, missing, missing,
                                    missing, missing, missing, missing, missing, missing,
                                    missing, missing, missing, missing, missing};
    return table[n - 23];
}

} // namespace catalogue
