/*
 * Runs one practice exam set without a screen: it poses the drawn kinds, holds what the student
 * enters, counts the time and judges the whole set in one go. A session goes from start through
 * go, setEntry, setFlagged and tick to finish, and running_ closes the entries once the set is
 * judged. The free functions work on plain data: they judge or compare one entry, read typed
 * amounts and account names, and turn a judged session into records. finishedSet and judgedAnswers
 * read the session's result, so they belong after finish.
 */
#include "exam/examSet.h"

#include "drill/answerCheck.h"
#include "exam/examDraw.h"
#include "quest/accountReadings.h"

#include <algorithm>

const std::vector<int> &examTimeLimits()
{
    static const std::vector<int> limits = {15 * 60, 20 * 60, 30 * 60, 60 * 60, 0};
    return limits;
}

namespace {

// A row counts as filled with an account or an amount alone, so a half-entered row is judged and
// reviewed, not dropped.
bool filled(const ExamEntry &e, size_t i)
{
    return !e.kstr[i].isEmpty() || e.kint[i] != 0;
}

} // namespace

bool isAnswered(const ExamEntry &e)
{
    for (size_t i = 0; i < 8; ++i) {
        if (filled(e, i))
            return true;
    }
    return false;
}

// Compares the rows of one side pair by pair. The same account once in debit and once in credit is
// allowed, and rows without an account never match.
bool hasRepeatedAccount(const ExamEntry &e)
{
    for (size_t side = 0; side < 8; side += 4) {
        for (size_t i = side; i < side + 4; ++i) {
            for (size_t j = i + 1; j < side + 4; ++j) {
                if (!e.kstr[i].isEmpty() && e.kstr[i] == e.kstr[j])
                    return true;
            }
        }
    }
    return false;
}

// Rows 0 and 2 filled become rows 0 and 1. Account and amount move together, and no row crosses
// from debit (0-3) to credit (4-7).
ExamEntry compacted(const ExamEntry &e)
{
    ExamEntry c;
    for (size_t side = 0; side < 8; side += 4) {
        size_t to = side;
        for (size_t i = side; i < side + 4; ++i) {
            if (!filled(e, i))
                continue;
            c.kstr[to] = e.kstr[i];
            c.kint[to] = e.kint[i];
            ++to;
        }
    }
    return c;
}

EntryVerdict judgeEntry(const ExamEntry &e, const Question &q)
{
    // A blank entry and a repeated account get their own verdict here and never reach judgeAnswer.
    if (!isAnswered(e))
        return {false, QStringLiteral("未解答です。")};
    if (hasRepeatedAccount(e))
        return {false, QStringLiteral("同じ勘定科目を同じ側に２回使っています。")};
    const ExamEntry c = compacted(e);
    const Judgement j = judgeAnswer(c.kstr, c.kint, q.kstr, q.kint, q.alt);
    return {j.correct, j.verdict};
}

// Pairs expected rows with typed rows by account, then lines up what is left. With 現金 100 and 売上
// 200 expected on a side and 売上 200 and 借入金 100 typed, 売上 is paired and agrees, then 借入金 stands
// beside 現金 as a differing line. A side gives at most four lines, because leftovers share theirs.
std::vector<ReviewRow> reviewRows(const ExamEntry &e, const Question &q)
{
    std::vector<ReviewRow> rows;
    for (size_t side = 0; side < 8; side += 4) {
        const bool debit = side == 0;
        std::array<bool, 4> typedTaken{};
        std::vector<size_t> expectedLeft;
        std::vector<ReviewRow> sideRows;
        for (size_t k = side; k < side + 4; ++k) {
            if (q.kstr[k].isEmpty())
                continue;
            bool paired = false;
            for (size_t t = side; t < side + 4 && !paired; ++t) {
                if (typedTaken[t - side] || e.kstr[t] != q.kstr[k])
                    continue;
                typedTaken[t - side] = true;
                paired = true;
                sideRows.push_back(
                    {debit, e.kstr[t], e.kint[t], q.kstr[k], q.kint[k], e.kint[t] != q.kint[k]});
            }
            if (!paired)
                expectedLeft.push_back(k);
        }
        std::vector<size_t> typedLeft;
        // An amount typed without an account cannot be paired above, where only expected rows with
        // an account are looked up; it is picked up here.
        for (size_t t = side; t < side + 4; ++t) {
            if (!typedTaken[t - side] && filled(e, t))
                typedLeft.push_back(t);
        }
        for (size_t i = 0; i < std::max(typedLeft.size(), expectedLeft.size()); ++i) {
            ReviewRow r;
            r.debit = debit;
            r.differs = true;
            if (i < typedLeft.size()) {
                r.typedAccount = e.kstr[typedLeft[i]];
                r.typedAmount = e.kint[typedLeft[i]];
            }
            if (i < expectedLeft.size()) {
                r.expectedAccount = q.kstr[expectedLeft[i]];
                r.expectedAmount = q.kint[expectedLeft[i]];
            }
            sideRows.push_back(r);
        }
        rows.insert(rows.end(), sideRows.begin(), sideRows.end());
    }
    return rows;
}

std::optional<qint32> examAmount(QStringView text)
{
    // Compatibility folding turns full-width digits and the full-width comma into their ASCII
    // forms, so one check below covers both: "1，２００" gives 1200.
    const QString folded = text.toString().normalized(QString::NormalizationForm_KC);
    qint64 value = 0;
    for (QChar c : folded) {
        if (c == u',' || c.isSpace())
            continue;
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        // Checked after each digit, so value never passes ten digits and the cast to 32 bits below
        // cannot overflow.
        if (value > 999'999'999)
            return std::nullopt;
    }
    return qint32(value);
}

int accountByReading(const QStringList &offered, const std::vector<bool> &usable,
                     const QString &typed, Edition edition)
{
    // Every name begins with the empty text, so without this the first usable account would be
    // found.
    if (typed.isEmpty())
        return -1;
    // An index past the end of usable counts as usable, so an empty vector leaves the whole list
    // open.
    auto ok = [&](qsizetype i) {
        return i >= 0 && (size_t(i) >= usable.size() || usable[size_t(i)]);
    };
    for (qsizetype i = 0; i < offered.size(); ++i) {
        if (ok(i) && offered[i].startsWith(typed))
            return int(i);
    }
    for (const QString &name : accountOffers(typed, edition)) {
        const qsizetype i = offered.indexOf(name);
        if (i >= 0 && ok(i))
            return int(i);
    }
    return -1;
}

void ExamSession::start(Edition edition, const std::vector<KindInfo> &kinds, RandomSource &rnd,
                        int limitSeconds)
{
    std::vector<Question> questions;
    for (qint16 n : drawExamSet(kinds, rnd))
        questions.push_back(makeQuestion(edition, n, rnd));
    start(std::move(questions), kinds, limitSeconds);
}

QStringList offeredAccounts(const Question &q, const std::vector<KindInfo> &kinds)
{
    QStringList offered;
    // Looked up by number, not by position, so the table may be partial or in any order. A kind
    // that is not found leaves only the expected accounts.
    for (const KindInfo &k : kinds) {
        if (k.number == q.number) {
            offered = k.offered;
            break;
        }
    }
    for (const QString &a : q.kstr) {
        if (!a.isEmpty() && !offered.contains(a))
            offered.append(a);
    }
    return offered;
}

void ExamSession::start(std::vector<Question> questions, const std::vector<KindInfo> &kinds,
                        int limitSeconds)
{
    items_.clear();
    for (Question &q : questions) {
        // Has to come before the line below, which moves q's contents away.
        QStringList offered = offeredAccounts(q, kinds);
        items_.push_back({std::move(q), std::move(offered), {}, false, 0});
    }
    current_ = 0;
    clock_ = ExamClock(limitSeconds);
    // An empty set never runs, so tick and the setters do not index into items_.
    running_ = !items_.empty();
    result_ = {};
}

void ExamSession::go(int i)
{
    // For an empty set the upper bound would be -1, below the lower one, which std::clamp does not
    // allow.
    if (!items_.empty())
        current_ = std::clamp(i, 0, size() - 1);
}

void ExamSession::setEntry(const ExamEntry &e)
{
    if (running_)
        items_[size_t(current_)].entry = e;
}

void ExamSession::setFlagged(bool flagged)
{
    if (running_)
        items_[size_t(current_)].flagged = flagged;
}

int ExamSession::unanswered() const
{
    return int(std::count_if(items_.begin(), items_.end(),
                             [](const ExamItem &it) { return !isAnswered(it.entry); }));
}

QString endQuestion(const ExamSession &s)
{
    QStringList flagged;
    for (size_t i = 0; i < s.items().size(); ++i) {
        if (s.items()[i].flagged)
            flagged << QStringLiteral("問題 %1").arg(i + 1);
    }
    const int left = s.unanswered();
    // The empty text tells the caller to end the set without asking.
    if (left == 0 && flagged.isEmpty())
        return {};
    QString text;
    if (left > 0)
        text += QStringLiteral("まだ解答していない問題が%1問あります。\n").arg(left);
    if (!flagged.isEmpty())
        text += QStringLiteral("後で見直す印の問題：%1\n").arg(flagged.join(u'、'));
    return text + QStringLiteral("試験を終了して採点しますか？");
}

QString resultLine(int number, const ExamEntry &entry, const EntryVerdict &v)
{
    const QString mark = !isAnswered(entry) ? QStringLiteral("－ 未解答")
                         : v.correct        ? QStringLiteral("○ 正解")
                                            : QStringLiteral("× 不正解");
    return QStringLiteral("問題 %1　%2").arg(number).arg(mark);
}

bool ExamSession::tick()
{
    if (!running_)
        return false;
    clock_.tick();
    // The second goes to the current question, so its time adds up over several visits.
    ++items_[size_t(current_)].seconds;
    if (clock_.expired()) {
        finish();
        // Set after finish, which starts from an empty result_.
        result_.timeUp = true;
        return false;
    }
    return true;
}

const ExamResult &ExamSession::finish()
{
    // A later call returns the first result unchanged, timeUp included.
    if (!running_)
        return result_;
    running_ = false;
    result_ = {};
    for (const ExamItem &it : items_) {
        const EntryVerdict v = judgeEntry(it.entry, it.question);
        result_.verdicts.push_back(v);
        // Blank entries land in missed as well, since their verdict is not correct. Twelve right
        // answers give 36 points.
        if (v.correct)
            ++result_.right;
        else
            result_.missed.push_back(it.question.number);
    }
    result_.score = result_.right * kPointsPerEntry;
    result_.usedSeconds = clock_.elapsed();
    return result_;
}

FinishedSet finishedSet(const ExamTaker &who, const ExamSession &s)
{
    FinishedSet f;
    f.started = who.started;
    f.edition = who.edition;
    f.playerRow = who.playerRow;
    f.playerName = who.playerName;
    f.limitSeconds = s.clock().limit();
    f.usedSeconds = s.result().usedSeconds;
    f.score = s.result().score;
    for (size_t i = 0; i < s.items().size(); ++i)
        f.items.push_back({s.items()[i].question.number,
                           i < s.result().verdicts.size() && s.result().verdicts[i].correct});
    return f;
}

std::vector<JudgedAnswer> judgedAnswers(const ExamTaker &who, const ExamSession &s)
{
    std::vector<JudgedAnswer> all;
    // all of them are judged at the end of the set
    const QDateTime at = who.started.addSecs(s.result().usedSeconds);
    for (size_t i = 0; i < s.items().size(); ++i) {
        const ExamItem &it = s.items()[i];
        // a question left blank was not tried: it scores nothing, but it is no wrong answer
        // of the student's to rank a topic by or to bring back for review
        if (!isAnswered(it.entry))
            continue;
        JudgedAnswer a;
        a.at = at;
        a.edition = who.edition;
        a.playerRow = who.playerRow;
        a.playerName = who.playerName;
        a.kind = it.question.number;
        a.questionText = it.question.text;
        a.expectedKstr = it.question.kstr;
        a.expectedKint = it.question.kint;
        // The rows are kept as entered, gaps included, although the verdict came from the
        // compacted copy.
        a.typedKstr = it.entry.kstr;
        a.typedKint = it.entry.kint;
        if (i < s.result().verdicts.size()) {
            a.correct = s.result().verdicts[i].correct;
            a.verdict = s.result().verdicts[i].verdict;
        }
        a.seconds = it.seconds;
        a.mode = StudyMode::ExamSet;
        all.push_back(a);
    }
    return all;
}
