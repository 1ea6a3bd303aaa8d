// 第2問's screen on the real program in process: from the exam's start through the forms
// against the clock to the score, each blank beside its answer, the record and the practice
// of the missed transactions; the blanks' names, the keyboard, and every text whole at the
// scale the test runs at (1x, and 2x as a second entry).
#include "app/frmMenu.h"
#include "app/startup.h"
#include "books/accountForm.h"
#include "books/frmBooks.h"
#include "books/inventoryBook.h"
#include "books/subsidiaryBooks.h"
#include "common/mdlMain.h"
#include "common/numfmt.h"
#include "common/services.h"
#include "common/studyEvents.h"
#include "drill/frmMain.h"
#include "exam/frmExam.h"
#include "exam/wholeExamParts.h"
#include "players/frmPselect.h"
#include "quest/randomSource.h"
#include "scriptedPrompt.h"
#include "typing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace books;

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
    Mt19937Random rnd{3607};
    ScriptedPrompt prompt;
    Recorder record;
    Services services{&rnd, &prompt, [] { return QDate(2026, 12, 20); }, &record};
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

// 模擬試験, the player, the question chosen on the exam's start, 開始: 第2問's own start.
void openBooks(Program &p, int row, const QString &part)
{
    p.t.menu->choose(4);
    p.t.pselect->combPlist->setCurrentIndex(row);
    QTest::mouseClick(p.t.pselect->cmdCom[2], Qt::LeftButton);
    frmExam &e = *p.t.exam;
    QVERIFY(e.combPart->isVisible());
    e.combPart->setCurrentIndex(e.combPart->findText(part));
    QCOMPARE(e.combPart->currentText(), part);
    QTest::mouseClick(e.cmdStart, Qt::LeftButton);
    QVERIFY(!e.isVisible());
    QVERIFY(p.t.books.ifMade() && p.t.books->isVisible());
    QCOMPARE(p.t.books->pages->currentWidget(), p.t.books->framStart);
    QVERIFY(QTest::qWaitForWindowActive(p.t.books.get()));
}

// The form's answer put in through its widgets: a box by Space where it is to change, an
// amount typed as digits; `wrongGroup` gets every amount one yen off and every box flipped.
void answer(frmBooks &b, size_t f, int wrongGroup = -1)
{
    const BookForm &form = b.session().forms()[f];
    std::vector<const Cell *> cells;
    for (const Table &t : form.tables)
        for (const auto &row : t.rows)
            for (const Cell &c : row)
                if (c.blank())
                    cells.push_back(&c);
    for (const Figure &fig : form.figures)
        cells.push_back(&fig.cell);
    const std::vector<QWidget *> widgets = b.blanks(f);
    QCOMPARE(widgets.size(), cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        const Cell &c = *cells[i];
        const bool wrong = c.group == wrongGroup;
        QWidget *w = widgets[i];
        QCOMPARE(w->accessibleName(), c.name);
        w->setFocus(Qt::TabFocusReason);
        if (auto *box = qobject_cast<QCheckBox *>(w)) {
            if (c.checked != wrong)
                QTest::keyClick(box, Qt::Key_Space);
            QCOMPARE(box->isChecked(), c.checked != wrong);
        } else if (auto *list = qobject_cast<QComboBox *>(w)) {
            // down the list from its empty first line; a wrong answer one further
            const qsizetype at = c.choices.indexOf(c.text) + 1;
            for (qsizetype k = 0; k < at + (wrong ? 1 : 0); ++k)
                QTest::keyClick(list, Qt::Key_Down);
            QCOMPARE(list->currentText() == c.text, !wrong);
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            QTest::keyClicks(edit, QString::number(c.amount + (wrong ? 1 : 0)));
            QTest::keyClick(edit, Qt::Key_Tab);
        }
    }
}

} // namespace

class tst_frmBooks : public QObject
{
    Q_OBJECT

private slots:
    // The seed's edition keeps the exam's start as it was: only 第1問.
    void onlyInTheCurrentEdition()
    {
        Program p;
        QVERIFY(p.load(Edition::Y2000));
        p.t.menu->choose(4);
        QTest::mouseClick(p.t.pselect->cmdCom[2], Qt::LeftButton);
        QVERIFY(!p.t.exam->combPart->isVisible());
        QCOMPARE(p.t.exam->combPart->count(), 1);
        QVERIFY(!p.t.books.ifMade());
    }

    // Two forms, the first all right, one transaction of the second wrong; 終了 with
    // nothing left asks nothing; the score, each form's, the record, the practice.
    void wholeQuestionToScore()
    {
        Program p;
        QVERIFY(p.load());
        openBooks(p, kSato, QStringLiteral("第2問"));
        frmBooks &b = *p.t.books;
        QCOMPARE(b.combLimit->currentText(), QStringLiteral("15分"));
        QTest::mouseClick(b.cmdStart, Qt::LeftButton);
        QCOMPARE(b.pages->currentWidget(), b.framForm);
        QCOMPARE(b.session().forms().size(), size_t(2));
        QCOMPARE(b.labClock->text(), QStringLiteral("残り時間 15分00秒"));
        QCOMPARE(b.labClock->accessibleName(), QStringLiteral("残り時間 15分00秒"));
        QVERIFY(b.labNumber->text().startsWith(QStringLiteral("第2問 1／2")));
        QVERIFY(!b.cmdPrev->isEnabled() && b.cmdNext->isEnabled());
        QVERIFY(b.session().forms()[0].form != b.session().forms()[1].form);
        QCOMPARE(QApplication::focusWidget(), b.blanks(0).front());
        answer(b, 0);
        QTest::mouseClick(b.cmdNext, Qt::LeftButton);
        QVERIFY(b.labNumber->text().startsWith(QStringLiteral("第2問 2／2")));
        QCOMPARE(b.txtQuest->toPlainText(), b.session().forms()[1].question);
        QCOMPARE(QApplication::focusWidget(), b.blanks(1).front());
        answer(b, 1, 0);
        b.timBooks_Tick();
        QTest::mouseClick(b.cmdEnd, Qt::LeftButton);
        QCOMPARE(p.prompt.asked().size(), 0);
        QCOMPARE(b.pages->currentWidget(), b.framResult);
        QVERIFY(!b.timBooks->isActive());
        QCOMPARE(b.labScore->text(), QStringLiteral("得点 18点／20点"));
        QCOMPARE(b.labScore->accessibleName(), b.labScore->text());
        QCOMPARE(b.labTime->text(), QStringLiteral("かかった時間 1秒（制限時間 15分）"));
        QCOMPARE(b.lstForms->count(), 2);
        QVERIFY(b.lstForms->item(1)->text().endsWith(QStringLiteral("8点／10点")));

        // every blank of the shown form beside its answer, the wrong ones marked
        b.lstForms->setCurrentRow(1);
        const BookForm &second = b.session().forms()[1];
        int wrong = 0;
        for (int r = 0; r < b.tblReview->rowCount(); ++r) {
            if (b.tblReview->item(r, 3)->text() != u"○")
                ++wrong;
        }
        int inGroup = 0;
        for (const Table &t : second.tables)
            for (const auto &row : t.rows)
                for (const Cell &c : row)
                    inGroup += c.blank() && c.group == 0 ? 1 : 0;
        QCOMPARE(wrong, inGroup);
        QVERIFY(b.txtNote->toPlainText().contains(second.explanation));
        QVERIFY(b.txtNote->toPlainText().contains(QStringLiteral("× ") + second.groups[0].name));

        // kept by form and blank
        QCOMPARE(p.record.problems.size(), size_t(2));
        for (size_t f = 0; f < 2; ++f) {
            const FinishedProblem &fp = p.record.problems[f];
            QCOMPARE(fp.part, 2);
            QCOMPARE(fp.form, b.session().forms()[f].form);
            QCOMPARE(fp.playerRow, kSato);
            QCOMPARE(fp.maxScore, 10);
            QCOMPARE(fp.score, f == 0 ? 10 : 8);
            QCOMPARE(fp.limitSeconds, 15 * 60);
            QVERIFY(!fp.cells.empty());
        }

        // the missed transaction as an entry, where it is one (補助簿の選択's, 伝票's)
        const bool entries = second.groups[0].kind > 0;
        QCOMPARE(b.cmdPractise->isEnabled(), entries);
        if (entries) {
            QTest::mouseClick(b.cmdPractise, Qt::LeftButton);
            QVERIFY(!b.isVisible());
            QVERIFY(p.t.drill->isVisible());
            QCOMPARE(p.t.m.PoseOnly, std::vector<qint16>{second.groups[0].kind});
            p.t.drill->TimCount->stop();
        } else {
            QTest::mouseClick(b.cmdMenu, Qt::LeftButton);
            QVERIFY(p.t.menu->isVisible());
        }
    }

    // One form alone, half its limit; blanks left empty ask first, a No goes on; the time
    // running out scores what stands.
    void oneFormAndTheClock()
    {
        Program p;
        QVERIFY(p.load());
        openBooks(p, 0, QStringLiteral("第2問（商品有高帳のみ）"));
        frmBooks &b = *p.t.books;
        QCOMPARE(b.combLimit->currentText(), QStringLiteral("8分"));
        b.combLimit->setCurrentIndex(b.combLimit->findText(QStringLiteral("5分")));
        QTest::mouseClick(b.cmdStart, Qt::LeftButton);
        QCOMPARE(b.session().forms().size(), size_t(1));
        QCOMPARE(b.session().forms()[0].form, QStringLiteral("商品有高帳"));
        QVERIFY(!b.cmdPrev->isVisible() && !b.cmdNext->isVisible());
        QCOMPARE(b.labNumber->text(), QStringLiteral("第2問　商品有高帳"));
        p.prompt.answer(false);
        QTest::mouseClick(b.cmdEnd, Qt::LeftButton);
        QCOMPARE(p.prompt.asked().size(), 1);
        QVERIFY(p.prompt.asked()[0].text.startsWith(QStringLiteral("空欄が")));
        QCOMPARE(b.pages->currentWidget(), b.framForm);
        // the cost of sales alone, typed with separators in full-width digits
        const std::vector<QWidget *> blanks = b.blanks(0);
        auto *cost = qobject_cast<QLineEdit *>(blanks[blanks.size() - 2]);
        QVERIFY(cost);
        QCOMPARE(cost->accessibleName(), QStringLiteral("売上原価"));
        cost->setFocus(Qt::TabFocusReason);
        const ledger::Yen expected = b.session().forms()[0].figures[0].cell.amount;
        QString typed = numfmt::yen(expected);
        for (QChar &c : typed)
            c = c == u',' ? QChar(u'，') : QChar(c.unicode() - u'0' + u'０');
        typeIntoFocus(typed);
        QTest::keyClick(cost, Qt::Key_Tab);
        QCOMPARE(cost->text(), numfmt::yen(expected));
        p.prompt.answer(0);
        for (int i = 0; i < 5 * 60; ++i)
            b.timBooks_Tick();
        QCOMPARE(b.labClock->text(), QStringLiteral("残り時間 0秒"));
        QCOMPARE(b.pages->currentWidget(), b.framResult);
        QVERIFY(b.labTimeUp->isVisible());
        QCOMPARE(b.labScore->text(), QStringLiteral("得点 2点／10点"));
        QVERIFY(!b.cmdPractise->isEnabled());
        QCOMPARE(p.record.problems.size(), size_t(1));
        QCOMPARE(p.record.problems[0].usedSeconds, 5 * 60);
        QCOMPARE(p.record.problems[0].playerRow, 0);
    }

    // Within the whole exam: a whole 第2問 in a tab with no clock, end or way back of its own;
    // what is blank, the score the whole exam adds up, the missed kinds, the forms' names.
    void withinTheWholeExam()
    {
        mdlMain m;
        m.CurEdition = Edition::Current;
        Mt19937Random rnd{36};
        ScriptedPrompt prompt;
        Recorder record;
        Services services{&rnd, &prompt, [] { return QDate(2026, 12, 20); }, &record};
        QTabWidget host;
        std::unique_ptr<WholeExamPart> part = booksPart(m, services);
        QWidget *page = part->begin(0);
        host.addTab(page, QStringLiteral("第2問"));
        host.show();
        QVERIFY(QTest::qWaitForWindowActive(&host));
        auto *b = qobject_cast<frmBooks *>(page);
        QVERIFY(b);
        QVERIFY(!b->isWindow());
        QCOMPARE(b->pages->currentWidget(), b->framForm);
        for (QWidget *w : std::initializer_list<QWidget *>{b->labClock, b->cmdEnd})
            QVERIFY(!w->isVisibleTo(b));
        QVERIFY(!b->timBooks->isActive());
        QCOMPARE(b->session().forms().size(), size_t(2));
        QCOMPARE(part->forms(),
                 (QStringList{b->session().forms()[0].form, b->session().forms()[1].form}));
        const int empty = part->blanks();
        QVERIFY(empty > 0);
        b->blanks(0).front()->setFocus(Qt::OtherFocusReason);
        answer(*b, 0);
        QVERIFY(part->blanks() < empty);
        QCOMPARE(part->finish(), 10);
        QCOMPARE(b->pages->currentWidget(), b->framResult);
        for (QWidget *w : std::initializer_list<QWidget *>{b->cmdPractise, b->cmdMenu, b->labTime})
            QVERIFY(!w->isVisibleTo(b));
        QCOMPARE(prompt.asked().size(), 0); // nothing asked: the whole exam asked once
        // the second form's kinds missed, where its groups are entries
        std::vector<qint16> kinds;
        for (const ScoreGroup &g : b->session().forms()[1].groups)
            if (g.kind > 0 && std::find(kinds.begin(), kinds.end(), g.kind) == kinds.end())
                kinds.push_back(g.kind);
        QCOMPARE(part->missed(), kinds);
        QCOMPARE(record.problems.size(), size_t(2));
    }

    // Every blank named by its row and column, reached by Tab in order; no text cut; the
    // screen whole on a 1366×768 screen at 1x, centred, closed only through its buttons.
    void namesTextsAndPlace_data()
    {
        QTest::addColumn<int>("seed");
        // every form first and second, 先入先出法 and 移動平均法 among them
        for (int seed : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14})
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }
    void namesTextsAndPlace()
    {
        QFETCH(int, seed);
        Program p;
        p.rnd = Mt19937Random(std::uint64_t(seed));
        QVERIFY(p.load());
        openBooks(p, 0, QStringLiteral("第2問"));
        frmBooks &b = *p.t.books;
        QTest::mouseClick(b.cmdStart, Qt::LeftButton);
        const bool oneX = qFuzzyCompare(b.devicePixelRatioF(), 1.0);
        auto check = [&b, oneX](QWidget *page) {
            QCoreApplication::processEvents();
            for (QWidget *w : page->findChildren<QWidget *>()) {
                if (!w->isVisibleTo(page))
                    continue;
                if (w->focusPolicy() != Qt::NoFocus && !qobject_cast<QAbstractButton *>(w) &&
                    !qobject_cast<QAbstractScrollArea *>(w->parentWidget()))
                    QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
                if (auto *l = qobject_cast<QLabel *>(w))
                    QVERIFY2(l->sizeHint().width() <= l->width() &&
                                 l->sizeHint().height() <= l->height(),
                             qPrintable(l->objectName() + QLatin1Char(' ') + l->text()));
                if (auto *btn = qobject_cast<QAbstractButton *>(w); btn && !btn->text().isEmpty())
                    QVERIFY2(btn->sizeHint().width() <= btn->width() &&
                                 btn->sizeHint().height() <= btn->height(),
                             qPrintable(btn->objectName()));
                if (auto *e = qobject_cast<QLineEdit *>(w))
                    QVERIFY(e->fontMetrics().horizontalAdvance(QStringLiteral("9,999,999")) + 6 <=
                            e->width());
            }
            if (oneX) {
                // the frame's title bar and borders within what 768 leaves
                QVERIFY2(b.width() <= 1366 - 16 && b.height() <= 768 - 48,
                         qPrintable(QStringLiteral("%1×%2").arg(b.width()).arg(b.height())));
            }
        };
        for (size_t f = 0; f < 2; ++f) {
            if (f == 1)
                QTest::mouseClick(b.cmdNext, Qt::LeftButton);
            check(b.framForm);
            const BookForm &form = b.session().forms()[f];
            // the whole book in view at 1x: no scrolling within it
            if (oneX)
                QVERIFY(b.scrForm->viewport()->height() >=
                        b.stkGrid->currentWidget()->sizeHint().height());
            // Tab goes through the blanks in the order of the rows
            const std::vector<QWidget *> blanks = b.blanks(f);
            QCOMPARE(QApplication::focusWidget(), blanks.front());
            for (size_t i = 1; i < blanks.size(); ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), blanks[i]);
            }
            if (form.form == formName(FormKind::SubsidiaryBooks)) {
                QVERIFY(blanks[4]->accessibleName().endsWith(QStringLiteral(" 商品有高帳")));
                QCOMPARE(blanks.size(), size_t(50));
            } else if (form.form == formName(FormKind::Account)) {
                QVERIFY(
                    blanks.front()->accessibleName().endsWith(QStringLiteral(" 借方 1行目 日付")));
                // an accrual's two accounts over a period, 備品's over three and a figure, or
                // the allowance's five lines
                QVERIFY(blanks.size() == 24 || blanks.size() == 40 || blanks.size() == 15);
            } else if (form.form == formName(FormKind::Slips)) {
                QCOMPARE(blanks.front()->accessibleName(), QStringLiteral("(1) 振替伝票 借方科目"));
                QCOMPARE(blanks.size(), size_t(20));
            } else {
                QCOMPARE(blanks.back()->accessibleName(), QStringLiteral("売上総利益"));
                QVERIFY(blanks.front()->accessibleName().endsWith(QStringLiteral(" 数量")));
            }
        }
        b.close();
        QVERIFY(b.isVisible());
        p.prompt.answer(true);
        QTest::mouseClick(b.cmdEnd, Qt::LeftButton);
        check(b.framResult);
        for (int f = 0; f < 2; ++f) {
            b.lstForms->setCurrentRow(f);
            const QFontMetrics fm = b.tblReview->fontMetrics();
            for (int r = 0; r < b.tblReview->rowCount(); ++r)
                for (int c = 0; c < 3; ++c)
                    QVERIFY2(fm.horizontalAdvance(b.tblReview->item(r, c)->text()) + 6 <=
                                 b.tblReview->columnWidth(c),
                             qPrintable(b.tblReview->item(r, c)->text()));
        }
        QTest::mouseClick(b.cmdMenu, Qt::LeftButton);
        QVERIFY(p.t.menu->isVisible());
    }
};

QTEST_MAIN(tst_frmBooks)
#include "tst_frmBooks.moc"
