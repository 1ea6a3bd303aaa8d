#pragma once

#include "books/bookForm.h"
#include "common/examClock.h"

#include <QString>

#include <vector>

class RandomSource;

namespace books {

// The forms of 第2問, in the order a whole 第2問 may draw them.
enum class FormKind : quint8 {
    SubsidiaryBooks, // 補助簿の選択
    InventoryBook,   // 商品有高帳
    Slips,           // 伝票
    Account,         // 勘定記入
};
QString formName(FormKind k);
// What the exam's start says of a whole 第2問 and of each form taken alone.
QString questionIntro();
QString formIntro(FormKind k);
// The forms a whole 第2問 draws its two from.
const std::vector<FormKind> &formKinds();

// A fresh form of the kind.
BookForm drawForm(FormKind k, RandomSource &rnd);
// The two forms of a whole 第2問: two different kinds in a drawn order.
std::vector<BookForm> drawQuestion(RandomSource &rnd);

// The time limits offered, in seconds (0: none), and the default for a number of forms:
// 15 minutes for the two forms of a whole 第2問, half of it for one.
const std::vector<int> &formTimeLimits();
int defaultLimit(int forms);

using ::durationText;
// the countdown, shown as the exam set shows its own
using Countdown = ExamClock;

// The forms from the start to the score.
class BooksSession
{
public:
    void start(std::vector<BookForm> forms, int limitSeconds);
    const std::vector<BookForm> &forms() const { return forms_; }
    const std::vector<FormAnswer> &answers() const { return answers_; }
    void setCell(size_t form, size_t table, size_t row, size_t col, const QString &text);
    void setFigure(size_t form, size_t i, const QString &text);
    const Countdown &clock() const { return clock_; }
    bool running() const { return running_; }
    // blanks left empty over all forms
    int emptyBlanks() const;

    // one second: false once the time is up
    bool tick();
    // ends and scores every form
    void finish();
    const std::vector<FormScore> &scores() const { return scores_; }
    int score() const;
    int maxScore() const;
    bool timeUp() const { return timeUp_; }

private:
    std::vector<BookForm> forms_;
    std::vector<FormAnswer> answers_;
    std::vector<FormScore> scores_;
    Countdown clock_;
    bool running_ = false;
    bool timeUp_ = false;
};

} // namespace books
