// The 第3問 screen in the real program, in process: reached from the 模擬試験 start in the
// current edition only, a problem answered by keys in each form, the score and the marks, the
// record, the countdown, the names a screen reader hears, and the screen whole on 1366×768.
#include "app/frmMenu.h"
#include "app/startup.h"
#include "closing/frmClosing.h"
#include "common/mdlMain.h"
#include "common/numfmt.h"
#include "common/services.h"
#include "common/studyEvents.h"
#include "drill/frmMain.h"
#include "exam/frmExam.h"
#include "players/frmPselect.h"
#include "quest/randomSource.h"
#include "scriptedPrompt.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using closing::Cell;
using closing::FormKind;

namespace {

class Recorder final : public StudyRecorder
{
public:
    std::vector<FinishedProblem> problems;
    void answerJudged(const JudgedAnswer &) override {}
    void setFinished(const FinishedSet &) override {}
    void problemFinished(const FinishedProblem &p) override { problems.push_back(p); }
};

constexpr int kSato = 1; // 佐藤 in three.yen

struct Program
{
    Mt19937Random rnd{35};
    ScriptedPrompt prompt;
    Recorder record;
    Services services{&rnd, &prompt, [] { return QDate(2027, 1, 4); }, &record};
    QTemporaryDir dir;
    Tomeril t{services};

    bool load(Edition edition = Edition::Current)
    {
        const QString to = dir.filePath(playerFileName(edition));
        if (!QFile::copy(QStringLiteral(TOMERIL_FIXTURES "/three.yen"), to))
            return false;
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
        return t.load(dir.path(), edition);
    }
};

// 模擬試験, the player, 第3問 and 開始: the start of 第3問.
frmClosing *openStart(Program &p, int row = kSato)
{
    p.t.menu->choose(4);
    p.t.pselect->combPlist->setCurrentIndex(row);
    QTest::mouseClick(p.t.pselect->cmdCom[2], Qt::LeftButton);
    frmExam &e = *p.t.exam;
    const int part = e.combPart->findText(QStringLiteral("第3問"));
    if (part < 0)
        return nullptr;
    e.combPart->setCurrentIndex(part);
    QTest::mouseClick(e.cmdStart, Qt::LeftButton);
    if (e.isVisible())
        return nullptr;
    frmClosing *c = p.t.closingScreen.get();
    if (!c->isVisible() || c->pages->currentWidget() != c->framStart)
        return nullptr;
    return c;
}

// ... then the form and the limit, 開始.
frmClosing *openProblem(Program &p, int formIndex, int row = kSato)
{
    frmClosing *c = openStart(p, row);
    if (!c)
        return nullptr;
    c->combForm->setCurrentIndex(formIndex);
    QTest::mouseClick(c->cmdStart, Qt::LeftButton);
    // typing goes to the active window's focus
    c->activateWindow();
    if (!QTest::qWaitForWindowActive(c))
        return nullptr;
    return c->pages->currentWidget() == c->framSet ? c : nullptr;
}

// Keys as a user types them: each to whatever has the focus then (the first starts an
// entry in the grid, the rest go to the entry).
void typeKeys(const QString &text)
{
    for (QChar ch : text)
        QTest::keyClicks(QApplication::focusWidget(), QString(ch));
}

// Enter in an entry: the item view keeps the figure and closes the entry once the event
// loop runs (a queued call of Qt's own), as it does between a user's keys.
void enter()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
}

// Every blank with a figure typed by keys as the exam prints it, every name chosen in its
// list by keys.
void answerByKeys(frmClosing &c)
{
    const closing::Form &f = c.session().form();
    FormGrid *g = c.tblForm;
    g->setFocus();
    for (size_t r = 0; r < f.rows.size(); ++r) {
        if (f.rows[r].nameBlank) {
            g->setCurrentCell(int(r), 0);
            QTest::keyClick(g, Qt::Key_F2);
            auto *combo = qobject_cast<QComboBox *>(QApplication::focusWidget());
            QVERIFY(combo);
            const int at = combo->findText(f.rows[r].account);
            QVERIFY(at > 0);
            for (int k = 0; k < at; ++k)
                QTest::keyClick(combo, Qt::Key_Down);
            enter();
        }
        for (size_t col = 0; col < f.rows[r].cells.size(); ++col) {
            const Cell &cell = f.rows[r].cells[col];
            if (cell.state != Cell::State::Blank || cell.value == 0)
                continue;
            g->setCurrentCell(int(r), int(col) + 1);
            typeKeys(numfmt::yen(cell.value));
            enter();
        }
    }
}

} // namespace

class tst_frmClosing : public QObject
{
    Q_OBJECT

private slots:
    void offeredInTheCurrentEditionOnly()
    {
        {
            Program p;
            QVERIFY(p.load(Edition::Y2000));
            p.t.menu->choose(4);
            QTest::mouseClick(p.t.pselect->cmdCom[2], Qt::LeftButton);
            QCOMPARE(p.t.exam->combPart->findText(QStringLiteral("第3問")), -1);
            QVERIFY(!p.t.exam->combPart->isVisible());
        }
        Program p;
        QVERIFY(p.load());
        frmClosing *c = openStart(p);
        QVERIFY(c);
        QCOMPARE(c->combLimit->currentText(), QStringLiteral("25分"));
        QCOMPARE(c->combForm->currentText(), QStringLiteral("精算表"));
        QCOMPARE(c->focusWidget(), static_cast<QWidget *>(c->combForm));
        QStringList limits;
        for (int i = 0; i < c->combLimit->count(); ++i)
            limits << c->combLimit->itemText(i);
        QCOMPARE(limits, (QStringList{"15分", "20分", "25分", "30分", "制限なし"}));
        // the start whole: every text in its label, every choice in its box
        QCoreApplication::processEvents();
        for (QWidget *w : c->framStart->findChildren<QWidget *>()) {
            if (auto *l = qobject_cast<QLabel *>(w))
                QVERIFY2(l->sizeHint().width() <= l->width() &&
                             l->sizeHint().height() <= l->height(),
                         qPrintable(l->text()));
            if (auto *b = qobject_cast<QComboBox *>(w)) {
                for (int i = 0; i < b->count(); ++i)
                    QVERIFY(b->fontMetrics().horizontalAdvance(b->itemText(i)) <=
                            b->width() - b->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
            }
        }
        // back to the menu from the start
        QTest::mouseClick(c->cmdCancel, Qt::LeftButton);
        QVERIFY(!c->isVisible());
        QVERIFY(p.t.menu->isVisible());
    }

    // Each form taken whole by keys: 35 points, every scored cell marked right, the record
    // kept with the player, nothing left to practise.
    void wholeProblemByKeys_data()
    {
        QTest::addColumn<int>("form");
        QTest::newRow("精算表") << 0;
        QTest::newRow("財務諸表") << 1;
        QTest::newRow("決算整理後残高試算表") << 2;
    }
    void wholeProblemByKeys()
    {
        QFETCH(int, form);
        Program p;
        QVERIFY(p.load());
        frmClosing *c = openProblem(p, form);
        QVERIFY(c);
        QCOMPARE(int(c->session().form().kind), form);
        answerByKeys(*c);
        p.prompt.answer(true);
        QTest::mouseClick(c->cmdEnd, Qt::LeftButton);
        QCOMPARE(c->pages->currentWidget(), c->framResult);
        QCOMPARE(c->labScore->text(), QStringLiteral("得点 35点／35点"));
        QCOMPARE(c->labScore->accessibleName(), QStringLiteral("得点 35点／35点"));
        QVERIFY(!c->cmdPractise->isEnabled());
        QCOMPARE(p.record.problems.size(), size_t(1));
        const FinishedProblem &r = p.record.problems[0];
        QCOMPARE(r.part, 3);
        QCOMPARE(r.playerRow, kSato);
        QCOMPARE(r.score, 35);
        QCOMPARE(r.maxScore, 35);
        QCOMPARE(r.form, closing::formName(FormKind(form)));
        QCOMPARE(int(r.cells.size()), c->session().form().scoredCount());
        QCOMPARE(r.items.size(), qsizetype(c->session().problem().items.size()));
        for (const FinishedProblem::Cell &cell : r.cells) {
            QVERIFY(cell.correct);
            QVERIFY(!cell.name.startsWith(QStringLiteral("追加の勘定")));
        }
        QVERIFY(c->txtNote->toPlainText().contains(QStringLiteral("売上原価 ＝")));
    }

    // Nothing typed: no point, every scored cell marked wrong, and the missed items
    // practised as journal entries of their kinds.
    void missedItemsPractised()
    {
        Program p;
        QVERIFY(p.load());
        frmClosing *c = openProblem(p, 1);
        QVERIFY(c);
        p.prompt.answer(true);
        QTest::mouseClick(c->cmdEnd, Qt::LeftButton);
        QCOMPARE(c->labScore->text(), QStringLiteral("得点 0点／35点"));
        int wrong = 0;
        for (int r = 0; r < c->tblMine->rowCount(); ++r) {
            for (int col = 1; col < c->tblMine->columnCount(); ++col) {
                const QTableWidgetItem *i = c->tblMine->item(r, col);
                if (i && i->text().startsWith(u'×'))
                    ++wrong;
            }
        }
        QCOMPARE(wrong, c->session().form().scoredCount());
        const std::vector<qint16> missed = c->session().missedKinds();
        QVERIFY(!missed.empty());
        QVERIFY(c->cmdPractise->isEnabled());
        QTest::mouseClick(c->cmdPractise, Qt::LeftButton);
        QVERIFY(!c->isVisible());
        QVERIFY(p.t.drill->isVisible());
        QCOMPARE(p.t.m.PoseOnly, missed);
        QCOMPARE(p.t.m.CurPlayer, qint16(kSato));
    }

    // Inside another screen's tab: at once in a drawn form, no clock, no end and no way out
    // of its own; what is still empty counted down as it is filled; judged on request.
    void insideAnotherScreen()
    {
        Program p;
        QVERIFY(p.load());
        QTabWidget host;
        auto *c = new frmClosing(p.t.m, p.services);
        c->beginWithin(kSato);
        host.addTab(c, QStringLiteral("第3問"));
        host.show();
        host.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&host));
        QVERIFY(!c->isWindow());
        QCOMPARE(c->pages->currentWidget(), c->framSet);
        QVERIFY(!c->labClock->isVisibleTo(c) && !c->cmdEnd->isVisibleTo(c));
        QVERIFY(!c->timClosing->isActive());
        const closing::Form &f = c->session().form();
        int wanted = 0;
        for (const closing::Row &r : f.rows) {
            wanted += r.nameBlank ? 1 : 0;
            for (const Cell &cell : r.cells)
                wanted += cell.state == Cell::State::Blank && cell.value != 0 ? 1 : 0;
        }
        QCOMPARE(c->blanks(), wanted);
        answerByKeys(*c);
        QCOMPARE(c->blanks(), 0);
        QCOMPARE(c->finishWithin(), 35);
        QCOMPARE(c->pages->currentWidget(), c->framResult);
        QVERIFY(!c->cmdMenu->isVisibleTo(c) && !c->cmdPractise->isVisibleTo(c));
        QCOMPARE(p.record.problems.size(), size_t(1));
        QCOMPARE(p.record.problems[0].playerRow, kSato);
        QCOMPARE(p.record.problems[0].limitSeconds, 0);
    }

    void countdown()
    {
        Program p;
        QVERIFY(p.load());
        frmClosing *c = openProblem(p, 2);
        QVERIFY(c);
        QCOMPARE(c->labClock->text(), QStringLiteral("残り時間 25分00秒"));
        QCOMPARE(c->labClock->accessibleName(), QStringLiteral("残り時間 25分00秒"));
        c->timClosing_Tick();
        QCOMPARE(c->labClock->text(), QStringLiteral("残り時間 24分59秒"));
        // a screen reader is told at the whole minute, not every second
        QCOMPARE(c->labClock->accessibleName(), QStringLiteral("残り時間 25分00秒"));
        for (int i = 1; i < 60; ++i)
            c->timClosing_Tick();
        QCOMPARE(c->labClock->accessibleName(), QStringLiteral("残り時間 24分00秒"));
        p.prompt.answer(0);
        for (int i = 60; i < 25 * 60; ++i)
            c->timClosing_Tick();
        QCOMPARE(c->pages->currentWidget(), c->framResult);
        QCOMPARE(p.prompt.asked().back().kind, QStringLiteral("choose"));
        QCOMPARE(p.record.problems.back().usedSeconds, 25 * 60);
        QCOMPARE(p.record.problems.back().limitSeconds, 25 * 60);
    }

    // Tab to the next blank, Enter down the column to the next blank, the arrows to any cell;
    // an entry being typed when the time runs out counts.
    void keysMoveAsInASpreadsheet()
    {
        Program p;
        QVERIFY(p.load());
        frmClosing *c = openProblem(p, 0);
        QVERIFY(c);
        FormGrid *g = c->tblForm;
        const QModelIndex first = g->currentIndex();
        QVERIFY(g->item(first.row(), first.column())->flags() & Qt::ItemIsEditable);
        QTest::keyClick(g, Qt::Key_Tab);
        QCOMPARE(g->currentIndex(), g->nextBlank(first, false, false));
        QVERIFY(g->currentIndex() != first);
        QTest::keyClick(g, Qt::Key_Backtab);
        QCOMPARE(g->currentIndex(), first);
        QTest::keyClick(g, Qt::Key_Down);
        QCOMPARE(g->currentIndex().row(), first.row() + 1);
        QTest::keyClick(g, Qt::Key_Up);
        QCOMPARE(g->currentIndex(), first);
        // typing starts an entry; Enter keeps it and goes down to the next blank
        g->setCurrentCell(first.row(), first.column());
        typeKeys(QStringLiteral("1,234"));
        enter();
        QCOMPARE(g->currentIndex(), g->nextBlank(first, true, false));
        QCOMPARE(g->item(first.row(), first.column())->text(), QStringLiteral("1,234"));
        QCOMPARE(c->session().answer().texts[size_t(first.row())][size_t(first.column() - 1)],
                 QStringLiteral("1,234"));
        typeKeys(QStringLiteral("5678"));
        const QModelIndex typing = g->currentIndex();
        p.prompt.answer(0);
        for (int i = 0; i < 25 * 60; ++i)
            c->timClosing_Tick();
        QCOMPARE(c->session().answer().texts[size_t(typing.row())][size_t(typing.column() - 1)],
                 QStringLiteral("5678"));
    }

    void accessibleNames()
    {
        Program p;
        QVERIFY(p.load());
        frmClosing *c = openProblem(p, 0);
        QVERIFY(c);
        const closing::Form &f = c->session().form();
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(c->tblForm);
        QVERIFY(table && table->tableInterface());
        int checked = 0;
        for (size_t r = 0; r < f.rows.size(); ++r) {
            for (size_t col = 0; col < f.rows[r].cells.size(); ++col) {
                QAccessibleInterface *cell = table->tableInterface()->cellAt(int(r), int(col) + 1);
                QVERIFY(cell);
                QCOMPARE(cell->text(QAccessible::Name), closing::cellName(f, r, col));
                ++checked;
            }
        }
        QVERIFY(checked > 100);
        // the two the exam's own wording names
        bool receivable = false;
        bool net = false;
        for (size_t r = 0; r < f.rows.size(); ++r) {
            receivable = receivable || closing::cellName(f, r, 6) == u"売掛金 貸借対照表 借方";
            net = net || closing::cellName(f, r, 4) == u"当期純利益 損益計算書 借方";
        }
        QVERIFY(receivable && net);
        for (QWidget *w : c->framSet->findChildren<QWidget *>()) {
            if (w->isVisibleTo(c->framSet) && w->focusPolicy() != Qt::NoFocus &&
                !qobject_cast<QAbstractButton *>(w) && w->parentWidget() &&
                !qobject_cast<QAbstractScrollArea *>(w->parentWidget()))
                QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
        }
    }

    // The longest questions of many draws show whole beside the grid, never scrolled.
    void questionNeverScrolls()
    {
        Program p;
        QVERIFY(p.load());
        frmClosing *c = openProblem(p, 3);
        QVERIFY(c);
        for (int i = 0; i < 300; ++i) {
            c->cmdStart_Click();
            QCoreApplication::processEvents();
            QVERIFY2(c->txtQuest->verticalScrollBar()->maximum() == 0,
                     qPrintable(c->txtQuest->toPlainText()));
        }
    }

    // Each form on a 1366×768 screen: the window fits, the question shows whole without
    // scrolling, no label, button or figure is cut.
    void wholeOnTheScreen_data()
    {
        QTest::addColumn<int>("form");
        QTest::newRow("精算表") << 0;
        QTest::newRow("財務諸表") << 1;
        QTest::newRow("決算整理後残高試算表") << 2;
    }
    void wholeOnTheScreen()
    {
        QFETCH(int, form);
        for (std::uint64_t seed : {1U, 2U, 3U, 4U, 5U}) {
            Program p;
            p.rnd = Mt19937Random(seed);
            QVERIFY(p.load());
            frmClosing *c = openProblem(p, form);
            QVERIFY(c);
            const auto check = [&](QWidget *page) {
                QCoreApplication::processEvents();
                QVERIFY2(c->frameGeometry().width() <= 1366 && c->frameGeometry().height() <= 740,
                         qPrintable(QStringLiteral("%1x%2")
                                        .arg(c->frameGeometry().width())
                                        .arg(c->frameGeometry().height())));
                for (QWidget *w : page->findChildren<QWidget *>()) {
                    if (!w->isVisibleTo(page))
                        continue;
                    if (auto *l = qobject_cast<QLabel *>(w))
                        QVERIFY2(l->sizeHint().width() <= l->width(), qPrintable(l->text()));
                    if (auto *b = qobject_cast<QAbstractButton *>(w))
                        QVERIFY2(b->sizeHint().width() <= b->width(), qPrintable(b->objectName()));
                    // nothing laid over another: each child whole inside its page
                    if (w->parentWidget() == page || w->parentWidget() == c->tabForms)
                        QVERIFY2(QRect(QPoint(), w->parentWidget()->size()).contains(w->geometry()),
                                 qPrintable(w->objectName()));
                }
                if (page == c->framResult)
                    QVERIFY(c->tabForms->geometry().left() >= c->txtNote->geometry().right());
            };
            check(c->framSet);
            // the question whole: its scroll bar has nowhere to go
            QVERIFY(c->txtQuest->verticalScrollBar()->maximum() == 0);
            answerByKeys(*c);
            p.prompt.answer(true);
            QTest::mouseClick(c->cmdEnd, Qt::LeftButton);
            check(c->framResult);
            for (QTableWidget *t :
                 {static_cast<QTableWidget *>(c->tblForm), c->tblMine, c->tblRight}) {
                const QFontMetrics fm = t->fontMetrics();
                for (int r = 0; r < t->rowCount(); ++r) {
                    for (int col = 0; col < t->columnCount(); ++col) {
                        const QTableWidgetItem *i = t->item(r, col);
                        if (!i)
                            continue;
                        int room = 0;
                        for (int k = col; k < col + t->columnSpan(r, col); ++k)
                            room += t->columnWidth(k);
                        QVERIFY2(fm.horizontalAdvance(i->text()) + 6 <= room,
                                 qPrintable(i->text()));
                    }
                }
            }
        }
    }
};

QTEST_MAIN(tst_frmClosing)
#include "tst_frmClosing.moc"
