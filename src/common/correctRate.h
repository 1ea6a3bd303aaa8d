#pragma once

#include <QtGlobal>

// The correct rate of a pair of counts: c / (w + c) * 100, and 0 when there is no
// correct answer (so only wrong answers give 0, and nothing divides by zero). The counts
// are 64-bit: a total plus a practice can exceed 32 bits. A hand-edited file may hold
// negative counts, which are kept as they are; a negative wrong count counts as none
// here, so that the rate stays within 0 to 100 % instead of showing inf% or -100.00%.
inline double correctRate(qint64 correct, qint64 wrong)
{
    if (correct <= 0)
        return 0.0;
    if (wrong < 0)
        wrong = 0;
    return double(correct) / (double(wrong) + double(correct)) * 100.0;
}
