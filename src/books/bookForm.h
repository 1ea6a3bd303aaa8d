#pragma once

// A form of 第2問 as the student meets it: the problem's text, one or more tables of printed
// cells and blanks (a check box, an amount, a choice from a list), a few figures asked below
// them, and how the blanks are scored. Every generator of this room makes one; one screen shows
// any.

#include "common/studyEvents.h"
#include "ledger/ledger.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace books {

enum class CellKind : quint8 {
    Printed, // given: text only
    Check,   // a check box, ticked or not
    Amount,  // an amount typed as the questions print it
    Choice,  // one of a list (an account, a date, a book)
};

struct Cell
{
    CellKind kind = CellKind::Printed;
    QString text;            // Printed: the text; Choice: the right choice
    ledger::Yen amount = 0;  // Amount: the right amount
    bool checked = false;    // Check: whether the box is to be ticked
    QStringList choices;     // Choice: what the list offers, the right one among them
    QString name;            // a blank's name for a screen reader: 「2日 売上帳」
    int group = -1;          // a blank's scoring group (BookForm::groups)
    bool alignRight = false; // a printed figure, set to the right of its column

    bool blank() const { return kind != CellKind::Printed; }
};
inline Cell printedCell(const QString &text, bool alignRight = false)
{
    Cell c;
    c.text = text;
    c.alignRight = alignRight;
    return c;
}

// Blanks scored together: the group's points only when every blank of it is right.
struct ScoreGroup
{
    QString name; // 「2日の取引」, 「売上原価」
    int points = 0;
    qint16 kind = 0; // the catalogue kind of the entry behind it, 0 = none
};

// A heading over several columns (受入 over 数量, 単価, 金額).
struct Band
{
    QString text;
    int span = 1;
};

// A figure asked below the grid: 「売上原価 ￥[    ]」.
struct Figure
{
    QString label;
    Cell cell;
};

// One book, slip or table of the form.
struct Table
{
    QString heading;         // the title above it: 「商品有高帳（Ａ商品）」
    std::vector<Band> bands; // empty: no band row
    QStringList columns;
    std::vector<std::vector<Cell>> rows; // each as wide as columns
    bool besidePrevious = false;         // shown to the right of the table before
};

struct BookForm
{
    QString form;     // 「補助簿の選択」, 「商品有高帳」, ...
    QString question; // the problem as printed
    std::vector<Table> tables;
    std::vector<Figure> figures;
    std::vector<ScoreGroup> groups;
    QString rule;        // how the blanks are scored, as the form tells the student
    QString explanation; // where each figure comes from
    QStringList items;   // what the problem held, in its own short words (the study record)

    int maxScore() const;
};

// What the student put in: the same shape as the form, a text per cell ("1" for a ticked
// box, "" for none; an amount as typed; the choice's text).
struct FormAnswer
{
    std::vector<std::vector<std::vector<QString>>> tables; // [table][row][column]
    std::vector<QString> figures;
};
FormAnswer emptyAnswer(const BookForm &f);

// An amount box's text as an amount by the drill's rule (「4,100」, 「４１００」, 「￥4,100」);
// nothing for an empty box or a text that is no whole amount.
std::optional<ledger::Yen> typedAmount(QStringView text);

// Whether a blank holds its answer (a printed cell is always right).
bool cellRight(const Cell &c, const QString &typed);

struct FormScore
{
    std::vector<std::vector<std::vector<bool>>> tables; // per cell
    std::vector<bool> figures;
    std::vector<bool> groups;
    int score = 0;
    int maxScore = 0;
};
FormScore scoreForm(const BookForm &f, const FormAnswer &a);

// How a blank's answer reads in the review: the amount with separators, 「✓」, 「－」 for a box
// left empty, 「（空欄）」.
QString answerText(const Cell &c, const QString &typed);
QString expectedText(const Cell &c);

// The catalogue kinds behind the groups missed, each once, in the form's order.
std::vector<qint16> missedKinds(const BookForm &f, const FormScore &s);

// The form as the study record keeps it: every blank by its name, points (a group's points
// go to its first blank) and verdict.
FinishedProblem::Cell recordCell(const Cell &c, const ScoreGroup &g, bool first, bool right);
std::vector<FinishedProblem::Cell> recordCells(const BookForm &f, const FormScore &s);

} // namespace books
