#pragma once

#include "common/edition.h"
#include "common/examClock.h"
#include "common/studyEvents.h"
#include "quest/kinds.h"
#include "quest/question.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

class RandomSource;

// 3 points for an entry only when it is wholly right: 15 entries make 45.
constexpr int kPointsPerEntry = 3;

// The time limits a set may be given, in seconds, in the order offered; 0 is no limit.
const std::vector<int> &examTimeLimits();
constexpr int kDefaultExamLimit = 20 * 60;

// What the student has put into the form of one question (rows 0-3 debit, 4-7 credit;
// an account "" is a row with none chosen, an amount 0 one with none entered).
struct ExamEntry
{
    std::array<QString, 8> kstr{};
    std::array<qint32, 8> kint{};

    bool operator==(const ExamEntry &) const = default;
};

// Whether anything at all was entered.
bool isAnswered(const ExamEntry &e);
// Whether one side names the same account twice (the form refuses it; the scoring too).
bool hasRepeatedAccount(const ExamEntry &e);
// Each side's filled rows moved up in their order, the empty rows after them: a row left
// empty between two filled ones is no mistake.
ExamEntry compacted(const ExamEntry &e);

// The verdict on one entry: wholly right or not, by the drill's judgement with the rows
// in any order; an account twice on a side is never right.
struct EntryVerdict
{
    bool correct = false;
    QString verdict;
};
EntryVerdict judgeEntry(const ExamEntry &e, const Question &q);

// One line of the review: the student's row beside the expected row it is compared with
// (either may be missing), and whether they differ.
struct ReviewRow
{
    bool debit = true;
    QString typedAccount;
    qint32 typedAmount = 0;
    QString expectedAccount;
    qint32 expectedAmount = 0;
    bool differs = false;

    bool operator==(const ReviewRow &) const = default;
};
// The debit lines first, then the credit lines. A student's row stands beside the
// expected row of the same account (the first one not taken yet); the rows left over on
// a side are put beside each other in their order. Every line that is not the same
// account with the same amount differs.
std::vector<ReviewRow> reviewRows(const ExamEntry &e, const Question &q);

// An amount box's text as an amount: half-width or full-width digits, separators (, ，)
// and blanks allowed; "" is 0. nullopt for anything else or beyond 999,999,999.
std::optional<qint32> examAmount(QStringView text);

// The offered account that typed text (the name's beginning, its reading in kana or in
// romaji) points to, among those `usable`; -1 for none. The earliest in the list wins
// among names it begins, then the order of the reading offers.
int accountByReading(const QStringList &offered, const std::vector<bool> &usable,
                     const QString &typed, Edition edition);

// The accounts a question's drop-downs offer: its kind's list, and after it any expected
// account the list lacks, so that every question can be answered right.
QStringList offeredAccounts(const Question &q, const std::vector<KindInfo> &kinds);

// One question of a set as the student works on it.
struct ExamItem
{
    Question question;
    // the accounts its drop-downs offer, both sides alike
    QStringList offered;
    ExamEntry entry;
    bool flagged = false; // marked for another look
    int seconds = 0;      // time spent on it
};

// The end of a set.
struct ExamResult
{
    std::vector<EntryVerdict> verdicts; // per question
    int right = 0;
    int score = 0; // right × 3
    int usedSeconds = 0;
    bool timeUp = false;
    std::vector<qint16> missed; // the kinds answered wrongly, in the set's order
};

// A set from its start to its end: the questions, where the student is, the clock.
class ExamSession
{
public:
    // Draws the kinds by the set's rule and poses each with fresh amounts.
    void start(Edition edition, const std::vector<KindInfo> &kinds, RandomSource &rnd,
               int limitSeconds);
    // The same with the questions given, each offering the accounts of its kind in `kinds`.
    void start(std::vector<Question> questions, const std::vector<KindInfo> &kinds,
               int limitSeconds);

    const std::vector<ExamItem> &items() const { return items_; }
    int size() const { return int(items_.size()); }
    int current() const { return current_; }
    const ExamItem &currentItem() const { return items_[size_t(current_)]; }
    const ExamClock &clock() const { return clock_; }
    bool running() const { return running_; }

    // Moves to question i (0-based), kept within the set.
    void go(int i);
    void setEntry(const ExamEntry &e);
    void setFlagged(bool flagged);
    int unanswered() const;

    // One second: false once the set is over (the time is up at this tick, or earlier).
    bool tick();
    // Ends the set and judges it; nothing is judged before.
    const ExamResult &finish();
    const ExamResult &result() const { return result_; }

private:
    std::vector<ExamItem> items_;
    int current_ = 0;
    ExamClock clock_{kDefaultExamLimit};
    bool running_ = false;
    ExamResult result_;
};

// What 終了 asks before the set is judged: how many questions are left blank and which
// are marked 後で見直す, so that neither is left behind unseen; "" when there is neither.
QString endQuestion(const ExamSession &s);

// A question's line in the result's list: "問題 3　○ 正解", "問題 4　× 不正解", and a
// question left blank "問題 5　－ 未解答" (nothing typed is no wrong answer to look for).
QString resultLine(int number, const ExamEntry &entry, const EntryVerdict &v);

// Who took the set, and when: what the study record keeps beside the set.
struct ExamTaker
{
    QDateTime started;
    Edition edition = Edition::Y2000;
    int playerRow = 0;
    QString playerName;
};
FinishedSet finishedSet(const ExamTaker &who, const ExamSession &s);
std::vector<JudgedAnswer> judgedAnswers(const ExamTaker &who, const ExamSession &s);
