/*
 * Keeps the state of one attempt at a closing problem and turns it into the texts and the record
 * shown afterwards. start() has to come first, as it draws the problem, builds the form from it
 * and an empty answer from the form. The answer is then edited from outside through answer() while
 * tick() runs the clock, and finish() scores it once. The review, the missed kinds and the record
 * all read score_, which holds no results until finish() has run.
 */
#include "closing/closingSession.h"

#include "common/numfmt.h"
#include "quest/randomSource.h"

#include <algorithm>

namespace closing {

const std::vector<int> &timeLimits()
{
    static const std::vector<int> limits{15 * 60, 20 * 60, 25 * 60, 30 * 60, 0};
    return limits;
}

void Session::start(RandomSource &rnd, std::optional<FormKind> kind, int limitSeconds, int row,
                    const QString &playerName, const QDateTime &now)
{
    // A form chosen by the caller takes no draw here, so the same random sequence gives generate()
    // different numbers than when the form is drawn as well.
    const FormKind k = kind ? *kind : FormKind(rndInt(rnd, 3));
    problem_ = generate(rnd);
    form_ = makeForm(problem_, k);
    answer_ = emptyAnswer(form_);
    clock_ = Countdown(limitSeconds);
    // Clears the last attempt's results, whose row and column numbers would not fit the new form.
    score_ = Score{};
    row_ = row;
    playerName_ = playerName;
    started_ = now;
    running_ = true;
}

bool Session::tick()
{
    if (!running_)
        return false;
    clock_.tick();
    return !clock_.expired();
}

void Session::finish()
{
    // A second call stops here, so the score stays as it was first taken even if the answer is
    // changed later.
    if (!running_)
        return;
    running_ = false;
    score_ = scoreForm(form_, answer_);
}

QString Session::questionText() const
{
    QString out = QStringLiteral("%1（会計期間：%2）の決算整理事項は次のとおりである。")
                      .arg(problem_.company, problem_.periodText);
    switch (form_.kind) {
    case FormKind::Worksheet:
        out += QStringLiteral("精算表を完成しなさい。");
        break;
    case FormKind::Statements:
        out += QStringLiteral("決算整理前残高試算表とこれらの事項から、損益計算書と貸借対照表を"
                              "完成しなさい。経過勘定は前払費用・未払費用・前受収益・未収収益"
                              "として表示する。");
        break;
    case FormKind::AdjustedTrialBalance:
        out += QStringLiteral("決算整理前残高試算表とこれらの事項から、決算整理後残高試算表を"
                              "完成し、当期純利益を答えなさい。");
        break;
    }
    out += QLatin1Char('\n');
    int n = 0;
    for (const ClosingItem &it : problem_.items)
        out += QStringLiteral("\n%1．%2").arg(numfmt::fullWidth(++n), it.text);
    return out;
}

QString Session::reviewText() const
{
    QString out;
    int n = 0;
    for (const ClosingItem &it : problem_.items) {
        ++n;
        out += QStringLiteral("%1．%2\n").arg(n).arg(it.label);
        for (const QString &line : entryLines(it))
            out += QStringLiteral("　　%1\n").arg(line);
        out += QStringLiteral("　　%1\n").arg(it.working);
        bool missed = false;
        for (const CellResult &c : score_.cells) {
            const Cell &cell = form_.rows[c.row].cells[c.col];
            // Cells are tied to items by catalogue kind alone, so two items sharing a practiceKind
            // are both marked when one such cell is missed. Kind 0 ties a cell to no item.
            missed = missed || (!c.correct && cell.kind == it.practiceKind && cell.kind != 0);
        }
        if (missed)
            out += QStringLiteral("　　（この項目で決まる解答に誤りがあります）\n");
        out += QLatin1Char('\n');
    }
    return out;
}

QString Session::scoreText() const
{
    return QStringLiteral("得点 %1点／%2点").arg(score_.points).arg(score_.maxPoints);
}

std::vector<qint16> Session::missedKinds() const
{
    std::vector<qint16> out;
    for (const CellResult &c : score_.cells) {
        const qint16 k = form_.rows[c.row].cells[c.col].kind;
        // Keeps the order in which the kinds were first missed: misses of kinds 5, 0, 7, 5 give 5,
        // 7.
        if (!c.correct && k != 0 && std::find(out.begin(), out.end(), k) == out.end())
            out.push_back(k);
    }
    return out;
}

FinishedProblem Session::record() const
{
    FinishedProblem p;
    p.started = started_;
    p.edition = Edition::Current;
    p.playerRow = row_;
    p.playerName = playerName_;
    p.part = 3;
    p.form = formName(form_.kind);
    for (const ClosingItem &it : problem_.items)
        p.items << it.label;
    p.limitSeconds = clock_.limit();
    p.usedSeconds = clock_.elapsed();
    p.score = score_.points;
    p.maxScore = score_.maxPoints;
    for (const CellResult &c : score_.cells) {
        const Cell &cell = form_.rows[c.row].cells[c.col];
        p.cells.push_back({cellName(form_, c.row, c.col, true), c.points, c.correct, cell.kind});
    }
    return p;
}

} // namespace closing
