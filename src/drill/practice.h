#pragma once

#include "drill/answerCheck.h"
#include "drill/practiceFlow.h"

#include <QString>

#include <array>

class QuestView;
class RandomSource;
struct mdlMain;

// The steps of a practice over the shared state. They alone write AnsState, ReviewMode,
// CurPlayer and MissFlag; the screens call them and paint what they return.
namespace practice {

// The answer of the current question emptied: the committed amounts and the expected
// entry (what Syokika_Q clears besides the boxes).
void clearAnswer(mdlMain &m);

// "仕訳開始", while the drill screen is still hidden: the counters reset, no player row
// until the choice, review off, the first question posed.
void start(mdlMain &m, RandomSource &rnd, QuestView &view);

// "決定" on the selection screen: the practice is recorded for `row` (0 records nothing),
// the answer is being typed, review off and no question flagged.
void choosePlayer(mdlMain &m, int row);

// "正誤確認": the typed accounts and the committed amounts judged against the expected
// entry and counted; the button waits for the reveal.
Judgement check(mdlMain &m, const std::array<QString, 8> &typedKstr);

// What the main button offers once the expected entry is shown.
enum class Offer {
    NextQuestion, // "次へ >>>" in a practice
    NextReview,   // "次へ >>>" in review, a flagged question left
    ReviewDone,   // "復習終了": every flagged question replayed, only "仕訳終了" left
};

// The reveal, two seconds after the check.
Offer reveal(mdlMain &m);

// "次へ >>>": the answer emptied and the next question posed (in review the lowest
// flagged one).
void next(mdlMain &m, RandomSource &rnd, QuestView &view);

// Whether "仕訳終了" first offers to review the wrong answers: only in a practice with a
// question flagged.
bool offersReview(const mdlMain &m);

// The offer to review accepted: review on and the first flagged question posed.
void startReview(mdlMain &m, RandomSource &rnd, QuestView &view);

// What the end of a practice shows: the result dialog only for a player who has practised
// before (there is nothing to compare a first practice with).
struct Ending
{
    bool showResult = false;
    QString name;
    ResultLines lines;
};

// The end of a practice, also of a review: the record of CurPlayer folded in with the
// given LastDay, after the result lines were taken from the record as it stood.
Ending end(mdlMain &m, const QString &lastDay);

} // namespace practice
