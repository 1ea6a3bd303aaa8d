// Random clicks, keys and timer ticks on the whole program, checking after every event
// that the shared state stays sound.

#include "app/frmMenu.h"
#include "app/startup.h"
#include "common/fonts.h"
#include "common/mdlMain.h"
#include "common/prompt.h"
#include "common/services.h"
#include "drill/frmMain.h"
#include "drill/frmResalt.h"
#include "grades/frmSeiseki.h"
#include "help/frmHelp.h"
#include "players/frmPselect.h"
#include "quest/accounts.h"
#include "quest/question.h"
#include "quest/randomSource.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <iterator>
#include <memory>
#include <random>
#include <utility>

namespace {

// The order matters: describe() uses the numeric value as an index into its table of names, so a
// kind added or moved here needs the same change there. Replays are written with these names, and
// the log prints the short forms.
enum class Ev : quint8 {
    Start,     // "仕訳開始" on the menu
    Decide,    // player `arg` picked in combPlist, then "決定"
    Cancel,    // "キャンセル" on the player selection
    Register,  // "新規" with the name `text`; a name refused is not retried
    Delete,    // player `arg` picked, "削除", and OK to the confirmation
    Close,     // "閉じる" on the result dialog
    Click,     // mouse click: 0-7 txtKstr, 8-15 txtKint, 16 txtQuest
    Keys,      // `text` typed key by key into the focused widget
    Commit,    // `text` committed at once by an input method
    Tab,       // Tab
    Backtab,   // Shift+Tab
    CtrlTab,   // Ctrl+Tab (Ctrl pressed and released around it)
    CtrlPress, // Ctrl pressed and held
    CtrlRelease,
    Main,      // click on cmdMain
    End,       // click on "仕訳終了"; `arg` 1 answers Yes to the review question
    TickSlag,  // the reveal timer fires
    TickCount, // the practice clock fires
    Answer,    // the expected entry typed box by box, as a user who knows it would
    Key,       // one of the editing and popup keys in kKeys, by `arg`
};

// play() takes `arg` modulo the table size, so arg 2 and arg 11 both press Return. Reordering the
// table changes what a logged "key 2" means.
const Qt::Key kKeys[] = {Qt::Key_Down,   Qt::Key_Up,        Qt::Key_Return,
                         Qt::Key_Escape, Qt::Key_Backspace, Qt::Key_Delete,
                         Qt::Key_Home,   Qt::Key_End,       Qt::Key_Space};

// One step of a run. The factories and replay lists fill all three fields, and a kind that needs
// no argument carries 0 and an empty text.
struct Event
{
    Ev kind;
    int arg = 0;
    QString text;
};
using Events = QList<Event>;

// Gives one log line for an event, for example "click 12" for the amount box of row 4. The number
// is appended just for the kinds where play() reads it, and the text just for the three kinds that
// use it.
QString describe(const Event &e)
{
    static const char *const names[] = {"start",   "decide",   "cancel",    "register", "delete",
                                        "close",   "click",    "keys",      "commit",   "tab",
                                        "backtab", "ctrltab",  "ctrl+",     "ctrl-",    "main",
                                        "end",     "tickslag", "tickcount", "answer",   "key"};
    QString s = QString::fromLatin1(names[int(e.kind)]);
    if (e.kind == Ev::Decide || e.kind == Ev::Delete || e.kind == Ev::Click || e.kind == Ev::End ||
        e.kind == Ev::Key)
        s += QLatin1Char(' ') + QString::number(e.arg);
    if (e.kind == Ev::Keys || e.kind == Ev::Commit || e.kind == Ev::Register) {
        s += QStringLiteral(" [");
        // Text can run to thousands of characters, so 40 are shown and the full length follows the
        // excerpt.
        const QString shown = e.text.size() > 40 ? e.text.left(40) : e.text;
        for (QChar c : shown) {
            if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.isSurrogate())
                s += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                s += c;
        }
        if (e.text.size() > 40)
            s += QStringLiteral("...(%1 chars)").arg(e.text.size());
        s += QLatin1Char(']');
    }
    return s;
}

// Answers as the current event says: the review question, the deletion, one name.
class MonkeyPrompt final : public Prompt
{
public:
    // play() sets this just before it clicks the end button, because the question is asked while
    // the click is being handled. It keeps its value until the next such event.
    bool nextYes = false;
    QString nextName;
    // Counts error boxes instead of showing them. Monkey::ok() turns false as soon as one has been
    // raised.
    int errors = 0;

    bool askYesNo(QWidget *, const QString &, const QString &) override { return nextYes; }
    bool confirmOkCancel(QWidget *, const QString &, const QString &) override { return true; }
    QString inputText(QWidget *, const QString &, const QString &, const QString &) override
    {
        // asked again after a refused name: cancelled then
        return std::exchange(nextName, QString());
    }
    void showError(QWidget *, const QString &, const QString &) override { ++errors; }
    int choose(QWidget *, const QString &, const QString &, const QStringList &, int) override
    {
        return -1;
    }
};

// Text a user, an input method or a paste could put into a box.
class TextMaker
{
public:
    // Keeps references, so the generator and the program state must outlive it. The state is read
    // at the moment a piece is made, so answers and vocabulary belong to the current question and
    // edition.
    TextMaker(std::mt19937_64 &g, const mdlMain &m) : g_(g), m_(m) {}

    // Joins one to three independent pieces, so a valid number can be followed by a control
    // character or half a surrogate pair. With allowLong the result can reach 30,000 characters.
    QString make(bool allowLong)
    {
        QString s;
        const int pieces = pick(3) + 1;
        for (int p = 0; p < pieces; ++p)
            s += piece(allowLong);
        return s;
    }

private:
    // Uniform over 0 to n - 1. The distribution needs an ordered range, so n must be at least 1;
    // callers that pass a list size rely on the list not being empty.
    int pick(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(g_)); }

    QString piece(bool allowLong)
    {
        static const QString kAlnum =
            QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ +-.,eE");
        // Mostly values at the edges of parsing and rounding: 999999999.4 rounds down inside nine
        // digits while .5 goes up to ten, 999999998.5 is a tie that separates rounding to even
        // from rounding up, 2147483648 is one past a signed 32-bit integer, 1.8e308 is just too
        // big for a double, and 1e-999 vanishes to zero. The rest are signs, separators,
        // full-width digits and unfinished exponents.
        static const QStringList kNumbers = {
            QStringLiteral("999999999"),
            QStringLiteral("999999999.4"),
            QStringLiteral("999999999.5"),
            QStringLiteral("999999998.5"),
            QStringLiteral("1000000000"),
            QStringLiteral("1000000001"),
            QStringLiteral("2147483647"),
            QStringLiteral("2147483648"),
            QStringLiteral("-2147483648"),
            QStringLiteral("4294967296"),
            QStringLiteral("1e308"),
            QStringLiteral("1.8e308"),
            QStringLiteral("1e999"),
            QStringLiteral("-1e999"),
            QStringLiteral("1e-999"),
            QStringLiteral("-0"),
            QStringLiteral("0"),
            QStringLiteral("０"),
            QStringLiteral("0.5"),
            QStringLiteral("1.5"),
            QStringLiteral("0.49999"),
            QStringLiteral("9.99999999e8"),
            QStringLiteral("1e9"),
            QStringLiteral("nan"),
            QStringLiteral("inf"),
            QStringLiteral("1,500"),
            QStringLiteral("９９９９９９９９９"),
            QStringLiteral("１，０００"),
            QStringLiteral("１．５"),
            QStringLiteral("−5"),
            QStringLiteral("－５"),
            QStringLiteral("50000"),
            QStringLiteral("100,000"),
            QStringLiteral(" 1 2 3"),
            QStringLiteral("+7"),
            QStringLiteral("1e"),
            QStringLiteral("1e+"),
            QStringLiteral("."),
        };
        static const QString kFullWidth = QStringLiteral("０１２３４５６７８９，．−");
        static const QString kControls = QStringLiteral("\t\r\n\x01\x7f");

        // Without allowLong the draw ends at 8, which keeps the default branch, the huge text, out
        // of reach. With it, one piece in ten is huge.
        switch (pick(allowLong ? 10 : 9)) {
        case 8: {
            // now and then the answer itself, so that right answers are counted too
            const auto row = size_t(pick(8));
            // The row may be one the current answer leaves empty, in which case this piece adds
            // nothing.
            if (pick(2))
                return m_.AnsKstr[row];
            return pick(2) ? QString::number(m_.AnsKint[row])
                           : QLocale::c().toString(m_.AnsKint[row]);
        }
        case 0: {
            QString s;
            for (int n = pick(12) + 1; n > 0; --n)
                s += kAlnum.at(pick(int(kAlnum.size())));
            return s;
        }
        case 1: {
            QString s;
            for (int n = pick(10) + 1; n > 0; --n)
                s += kFullWidth.at(pick(int(kFullWidth.size())));
            return s;
        }
        case 2: {
            const QStringList &names = accountVocabulary(m_.CurEdition);
            return names.at(pick(int(names.size())));
        }
        case 3: {
            // beginnings and readings that the account boxes offer names for
            static const QStringList kReadings = {
                QStringLiteral("genkin"), QStringLiteral("g"),     QStringLiteral("ka"),
                QStringLiteral("とうざ"), QStringLiteral("ｹﾞﾝｷﾝ"), QStringLiteral("現"),
                QStringLiteral("売"),     QStringLiteral("uri"),   QStringLiteral("shi"),
            };
            return kReadings.at(pick(int(kReadings.size())));
        }
        // Two labels share this branch, so boundary numbers come up twice as often as any other
        // single kind of piece.
        case 4:
        case 5:
            return kNumbers.at(pick(int(kNumbers.size())));
        case 6:
            // The effect depends on how the text is delivered. Typed as keys, a tab or line break
            // becomes a Tab or Return press and may move the focus in the middle of the text;
            // committed by an input method, it arrives as a plain character.
            return QString(kControls.at(pick(int(kControls.size()))));
        case 7: {
            // Half a pair on its own is malformed UTF-16. The first two cases give a lone high and
            // a lone low half, the last a complete pair.
            switch (pick(3)) {
            case 0:
                return QString(QChar(0xD800));
            case 1:
                return QString(QChar(0xDC00));
            default:
                return QStringLiteral("\U0001F600");
            }
        }
        default: {
            const QString unit = pick(2) ? QStringLiteral("9") : QStringLiteral("現金");
            // Dividing by the unit's length keeps the total the same: 10,000 times one digit, or
            // 5,000 times the two-character name.
            return unit.repeated(10000 / unit.size());
        }
        }
    }

    std::mt19937_64 &g_;
    const mdlMain &m_;
};

// The whole program on a temporary program folder, driven by events.
class Monkey
{
public:
    // Each failure returns with t_ still null, or resets it, and ok() then reports it; nothing is
    // thrown. The services must be filled in before the program object is built from them. The
    // seed here drives the program's own random draws, while the test draws its events from a
    // separate generator.
    Monkey(quint64 seed, const QString &fixture, Edition edition = Edition::Y2000) : rnd_(seed)
    {
        if (!dir_.isValid())
            return;
        const QString data = dir_.filePath(playerFileName(edition));
        if (!QFile::copy(QStringLiteral(TOMERIL_FIXTURES "/") + fixture, data))
            return;
        // A copied file can take over read-only permissions from the fixture, and the program has
        // to be able to write its player data.
        QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner);
        // The date is fixed so that a run does not depend on the day it is started.
        services_ = Services{&rnd_, &prompt_, [] { return QDate(2026, 12, 20); }};
        t_ = std::make_unique<Tomeril>(services_);
        if (!t_->load(dir_.path(), edition))
            t_.reset();
    }

    bool ok() const { return t_ != nullptr && prompt_.errors == 0; }
    // practices whose drill screen never got the keyboard
    int inactiveStarts = 0;
    // Dereferences without a check, as drill() does, so ok() must have been true first.
    Tomeril &t() { return *t_; }
    frmMain &drill() { return *t_->drill; }

    // Plays one event as the user (or the timer) would; events that could not happen
    // now (a click on a hidden button, the tick of a stopped timer) do nothing.
    void play(const Event &e)
    {
        mdlMain &m = t_->m;
        switch (e.kind) {
        case Ev::Start:
            if (!t_->menu->isVisible())
                return;
            t_->startPractice();
            // The baseline is taken after the start. Otherwise a previous practice that ended at 5
            // and 2 would make the new zeros look like counts that fell. The flag has the next
            // violation() call check that the counts really are zero.
            prevSess_ = m.SessCount;
            newPractice_ = true;
            return;
        case Ev::Decide:
        case Ev::Delete:
        case Ev::Cancel:
        case Ev::Register: {
            frmPselect &p = *t_->pselect;
            if (!p.isVisible())
                return;
            // The modulo keeps a replayed argument inside the list, which must hold at least one
            // entry. Index 1 is the first player, as the replay case below uses it.
            if (e.kind == Ev::Decide || e.kind == Ev::Delete)
                p.combPlist->setCurrentIndex(e.arg % p.combPlist->count());
            // Set before the click, because the button's handler asks for the name while the click
            // is still being delivered.
            prompt_.nextName = e.text;
            // Position of the button in cmdCom: new, delete, decide, cancel.
            const int button = e.kind == Ev::Register ? 0
                               : e.kind == Ev::Delete ? 1
                               : e.kind == Ev::Decide ? 2
                                                      : 3;
            QTest::mouseClick(p.cmdCom[size_t(button)], Qt::LeftButton);
            // A name that was not asked for must not answer some later question.
            prompt_.nextName.clear();
            // After a choice the drill screen opens, and key events depend on it holding the
            // focus. A window that is not active within two seconds is counted and the run goes
            // on; randomEvents() fails at its end if the count is not zero.
            if (drill().isVisible() &&
                !QTest::qWaitFor([this] { return drill().isActiveWindow(); }, 2000))
                ++inactiveStarts;
            return;
        }
        case Ev::Close:
            if (t_->resalt->isVisible())
                QTest::mouseClick(t_->resalt->comOk, Qt::LeftButton);
            return;
        default:
            break;
        }
        // All the kinds handled below act on the drill screen, so with any other screen up they do
        // nothing.
        if (!drill().isVisible())
            return;
        // a click outside an open popup closes it, then reaches the widget under it
        QWidget *popup = QApplication::activePopupWidget();
        // Key events are left out on purpose: target() sends them to the open popup, which is how
        // its list gets used.
        if (popup && (e.kind == Ev::Click || e.kind == Ev::Main || e.kind == Ev::End ||
                      e.kind == Ev::Answer))
            popup->close();
        switch (e.kind) {
        case Ev::Click: {
            // The first branch is cast so that the three kinds of pointer share the type QWidget.
            // The question text is clicked on its viewport, since that is the child of a scroll
            // area which receives the mouse.
            QWidget *w = e.arg < 8    ? static_cast<QWidget *>(drill().txtKstr[size_t(e.arg)])
                         : e.arg < 16 ? drill().txtKint[size_t(e.arg - 8)]
                                      : drill().txtQuest->viewport();
            QTest::mouseClick(w, Qt::LeftButton);
            break;
        }
        case Ev::Keys:
            // A valid surrogate pair goes out as one key event and a lone half as its own. The
            // target is looked up again for each unit because a key may move the focus, and the
            // rest is dropped if a key makes the drill screen go away.
            for (qsizetype i = 0; i < e.text.size(); ++i) {
                QString unit(e.text.at(i));
                if (e.text.at(i).isHighSurrogate() && i + 1 < e.text.size() &&
                    e.text.at(i + 1).isLowSurrogate())
                    unit += e.text.at(++i);
                typeUnit(unit);
                if (!drill().isVisible())
                    break;
            }
            break;
        case Ev::Commit: {
            QInputMethodEvent commit;
            commit.setCommitString(e.text);
            // The text arrives in one step without any key events, so it reaches the box by a
            // different path from typed text. The event lives on the stack, which is fine because
            // sendEvent() returns after it is handled.
            QApplication::sendEvent(target(), &commit);
            break;
        }
        case Ev::Tab:
            QTest::keyClick(target(), Qt::Key_Tab);
            break;
        case Ev::Backtab:
            QTest::keyClick(target(), Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case Ev::CtrlTab:
            QTest::keyClick(target(), Qt::Key_Tab, Qt::ControlModifier);
            break;
        // Nothing pairs this with a release. A random run may press twice, release without a
        // press, or play other events in between.
        case Ev::CtrlPress:
            QTest::keyPress(target(), Qt::Key_Control);
            break;
        case Ev::CtrlRelease:
            QTest::keyRelease(target(), Qt::Key_Control, Qt::ControlModifier);
            break;
        case Ev::Main:
            QTest::mouseClick(drill().cmdMain, Qt::LeftButton);
            break;
        case Ev::End:
            // The answer is stored ahead of the click so that the review question finds it.
            if (drill().cmdEndOfQ->isVisible()) {
                prompt_.nextYes = e.arg == 1;
                QTest::mouseClick(drill().cmdEndOfQ, Qt::LeftButton);
            }
            break;
        case Ev::TickSlag:
            // The slot is called directly, so no real interval has to pass. The isActive() test
            // keeps out ticks the program could not receive at that moment.
            if (drill().timSlag->isActive())
                drill().timSlag_Tick();
            break;
        case Ev::TickCount:
            if (drill().TimCount->isActive())
                drill().TimCount_Tick();
            break;
        case Ev::Key:
            QTest::keyClick(target(), kKeys[size_t(e.arg) % std::size(kKeys)]);
            break;
        case Ev::Answer:
            // For each expected row the name box is clicked, the name committed, Tab moves on to
            // the amount, its digits are typed and Tab leaves the box. With 現金 and 50000 that is
            // one commit, Tab, five digit keys and Tab. The sequence depends on the tab order
            // leading from a name box to its amount.
            for (size_t k = 0; k < 8; ++k) {
                if (m.AnsKstr[k].isEmpty())
                    continue;
                QTest::mouseClick(drill().txtKstr[k], Qt::LeftButton);
                QInputMethodEvent commit;
                commit.setCommitString(m.AnsKstr[k]);
                QApplication::sendEvent(target(), &commit);
                QTest::keyClick(target(), Qt::Key_Tab);
                // an expected 0 is an amount box left empty
                if (m.AnsKint[k] != 0)
                    QTest::keyClicks(target(), QString::number(m.AnsKint[k]));
                QTest::keyClick(target(), Qt::Key_Tab);
            }
            break;
        default:
            break;
        }
    }

    // What is wrong with the state now, or empty.
    QString violation()
    {
        const mdlMain &m = t_->m;
        // Compared as a plain integer, so that a value outside the enumeration is reported as
        // well.
        const int state = int(m.AnsState);
        if (state != 0 && state != 1 && state != 2)
            return QStringLiteral("AnsState %1").arg(state);
        if (m.SecCount >= 60)
            return QStringLiteral("SecCount %1").arg(m.SecCount);
        // A flag is 0 or 1, and may be 1 only for a question the edition has. With 46 questions,
        // indexes 0 to 45 may be set and 46 onwards must stay 0.
        for (size_t q = 0; q < m.MissFlag.size(); ++q) {
            if (m.MissFlag[q] > 1 || (m.MissFlag[q] == 1 && int(q) >= questionCount(m.CurEdition)))
                return QStringLiteral("MissFlag(%1) = %2").arg(q).arg(m.MissFlag[q]);
        }
        // Deleting a player lowers PCount, so a current player at the end of the table has to be
        // adjusted with it: number 3 is no longer valid once two players remain.
        if (m.CurPlayer > m.PCount)
            return QStringLiteral("CurPlayer %1 above PCount %2").arg(m.CurPlayer).arg(m.PCount);
        if (newPractice_ && (m.SessCount[0] != 0 || m.SessCount[1] != 0))
            return QStringLiteral("a new practice starts with SessCount %1/%2")
                .arg(m.SessCount[0])
                .arg(m.SessCount[1]);
        newPractice_ = false;
        // Within one practice neither count may go down. The remembered pair is replaced after
        // both comparisons, so each call measures against the previous event.
        for (size_t k = 0; k < 2; ++k) {
            if (m.SessCount[k] < prevSess_[k])
                return QStringLiteral("SessCount(%1) fell from %2 to %3")
                    .arg(k)
                    .arg(prevSess_[k])
                    .arg(m.SessCount[k]);
        }
        prevSess_ = m.SessCount;
        const double s0 = m.SessCount[0];
        const double s1 = m.SessCount[1];
        // The share of the first count in percent: 3 and 1 give 75. With a first count of 0 the
        // rate is 0, which also avoids dividing zero by zero. Working in doubles keeps the sum
        // from overflowing at the limits.
        const double rate = s0 > 0 ? s0 / (s0 + s1) * 100.0 : 0.0;
        // Written as a negated comparison so that a NaN rate is reported too; a plain "greater
        // than" would let it pass.
        if (!(std::fabs(m.SessRate - rate) <= 1e-9))
            return QStringLiteral("SessRate %1, its counts give %2").arg(m.SessRate).arg(rate);
        // Rows 0-3 and 4-7 are two separate groups, each filled from its top without holes. If row
        // 0 has a name, row 1 none and row 2 a name, row 2 is reported. An empty row must carry
        // the amount 0 and a filled one a positive amount.
        for (size_t side = 0; side < 8; side += 4) {
            bool gap = false;
            for (size_t k = side; k < side + 4; ++k) {
                if (m.AnsKstr[k].isEmpty()) {
                    gap = true;
                    if (m.AnsKint[k] != 0)
                        return QStringLiteral("AnsKint(%1) = %2 on an empty row")
                            .arg(k)
                            .arg(m.AnsKint[k]);
                } else if (gap) {
                    return QStringLiteral("expected row %1 follows an empty row").arg(k);
                } else if (m.AnsKint[k] <= 0) {
                    return QStringLiteral("expected row %1 with the amount %2")
                        .arg(k)
                        .arg(m.AnsKint[k]);
                }
            }
        }
        for (size_t k = 0; k < 8; ++k) {
            // 999,999,999.5 and above round to 1,000,000,000, the top of the range
            if (m.InKint[k] != 0 && (m.InKint[k] < 1 || m.InKint[k] > 1000000000))
                return QStringLiteral("InKint(%1) = %2").arg(k).arg(m.InKint[k]);
        }
        // Exactly one of the six screens may be visible after an event. Zero would leave the user
        // with nothing to click, and two would mean that a screen was opened without its
        // predecessor being hidden.
        int shown = 0;
        for (const QWidget *w :
             {static_cast<const QWidget *>(t_->menu.get()), static_cast<const QWidget *>(&drill()),
              static_cast<const QWidget *>(t_->help.get()),
              static_cast<const QWidget *>(t_->pselect.get()),
              static_cast<const QWidget *>(t_->seiseki.get()),
              static_cast<const QWidget *>(t_->resalt.get())})
            shown += w->isVisible() ? 1 : 0;
        if (shown != 1)
            return QStringLiteral("%1 screens shown").arg(shown);
        if (drill().isVisible() && drill().cmdEndOfQ->isVisible() &&
            m.AnsState != AnswerState::Revealed)
            return QStringLiteral("仕訳終了 offered in AnsState %1").arg(int(m.AnsState));
        return QString();
    }

private:
    // Keys go where the keyboard sends them: an open popup, or the focused widget of
    // the drill screen.
    QWidget *target()
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            return popup;
        QWidget *f = QApplication::focusWidget();
        if (f && f->window() == &drill())
            return f;
        f = drill().focusWidget();
        return f ? f : &drill();
    }

    // The unit must not be empty. Printable ASCII goes through keyClick(), which works out the key
    // code; for a surrogate pair the first half decides the branch, and the whole pair is sent as
    // the event's text.
    void typeUnit(const QString &unit)
    {
        const char16_t c = unit.at(0).unicode();
        if (c >= 0x20 && c < 0x7f) {
            QTest::keyClick(target(), char(c));
            return;
        }
        Qt::Key key = Qt::Key_unknown;
        if (c == u'\t')
            key = Qt::Key_Tab;
        else if (c == u'\r' || c == u'\n')
            key = Qt::Key_Return;
        else if (c == 0x7f)
            key = Qt::Key_Delete;
        // other characters come with no key code of their own
        QTest::sendKeyEvent(QTest::Click, target(), key, unit, Qt::NoModifier);
    }

    // Members are destroyed in reverse order, so the program goes first, while the random source,
    // the prompt and the folder it was given still exist. Keep t_ below them.
    QTemporaryDir dir_;
    Mt19937Random rnd_;
    MonkeyPrompt prompt_;
    Services services_;
    std::unique_ptr<Tomeril> t_;
    std::array<qint32, 2> prevSess_{};
    bool newPractice_ = false;
};

// The next event for the program as it stands; the program is kept moving: a menu
// starts a new practice, a result dialog is closed.
Event nextEvent(std::mt19937_64 &g, Monkey &monkey)
{
    auto pick = [&g](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(g)); };
    Tomeril &t = monkey.t();
    if (t.menu->isVisible())
        return {Ev::Start, 0, {}};
    if (t.pselect->isVisible()) {
        // Out of 20: one cancel, two registrations, one deletion and sixteen choices, so most
        // visits lead on to a practice.
        const int r = pick(20);
        if (r < 1)
            return {Ev::Cancel, 0, {}};
        if (r < 3)
            return {Ev::Register, 0,
                    pick(2) ? TextMaker(g, t.m).make(false).left(12)
                            : QStringLiteral("名%1").arg(pick(100))};
        // The argument can be 0 as well as any player's row, so buttons are also pressed with the
        // list's first entry selected.
        if (r < 4)
            return {Ev::Delete, pick(t.m.PCount + 1), {}};
        return {Ev::Decide, pick(t.m.PCount + 1), {}};
    }
    if (t.resalt->isVisible())
        return {Ev::Close, 0, {}};
    TextMaker text(g, t.m);
    const int r = pick(100);
    if (r < 5)
        return {Ev::Key, pick(int(std::size(kKeys))), {}};
    if (r < 16)
        return {Ev::Click, pick(17), {}};
    if (r < 34)
        return {Ev::Keys, 0, text.make(false)};
    // Long text is allowed in one commit out of 20 and never in Keys, where each character would
    // be an event of its own.
    if (r < 42)
        return {Ev::Commit, 0, text.make(pick(20) == 0)};
    if (r < 50)
        return {Ev::Tab, 0, {}};
    if (r < 55)
        return {Ev::Backtab, 0, {}};
    if (r < 60)
        return {Ev::CtrlTab, 0, {}};
    if (r < 62)
        return {Ev::CtrlPress, 0, {}};
    if (r < 64)
        return {Ev::CtrlRelease, 0, {}};
    if (r < 68)
        return {Ev::Answer, 0, {}};
    if (r < 78)
        return {Ev::Main, 0, {}};
    if (r < 83)
        return {Ev::End, pick(2), {}};
    if (r < 91)
        return {Ev::TickSlag, 0, {}};
    return {Ev::TickCount, 0, {}};
}

// The handler that was installed before the test's own. quietPlatform() passes everything else on
// to it, and cleanupTestCase() puts it back.
QtMessageHandler testHandler = nullptr;

// The offscreen platform says so at every popup (no keyboard grab, no raise); thousands
// of those would hide the messages of the run.
void quietPlatform(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg && text.startsWith(QLatin1String("This plugin does not support")))
        return;
    testHandler(type, context, text);
}

// An unset, malformed or negative value gives the fallback. Zero is accepted, so a count of 0
// plays no events.
qint64 envNumber(const char *name, qint64 fallback)
{
    bool ok = false;
    const qint64 v = qEnvironmentVariable(name).toLongLong(&ok);
    return ok && v >= 0 ? v : fallback;
}

} // namespace

// QFETCH and addColumn need these types known to the meta-type system, and the macro has to stand
// outside the namespace.
Q_DECLARE_METATYPE(Events)

Q_DECLARE_METATYPE(Edition)

class tst_monkey : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        testHandler = qInstallMessageHandler(quietPlatform);
    }

    void cleanupTestCase() { qInstallMessageHandler(testHandler); }

    // Random events from a fixed seed; TOMERIL_MONKEY_EVENTS and TOMERIL_MONKEY_SEED
    // change the count and the seed.
    void randomEvents_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("share"); // of the event count, in tenths
        QTest::addColumn<Edition>("edition");
        QTest::newRow("three players") << QStringLiteral("three.yen") << 10 << Edition::Y2000;
        // a full table, counters at the top and the bottom of their range
        QTest::newRow("ten players at the limits")
            << QStringLiteral("ten.yen") << 1 << Edition::Y2000;
        // 61 kinds: flags and reviews above the seed's 46
        QTest::newRow("current edition") << QStringLiteral("three.yen") << 2 << Edition::Current;
    }

    void randomEvents()
    {
        QFETCH(QString, fixture);
        QFETCH(int, share);
        QFETCH(Edition, edition);
        // Shares 10, 1 and 2 turn the default into 100,000, 10,000 and 20,000 events.
        const qint64 count = envNumber("TOMERIL_MONKEY_EVENTS", 100000) * share / 10;
        const quint64 seed = quint64(envNumber("TOMERIL_MONKEY_SEED", 20261220));
        Monkey monkey(seed, fixture, edition);
        QVERIFY(monkey.ok());
        std::mt19937_64 g(seed);

        // the last events, to show how a violation came about
        QList<QString> recent;
        qint64 practices = 0, reviews = 0, results = 0, checks = 0, rights = 0, withAmounts = 0;
        QElapsedTimer clock;
        clock.start();
        for (qint64 n = 0; n < count; ++n) {
            const Event e = nextEvent(g, monkey);
            recent.append(describe(e));
            if (recent.size() > 60)
                recent.removeFirst();
            // These copies are needed because the statistics count transitions: a check is a step
            // from Answering to Judged during one event, and a right one also raises SessCount[0].
            const bool reviewBefore = monkey.t().m.ReviewMode == ReviewState::On;
            const AnswerState stateBefore = monkey.t().m.AnsState;
            const auto sessBefore = monkey.t().m.SessCount;
            monkey.play(e);
            practices += e.kind == Ev::Decide && monkey.drill().isVisible() ? 1 : 0;
            results += e.kind == Ev::Close ? 1 : 0;
            reviews += !reviewBefore && monkey.t().m.ReviewMode == ReviewState::On ? 1 : 0;
            if (stateBefore == AnswerState::Answering &&
                monkey.t().m.AnsState == AnswerState::Judged) {
                ++checks;
                rights += monkey.t().m.SessCount[0] > sessBefore[0] ? 1 : 0;
                for (qint32 v : monkey.t().m.InKint)
                    withAmounts += v != 0 ? 1 : 0;
            }
            const QString wrong = monkey.violation();
            if (!wrong.isEmpty()) {
                qWarning().noquote() << "last events:\n " << recent.join(QStringLiteral("\n  "));
                QFAIL(qPrintable(
                    QStringLiteral("event %1 (%2): %3").arg(n).arg(describe(e)).arg(wrong)));
            }
            // deliver what the events posted (repaints, layouts) without running timers
            if (n % 256 == 0)
                QCoreApplication::sendPostedEvents();
        }
        qInfo("%lld events from seed %llu in %lld ms: %lld practices, %lld checks (%lld right, "
              "%lld amounts judged), %lld reviews, %lld result dialogs",
              count, static_cast<unsigned long long>(seed), clock.elapsed(), practices, checks,
              rights, withAmounts, reviews, results);
        // the keys reached the drill screen and the run went through the whole flow
        QCOMPARE(monkey.inactiveStarts, 0);
        // The minimums guard against a run that passes because it got stuck on one screen. For
        // 10,000 events they ask for more than 10 practices and more than 100 checks; below 1000
        // events chance could miss them, so they are waived.
        QVERIFY(count < 1000 || (practices > count / 1000 && reviews > 0 && results > 0 &&
                                 checks > count / 100 && rights > 0 && withAmounts > 0));
    }

    // Short sequences that once left the state unsound, replayed from program start.
    void replay_data()
    {
        QTest::addColumn<Events>("events");
        // たなか (row 3) practises, then the first player is deleted before the next choice
        QTest::newRow("last player's row deleted") << Events{
            {Ev::Start, 0, {}}, {Ev::Decide, 3, {}}, {Ev::Main, 0, {}},  {Ev::TickSlag, 0, {}},
            {Ev::End, 0, {}},   {Ev::Close, 0, {}},  {Ev::Start, 0, {}}, {Ev::Delete, 1, {}}};
    }

    void replay()
    {
        QFETCH(Events, events);
        Monkey monkey(1, QStringLiteral("three.yen"));
        QVERIFY(monkey.ok());
        // The state is checked after each step, as in the random run, so the failing event itself
        // is named and the remembered counts stay in step.
        for (qsizetype n = 0; n < events.size(); ++n) {
            monkey.play(events.at(n));
            const QString wrong = monkey.violation();
            QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("event %1 (%2): %3")
                                                     .arg(n)
                                                     .arg(describe(events.at(n)))
                                                     .arg(wrong)));
        }
    }
};

QTEST_MAIN(tst_monkey)
#include "tst_monkey.moc"
