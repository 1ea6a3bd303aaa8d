#include "quest/randomSource.h"

#include <cmath>
#include <stdexcept>

double Mt19937Random::next()
{
    // 53 random bits: uniform over [0, 1), never 1
    return double(engine_() >> 11) * 0x1.0p-53;
}

double ScriptedRandom::next()
{
    if (pos_ >= draws_.size())
        qFatal("ScriptedRandom: more draws taken than scripted (%lld)", qlonglong(draws_.size()));
    return draws_.at(pos_++);
}

qint32 rndInt(RandomSource &rnd, qint32 count, qint32 first)
{
    const double r = rnd.next();
    // first is added after the floor: r * count + first, rounded once more in double,
    // reaches first + count for r just below 1 (16 * r + 5 gives 21)
    return qint32(std::floor(r * double(count))) + first;
}

double drawFor(qint32 value, qint32 count, qint32 first)
{
    // the middle of the value's slot, far from both edges
    return (double(value - first) + 0.5) / double(count);
}
