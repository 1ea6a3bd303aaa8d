#pragma once

#include <QtGlobal>

// The correct rate of a pair of counters: c / (w + c) * 100, and 0 when there is no
// correct answer (so only wrong answers give 0, and nothing divides by zero).
inline double correctRate(qint32 correct, qint32 wrong)
{
    if (correct <= 0)
        return 0.0;
    // in double: the sum of two counters can exceed 32 bits
    return double(correct) / (double(wrong) + double(correct)) * 100.0;
}
