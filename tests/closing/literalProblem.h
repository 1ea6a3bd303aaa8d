#pragma once

// The draws of one closing problem whose figures the tests work out by hand (see
// tst_closingProblem::literalProblem): 株式会社みなと商事, 普通預金, 受取手形, 受取家賃;
// 現金過不足 (不足), 仮受金, 前払保険料 and 法人税等 beside the three every problem has; a new
// 備品 bought in January.

#include "quest/randomSource.h"

namespace closingTest {

// A scripted source fed value by value: each draw given as the integer it must give.
struct Script
{
    ScriptedRandom rnd;
    Script &operator()(qint32 value, qint32 count, qint32 first = 0)
    {
        rnd.push(drawFor(value, count, first));
        return *this;
    }
};

inline void literalDraws(Script &s)
{
    s(0, 8)(1, 2)(0, 2)(0, 2)(4, 4, 4);
    s(0, 11)(3, 10)(6, 9)(4, 8); // 現金過不足, 仮受金, 前払保険料, 法人税等
    s(800, 601, 600)(20, 16, 15)(60, 9, 58)(10, 11, 10);    // sales, on notes, purchases, on notes
    s(500, 601, 300)(600, 601, 300)(12, 7, 10)(50, 51, 40); // stock, salaries, rent
    s(100, 141, 60)(60, 111, 40)(20, 36, 5);                // 通信費, 租税公課, 支払利息
    s(12, 18, 8)(1, 3)(10, 21, 2);   // 建物: 120,000 a year, 25 years, 10 elapsed
    s(10, 16, 5)(5, 5, 4)(2, 3, 1);  // 備品: 100,000 a year, 5 years, 2 elapsed
    s(1, 2)(5, 10, 3)(10, 11, 2);    // new 備品 300,000 on ×２年１月１日
    s(20, 41, 10)(2, 2, 2);          // 土地, 2 %
    s(0, 2)(50, 171, 30)(30, 41, 5); // shortage 5,000, 3,000 explained
    s(80, 151, 50);                  // 仮受金 80,000
    s(500, 701, 300)(900, 1101, 400)(600, 901, 300)(300, 501, 100); // period's end
    s(400, 601, 200)(800, 1101, 400)(500, 901, 300)(200, 501, 100); // brought forward
    s(100, 151, 50)(300, 601, 200)(10, 26, 5); // insurance, rent received, loan
    s(8, 13, 6)(5, 11, 2)(30, 101, 20);        // 4,000 a month paid in August; 30,000 more
    s(100, 168, 57);                           // allowance brought forward 10,000
    s(5, 3, 4);                                // interim tax: half
    s(30, 31, 10)(10, 16, 5);                  // cash, deposit brought forward
}

} // namespace closingTest
