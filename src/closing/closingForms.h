#pragma once

// The three forms of the closing question, each read off the problem's one ledger: the
// 精算表, the 財務諸表 (損益計算書 and 貸借対照表) and the 決算整理後残高試算表. Part of a
// form is printed, the rest is blank for the student; 10 to 16 of the blanks are scored,
// their points summing to 35 (the rule is in docs/closing.md).

#include "closing/closingProblem.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace closing {

enum class FormKind : quint8 { Worksheet = 0, Statements = 1, AdjustedTrialBalance = 2 };

// 「精算表」, 「財務諸表」, 「決算整理後残高試算表」
QString formName(FormKind k);

struct Cell
{
    enum class State : quint8 {
        None,    // nothing is written there and nothing can be
        Printed, // the figure is printed
        Blank,   // the student writes it (an empty blank expects nothing)
    };
    State state = State::None;
    ledger::Yen value = 0; // the correct figure; 0 = the cell stays empty
    int points = 0;        // 0 = not scored
    qint16 kind = 0;       // the catalogue kind of the item that decides it; 0 = none
};

struct Row
{
    QString account;        // as printed (statement names: 売上高, 商品, 前払費用 …)
    QString section;        // what a screen reader says after the account: 「損益計算書」
    bool heading = false;   // a line of text only (the statement's title)
    bool nameBlank = false; // the account is chosen by the student from the form's list
    bool total = false;     // a 合計 line
    bool single = false; // one figure apart from the form (当期純利益 under the trial balance)
    std::vector<Cell> cells; // one per column
};

struct Form
{
    FormKind kind = FormKind::Worksheet;
    QString title;           // 「精算表」 with the company and the period
    QStringList columnGroup; // per column: 「試算表」, 「修正記入」 … (empty where the row's
                             // section names it)
    QStringList columnSide; // per column: 「借方」, 「貸方」, 「金額」, 「内訳」
    std::vector<Row> rows;
    QStringList accountChoices; // what a name blank offers, in a fixed order

    int scoredCount() const;
    int pointsTotal() const;
};

Form makeForm(const Problem &p, FormKind k);

// The name a screen reader gives a cell: 「売掛金 貸借対照表 借方」. A line whose account the
// student chooses is named by its place (「追加の勘定12 …」), unless `expected`.
QString cellName(const Form &f, size_t row, size_t col, bool expected = false);

// What the student wrote: per row the chosen account (for name blanks) and per cell the
// text typed (empty = nothing).
struct Answer
{
    std::vector<QString> names;
    std::vector<std::vector<QString>> texts;
};
Answer emptyAnswer(const Form &f);

// An amount as the drill reads it: 「4,100」, 「４，１００」, 「￥4,100」, plain digits;
// nothing for an empty box or a text that is not a whole positive amount.
std::optional<ledger::Yen> readTypedAmount(QStringView text);

struct CellResult
{
    size_t row = 0;
    size_t col = 0;
    int points = 0;
    bool correct = false;
};

struct Score
{
    int points = 0;
    int maxPoints = 35;
    std::vector<CellResult> cells; // the scored cells, in the form's order
};

// A scored cell is right when its amount is the expected one; on a line whose account is
// chosen, the student's line of that account is the one read, wherever it stands.
Score scoreForm(const Form &f, const Answer &a);

} // namespace closing
