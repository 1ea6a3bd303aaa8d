/*
 * Gives a form's blanks an empty answer to fill, judges what was typed and turns the verdicts into
 * text and study records. emptyAnswer() mirrors the form's tables and figures, so the same indexes
 * address a cell, its answer and later its verdict. scoreForm() passes each cell through
 * cellRight() and awards points by group; missedKinds() and recordCells() then read that score, so
 * they need the one made from the same form.
 */
#include "books/bookForm.h"

#include "common/numfmt.h"
#include "drill/amountCommit.h"

#include <algorithm>
#include <cmath>

namespace books {

int BookForm::maxScore() const
{
    int sum = 0;
    for (const ScoreGroup &g : groups)
        sum += g.points;
    return sum;
}

// Each string starts out empty, printed cells included, so that columns line up with the form's.
FormAnswer emptyAnswer(const BookForm &f)
{
    FormAnswer a;
    for (const Table &t : f.tables) {
        a.tables.emplace_back();
        for (const auto &row : t.rows)
            a.tables.back().emplace_back(row.size());
    }
    a.figures.resize(f.figures.size());
    return a;
}

std::optional<ledger::Yen> typedAmount(QStringView text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const double v = readAmount(text);
    // The cap of ten digits keeps the value well within what a double holds exactly, so the floor
    // test reliably rejects fractions and the cast loses nothing.
    if (!std::isfinite(v) || v < 0 || v > 9'999'999'999.0 || v != std::floor(v))
        return std::nullopt;
    return ledger::Yen(v);
}

bool cellRight(const Cell &c, const QString &typed)
{
    switch (c.kind) {
    case CellKind::Printed:
        return true;
    case CellKind::Check:
        // Any text at all counts as a tick, even a space, since nothing is trimmed here.
        return c.checked == !typed.isEmpty();
    case CellKind::Amount:
        // An empty or unreadable box yields no value, which equals no amount, so a blank whose
        // answer is 0 is right only when a 0 is typed.
        return typedAmount(typed) == c.amount;
    case CellKind::Choice:
        return typed == c.text;
    }
    return false;
}

FormScore scoreForm(const BookForm &f, const FormAnswer &a)
{
    FormScore s;
    s.maxScore = f.maxScore();
    // Groups start out right and one wrong blank turns its group for good. With groups of 4 and 6
    // points, a single miss in the second leaves a score of 4.
    std::vector<bool> groupRight(f.groups.size(), true);
    const auto judge = [&](const Cell &c, const QString &typed) {
        const bool right = cellRight(c, typed);
        if (c.blank() && c.group >= 0 && size_t(c.group) < groupRight.size() && !right)
            groupRight[size_t(c.group)] = false;
        return right;
    };
    for (size_t t = 0; t < f.tables.size(); ++t) {
        const auto &rows = f.tables[t].rows;
        s.tables.emplace_back();
        for (size_t r = 0; r < rows.size(); ++r) {
            s.tables.back().emplace_back();
            for (size_t c = 0; c < rows[r].size(); ++c) {
                // An answer smaller than the form is read as empty text where cells are missing,
                // so the verdicts still take the form's full shape.
                const bool given =
                    t < a.tables.size() && r < a.tables[t].size() && c < a.tables[t][r].size();
                s.tables.back().back().push_back(
                    judge(rows[r][c], given ? a.tables[t][r][c] : QString()));
            }
        }
    }
    for (size_t i = 0; i < f.figures.size(); ++i)
        s.figures.push_back(
            judge(f.figures[i].cell, i < a.figures.size() ? a.figures[i] : QString()));
    s.groups = groupRight;
    for (size_t g = 0; g < f.groups.size(); ++g) {
        if (groupRight[g])
            s.score += f.groups[g].points;
    }
    return s;
}

QString answerText(const Cell &c, const QString &typed)
{
    switch (c.kind) {
    case CellKind::Printed:
        return c.text;
    case CellKind::Check:
        return typed.isEmpty() ? QStringLiteral("－") : QStringLiteral("✓");
    case CellKind::Amount:
        if (const std::optional<ledger::Yen> v = typedAmount(typed))
            return numfmt::yen(*v);
        // Text that can't be read as an amount is shown as typed, so the student sees what was
        // judged wrong.
        return typed.trimmed().isEmpty() ? QStringLiteral("（空欄）") : typed;
    case CellKind::Choice:
        return typed.isEmpty() ? QStringLiteral("（空欄）") : typed;
    }
    return {};
}

QString expectedText(const Cell &c)
{
    switch (c.kind) {
    case CellKind::Check:
        return c.checked ? QStringLiteral("✓") : QStringLiteral("－");
    case CellKind::Amount:
        return numfmt::yen(c.amount);
    case CellKind::Printed:
    case CellKind::Choice:
        return c.text;
    }
    return {};
}

std::vector<qint16> missedKinds(const BookForm &f, const FormScore &s)
{
    std::vector<qint16> out;
    for (size_t g = 0; g < f.groups.size() && g < s.groups.size(); ++g) {
        const qint16 k = f.groups[g].kind;
        // Missed groups of kinds 3, 0, 3 and 5 give 3, 5: kind 0 has no entry behind it and a
        // repeat is dropped.
        if (!s.groups[g] && k > 0 && std::find(out.begin(), out.end(), k) == out.end())
            out.push_back(k);
    }
    return out;
}

FinishedProblem::Cell recordCell(const Cell &c, const ScoreGroup &g, bool first, bool right)
{
    FinishedProblem::Cell out;
    out.name = c.name;
    out.points = first ? g.points : 0;
    out.correct = right;
    out.kind = g.kind;
    return out;
}

std::vector<FinishedProblem::Cell> recordCells(const BookForm &f, const FormScore &s)
{
    std::vector<FinishedProblem::Cell> out;
    std::vector<bool> seen(f.groups.size(), false);
    const auto add = [&](const Cell &c, bool right) {
        if (!c.blank() || c.group < 0 || size_t(c.group) >= f.groups.size())
            return;
        const size_t g = size_t(c.group);
        // A group of 4 points with three blanks is recorded as 4, 0, 0, so adding up the cells
        // doesn't count it three times.
        out.push_back(recordCell(c, f.groups[g], !seen[g], right));
        seen[g] = true;
    };
    // The score is indexed without bounds checks, so it must have the form's exact shape.
    for (size_t t = 0; t < f.tables.size(); ++t)
        for (size_t r = 0; r < f.tables[t].rows.size(); ++r)
            for (size_t c = 0; c < f.tables[t].rows[r].size(); ++c)
                add(f.tables[t].rows[r][c], s.tables[t][r][c]);
    for (size_t i = 0; i < f.figures.size(); ++i)
        add(f.figures[i].cell, s.figures[i]);
    return out;
}

} // namespace books
