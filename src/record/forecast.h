#pragma once

#include "common/examScores.h"

#include <vector>

// What the whole-exam scores of the weeks before the sitting let one say of the next one.
//
// The model, kept plain on purpose: the last kWindow whole-exam totals (out of 100) are
// taken as draws from one normal distribution whose mean and spread are unknown; the next
// score is then Student's t with n − 1 degrees of freedom around their mean, scaled by
// their standard deviation times sqrt(1 + 1/n). The spread is never taken below
// kSpreadFloor points (three equal scores say little of the fourth), and the chance is
// rounded to whole percents and kept within [kLeast, kMost]: a forecast is never more
// certain than five scores allow. Fewer than kMinimumExams gives no forecast at all.
namespace forecast {

inline constexpr int kPassMark = kExamPassMark;
inline constexpr int kWindow = 5;
inline constexpr int kMinimumExams = 3;
inline constexpr double kSpreadFloor = 5.0;
inline constexpr int kLeast = 1;
inline constexpr int kMost = 99;

struct Forecast
{
    bool available = false; // false below kMinimumExams exams
    int exams = 0;          // all the exams given
    int used = 0;           // the latest of them the forecast rests on (at most kWindow)
    double mean = 0;        // of those used
    double spread = 0;      // their sample standard deviation, as measured
    int passChance = 0;     // percent, of kPassMark or more at the next exam
};

// `totals` oldest first.
Forecast fromTotals(const std::vector<int> &totals);

// Student's t distribution function for 2, 3 or 4 degrees of freedom (the closed forms).
double studentT(double t, int degrees);

} // namespace forecast
