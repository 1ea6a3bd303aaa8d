#pragma once

#include <array>

// The exam's points: 第1問 45, 第2問 20, 第3問 35, passed at 70 of 100.
inline constexpr std::array<int, 3> kExamPartMaxima = {45, 20, 35};
inline constexpr int kExamPassMark = 70;
