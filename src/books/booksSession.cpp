/*
 * Draws the forms of a question and runs a timed sitting over them. drawQuestion() or drawForm()
 * makes the forms, and start() takes them over with an empty answer for each. While the session
 * runs, setCell() and setFigure() store text and tick() advances the clock; finish(), called
 * directly or by tick() when time runs out, stops input and scores. Forms, answers and scores
 * share one index, the form's position.
 */
#include "books/booksSession.h"

#include "books/accountForm.h"
#include "books/inventoryBook.h"
#include "books/slips.h"
#include "books/subsidiaryBooks.h"
#include "quest/randomSource.h"

#include <algorithm>

namespace books {

QString formName(FormKind k)
{
    switch (k) {
    case FormKind::SubsidiaryBooks:
        return QStringLiteral("補助簿の選択");
    case FormKind::InventoryBook:
        return QStringLiteral("商品有高帳");
    case FormKind::Slips:
        return QStringLiteral("伝票");
    case FormKind::Account:
        return QStringLiteral("勘定記入");
    }
    return {};
}

QString questionIntro()
{
    return QStringLiteral(
        "帳簿の問題（補助簿の選択、商品有高帳、伝票、勘定記入）から２題を、時間を計って"
        "解きます。\n１題１０点、２０点満点です。");
}

QString formIntro(FormKind k)
{
    switch (k) {
    case FormKind::SubsidiaryBooks:
        return QStringLiteral("取引ごとに記入される補助簿を選ぶ問題を１題解きます。\n"
                              "１０点満点です。");
    case FormKind::InventoryBook:
        return QStringLiteral("先入先出法または移動平均法で商品有高帳に記入する問題を１題"
                              "解きます。\n１０点満点です。");
    case FormKind::Slips:
        return QStringLiteral("一部が現金の取引の振替伝票、仕訳日計表と売掛金勘定への転記の"
                              "問題を１題解きます。\n１０点満点です。");
    case FormKind::Account:
        return QStringLiteral("経過勘定のある収益・費用の勘定とその経過勘定、または備品と減価償却"
                              "累計額の３期分の記入の問題を１題解きます。\n１０点満点です。");
    }
    return {};
}

// drawQuestion() takes two different entries from this list, so it must hold at least two.
const std::vector<FormKind> &formKinds()
{
    static const std::vector<FormKind> kinds = {FormKind::SubsidiaryBooks, FormKind::InventoryBook,
                                                FormKind::Slips, FormKind::Account};
    return kinds;
}

BookForm drawForm(FormKind k, RandomSource &rnd)
{
    switch (k) {
    case FormKind::SubsidiaryBooks:
        // Only the form is kept; whatever else the draw returns beside it is dropped here.
        return drawSubsidiaryBooks(rnd).form;
    case FormKind::InventoryBook:
        return drawInventoryBook(rnd).form;
    case FormKind::Slips:
        return drawSlips(rnd).form;
    case FormKind::Account:
        return drawAccountForm(rnd);
    }
    return {};
}

std::vector<BookForm> drawQuestion(RandomSource &rnd)
{
    // A copy, because the swaps below reorder it while the shared list must keep its order.
    std::vector<FormKind> kinds = formKinds();
    // the first form drawn from all, the second from the rest
    const qint32 first = rndInt(rnd, qint32(kinds.size()));
    // Moves the first pick to index 0, out of reach of the second draw, which starts at index 1.
    // If index 2 is drawn, the kind that stood at 0 now waits at 2 and can still come second.
    std::swap(kinds[0], kinds[size_t(first)]);
    const qint32 second = rndInt(rnd, qint32(kinds.size()) - 1, 1);
    std::swap(kinds[1], kinds[size_t(second)]);
    std::vector<BookForm> forms;
    // Both kinds are settled before either form is built, and both steps use the same random
    // source, so changing this order changes what a given sequence of numbers produces.
    forms.push_back(drawForm(kinds[0], rnd));
    forms.push_back(drawForm(kinds[1], rnd));
    return forms;
}

const std::vector<int> &formTimeLimits()
{
    static const std::vector<int> limits = {5 * 60, 8 * 60, 10 * 60, 15 * 60, 20 * 60, 0};
    return limits;
}

// Both defaults, 900 and 480 seconds, are entries of formTimeLimits(); keep them so if either list
// or default changes.
int defaultLimit(int forms)
{
    return forms >= 2 ? 15 * 60 : 8 * 60;
}

void BooksSession::start(std::vector<BookForm> forms, int limitSeconds)
{
    forms_ = std::move(forms);
    answers_.clear();
    // Reads the member, since the parameter has just been moved from. The answers must be rebuilt
    // with the forms because emptyBlanks() indexes them by the form's shape without checks.
    for (const BookForm &f : forms_)
        answers_.push_back(emptyAnswer(f));
    scores_.clear();
    clock_ = Countdown(limitSeconds);
    running_ = true;
    timeUp_ = false;
}

void BooksSession::setCell(size_t form, size_t table, size_t row, size_t col, const QString &text)
{
    // Input after the end is ignored, which keeps the answers the same as those scored. An index
    // outside the form is ignored too.
    if (!running_ || form >= answers_.size() || table >= answers_[form].tables.size() ||
        row >= answers_[form].tables[table].size() ||
        col >= answers_[form].tables[table][row].size())
        return;
    answers_[form].tables[table][row][col] = text;
}

void BooksSession::setFigure(size_t form, size_t i, const QString &text)
{
    if (!running_ || form >= answers_.size() || i >= answers_[form].figures.size())
        return;
    answers_[form].figures[i] = text;
}

int BooksSession::emptyBlanks() const
{
    int n = 0;
    for (size_t f = 0; f < forms_.size(); ++f) {
        const BookForm &form = forms_[f];
        for (size_t t = 0; t < form.tables.size(); ++t)
            for (size_t r = 0; r < form.tables[t].rows.size(); ++r)
                for (size_t c = 0; c < form.tables[t].rows[r].size(); ++c) {
                    const CellKind k = form.tables[t].rows[r][c].kind;
                    // an unticked box is an answer too
                    if ((k == CellKind::Amount || k == CellKind::Choice) &&
                        answers_[f].tables[t][r][c].trimmed().isEmpty())
                        ++n;
                }
        for (const QString &t : answers_[f].figures)
            n += t.trimmed().isEmpty() ? 1 : 0;
    }
    return n;
}

// Returns whether the session goes on: false on the very tick that ends it, by which time the
// scores are ready, and on any later call.
bool BooksSession::tick()
{
    if (!running_)
        return false;
    clock_.tick();
    if (clock_.expired()) {
        timeUp_ = true;
        finish();
        return false;
    }
    return true;
}

void BooksSession::finish()
{
    // A second call does nothing, so it doesn't matter if the student hands in after the time has
    // run out.
    if (!running_)
        return;
    running_ = false;
    scores_.clear();
    for (size_t f = 0; f < forms_.size(); ++f)
        scores_.push_back(scoreForm(forms_[f], answers_[f]));
}

// Stays 0 until finish() fills the scores, while maxScore() reads the forms and is known from the
// start.
int BooksSession::score() const
{
    int s = 0;
    for (const FormScore &f : scores_)
        s += f.score;
    return s;
}

int BooksSession::maxScore() const
{
    int s = 0;
    for (const BookForm &f : forms_)
        s += f.maxScore();
    return s;
}

} // namespace books
