#pragma once

// The current edition's catalogue as data: one KindRow per kind, posed by one piece of
// code (poseKind).
//
// HOW TO ADD A KIND
//   1. Append a KindRow to the table of your file: kindsCurrent.cpp (the kinds of the
//      first release), kindsCurrentClosing.cpp (closing adjustments), kindsCurrentDaily.cpp
//      (in-period transactions, vouchers and slips). Nothing else needs an edit: the
//      edition's kinds are the three tables joined in that order, and a kind's number is its
//      position in the join (the first file's kinds are 0.., the closing file's follow, then
//      the daily file's). Numbers are stored in players' review flags and study records, so
//      once released a kind keeps its place: new kinds then go at the end of the last file.
//   2. Fill the row (designated initializers, in the order of the fields below):
//        .diff 1-3, .topic (kinds.h), .title (a short name for the catalogue's table),
//        .steps   the draws and computed values, in draw order:
//                   draw('A', count, first, unit)   A = unit * Int(Rnd * count + first)
//                   drawThen('C', count, first, f)  C = f(d, Int(Rnd * count + first))
//                   drawUpTo('B', f, unit)          B = unit * Int(Rnd * f(d))
//                   calc('E', f)                    E = f(d), no draw
//                 names are single ASCII letters; f are captureless lambdas taking
//                 `const Vals &d` and reading d['A'].
//        .text    the question as a template (below), or .textOf a lambda building it,
//        .lines   the rows, debit ones with dr(), credit ones with cr(), in slot order:
//                   dr(u"仕入", 'A'), cr(u"{v?現金|普通預金}", [](const Vals &d) { ... })
//                 a row whose amount is 0 is left out and the rows after it on its side
//                 move up; an optional third argument lists the other names standard
//                 practice accepts for the row's account, ';'-separated (a template too),
//        .note    the explanation as a template, or .noteOf a lambda: the rule that decides
//                 the entry in one or two plain sentences, and the computation with the
//                 posing's own numbers (「￥{A} × ２％ ＝ ￥{E}」),
//        .offered the accounts a list offers, ';'-separated, six to ten, the right ones of
//                 every variant and plausible wrong ones, in a fixed order,
//        .document optional: a lambda building the voucher or slip the question shows.
//   3. The edition's vocabulary (accounts.cpp) is made from the table; every name in it needs
//      its reading in accountReadings.cpp (tst_accountReadings finds one missing, and so a
//      misspelt name). tst_kindTable checks every row: debits equal credits,
//      amounts whole and in range, accounts in the vocabulary and in the offered list, no
//      account twice on one side, templates fully resolved; add the kind's literal posings
//      at both ends of its ranges there. docs/catalogue-current.md is made from the table:
//      write it anew with `cmake --build build --target catalogue-page` (tst_kindTable fails
//      while the page and the table differ; after a merge of kinds, run the target again).
//   4. A voucher or slip: .document builds it from the draws (its contents drawn too: the
//      counterpart, the articles, the dates), with the real form's fields; the question
//      carries it in Question::document and the drill and the exam show it as its form
//      (paperLayout.h). The question's text says what happened and never how it is booked:
//      no 「…として」 or 「…勘定」 naming an account of the entry.
//
// ACCEPTED NAMES: one rule for every kind
//   When a general account and its specific form are both right (立替金 and 従業員立替金,
//   前払費用 and 前払保険料, 預り金 and 所得税預り金), both are accepted: the row lists what
//   generalAccounts() gives its account, unless the text names the account (「…勘定」
//   「…として」「…￥」「計上した…」), and then only that one is right and the row lists none
//   of them. A general account whose asset the text names also takes the asset's own form
//   (減価償却累計額, 備品減価償却累計額). A specific form is never accepted where it would be
//   wrong (a customer's 立替金 is no 従業員立替金). An account's second name in common use
//   (secondNames(): 法人税等, 貸倒引当金繰入額, 支払保険料, 雑損失) is the same account and
//   always accepted. tst_kindTable holds every posing of every kind to this.
//
// TEMPLATES
//   {A}          the value A with separators: 1,234,000 (write ￥ before it yourself)
//   {A#}         the value A in full-width digits: １２
//   {A?x|y|z}    x when A is 0, y when 1, z when 2; a value past the last picks the last,
//                so {B?ない|ある} reads "B is zero or not". The choices may hold templates.
//   {{ and }}    literal braces (not needed in Japanese texts)

#include "quest/document.h"
#include "quest/kinds.h"
#include "quest/question.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <span>
#include <vector>

namespace kindtable {

// The values of one posing, by letter.
class Vals
{
public:
    qint32 operator[](char name) const { return values_[index(name)]; }
    bool has(char name) const { return set_[index(name)]; }
    void set(char name, qint32 value)
    {
        values_[index(name)] = value;
        set_[index(name)] = true;
    }

private:
    static size_t index(char name) { return size_t(static_cast<unsigned char>(name)) & 127U; }
    std::array<qint32, 128> values_{};
    std::array<bool, 128> set_{};
};

using ValueFn = qint32 (*)(const Vals &);
using DrawnFn = qint32 (*)(const Vals &, qint32 drawn);

struct Step
{
    char name = 0;    // 0 ends the list
    qint32 count = 0; // the draw's count; 0 with countOf null: no draw (calc)
    qint32 first = 0;
    qint32 unit = 1;
    ValueFn countOf = nullptr; // the count from earlier values
    DrawnFn valueOf = nullptr; // the value from earlier values and the drawn integer
    ValueFn calcOf = nullptr;  // a computed value, no draw
};

constexpr Step draw(char name, qint32 count, qint32 first = 0, qint32 unit = 1)
{
    return {name, count, first, unit, nullptr, nullptr, nullptr};
}
constexpr Step drawThen(char name, qint32 count, qint32 first, DrawnFn f)
{
    return {name, count, first, 1, nullptr, f, nullptr};
}
constexpr Step drawUpTo(char name, ValueFn count, qint32 unit)
{
    return {name, 0, 0, unit, count, nullptr, nullptr};
}
constexpr Step calc(char name, ValueFn f)
{
    return {name, 0, 0, 1, nullptr, nullptr, f};
}

enum class Side : quint8 { Debit, Credit };

struct Line
{
    Side side = Side::Debit;
    const char16_t *account = nullptr;      // template; null ends the list
    char value = 0;                         // the amount is this value ...
    ValueFn amount = nullptr;               // ... or this formula
    const char16_t *alternatives = nullptr; // ';'-separated template, may be null
};

constexpr Line dr(const char16_t *account, char value, const char16_t *alternatives = nullptr)
{
    return {Side::Debit, account, value, nullptr, alternatives};
}
constexpr Line dr(const char16_t *account, ValueFn amount, const char16_t *alternatives = nullptr)
{
    return {Side::Debit, account, 0, amount, alternatives};
}
constexpr Line cr(const char16_t *account, char value, const char16_t *alternatives = nullptr)
{
    return {Side::Credit, account, value, nullptr, alternatives};
}
constexpr Line cr(const char16_t *account, ValueFn amount, const char16_t *alternatives = nullptr)
{
    return {Side::Credit, account, 0, amount, alternatives};
}

// a kind's draws and computed values, in order; unused places end the list
using Steps = std::array<Step, 16>;

using TextFn = QString (*)(const Vals &);
using DocumentFn = Document (*)(const Vals &);

struct KindRow
{
    quint8 diff = 1;
    Topic topic = Topic::CashAndDeposits;
    const char16_t *title = nullptr;
    Steps steps{};
    const char16_t *text = nullptr;
    TextFn textOf = nullptr;
    std::array<Line, 12> lines{};
    const char16_t *note = nullptr;
    TextFn noteOf = nullptr;
    const char16_t *offered = nullptr;
    DocumentFn document = nullptr;
};

// The three tables, in the order they are joined.
std::span<const KindRow> kindsCurrent();
std::span<const KindRow> kindsCurrentClosing();
std::span<const KindRow> kindsCurrentDaily();

// The current edition's kinds, joined: kind n is currentKinds()[n].
const std::vector<const KindRow *> &currentKinds();

// Expands a template with the values of a posing (see TEMPLATES above). A placeholder
// that names no value stays in the text as {?X}, which the table's test finds.
QString expand(const char16_t *templ, const Vals &d);
// Takes the row's draws from rnd and builds the question numbered `number`.
Question poseKind(const KindRow &k, qint16 number, RandomSource &rnd);

// Every name a template of accounts can give, whatever its choices pick, in order, each
// once: the accounts a kind can expect. Pairs: (expected, accepted) for a row's
// alternatives under the same choices.
QStringList possibleAccounts(const KindRow &k);
std::vector<std::pair<QString, QString>> possibleAlternatives(const KindRow &k);
// The general accounts of a specific one, and an account's second names (ACCEPTED NAMES);
// empty for an account that has none.
QStringList generalAccounts(const QString &account);
QStringList secondNames(const QString &account);

// The ';'-separated list split.
QStringList splitList(const char16_t *list);

} // namespace kindtable
