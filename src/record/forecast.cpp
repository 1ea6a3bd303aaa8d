/*
 * Estimates the chance of passing the next whole exam from the latest totals. fromTotals takes
 * mean and spread of the window, turns the pass mark into a t value and asks studentT for the
 * share below it.
 */
#include "record/forecast.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace forecast {

double studentT(double t, int degrees)
{
    const double pi = std::numbers::pi;
    switch (degrees) {
    case 2:
        return 0.5 + t / (2.0 * std::sqrt(2.0 + t * t));
    case 3: {
        const double x = t / std::sqrt(3.0);
        return 0.5 + (x / (1.0 + x * x) + std::atan(x)) / pi;
    }
    case 4: {
        const double u = 1.0 + t * t / 4.0;
        return 0.5 + 0.375 * (t / std::sqrt(u)) * (1.0 - t * t / (12.0 * u));
    }
    // fromTotals uses 3 to 5 exams, hence 2 to 4 degrees, and does not get here.
    default:
        return std::nan("");
    }
}

Forecast fromTotals(const std::vector<int> &totals)
{
    Forecast f;
    f.exams = static_cast<int>(totals.size());
    if (f.exams < kMinimumExams)
        return f;
    f.available = true;
    f.used = std::min(f.exams, kWindow);
    const auto first = totals.end() - f.used;
    double sum = 0;
    for (auto it = first; it != totals.end(); ++it)
        sum += *it;
    f.mean = sum / f.used;
    double squares = 0;
    for (auto it = first; it != totals.end(); ++it)
        squares += (*it - f.mean) * (*it - f.mean);
    f.spread = std::sqrt(squares / (f.used - 1));

    const double scale = std::max(f.spread, kSpreadFloor) * std::sqrt(1.0 + 1.0 / f.used);
    // scores are whole points: 70 or more is above 69.5
    const double t = (kPassMark - 0.5 - f.mean) / scale;
    // With a pass mark of 70, totals 60, 70, 80 give spread 10, scale 11.55, t -0.043 and a chance
    // of 52.
    const double chance = 100.0 * (1.0 - studentT(t, f.used - 1));
    f.passChance = std::clamp(static_cast<int>(std::lround(chance)), kLeast, kMost);
    return f;
}

} // namespace forecast
