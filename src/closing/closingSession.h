#pragma once

// One 第3問 as the student takes it: the problem and its form, what was typed, the
// countdown, and the end (the score, what was missed, what the study record keeps).

#include "closing/closingForms.h"
#include "closing/closingProblem.h"
#include "common/examClock.h"
#include "common/studyEvents.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <vector>

class RandomSource;

namespace closing {

// The exam's advice for 第3問: about 25 minutes.
constexpr int kDefaultLimit = 25 * 60;
// The limits offered, in the list's order; 0 = none.
const std::vector<int> &timeLimits();
using ::limitCaption;
// the countdown, one tick a second
using Countdown = ExamClock;

class Session
{
public:
    // A fresh problem in form `kind` (nothing: one of the three drawn) for the player of
    // `row` (0 records nothing).
    void start(RandomSource &rnd, std::optional<FormKind> kind, int limitSeconds, int row,
               const QString &playerName, const QDateTime &now);
    // one second; false once the time is up (the caller then takes what is being typed and
    // finishes)
    bool tick();
    void finish();

    bool running() const { return running_; }
    const Problem &problem() const { return problem_; }
    const Form &form() const { return form_; }
    Answer &answer() { return answer_; }
    const Answer &answer() const { return answer_; }
    const Countdown &clock() const { return clock_; }
    const Score &score() const { return score_; }
    int playerRow() const { return row_; }

    // The problem as printed: its heading and the numbered items.
    QString questionText() const;
    // Each item's adjusting entry with its arithmetic, and the cells it decided that were
    // missed.
    QString reviewText() const;
    // 「得点 n点／35点」
    QString scoreText() const;
    // The catalogue kinds of the items whose scored cells were missed, each once.
    std::vector<qint16> missedKinds() const;
    FinishedProblem record() const;

private:
    Problem problem_;
    Form form_;
    Answer answer_;
    Countdown clock_{kDefaultLimit};
    Score score_;
    bool running_ = false;
    int row_ = 0;
    QString playerName_;
    QDateTime started_;
};

} // namespace closing
