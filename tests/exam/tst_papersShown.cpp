// Every paper of the current edition shown whole as its form, in the drill and in the exam
// set: the panel inside its window, every cell and line of it in full without a scroll, and
// every amount of the entry read off the figures shown with the question's text. Run at the
// scale QT_SCALE_FACTOR gives (CTest runs it at 1 and at 2).
#include "common/fonts.h"
#include "common/mdlMain.h"
#include "common/numfmt.h"
#include "common/paperPanel.h"
#include "common/services.h"
#include "drill/frmMain.h"
#include "exam/frmExam.h"
#include "exam/frmWholeExam.h"
#include "exam/wholeExamPart.h"
#include "quest/kindTable.h"
#include "quest/kinds.h"
#include "quest/question.h"
#include "quest/randomSource.h"
#include "scriptedPrompt.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

class ConstantRandom final : public RandomSource
{
public:
    explicit ConstantRandom(double d) : d_(d) {}
    double next() override { return d_; }

private:
    double d_;
};

std::vector<qint16> paperKinds()
{
    std::vector<qint16> out;
    const auto &kinds = kindtable::currentKinds();
    for (size_t n = 0; n < kinds.size(); ++n)
        if (kinds[n]->document)
            out.push_back(qint16(n));
    return out;
}

// 第2問 or 第3問 of a whole exam, a blank page: only 第1問's papers are looked at
class BlankPart final : public WholeExamPart
{
public:
    QWidget *begin(int) override { return new QWidget; }
    int blanks() const override { return 0; }
    int finish() override { return 0; }
    std::vector<qint16> missed() const override { return {}; }
    QStringList forms() const override { return {}; }
};

QRect rectIn(const QWidget *w, const QWidget *window)
{
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// The figures of a text, as numbers.
QList<qint64> figuresOf(const QStringList &texts)
{
    QList<qint64> out;
    static const QRegularExpression number(QStringLiteral("[0-9][0-9,]*"));
    for (const QString &text : texts) {
        auto it = number.globalMatch(text);
        while (it.hasNext())
            out << it.next().captured().remove(u',').toLongLong();
    }
    return out;
}

// The figures the panel shows.
QList<qint64> shownFigures(const PaperPanel *panel)
{
    QStringList texts;
    for (const QLabel *l : panel->findChildren<QLabel *>())
        if (l->isVisible())
            texts << l->text();
    const QTableWidget *t = panel->tblPaper;
    for (int r = 0; r < t->rowCount(); ++r)
        for (int c = 0; c < t->columnCount(); ++c)
            if (t->item(r, c))
                texts << t->item(r, c)->text();
    return figuresOf(texts);
}

// An amount the student reads off the paper and the question: one of their figures, or the
// sum or the difference of two (a settlement's change, a sale's part on credit).
bool readable(qint64 amount, const QList<qint64> &figures)
{
    for (const qint64 a : figures) {
        if (a == amount)
            return true;
        for (const qint64 b : figures)
            if (a + b == amount || a - b == amount)
                return true;
    }
    return false;
}

// What keeps a paper from being read whole in its window; empty when nothing does.
QString paperFault(const QWidget *window, const PaperPanel *panel, const Question &q)
{
    if (!panel->isVisible())
        return QStringLiteral("the paper is not shown");
    const QRect frame = window->rect();
    if (!frame.contains(rectIn(panel, window)))
        return QStringLiteral("the paper reaches past its window");
    for (const QLabel *l : panel->findChildren<QLabel *>()) {
        if (!l->isVisible())
            continue;
        const QSize need = l->sizeHint();
        if (!frame.contains(rectIn(l, window)) || need.width() > l->width() ||
            need.height() > l->height())
            return QStringLiteral("the line is cut: ") + l->text();
    }
    const QTableWidget *t = panel->tblPaper;
    if (!frame.contains(rectIn(t, window)))
        return QStringLiteral("the table reaches past its window");
    if (t->verticalScrollBar()->maximum() > 0 || t->horizontalScrollBar()->maximum() > 0)
        return QStringLiteral("the table scrolls");
    const QRect view = t->viewport()->rect();
    for (int r = 0; r < t->rowCount(); ++r) {
        for (int c = 0; c < t->columnCount(); ++c) {
            const QTableWidgetItem *item = t->item(r, c);
            if (!item || item->text().isEmpty())
                continue;
            const QRect cell = t->visualItemRect(item);
            const QFontMetrics fm(item->font());
            if (!view.contains(cell) || fm.horizontalAdvance(item->text()) + 4 > cell.width() ||
                fm.height() > cell.height())
                return QStringLiteral("the cell is cut: ") + item->text();
        }
        const QRect head(t->horizontalHeader()->mapTo(t, QPoint(0, 0)),
                         t->horizontalHeader()->size());
        if (!t->rect().contains(head))
            return QStringLiteral("the headings are cut");
    }
    const QList<qint64> shown = shownFigures(panel) + figuresOf({q.text});
    for (size_t i = 0; i < 8; ++i)
        if (!q.kstr[i].isEmpty() && !readable(q.kint[i], shown))
            return QStringLiteral("%1 ￥%2 cannot be read off the paper and the text")
                .arg(q.kstr[i], numfmt::yen(q.kint[i]));
    return {};
}

} // namespace

class tst_papersShown : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        QCOMPARE(qApp->devicePixelRatio(),
                 qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble());
        QVERIFY(!paperKinds().empty());
    }

    // The drill: each paper kind at the bottom and at the top of its ranges, the seed's
    // controls where they were, the window grown by the paper and back without one.
    void inTheDrill_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("draw");
        for (const qint16 n : paperKinds()) {
            QTest::addRow("kind %d low", n) << int(n) << 0.0;
            QTest::addRow("kind %d high", n) << int(n) << kTopDraw;
        }
    }

    void inTheDrill()
    {
        QFETCH(int, kind);
        QFETCH(double, draw);
        mdlMain m;
        m.CurEdition = Edition::Current;
        ConstantRandom rnd(draw);
        ScriptedPrompt prompt;
        Services s;
        s.rnd = &rnd;
        s.prompt = &prompt;
        frmMain w(m, s);
        const QSize seedSize = w.size();
        const QRect mainButton = w.cmdMain->geometry();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        m.PoseFirst = {qint16(kind)};
        w.Syokika_Q();
        Syutudai_Q(m, rnd, w);
        ConstantRandom again(draw);
        const Question q = makeQuestion(Edition::Current, qint16(kind), again);
        QVERIFY(q.document);
        QCOMPARE(w.txtQuest->toPlainText(), q.text);
        QTRY_VERIFY(w.framPaper->isVisible());
        const QString fault = paperFault(&w, w.framPaper, q);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QCOMPARE(w.cmdMain->geometry(), mainButton);
        QVERIFY(w.height() > seedSize.height());

        // a screen reader meets a table named by the paper, each cell under its heading
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(w.framPaper->tblPaper);
        QVERIFY(table && table->tableInterface());
        QCOMPARE(table->role(), QAccessible::Table);
        QCOMPARE(table->text(QAccessible::Name), q.document->title);
        const PaperLayout &paper = w.framPaper->paper();
        QCOMPARE(table->tableInterface()->columnCount(), int(paper.columns.size()));
        QCOMPARE(table->tableInterface()->rowCount(), int(paper.rows.size()));
        const int last = int(paper.columns.size()) - 1;
        QAccessibleInterface *cell = table->tableInterface()->cellAt(0, last);
        QVERIFY(cell && cell->tableCellInterface());
        QCOMPARE(cell->text(QAccessible::Name), paper.rows[0][last]);
        const QList<QAccessibleInterface *> heads = cell->tableCellInterface()->columnHeaderCells();
        QCOMPARE(heads.size(), 1);
        QCOMPARE(heads[0]->text(QAccessible::Name), paper.columns[last]);
        // Qt hands out the heading's interface without keeping it: it is ours to free
        for (QAccessibleInterface *h : heads)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(h));

        // a question without a paper gives the seed's size back
        m.PoseFirst = {0};
        w.Syokika_Q();
        Syutudai_Q(m, rnd, w);
        QVERIFY(!w.framPaper->isVisible());
        QCOMPARE(w.size(), seedSize);
    }

    // The exam set: every paper kind in one set, each paper whole on the set's page and on
    // the review of the result.
    void inTheExam()
    {
        mdlMain m;
        m.CurEdition = Edition::Current;
        Mt19937Random rnd(38);
        ScriptedPrompt prompt;
        Services s;
        s.rnd = &rnd;
        s.prompt = &prompt;
        std::vector<KindInfo> kinds;
        for (const qint16 n : paperKinds())
            kinds.push_back(kindInfo(Edition::Current, n));
        // the set has fifteen questions: filled with kinds without a paper
        for (qint16 n = 0; kinds.size() < 15; ++n)
            if (!kindtable::currentKinds()[size_t(n)]->document)
                kinds.push_back(kindInfo(Edition::Current, n));
        frmExam e(m, s);
        e.setKindTable(kinds);
        e.begin(0);
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        QTest::mouseClick(e.cmdStart, Qt::LeftButton);
        QCOMPARE(e.pages->currentWidget(), e.framSet);
        int papers = 0;
        for (int i = 0; i < e.session().size(); ++i) {
            const Question &q = e.session().items()[size_t(i)].question;
            QTest::mouseClick(e.lstQuest->viewport(), Qt::LeftButton, {},
                              e.lstQuest->visualItemRect(e.lstQuest->item(i)).center());
            QCOMPARE(e.session().current(), i);
            QCOMPARE(e.framPaper->isVisible(), q.document.has_value());
            if (!q.document)
                continue;
            ++papers;
            const QString fault = paperFault(&e, e.framPaper, q);
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("question %1: ").arg(i) + fault));
        }
        QCOMPARE(papers, int(paperKinds().size()));

        // the review of the result shows each question's paper beside its explanation
        prompt.answer(true);
        QTest::mouseClick(e.cmdEnd, Qt::LeftButton);
        QTRY_COMPARE(e.pages->currentWidget(), e.framResult);
        for (int i = 0; i < e.session().size(); ++i) {
            const Question &q = e.session().items()[size_t(i)].question;
            e.lstReview->setCurrentRow(i);
            QCOMPARE(e.framReviewPaper->isVisible(), q.document.has_value());
            if (!q.document)
                continue;
            const QString fault = paperFault(&e, e.framReviewPaper, q);
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("review %1: ").arg(i) + fault));
        }
        e.timExam->stop();
    }

    // The whole exam: the set hosted in its tab shows its papers whole inside the window.
    void inTheWholeExam()
    {
        mdlMain m;
        m.CurEdition = Edition::Current;
        Mt19937Random rnd(38);
        ScriptedPrompt prompt;
        Services s;
        s.rnd = &rnd;
        s.prompt = &prompt;
        frmWholeExam w(m, s);
        for (const int n : {2, 3})
            w.setPart(n, [](int) { return std::make_unique<BlankPart>(); });
        w.begin(0);
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::mouseClick(w.cmdStart, Qt::LeftButton);
        auto *e = qobject_cast<frmExam *>(w.tabParts->widget(0));
        QVERIFY(e);
        int papers = 0;
        for (int i = 0; i < e->session().size(); ++i) {
            const Question &q = e->session().items()[size_t(i)].question;
            QTest::mouseClick(e->lstQuest->viewport(), Qt::LeftButton, {},
                              e->lstQuest->visualItemRect(e->lstQuest->item(i)).center());
            QCOMPARE(e->framPaper->isVisible(), q.document.has_value());
            if (!q.document)
                continue;
            ++papers;
            const QString fault = paperFault(&w, e->framPaper, q);
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("question %1: ").arg(i) + fault));
        }
        QVERIFY(papers > 0);
        w.timExam->stop();
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    tst_papersShown t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}
#include "tst_papersShown.moc"
