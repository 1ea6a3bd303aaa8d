#pragma once

#include "books/booksSession.h"
#include "common/examScores.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class RandomSource;

// The whole exam: 第1問 (45 points), 第2問 (20) and 第3問 (35) under one countdown,
// passed at 70 of 100.
namespace whole {

inline constexpr int kPassMark = kExamPassMark;
inline constexpr std::array<int, 3> kMaxima = kExamPartMaxima;
inline constexpr int kDefaultLimit = 60 * 60;

// The limits offered, in seconds, in the order offered; 0 is no limit.
const std::vector<int> &limits();

// The two forms of 第2問 (10 points each), drawn so that successive exams vary: two
// different forms, never the pair of the exam before (so at least one form it did not
// have), each allowed pair alike likely, in a drawn order. `last` holds the exam before's
// forms, or nothing.
std::array<books::FormKind, 2> drawBooksForms(RandomSource &rnd,
                                              const std::vector<books::FormKind> &last);
// The forms of these names (as the record keeps them); names of no form are left out.
std::vector<books::FormKind> booksFormsNamed(const QStringList &names);

// Where the student stands on one question while the exam runs.
struct PartState
{
    int blanks = 0; // what is still empty: entries of 第1問, cells of 第2問 and 第3問
    int score = 0;  // known once the exam has ended
};

// The one question asked before the end when anything is blank, naming each question
// with blanks and how many: "未解答があります（第1問 3問、第3問 5か所）。終了しますか？";
// empty when nothing is blank.
QString blanksQuestion(const std::array<PartState, 3> &parts);

struct Result
{
    std::array<int, 3> scores{};
    int total = 0;
    bool passed = false;
    int usedSeconds = 0;
};
Result result(const std::array<PartState, 3> &parts, int usedSeconds);

// "合計 72点／100点"
QString totalText(int total);

} // namespace whole
