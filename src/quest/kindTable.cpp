/*
 * Poses questions from the rows of the kind tables and works out which account names a row can
 * give. poseKind runs a row's steps in order into a Vals, then expands the text, note and account
 * templates with those values. possibleAccounts and possibleAlternatives draw nothing: they try
 * the option combinations of the choices in the account templates and collect the distinct
 * results. The joined table and the two name tables are built on first use and kept for the rest
 * of the run.
 */
#include "quest/kindTable.h"

#include "common/numfmt.h"
#include "quest/randomSource.h"

#include <algorithm>
#include <map>

namespace kindtable {

namespace {

// The end of the choice or placeholder that starts after an opening brace at `from`: the
// index of its closing brace, nested braces skipped; -1 when there is none.
qsizetype closingBrace(const QString &t, qsizetype from)
{
    // `from` lies just past the opening brace, so depth counts only braces opened since: in
    // "{A?x{B}|y}" the brace after B brings depth back to 0 and the last one is returned.
    int depth = 0;
    for (qsizetype i = from; i < t.size(); ++i) {
        if (t[i] == u'{')
            ++depth;
        else if (t[i] == u'}') {
            if (depth == 0)
                return i;
            --depth;
        }
    }
    return -1;
}

// The options of a choice's body, split at the '|' outside nested braces.
QStringList options(const QString &body)
{
    // The body "x|{B?a|b}" gives two options, "x" and "{B?a|b}". An empty body gives one empty
    // option, so callers can index the result without checking for an empty list.
    QStringList out;
    int depth = 0;
    QString cur;
    for (const QChar c : body) {
        if (c == u'{')
            ++depth;
        else if (c == u'}')
            --depth;
        if (c == u'|' && depth == 0) {
            out.append(cur);
            cur.clear();
        } else {
            cur.append(c);
        }
    }
    out.append(cur);
    return out;
}

QString expandText(const QString &t, const Vals &d)
{
    QString out;
    out.reserve(t.size() + 16);
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        // Doubled braces are tested before placeholders; otherwise "{{" would be read as the start
        // of one.
        if (c == u'{' && i + 1 < t.size() && t[i + 1] == u'{') {
            out.append(u'{');
            ++i;
            continue;
        }
        if (c == u'}' && i + 1 < t.size() && t[i + 1] == u'}') {
            out.append(u'}');
            ++i;
            continue;
        }
        if (c != u'{') {
            out.append(c);
            continue;
        }
        const qsizetype end = closingBrace(t, i + 1);
        // Without a closing brace, or for "{}", only the opening brace is replaced by the marker;
        // the characters after it are then copied as ordinary text.
        if (end < 0 || end == i + 1) {
            out.append(QStringLiteral("{?"));
            continue;
        }
        const char name = char(t[i + 1].toLatin1());
        const QString rest = t.mid(i + 2, end - i - 2);
        // Moves to the closing brace now, so that each `continue` below resumes right after the
        // placeholder.
        i = end;
        if (!d.has(name)) {
            out.append(QStringLiteral("{?") + QChar::fromLatin1(name) + u'}');
            continue;
        }
        const qint32 v = d[name];
        if (rest.isEmpty()) {
            out.append(numfmt::yen(v));
        } else if (rest == u"#") {
            out.append(numfmt::fullWidth(v));
        } else if (rest.startsWith(u'?')) {
            const QStringList opts = options(rest.mid(1));
            // With two options, 0 picks the first and 7 the second; a negative value picks the
            // first.
            const qsizetype pick = v < 0 ? 0 : std::min<qsizetype>(v, opts.size() - 1);
            // Only the picked option is expanded, with the same values, so a nested placeholder in
            // another option has no effect.
            out.append(expandText(opts[pick], d));
        } else {
            out.append(QStringLiteral("{?") + QChar::fromLatin1(name) + u'}');
        }
    }
    return out;
}

// The letters that choose in a template and the number of options of each.
void choiceLetters(const QString &t, std::map<char, int> &letters)
{
    for (qsizetype i = 0; i + 2 < t.size(); ++i) {
        if (t[i] != u'{' || t[i + 2] != u'?')
            continue;
        const qsizetype end = closingBrace(t, i + 1);
        if (end < 0)
            return;
        const QStringList opts = options(t.mid(i + 3, end - i - 3));
        int &n = letters[char(t[i + 1].toLatin1())];
        // One letter may choose in several places with different numbers of options. The largest
        // counts: beside {v?a|b|c}, a {v?a|b} is also tried with v = 2 and gives b again.
        n = std::max(n, int(opts.size()));
        // Nested choices are found by this recursion, since the loop jumps past the whole outer
        // choice.
        for (const QString &o : opts)
            choiceLetters(o, letters);
        i = end;
    }
}

// Calls f with every assignment of the choice letters of the templates.
template <typename F> void everyChoice(std::initializer_list<const char16_t *> templates, F f)
{
    // Only letters that choose somewhere get a value here; a plain {A} whose letter chooses
    // nowhere would expand to {?A}.
    std::map<char, int> letters;
    for (const char16_t *t : templates)
        if (t)
            choiceLetters(QString::fromUtf16(t), letters);
    std::vector<std::pair<char, int>> list(letters.begin(), letters.end());
    std::vector<int> at(list.size(), 0);
    for (;;) {
        Vals d;
        for (size_t i = 0; i < list.size(); ++i)
            d.set(list[i].first, at[i]);
        f(d);
        size_t i = 0;
        // Counts up like an odometer with the first letter fastest: option counts 2 and 3 give
        // (0,0), (1,0), (0,1) and so on, six calls. Without letters f is called once, with no
        // values set.
        while (i < list.size() && ++at[i] == list[i].second)
            at[i++] = 0;
        if (i == list.size())
            return;
    }
}

} // namespace

QString expand(const char16_t *templ, const Vals &d)
{
    return templ ? expandText(QString::fromUtf16(templ), d) : QString();
}

QStringList splitList(const char16_t *list)
{
    if (!list)
        return {};
    QStringList out = QString::fromUtf16(list).split(u';', Qt::SkipEmptyParts);
    for (QString &s : out)
        s = s.trimmed();
    return out;
}

// The steps must run first and in order, since all the templates and formulas below read their
// values; reordering a row's draws changes what the same random sequence poses.
Question poseKind(const KindRow &k, qint16 number, RandomSource &rnd)
{
    Vals d;
    for (const Step &s : k.steps) {
        if (s.name == 0)
            break;
        if (s.calcOf) {
            // The formula sees only values set by earlier steps; a letter not yet set reads as 0.
            d.set(s.name, s.calcOf(d));
            continue;
        }
        // A count taken from earlier values must still be positive. If it is 5 with first 0 and
        // unit 100, the value is one of 0, 100, 200, 300, 400.
        const qint32 count = s.countOf ? s.countOf(d) : s.count;
        Q_ASSERT(count > 0);
        const qint32 drawn = rndInt(rnd, count, s.first);
        // valueOf receives the bare drawn integer, and the step's unit plays no part in its
        // result.
        d.set(s.name, s.valueOf ? s.valueOf(d, drawn) : s.unit * drawn);
    }
    Question q;
    q.number = number;
    q.diff = k.diff;
    q.text = k.textOf ? k.textOf(d) : expand(k.text, d);
    q.note = k.noteOf ? k.noteOf(d) : expand(k.note, d);
    size_t used[2] = {0, 0};
    for (const Line &l : k.lines) {
        if (!l.account)
            break;
        const qint32 amount = l.amount ? l.amount(d) : d[l.value];
        // Skipped before a slot is taken, so later rows on the same side move up: if the second of
        // three debit rows is 0, the third lands in slot 1.
        if (amount == 0)
            continue;
        const size_t side = l.side == Side::Debit ? 0 : 1;
        Q_ASSERT(used[side] < 4);
        if (used[side] >= 4)
            continue;
        // Each side has its own counter, so debit and credit lines may be mixed in the row; the
        // first credit goes to slot 4.
        const size_t slot = side * 4 + used[side]++;
        q.kstr[slot] = expand(l.account, d);
        q.kint[slot] = amount;
        if (l.alternatives)
            q.alt[slot] = QString(expand(l.alternatives, d)).split(u';', Qt::SkipEmptyParts);
    }
    if (k.document)
        q.document = k.document(d);
    return q;
}

QStringList possibleAccounts(const KindRow &k)
{
    QStringList out;
    for (const Line &l : k.lines) {
        if (!l.account)
            break;
        // The template is expanded under each combination of its choices, and different
        // combinations can give the same name, hence the test for duplicates.
        everyChoice({l.account}, [&](const Vals &d) {
            const QString a = expand(l.account, d);
            if (!out.contains(a))
                out.append(a);
        });
    }
    return out;
}

std::vector<std::pair<QString, QString>> possibleAlternatives(const KindRow &k)
{
    std::vector<std::pair<QString, QString>> out;
    for (const Line &l : k.lines) {
        if (!l.account)
            break;
        if (!l.alternatives)
            continue;
        // Both templates share one assignment, so a letter used in both picks matching options:
        // {v?a|b} with {v?c|d} gives (a, c) and (b, d), never (a, d).
        everyChoice({l.account, l.alternatives}, [&](const Vals &d) {
            const QString a = expand(l.account, d);
            for (const QString &alt : expand(l.alternatives, d).split(u';', Qt::SkipEmptyParts)) {
                const std::pair<QString, QString> p{a, alt};
                if (std::find(out.begin(), out.end(), p) == out.end())
                    out.push_back(p);
            }
        });
    }
    return out;
}

namespace {

using NameTable = std::map<QString, QStringList>;

void addNames(NameTable &m, const char16_t *account, std::initializer_list<const char16_t *> others)
{
    for (const char16_t *o : others)
        m[QString::fromUtf16(account)].append(QString::fromUtf16(o));
}

QStringList namesOf(const NameTable &m, const QString &account)
{
    const auto it = m.find(account);
    // Looks up with find, so an unknown account gives an empty list and adds no entry to the
    // table.
    return it == m.end() ? QStringList() : it->second;
}

} // namespace

QStringList generalAccounts(const QString &account)
{
    static const NameTable names = [] {
        NameTable m;
        addNames(m, u"従業員立替金", {u"立替金"});
        addNames(m, u"従業員貸付金", {u"貸付金"});
        for (const char16_t *a : {u"所得税預り金", u"社会保険料預り金", u"住民税預り金"})
            addNames(m, a, {u"預り金"});
        for (const char16_t *a : {u"前払保険料", u"前払家賃", u"前払地代", u"前払利息"})
            addNames(m, a, {u"前払費用"});
        for (const char16_t *a : {u"前受家賃", u"前受地代", u"前受利息", u"前受手数料"})
            addNames(m, a, {u"前受収益"});
        for (const char16_t *a :
             {u"未払家賃", u"未払地代", u"未払利息", u"未払給料", u"未払手数料"})
            addNames(m, a, {u"未払費用"});
        for (const char16_t *a : {u"未収家賃", u"未収地代", u"未収利息", u"未収手数料"})
            addNames(m, a, {u"未収収益"});
        return m;
    }();
    return namesOf(names, account);
}

QStringList secondNames(const QString &account)
{
    static const NameTable names = [] {
        NameTable m;
        addNames(m, u"貸倒引当金繰入", {u"貸倒引当金繰入額"});
        addNames(m, u"法人税、住民税及び事業税", {u"法人税等"});
        addNames(m, u"保険料", {u"支払保険料"});
        addNames(m, u"雑損", {u"雑損失"});
        addNames(m, u"雑益", {u"雑収入"});
        return m;
    }();
    return namesOf(names, account);
}

const std::vector<const KindRow *> &currentKinds()
{
    static const std::vector<const KindRow *> all = [] {
        std::vector<const KindRow *> v;
        // The order of this list fixes every kind's number, so a row added to an earlier table
        // shifts the numbers of the tables after it.
        for (const auto part : {kindsCurrent(), kindsCurrentClosing(), kindsCurrentDaily()})
            for (const KindRow &k : part)
                v.push_back(&k);
        // The vector holds pointers to the rows themselves, so the arrays behind the three spans
        // must stay in place as long as it is used.
        return v;
    }();
    return all;
}

} // namespace kindtable
