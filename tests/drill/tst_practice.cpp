// Whole practices on the real program: the menu's "仕訳開始", the player's choice, typed
// answers, checks and reveals, "仕訳終了", the review, the record and the result dialog.
#include "app/frmMenu.h"
#include "app/startup.h"
#include "common/fonts.h"
#include "common/services.h"
#include "common/twips.h"
#include "drill/frmMain.h"
#include "drill/frmResalt.h"
#include "grades/frmSeiseki.h"
#include "help/frmHelp.h"
#include "players/frmPselect.h"
#include "quest/question.h"
#include "quest/randomSource.h"
#include "scriptedPrompt.h"
#include "typing.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

// a step that failed ends the test function that ran it
#define STEP(call)                                                                                 \
    do {                                                                                           \
        call;                                                                                      \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

// Drives the real screens through whole practices with scripted random draws, scripted yes/no
// answers and a fixed date, so that a run gives the same questions and records each time. A
// Program holds one running instance with its own copy of a player file. The helpers move it along
// in a fixed order: openPractice, choosePlayer, then answer and next in turn, and endOfPractice,
// with the tests reading state from mdlMain and from the widgets in between. Draws and prompt
// answers have to be queued before the click that uses them. The helpers report failure by
// returning early, which is why callers wrap them in STEP.
const QString kToday = QStringLiteral("2026/12/20");
const QString kAskReview = QStringLiteral("今回間違った問題を復習しますか？");
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);
const QColor kBlue(0, 0, 255);

// the rows of the fixture three.yen
constexpr int kSato = 1;   // 佐藤: 6 / 2 last time, 30 / 10 in all, 45 minutes
constexpr int kSuzuki = 2; // 鈴木: new
constexpr int kTanaka = 3; // たなか: 8 / 2 last time, 8 / 2 in all, 1 minute

// How many draws each entry used here takes after its number (all at the bottom of
// their ranges).
int entryDraws(int n)
{
    // A number without a case here stops the run, so a test that poses a new question has to add
    // its draw count first. For question 3 the answer is 2, so two values of 0.0 are queued.
    switch (n) {
    case 0:
    case 12:
        return 1;
    case 3:
    case 17:
        return 2;
    default:
        qFatal("no draws scripted for entry %d", n);
    }
}

// Member order matters: services keeps the addresses of rnd and prompt, and t is built from
// services, so they come first. Destruction runs in reverse, so the screens are gone before the
// things they point at.
struct Program
{
    ScriptedRandom rnd;
    ScriptedPrompt prompt;
    // The fixed day is the one that kToday spells out, so a stored last day can be compared as
    // text.
    Services services{&rnd, &prompt, [] { return QDate(2026, 12, 20); }};
    QTemporaryDir dir;
    QByteArray fileBytes;
    Tomeril t{services};

    // Gives the program a private copy of the fixture under the file name it loads, so a test
    // cannot alter the fixture itself. Returns false when the copy, the read or the program's own
    // load fails.
    bool load(const char *fixture = "three.yen")
    {
        const QString to = dir.filePath(QStringLiteral("pdata.yen"));
        if (!QFile::copy(QStringLiteral(TOMERIL_FIXTURES "/") + QLatin1String(fixture), to))
            return false;
        // QFile::copy carries the permissions over, so a read-only fixture would give a read-only
        // player file.
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
        QFile f(to);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        // Kept from before the program sees the file, so that fileNow() can later show whether
        // anything was written.
        fileBytes = f.readAll();
        f.close();
        return t.load(dir.path());
    }

    // Reads the file afresh at each call. One that cannot be opened gives empty bytes, which
    // differ from those of a loaded fixture with content.
    QByteArray fileNow() const
    {
        QFile f(dir.filePath(QStringLiteral("pdata.yen")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    frmMain &drill() { return *t.drill; }

    // the draws of the next question: its number, then its entry's draws
    void pose(int n)
    {
        // The order of the queue is the order of use: the draw for the number comes first, then
        // those of the entry. pose(3) queues drawFor(3, kQuestionCount), 0.0, 0.0.
        rnd.push(drawFor(n, kQuestionCount));
        poseInReview(n);
    }
    // a review picks the flagged number without a draw
    void poseInReview(int n)
    {
        for (int i = 0; i < entryDraws(n); ++i)
            rnd.push(0.0);
    }
};

QList<QWidget *> screens(Program &p)
{
    return {p.t.menu.get(),    p.t.drill.get(), p.t.pselect.get(),
            p.t.seiseki.get(), p.t.help.get(),  p.t.resalt.get()};
}

void onlyVisible(Program &p, QWidget *expected)
{
    // Names are collected instead of counted, so a failure prints which screens were showing. No
    // visible screen, or a second one beside the expected one, fails as well.
    QStringList shown;
    for (QWidget *w : screens(p)) {
        if (w->isVisible())
            shown << w->objectName();
    }
    QCOMPARE(shown, QStringList{expected->objectName()});
}

void type(const QString &text)
{
    typeIntoFocus(text);
}

QColor textColour(const QWidget *w)
{
    // WindowText is the palette role a QLabel paints its text with, so this is the colour the
    // player sees.
    return w->palette().color(QPalette::WindowText);
}

void checkCentred(QWidget *w)
{
    // The whole screen is measured, not the area left free by a task bar, and the window counts
    // with its frame. Integer division drops an odd pixel: 801 - 400 leaves 401, so the offset is
    // 200.
    const QRect screen = w->screen()->geometry();
    const QSize outer = w->frameGeometry().size();
    QCOMPARE(w->frameGeometry().topLeft(),
             QPoint(screen.x() + (screen.width() - outer.width()) / 2,
                    screen.y() + (screen.height() - outer.height()) / 2));
}

// "仕訳開始" with question n drawn first; the player selection opens.
void openPractice(Program &p, int n)
{
    // The question is drawn during the click, before a player is known, so its draws have to be
    // queued by now. The check for 0 remaining draws then shows that the program took exactly what
    // was queued.
    p.pose(n);
    QTest::mouseClick(p.t.menu->lblMenu[0], Qt::LeftButton);
    QCOMPARE(p.rnd.remaining(), 0);
    QCOMPARE(p.t.m.QuestNo, qint16(n));
    STEP(onlyVisible(p, p.t.pselect.get()));
}

// The player chosen in the list and "決定": the drill screen takes over.
void choosePlayer(Program &p, int row)
{
    // The list row is also the row of the record: it has to turn up unchanged in CurPlayer. Row 0
    // stands for practising without a named player.
    p.t.pselect->combPlist->setCurrentIndex(row);
    QTest::mouseClick(p.t.pselect->cmdCom[2], Qt::LeftButton);
    STEP(onlyVisible(p, p.t.drill.get()));
    // the platform's activation reaches the widgets a little later
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(p.t.drill.get()));
    QCOMPARE(int(p.t.m.CurPlayer), row);
}

// Types the posed question's expected entry (right) or leaves the grid empty (wrong),
// presses "正誤確認" and lets the reveal come.
void answer(Program &p, bool right)
{
    frmMain &d = p.drill();
    mdlMain &m = p.t.m;
    // AnsState goes 0 while answering, 2 between the check and the reveal, and 1 once the reveal
    // has come. Calling this helper in another state fails here.
    QCOMPARE(int(m.AnsState), 0);
    if (right) {
        // Text and amount of one entry line share the index k. Lines with no expected text are
        // skipped and stay empty, which is part of a right answer.
        for (size_t k = 0; k < 8; ++k) {
            if (m.AnsKstr[k].isEmpty())
                continue;
            QTest::mouseClick(d.txtKstr[k], Qt::LeftButton);
            QVERIFY(d.txtKstr[k]->hasFocus());
            type(m.AnsKstr[k]);
            // Focus has to go from the text to the amount of the same line, because the digits are
            // typed into whatever has the focus.
            QTest::keyClick(d.txtKstr[k], Qt::Key_Tab);
            QVERIFY(d.txtKint[k]->hasFocus());
            type(QString::number(m.AnsKint[k]));
            // Leaving the amount field is part of the input: InKint is compared after this Tab,
            // not straight after typing.
            QTest::keyClick(d.txtKint[k], Qt::Key_Tab);
            QCOMPARE(m.InKint[k], m.AnsKint[k]);
        }
    }
    QTest::mouseClick(d.cmdMain, Qt::LeftButton);
    QCOMPARE(int(m.AnsState), 2);
    // Compares two truth values, so a wrong answer marked right fails just like a right answer
    // marked wrong.
    QCOMPARE(d.labDiff->text() == QStringLiteral("正解です。"), right);
    QVERIFY(d.timSlag->isActive());
    QCOMPARE(d.timSlag->interval(), 2000);
    QVERIFY(d.timSlag->isSingleShot());
    // Called directly to save the two seconds of waiting. The real timer is still running at this
    // point, so the handler has to stop it itself, or the reveal would come a second time.
    d.timSlag_Tick();
    QVERIFY(!d.timSlag->isActive());
    QCOMPARE(int(m.AnsState), 1);
    QVERIFY(d.cmdEndOfQ->isVisible());
}

// "次へ >>>" with question n drawn.
void next(Program &p, int n)
{
    frmMain &d = p.drill();
    // This caption also rules out the end of a review, where the button reads differently and
    // there is no next question.
    QCOMPARE(d.cmdMain->text(), QStringLiteral("次へ >>>"));
    QVERIFY(d.cmdMain->isEnabled());
    // In a review n is not a request but the number the program is expected to pick from its
    // flags, so no draw for it is queued. A surplus draw would stay behind and fail the check
    // after the click.
    if (p.t.m.ReviewMode == ReviewState::Off)
        p.pose(n);
    else
        p.poseInReview(n);
    QTest::mouseClick(d.cmdMain, Qt::LeftButton);
    QCOMPARE(p.rnd.remaining(), 0);
    QCOMPARE(p.t.m.QuestNo, qint16(n));
    QCOMPARE(int(p.t.m.AnsState), 0);
}

// One question of a scripted practice and whether it is to be answered correctly.
struct Turn
{
    int question;
    bool right;
};

// A practice from the menu to its last reveal: the questions in turn, each answered.
void drillThrough(Program &p, int player, const QList<Turn> &turns)
{
    // The first question is already posed when the player is chosen, so it goes to openPractice
    // and the loop calls next from the second turn on. The list must not be empty.
    STEP(openPractice(p, turns.first().question));
    STEP(choosePlayer(p, player));
    for (qsizetype i = 0; i < turns.size(); ++i) {
        if (i > 0)
            STEP(next(p, turns[i].question));
        STEP(answer(p, turns[i].right));
    }
}

} // namespace

// Lets QList<Turn> be a column of test data. The macro has to stand at global scope, so the
// unnamed namespace is closed before it and opened again after it.
Q_DECLARE_METATYPE(Turn)

namespace {

// Right answers come first, then wrong ones, all to the same question: turnsOf(8, 2) gives ten
// turns on question 0, the last two wrong.
QList<Turn> turnsOf(int right, int wrong, int question = 0)
{
    QList<Turn> turns;
    for (int i = 0; i < right; ++i)
        turns.append({question, true});
    for (int i = 0; i < wrong; ++i)
        turns.append({question, false});
    return turns;
}

// "仕訳終了"; when a review is offered the prompt gives `review` as the answer.
void endOfPractice(Program &p, bool review = false)
{
    // Worked out before the click, because the click may start a review and so change the mode
    // this depends on.
    const bool flagged = std::any_of(p.t.m.MissFlag.begin(), p.t.m.MissFlag.begin() + 100,
                                     [](quint8 f) { return f != 0; });
    const bool asks = p.t.m.ReviewMode == ReviewState::Off && flagged;
    const qsizetype askedBefore = p.prompt.asked().size();
    // Queued only when a question is due. The checks below then catch both errors: an answer left
    // over means that nothing was asked, and a longer asked() list means that something was asked
    // without cause.
    if (asks)
        p.prompt.answer(review);
    QTest::mouseClick(p.drill().cmdEndOfQ, Qt::LeftButton);
    // The clock has to stand still whether the click ended the practice or began a review.
    QVERIFY(!p.drill().TimCount->isActive());
    QCOMPARE(p.prompt.pending(), 0);
    QCOMPARE(p.prompt.asked().size(), askedBefore + (asks ? 1 : 0));
    if (asks) {
        const ScriptedPrompt::Asked &a = p.prompt.asked().last();
        QCOMPARE(a.kind, QStringLiteral("yesno"));
        QCOMPARE(a.title, QStringLiteral("確認"));
        QCOMPARE(a.text, kAskReview);
    }
}

// One player's name, last day and twelve counts, copied so that they can be compared after the
// program has moved on.
struct Row
{
    PlayerInfo info;
    std::array<qint32, 12> data;
};

// A snapshot by value of rows 0 to 10. Later changes in the program do not reach it, so one taken
// before a practice serves as the expected state after it.
std::array<Row, 11> table(const mdlMain &m)
{
    std::array<Row, 11> rows;
    for (size_t r = 0; r < rows.size(); ++r) {
        rows[r].info = m.PInfo[r];
        std::copy(std::begin(m.PData[r]), std::end(m.PData[r]), rows[r].data.begin());
    }
    return rows;
}

// A failed QCOMPARE leaves just this function, so callers need STEP to stop as well.
void sameRow(const Row &a, const Row &b)
{
    QCOMPARE(a.info.Name, b.info.Name);
    QCOMPARE(a.info.LastDay, b.info.LastDay);
    QCOMPARE(a.data, b.data);
}

} // namespace

class tst_practice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startOfPractice();
    void firstPracticeOfAPlayer();
    void resultDialog_data();
    void resultDialog();
    void resultDialogLayout();
    void reviewReplaysEachFlaggedQuestionOnce();
    void endingMidReviewAsksNothing();
    void declinedReviewKeepsFlagsUntilNextStart();
    void practiceMinutes_data();
    void practiceMinutes();
    void unrecordedPractice();
};

void tst_practice::initTestCase()
{
    // Done before a test builds its screens, since the layout test checks font families and text
    // widths.
    installFontSubstitutions();
    // main() asked for the Japanese date form, the one the program is used with
    QCOMPARE(QLocale::system().dateFormat(QLocale::ShortFormat), QStringLiteral("yyyy/MM/dd"));
}

void tst_practice::startOfPractice()
{
    Program p;
    QVERIFY(p.load());
    STEP(onlyVisible(p, p.t.menu.get()));

    // leftovers of an earlier practice that ended in review
    mdlMain &m = p.t.m;
    frmMain &d = p.drill();
    // Each leftover differs from the value a fresh start gives, so a reset that was left out shows
    // up in the checks after openPractice.
    m.SessCount = {4, 5};
    m.SessRate = 44.4;
    m.SecCount = 33;
    m.MinCount = 7;
    m.CurRow = 6;
    m.ReviewMode = ReviewState::On;
    m.MissFlag[5] = 1;
    m.InKint[1] = 500;
    d.txtKstr[1]->setText(QStringLiteral("現金"));
    d.txtKstr[1]->setReadOnly(true);
    d.cmdEndOfQ->show();
    d.cmdMain->setText(QStringLiteral("復習終了"));
    d.cmdMain->setToolTip(QStringLiteral("すべての問題を復習しました"));
    d.cmdMain->setEnabled(false);
    d.labPData[0]->setText(QStringLiteral("正解数：４問"));
    d.labPData[1]->setText(QStringLiteral("誤答数：５問"));
    d.labPData[2]->setText(QStringLiteral("正解率：44.44%"));
    d.setWindowTitle(QStringLiteral("復習中"));

    // Question 3 takes two draws, both 0.0. The checks that follow cover the time between the menu
    // click and the player's choice.
    STEP(openPractice(p, 3));
    QCOMPARE(m.SessCount, (std::array<qint32, 2>{0, 0}));
    QCOMPARE(m.SessRate, 0.0);
    QCOMPARE(int(m.SecCount), 0);
    QCOMPARE(m.MinCount, 0);
    QCOMPARE(int(m.CurRow), 0);
    QCOMPARE(int(m.ReviewMode), 0);
    // the first question, posed while the drill screen is hidden
    ScriptedRandom entryDraws{0.0, 0.0};
    // Builds the expected question from the same two zeros that pose(3) queued, but through its
    // own generator. The local entryDraws hides the function of that name.
    const Question q = makeQuestion(3, entryDraws);
    QCOMPARE(m.AnsKstr, q.kstr);
    QCOMPARE(m.AnsKint, q.kint);
    QCOMPARE(d.txtQuest->toPlainText(), q.text);
    QCOMPARE(d.labDiff->text(), diffMark(q.diff));
    QCOMPARE(m.InKint, (std::array<qint32, 8>{}));
    QVERIFY(d.txtKstr[1]->text().isEmpty());
    QVERIFY(!d.txtKstr[1]->isReadOnly());
    // The drill screen is still hidden, so isVisible() would be false in any case. isVisibleTo()
    // tells whether the button would show along with its window.
    QVERIFY(!d.cmdEndOfQ->isVisibleTo(&d));
    QCOMPARE(d.labPData[0]->text(), QStringLiteral("正解数：なし"));
    QCOMPARE(d.labPData[1]->text(), QStringLiteral("誤答数：なし"));
    QCOMPARE(d.labPData[2]->text(), QStringLiteral("正解率：0.00%"));
    QCOMPARE(d.cmdMain->text(), QStringLiteral("正誤確認"));
    QCOMPARE(d.cmdMain->toolTip(), QStringLiteral("仕訳の答え合わせをします\n答え合わせの後、F2キー"
                                                  "を押している間は自分の解答を表示します"));
    // The time spent choosing a player does not count as practice.
    QVERIFY(!d.TimCount->isActive());
    // the flags are cleared by the player's choice, not yet
    QCOMPARE(int(m.MissFlag[5]), 1);
    STEP(checkCentred(p.t.pselect.get()));
    STEP(checkCentred(&d));

    STEP(choosePlayer(p, kSato));
    QCOMPARE(d.windowTitle(), QStringLiteral("Tomeril　- 佐藤 -"));
    QVERIFY(d.cmdMain->isEnabled());
    QCOMPARE(int(m.AnsState), 0);
    QCOMPARE(int(m.ReviewMode), 0);
    // Compared with a value-initialised array, so flags other than number 5 must be zero too.
    QCOMPARE(m.MissFlag, decltype(m.MissFlag){});
    QVERIFY(d.TimCount->isActive());
    QCOMPARE(d.TimCount->interval(), 1000);
    QVERIFY(!d.TimCount->isSingleShot());
    QVERIFY(d.txtKstr[0]->hasFocus());
    // The list is back on its first row after the choice, although row 1 was taken.
    QCOMPARE(p.t.pselect->combPlist->currentIndex(), 0);
    STEP(checkCentred(&d));
}

void tst_practice::firstPracticeOfAPlayer()
{
    Program p;
    QVERIFY(p.load());
    mdlMain &m = p.t.m;
    const auto before = table(m);

    // 鈴木 has no earlier practice, so the last-practice columns and the totals must come out equal.
    STEP(openPractice(p, 0));
    STEP(choosePlayer(p, kSuzuki));
    std::array<qint32, 12> expected{};
    // 61 seconds in all, across checks and reveals
    for (int i = 0; i < 30; ++i)
        p.drill().TimCount_Tick();
    const QList<Turn> turns{{0, true}, {12, true}, {0, false}};
    for (qsizetype i = 0; i < turns.size(); ++i) {
        if (i > 0)
            STEP(next(p, turns[i].question));
        // Right answers are counted in column QuestDiff + 4 and wrong ones in QuestDiff + 7.
        // QuestDiff belongs to the question now posed, so it is read after next() and before the
        // following one.
        ++expected[m.QuestDiff + (turns[i].right ? 4 : 7)];
        STEP(answer(p, turns[i].right));
        // The turns add 10, 11 and 12 ticks to the 30 before them, 63 in all: one full minute,
        // with 3 seconds that are not recorded.
        for (int s = 0; s < 10 + int(i); ++s)
            p.drill().TimCount_Tick();
    }
    QCOMPARE(m.MinCount, 1);
    STEP(endOfPractice(p, false));

    // no result dialog for a first practice
    STEP(onlyVisible(p, p.t.menu.get()));
    QCOMPARE(m.PInfo[kSuzuki].Name, QStringLiteral("鈴木"));
    QCOMPARE(m.PInfo[kSuzuki].LastDay, kToday);
    // Two right and one wrong fill columns 0 and 1 for this practice and, added to zero, columns 2
    // and 3 for the totals. Column 4 holds the minutes.
    expected[0] = 2;
    expected[1] = 1;
    expected[2] = 2;
    expected[3] = 1;
    expected[4] = 1;
    QCOMPARE(table(m)[kSuzuki].data, expected);
    for (int r : {0, kSato, kTanaka, 4})
        STEP(sameRow(table(m)[r], before[r]));
    // the file is written when the program ends, not here
    QCOMPARE(p.fileNow(), p.fileBytes);
}

void tst_practice::resultDialog_data()
{
    QTest::addColumn<int>("player");
    QTest::addColumn<QList<Turn>>("earlier"); // a practice before, in the same run
    QTest::addColumn<QList<Turn>>("turns");
    QTest::addColumn<QString>("practiceLine");
    QTest::addColumn<QColor>("practiceColour");
    QTest::addColumn<QString>("totalLine");
    QTest::addColumn<QColor>("totalColour");

    // 6 of 8 is 75% and 8 of 10 is 80%. In all, 30 of 40 is 75% and 38 of 50 is 76%.
    QTest::newRow("rise") << kSato << QList<Turn>{} << turnsOf(8, 2)
                          << "正　解　率：75.00% → 80.00% ▲" << kBlue
                          << "総計正解率：75.00% → 76.00% ▲" << kBlue;
    // 3 of 4 repeats the 75% of last time, and 33 of 44 leaves the total at 75%.
    QTest::newRow("equal") << kSato << QList<Turn>{} << turnsOf(3, 1)
                           << "正　解　率：75.00% → 75.00% ◇" << kBlack
                           << "総計正解率：75.00% → 75.00% ◇" << kBlack;
    // 1 of 2 is 50% after 80%. The total goes from 8 of 10 to 9 of 12, which is 75%.
    QTest::newRow("fall") << kTanaka << QList<Turn>{} << turnsOf(1, 1)
                          << "正　解　率：80.00% → 50.00% ▼" << kRed
                          << "総計正解率：80.00% → 75.00% ▼" << kRed;
    // the earlier practice of this run had no correct answer: 30 / 11 in all before
    QTest::newRow("previous without a correct answer")
        << kSato << turnsOf(0, 1) << turnsOf(1, 0) << "正　解　率：0.00% → 100.00% ▲" << kBlue
        << "総計正解率：73.17% → 73.81% ▲" << kBlue;
}

void tst_practice::resultDialog()
{
    QFETCH(int, player);
    QFETCH(QList<Turn>, earlier);
    QFETCH(QList<Turn>, turns);
    QFETCH(QString, practiceLine);
    QFETCH(QColor, practiceColour);
    QFETCH(QString, totalLine);
    QFETCH(QColor, totalColour);

    Program p;
    QVERIFY(p.load());
    mdlMain &m = p.t.m;
    frmResalt &r = *p.t.resalt;
    // The earlier practice goes through the same steps and leaves its own record: 0 right, 1
    // wrong, 30 / 11 in all. Its dialog has to be closed to get back to the menu, where the next
    // practice starts.
    if (!earlier.isEmpty()) {
        STEP(drillThrough(p, player, earlier));
        STEP(endOfPractice(p, false));
        STEP(onlyVisible(p, &r));
        QTest::mouseClick(r.comOk, Qt::LeftButton);
    }
    // Taken after the earlier practice, so the sums below start from the record it left.
    const auto before = table(m);

    STEP(drillThrough(p, player, turns));
    STEP(endOfPractice(p, false));

    STEP(onlyVisible(p, &r));
    QCOMPARE(r.framName->title(), m.PInfo[player].Name);
    QCOMPARE(r.labData[0]->text(), practiceLine);
    QCOMPARE(textColour(r.labData[0]), practiceColour);
    QCOMPARE(r.labData[1]->text(), totalLine);
    QCOMPARE(textColour(r.labData[1]), totalColour);

    // the record is folded in while the dialog shows
    qint32 right = 0;
    for (const Turn &t : turns)
        right += t.right ? 1 : 0;
    const qint32 wrong = qint32(turns.size()) - right;
    const auto &was = before[player].data;
    // Copied, because table() returns a temporary that is gone at the end of the line. The
    // reference above is valid since `before` lives on.
    const auto now = table(m)[player].data;
    QCOMPARE(m.PInfo[player].LastDay, kToday);
    QCOMPARE(now[0], right);
    QCOMPARE(now[1], wrong);
    QCOMPARE(now[2], was[2] + right);
    QCOMPARE(now[3], was[3] + wrong);
    // No ticks are simulated here, so the practice stays below a minute and adds nothing.
    QCOMPARE(now[4], was[4]);

    QTest::mouseClick(r.comOk, Qt::LeftButton);
    STEP(onlyVisible(p, p.t.menu.get()));
}

void tst_practice::resultDialogLayout()
{
    Program p;
    QVERIFY(p.load());
    // 鈴木 would get no dialog after a first practice, so a player with a record is used. The lines
    // show 80% to 90%, and 80% to 85% in all (17 of 20).
    STEP(drillThrough(p, kTanaka, turnsOf(9, 1)));
    STEP(endOfPractice(p, false));
    frmResalt &r = *p.t.resalt;
    STEP(onlyVisible(p, &r));

    QCOMPARE(r.windowTitle(), QStringLiteral("プレイ結果"));
    // Sizes and positions are given in twips and converted, not written as pixels.
    QCOMPARE(r.size(), QSize(twips(4905), twips(2475)));
    QCOMPARE(r.framName->geometry(), twipsRect(120, 120, 4695, 1815));
    QCOMPARE(r.labData[0]->geometry(), twipsRect(240, 600, 4215, 255));
    QCOMPARE(r.labData[1]->geometry(), twipsRect(240, 1080, 4335, 255));
    QCOMPARE(r.comOk->geometry(), twipsRect(1680, 2040, 1455, 375));
    QCOMPARE(r.comOk->text(), QStringLiteral("閉じる"));
    QCOMPARE(r.comOk->toolTip(), QStringLiteral("メインメニューに戻ります"));
    for (QLabel *l : r.labData) {
        QCOMPARE(l->font().family(), kGothic);
        QCOMPARE(l->font().pointSizeF(), 11.25);
        // the whole line fits its label
        QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->width(),
                 qPrintable(l->text()));
    }
    // Without these buttons in the title bar, the player is led to comOk, which brings the menu
    // back.
    const Qt::WindowFlags flags = r.windowFlags();
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // Leaves a picture for inspection by eye. The save is checked, so the test needs a writable
    // /tmp.
    QVERIFY(r.grab().save(QStringLiteral("/tmp/tst_practice_frmResalt.png")));
}

void tst_practice::reviewReplaysEachFlaggedQuestionOnce()
{
    Program p;
    QVERIFY(p.load());
    mdlMain &m = p.t.m;
    frmMain &d = p.drill();
    // 17 wrong twice; 3 wrong, then right when drawn again
    STEP(drillThrough(p, kTanaka, {{17, false}, {3, false}, {3, true}, {17, false}, {0, true}}));
    // Kept to show that the two answers given in the review are not added to these five.
    const auto counted = m.SessCount;
    QCOMPARE(counted, (std::array<qint32, 2>{2, 3}));
    const QStringList labels{d.labPData[0]->text(), d.labPData[1]->text(), d.labPData[2]->text()};
    // The difficulty columns already hold the five answers at this point, since they are counted
    // at each check. The review must leave the whole row as it is.
    const auto before = table(m);

    // The right answer to 3 did not take its flag away, so it is still due. It comes before 17
    // although 17 was missed first, and 17, missed twice, has one flag and is replayed once.
    p.poseInReview(3);
    STEP(endOfPractice(p, true));
    QCOMPARE(p.rnd.remaining(), 0);
    QCOMPARE(int(m.ReviewMode), 1);
    QCOMPARE(m.QuestNo, qint16(3));
    QCOMPARE(d.windowTitle(), QStringLiteral("復習中"));
    QCOMPARE(int(m.AnsState), 0);
    QCOMPARE(int(m.CurRow), 0);
    QVERIFY(d.txtKstr[0]->hasFocus());
    QVERIFY(!d.cmdEndOfQ->isVisible());
    QVERIFY(d.cmdMain->isEnabled());
    QCOMPARE(d.cmdMain->text(), QStringLiteral("正誤確認"));
    QCOMPARE(d.cmdMain->toolTip(), QStringLiteral("仕訳の答え合わせをします\n答え合わせの後、F2キー"
                                                  "を押している間は自分の解答を表示します"));
    STEP(onlyVisible(p, &d));

    // a wrong answer in review clears the flag all the same
    STEP(answer(p, false));
    QCOMPARE(int(m.MissFlag[3]), 0);
    QCOMPARE(d.cmdMain->toolTip(), QStringLiteral("次の問題を復習します"));
    // next() queues no number draw here, so 17 can only come from the flags.
    STEP(next(p, 17));
    STEP(answer(p, true));
    QCOMPARE(d.cmdMain->text(), QStringLiteral("復習終了"));
    QCOMPARE(d.cmdMain->toolTip(), QStringLiteral("すべての問題を復習しました"));
    // No flag is left, so the button has nothing more to pose and "仕訳終了" is the way on.
    QVERIFY(!d.cmdMain->isEnabled());
    QVERIFY(d.cmdEndOfQ->isVisible());
    QVERIFY(!d.TimCount->isActive());
    // review counts nothing
    QCOMPARE(m.SessCount, counted);
    QCOMPARE((QStringList{d.labPData[0]->text(), d.labPData[1]->text(), d.labPData[2]->text()}),
             labels);
    QCOMPARE(table(m)[kTanaka].data, before[kTanaka].data);

    // the second "仕訳終了" ends without asking
    STEP(endOfPractice(p));
    STEP(onlyVisible(p, p.t.resalt.get()));
    // 2 right of 5 is 40%, after 8 of 10 last time. Had the review counted, it would be 3 of 7.
    QCOMPARE(p.t.resalt->labData[0]->text(), QStringLiteral("正　解　率：80.00% → 40.00% ▼"));
    QCOMPARE(table(m)[kTanaka].data[0], 2);
    QCOMPARE(table(m)[kTanaka].data[1], 3);
    QTest::mouseClick(p.t.resalt->comOk, Qt::LeftButton);
    STEP(onlyVisible(p, p.t.menu.get()));

    // the next practice of the run starts answering again
    STEP(openPractice(p, 0));
    QCOMPARE(d.cmdMain->text(), QStringLiteral("正誤確認"));
    QCOMPARE(d.cmdMain->toolTip(), QStringLiteral("仕訳の答え合わせをします\n答え合わせの後、F2キー"
                                                  "を押している間は自分の解答を表示します"));
    QCOMPARE(d.labPData[0]->text(), QStringLiteral("正解数：なし"));
    STEP(choosePlayer(p, 0));
    QVERIFY(d.cmdMain->isEnabled());
    QCOMPARE(d.windowTitle(), QStringLiteral("Tomeril"));
    QCOMPARE(int(m.ReviewMode), 0);
    STEP(answer(p, true));
    QCOMPARE(d.cmdMain->text(), QStringLiteral("次へ >>>"));
    QCOMPARE(d.cmdMain->toolTip(), QStringLiteral("次の問題を出題します"));
}

void tst_practice::endingMidReviewAsksNothing()
{
    Program p;
    QVERIFY(p.load());
    mdlMain &m = p.t.m;
    // A player without a record, so the practice ends at the menu with no dialog in between.
    STEP(drillThrough(p, kSuzuki, {{17, false}, {3, false}}));
    p.poseInReview(3);
    STEP(endOfPractice(p, true));
    STEP(answer(p, true));
    // 17 is still to come, yet "仕訳終了" ends the review at once
    QVERIFY(p.drill().cmdMain->isEnabled());
    // The right answer cleared the flag of 3 alone. With 17 still flagged, it is the review mode
    // and not an empty list of flags that keeps the next click from asking.
    QCOMPARE(int(m.MissFlag[17]), 1);
    STEP(endOfPractice(p));
    STEP(onlyVisible(p, p.t.menu.get()));
    QCOMPARE(m.PInfo[kSuzuki].LastDay, kToday);
    // The right answer given in the review is not in the record: both practice answers were wrong,
    // so 0 and 2 are stored.
    QCOMPARE(m.PData[kSuzuki][0], 0);
    QCOMPARE(m.PData[kSuzuki][1], 2);
}

void tst_practice::declinedReviewKeepsFlagsUntilNextStart()
{
    Program p;
    QVERIFY(p.load());
    mdlMain &m = p.t.m;
    STEP(drillThrough(p, kSato, {{12, false}, {0, true}}));
    STEP(endOfPractice(p, false));
    // Declining leaves the mode off and goes straight to the record and the dialog.
    QCOMPARE(int(m.ReviewMode), 0);
    QCOMPARE(int(m.MissFlag[12]), 1);
    STEP(onlyVisible(p, p.t.resalt.get()));
    QTest::mouseClick(p.t.resalt->comOk, Qt::LeftButton);
    QCOMPARE(int(m.MissFlag[12]), 1);

    // without a wrong answer nothing is asked
    STEP(openPractice(p, 0));
    QCOMPARE(int(m.MissFlag[12]), 1);
    // The choice of the player clears the flags, not the opening of the practice. A flag of 12
    // that survived this would bring up the review question at the end, though the one answer was
    // right.
    STEP(choosePlayer(p, kSato));
    QCOMPARE(m.MissFlag, decltype(m.MissFlag){});
    STEP(answer(p, true));
    STEP(endOfPractice(p));
    STEP(onlyVisible(p, p.t.resalt.get()));
    // The practice before had 1 right of 2, this one 1 of 1.
    QCOMPARE(p.t.resalt->labData[0]->text(), QStringLiteral("正　解　率：50.00% → 100.00% ▲"));
}

void tst_practice::practiceMinutes_data()
{
    QTest::addColumn<int>("drillSeconds");
    QTest::addColumn<int>("reviewSeconds");
    QTest::addColumn<int>("minutes");

    QTest::newRow("59 s") << 59 << 0 << 0;
    QTest::newRow("61 s") << 61 << 0 << 1;
    QTest::newRow("2 min") << 120 << 0 << 2;
    // 59 and 61 seconds would make two minutes together. The expected 0 shows that review time
    // neither counts nor completes a minute begun earlier.
    QTest::newRow("59 s, then a review") << 59 << 61 << 0;
    QTest::newRow("61 s, then a long review") << 61 << 180 << 1;
}

void tst_practice::practiceMinutes()
{
    QFETCH(int, drillSeconds);
    QFETCH(int, reviewSeconds);
    QFETCH(int, minutes);

    Program p;
    QVERIFY(p.load());
    mdlMain &m = p.t.m;
    frmMain &d = p.drill();
    const qint32 before = m.PData[kSato][4];

    STEP(openPractice(p, 0));
    STEP(choosePlayer(p, kSato));
    // the clock runs through the check and the reveal alike
    for (int s = 0; s < drillSeconds / 2; ++s)
        d.TimCount_Tick();
    // Answered wrong on purpose, so that a flag is set and a review can be offered. The rows
    // without review time decline it.
    STEP(answer(p, false));
    for (int s = drillSeconds / 2; s < drillSeconds; ++s)
        d.TimCount_Tick();

    const bool review = reviewSeconds > 0;
    if (review)
        p.poseInReview(0);
    STEP(endOfPractice(p, review));
    if (review) {
        QVERIFY(!d.TimCount->isActive());
        // The timer has stopped, but calling the handler directly still reaches it. The minutes
        // checked at the end show that ticks in a review add nothing.
        for (int s = 0; s < reviewSeconds; ++s)
            d.TimCount_Tick();
        STEP(answer(p, true));
        QVERIFY(!d.TimCount->isActive());
        STEP(endOfPractice(p));
    }
    QCOMPARE(m.MinCount, minutes);
    // The minutes are added to those of earlier practices: 45 becomes 46 in the 61-second rows.
    QCOMPARE(m.PData[kSato][4], before + minutes);
}

void tst_practice::unrecordedPractice()
{
    Program p;
    QVERIFY(p.load());
    mdlMain &m = p.t.m;
    const auto before = table(m);

    STEP(openPractice(p, 0));
    STEP(choosePlayer(p, 0));
    QCOMPARE(p.drill().windowTitle(), QStringLiteral("Tomeril"));
    // The expected row starts from the loaded one. The two answers change its difficulty counts,
    // while the practice results, totals and minutes stay.
    std::array<qint32, 12> rowZero = before[0].data;
    ++rowZero[m.QuestDiff + 4];
    STEP(answer(p, true));
    STEP(next(p, 17));
    // Read after next(), when QuestDiff belongs to question 17.
    ++rowZero[m.QuestDiff + 7];
    STEP(answer(p, false));
    // The wrong answer to 17 is flagged in a practice without a player too, so the review is
    // offered and declined.
    STEP(endOfPractice(p, false));

    STEP(onlyVisible(p, p.t.menu.get()));
    QCOMPARE(table(m)[0].data, rowZero);
    // No date is stored for row 0, as there is no player it could belong to.
    QVERIFY(m.PInfo[0].LastDay.isEmpty());
    for (int r = 1; r <= 10; ++r)
        STEP(sameRow(table(m)[r], before[r]));
    QCOMPARE(p.fileNow(), p.fileBytes);
}

int main(int argc, char **argv)
{
    // the date form of the Japanese systems the program is used on
    qputenv("LC_TIME", "ja_JP.UTF-8");
    // Created after LC_TIME is set, so that Qt takes up the Japanese date form. initTestCase()
    // checks that it did.
    QApplication app(argc, argv);
    tst_practice test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_practice.moc"
