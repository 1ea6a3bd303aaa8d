/*
 * Runs three exam questions side by side in tabs under one countdown, then grades them together.
 * Each question is a part object that builds its own page, reports its blanks while the exam runs,
 * and hands over its score and missed kinds at the end. Control goes from begin, which shows the
 * start page, to cmdStart_Click, which builds the parts and starts the timer, and on to endExam,
 * reached by the button or by the clock running out. running_ is the shared switch: while it is
 * true the tabs show blanks read live from the parts, otherwise they show the scores in result_.
 */
#include "exam/frmWholeExam.h"

#include "common/fonts.h"
#include "common/mdlMain.h"
#include "common/prompt.h"
#include "common/services.h"
#include "common/widgets.h"
#include "common/window.h"
#include "exam/frmExam.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kTitle = QStringLiteral("本試験");
constexpr char16_t kIntro[] =
    u"本番と同じ３題を、ひとつの制限時間で解きます。\n"
    u"第1問 仕訳１５問（４５点）、第2問 帳簿と伝票（２０点）、第3問 決算（３５点）、"
    u"合計１００点で、７０点以上が合格です。\n"
    u"問題はタブで自由に行き来でき、採点は終了したときにまとめて行います。";

// 第1問: the exam set's own screen, hosted in the tab
class FirstPart final : public WholeExamPart
{
public:
    FirstPart(mdlMain &m, Services &s) : m_(m), s_(s) {}

    // Creates the screen without a parent; the tab widget takes it over when the caller adds the
    // returned page. The name is filled in only for a row inside PInfo and above 0, so row 0
    // leaves it empty.
    QWidget *begin(int row) override
    {
        screen_ = new frmExam(m_, s_);
        ExamTaker who;
        who.started = QDateTime::currentDateTime();
        who.edition = m_.CurEdition;
        who.playerRow = row;
        if (row > 0 && row < int(m_.PInfo.size()))
            who.playerName = m_.PInfo[size_t(row)].Name;
        screen_->beginWithin(who);
        return screen_;
    }
    // Before begin there is no screen, so this and the other figures fall back to 0 or an empty
    // list.
    int blanks() const override { return screen_ ? screen_->session().unanswered() : 0; }
    int finish() override { return screen_ ? screen_->finishWithin().score : 0; }
    // Reads the session's result, so finish has to run first, as endExam does.
    std::vector<qint16> missed() const override
    {
        return screen_ ? screen_->session().result().missed : std::vector<qint16>{};
    }
    QStringList forms() const override { return {QStringLiteral("仕訳")}; }

private:
    mdlMain &m_;
    Services &s_;
    frmExam *screen_ = nullptr; // owned by its tab
};

// the first box of a question's page that Tab reaches: where the student starts typing
void focusFirstIn(QWidget *page)
{
    for (QWidget *w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
        // isVisibleTo asks whether the widget would show if the page did, so the test doesn't
        // depend on the page being on screen yet.
        if (page->isAncestorOf(w) && w->isVisibleTo(page) && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// p counts from 0, so p = 0 gives 第1問.
QString partTitle(size_t p)
{
    return QStringLiteral("第%1問").arg(p + 1);
}

} // namespace

frmWholeExam::frmWholeExam(mdlMain &m, Services &s, QWidget *parent) : QWidget(parent), m_(m), s_(s)
{
    setObjectName(QStringLiteral("frmWholeExam"));
    setWindowTitle(editionTitle(kTitle, m_.CurEdition));
    setFixedFrame(this);
    setFont(appFont(kGothic, 9));
    // The first question's maker is built in; the other two come through setPart, and
    // cmdStart_Click does nothing until all three are there.
    makers_[0] = [this](int) { return std::make_unique<FirstPart>(m_, s_); };

    auto *top = new QVBoxLayout(this);
    // The window follows its layout's size hint and can't be resized by hand, which is why
    // fitToPages only has to refresh the hints and activate the layout.
    top->setSizeConstraint(QLayout::SetFixedSize);
    pages = new QStackedWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    top->addWidget(pages);

    framStart = new QWidget(pages);
    framStart->setObjectName(QStringLiteral("framStart"));
    {
        auto *v = new QVBoxLayout(framStart);
        labIntro = makeText(framStart, QStringLiteral("labIntro"), QString::fromUtf16(kIntro));
        v->addWidget(labIntro);
        combLimit = addLimitChoice(framStart, v, whole::limits(), whole::kDefaultLimit);
        v->addStretch();
        addStartButtons(framStart, v, cmdStart, cmdCancel);
    }
    pages->addWidget(framStart);

    framExam = new QWidget(pages);
    framExam->setObjectName(QStringLiteral("framExam"));
    {
        auto *v = new QVBoxLayout(framExam);
        v->setContentsMargins(0, 0, 0, 0);
        // the result, above the tabs once the exam has ended
        auto *figures = new QHBoxLayout;
        labTotal = makeText(framExam, QStringLiteral("labTotal"));
        labTotal->setFont(appFont(kGothic, 14));
        labPass = makeText(framExam, QStringLiteral("labPass"));
        labPass->setFont(appFont(kGothic, 14));
        figures->addWidget(labTotal);
        figures->addWidget(labPass);
        for (size_t p = 0; p < 3; ++p) {
            labPart[p] = makeText(framExam, QStringLiteral("labPart_%1").arg(p));
            figures->addWidget(labPart[p]);
        }
        labTime = makeText(framExam, QStringLiteral("labTime"));
        figures->addWidget(labTime);
        figures->addStretch();
        v->addLayout(figures);

        tabParts = new QTabWidget(framExam);
        tabParts->setObjectName(QStringLiteral("tabParts"));
        tabParts->setAccessibleName(QStringLiteral("問題"));
        v->addWidget(tabParts);

        // who, the clock and the buttons beside the tabs, so that the questions' pages
        // keep the window's whole height
        auto *corner = new QWidget(tabParts);
        corner->setObjectName(QStringLiteral("framCorner"));
        auto *h = new QHBoxLayout(corner);
        h->setContentsMargins(8, 0, 0, 2);
        labWho = makeText(corner, QStringLiteral("labWho"));
        labClock = makeText(corner, QStringLiteral("labClock"));
        labClock->setFont(appFont(kGothic, 12));
        labClock->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Reserves the width of a long reading, plus 8 pixels, so that the buttons beside the
        // clock don't shift as its digits change.
        labClock->setMinimumWidth(
            labClock->fontMetrics().horizontalAdvance(QStringLiteral("残り時間 90分00秒")) + 8);
        cmdEnd = makeSpokenButton(corner, QStringLiteral("cmdEnd"), QStringLiteral("終了(&E)"),
                                  QStringLiteral("終了"));
        cmdEnd->setToolTip(QStringLiteral("試験を終えて３題をまとめて採点します"));
        cmdPractise = makeSpokenButton(corner, QStringLiteral("cmdPractise"),
                                       QStringLiteral("間違えた問題を練習する(&P)"),
                                       QStringLiteral("間違えた問題を練習する"));
        cmdPractise->setToolTip(
            QStringLiteral("間違えた仕訳と決算整理の種類だけを、新しい金額で練習します"));
        cmdMenu = makeSpokenButton(corner, QStringLiteral("cmdMenu"),
                                   QStringLiteral("メニューに戻る(&M)"),
                                   QStringLiteral("メニューに戻る"));
        h->addWidget(labWho);
        h->addSpacing(12);
        h->addWidget(labClock);
        h->addSpacing(12);
        h->addWidget(cmdEnd);
        h->addWidget(cmdPractise);
        h->addWidget(cmdMenu);
        tabParts->setCornerWidget(corner, Qt::TopRightCorner);
    }
    pages->addWidget(framExam);

    timExam = new QTimer(this);
    timExam->setObjectName(QStringLiteral("timExam"));
    timExam->setInterval(1000);
    connect(timExam, &QTimer::timeout, this, &frmWholeExam::timExam_Tick);
    connect(cmdStart, &QPushButton::clicked, this, &frmWholeExam::cmdStart_Click);
    connect(cmdEnd, &QPushButton::clicked, this, &frmWholeExam::cmdEnd_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        hide();
        emit backToMenu();
    });
    connect(cmdMenu, &QPushButton::clicked, this, [this] {
        hide();
        emit backToMenu();
    });
    connect(cmdPractise, &QPushButton::clicked, this, [this] {
        hide();
        emit practiseMissed(missed_, taker_.playerRow);
    });
    // Moving to another tab refreshes the blanks at once instead of at the next tick. The signal
    // also fires while tabs are being removed and added, so refreshTabs must cope with fewer than
    // three tabs.
    connect(tabParts, &QTabWidget::currentChanged, this, [this] { refreshTabs(); });
}

// Number 2 goes to makers_[1] and 3 to makers_[2]; any other number is ignored, so the built-in
// first question can't be replaced here. A new maker takes effect at the next start.
void frmWholeExam::setPart(int number, PartMaker make)
{
    if (number == 2 || number == 3)
        makers_[size_t(number - 1)] = std::move(make);
}

// Shows the start page only; the questions are made when 開始 is pressed. A row outside PInfo keeps
// its number in taker_ but gets no name.
void frmWholeExam::begin(int row)
{
    taker_ = {};
    taker_.edition = m_.CurEdition;
    taker_.playerRow = row;
    if (row > 0 && row < int(m_.PInfo.size()))
        taker_.playerName = m_.PInfo[size_t(row)].Name;
    setWindowTitle(editionTitle(titleWithPlayer(kTitle, m_, row), m_.CurEdition));
    pages->setCurrentWidget(framStart);
    show();
    // The layout is settled before centring, so that the position is worked out from the final
    // size.
    layout()->activate();
    centreOnScreen(this);
    activateWindow();
    combLimit->setFocus(Qt::OtherFocusReason);
}

void frmWholeExam::cmdStart_Click()
{
    // Checked before anything is torn down: with a maker lacking, the tabs of the previous exam
    // stay as they were.
    for (const PartMaker &make : makers_) {
        if (!make)
            return;
    }
    // removeTab only takes the page out of the tab widget, so the page is deleted by hand. This
    // comes before the parts are replaced below, since a part may keep a pointer into its page.
    while (tabParts->count() > 0) {
        QWidget *w = tabParts->widget(0);
        tabParts->removeTab(0);
        delete w;
    }
    clock_ = ExamClock(combLimit->currentData().toInt());
    taker_.started = QDateTime::currentDateTime();
    // Adding the first tab fires currentChanged and so refreshTabs, at a moment when the later
    // parts don't exist yet. The tab texts are therefore left empty here and set by the
    // refreshTabs call after the loop.
    for (size_t p = 0; p < 3; ++p) {
        parts_[p] = makers_[p](taker_.playerRow);
        QWidget *page = parts_[p]->begin(taker_.playerRow);
        tabParts->addTab(page, QString());
    }
    labWho->setText(taker_.playerRow > 0 ? QStringLiteral("受験者：%1").arg(taker_.playerName)
                                         : QStringLiteral("受験者：（記録しない）"));
    labWho->setAccessibleName(labWho->text());
    for (QLabel *l : {labTotal, labPass, labPart[0], labPart[1], labPart[2], labTime})
        l->hide();
    labClock->show();
    cmdEnd->show();
    cmdPractise->hide();
    cmdMenu->hide();
    // Set only once all three parts have begun, because from here on refreshTabs asks them for
    // their blanks.
    running_ = true;
    refreshTabs();
    refreshClock(true);
    pages->setCurrentWidget(framExam);
    fitToPages();
    timExam->start();
    tabParts->setCurrentIndex(0);
    focusFirstIn(tabParts->currentWidget());
}

void frmWholeExam::fitToPages()
{
    // the questions' pages change size on their own (a set's page, then its review): every
    // widget between them and this window forgets the size it keeps, now rather than at
    // the next turn of the event loop, so that the window takes their size at once
    for (int i = 0; i < tabParts->count(); ++i)
        tabParts->widget(i)->updateGeometry();
    for (QWidget *w = tabParts; w && w != this; w = w->parentWidget())
        w->updateGeometry();
    layout()->activate();
    centreOnScreen(this);
}

// The & before the number makes Alt with that digit jump to the tab. With p = 0 and 3 blanks the
// text starts with 第&1問 and ends with 未解答 3; with no blanks that ending is left out, and after the
// exam the score takes its place.
void frmWholeExam::refreshTabs()
{
    for (size_t p = 0; p < 3 && int(p) < tabParts->count(); ++p) {
        QString text = QStringLiteral("第&%1問（%2点）").arg(p + 1).arg(whole::kMaxima[p]);
        if (running_) {
            const int blanks = parts_[p] ? parts_[p]->blanks() : 0;
            if (blanks > 0)
                text += QStringLiteral(" 未解答 %1").arg(blanks);
        } else {
            text += QStringLiteral(" %1点").arg(result_.scores[p]);
        }
        // This runs every second during the exam, so an unchanged text is not set again, which
        // spares the tab bar a new layout.
        if (tabParts->tabText(int(p)) != text)
            tabParts->setTabText(int(p), text);
    }
}

void frmWholeExam::refreshClock(bool announce)
{
    showClockText(labClock, clock_.text(), announce);
}

// The clock moves first, then the display, then the check for the end, so the last second is shown
// before grading starts.
void frmWholeExam::timExam_Tick()
{
    if (!running_)
        return;
    clock_.tick();
    refreshClock(clock_.announces());
    refreshTabs();
    if (clock_.expired()) {
        // Graded before the message appears: the timer is already stopped while the box is open,
        // and the result stands behind it.
        endExam();
        s_.prompt->choose(this, kTitle,
                          QStringLiteral("制限時間になりました。ここまでの解答で採点しました。"),
                          {QStringLiteral("OK")}, 0);
    }
}

void frmWholeExam::cmdEnd_Click()
{
    if (!running_)
        return;
    // Only the blanks are filled in, as the question needs no scores. An empty text from
    // blanksQuestion means there is nothing to ask, and the exam ends without a prompt; answering
    // no returns to the exam with the clock still going.
    std::array<whole::PartState, 3> states{};
    for (size_t p = 0; p < 3; ++p)
        states[p].blanks = parts_[p]->blanks();
    const QString blanks = whole::blanksQuestion(states);
    if (!blanks.isEmpty() && !s_.prompt->askYesNo(this, QStringLiteral("確認"), blanks))
        return;
    endExam();
}

// Grades the parts, passes the outcome to the record and turns the same page into the result view.
// The tabs stay, so each question can still be opened afterwards.
void frmWholeExam::endExam()
{
    timExam->stop();
    // Cleared before the tabs are refreshed, since this is what switches them from blanks to
    // scores.
    running_ = false;
    std::array<whole::PartState, 3> states{};
    missed_.clear();
    for (size_t p = 0; p < 3; ++p) {
        // finish comes before missed because a part's missed kinds are taken from its graded
        // result.
        states[p].score = parts_[p]->finish();
        for (qint16 k : parts_[p]->missed()) {
            // A kind missed in two questions is kept once, in the order first met: {3, 5} followed
            // by {5, 8} gives 3, 5, 8.
            if (std::find(missed_.begin(), missed_.end(), k) == missed_.end())
                missed_.push_back(k);
        }
    }
    result_ = whole::result(states, clock_.elapsed());
    lastBooksForms_ = parts_[1]->forms();
    // Without a record service the result is only shown. The entry is passed on for row 0 too,
    // with an empty name.
    if (s_.record) {
        FinishedWholeExam e;
        e.started = taker_.started;
        e.edition = taker_.edition;
        e.playerRow = taker_.playerRow;
        e.playerName = taker_.playerName;
        e.limitSeconds = clock_.limit();
        e.usedSeconds = result_.usedSeconds;
        e.scores = result_.scores;
        e.total = result_.total;
        e.booksForms = parts_[1]->forms();
        // value(0) gives an empty string when the part lists no forms, where indexing would be out
        // of range.
        e.closingForm = parts_[2]->forms().value(0);
        s_.record->wholeExamFinished(e);
    }

    setSpokenText(labTotal, whole::totalText(result_.total));
    setSpokenText(labPass, result_.passed ? QStringLiteral("合格") : QStringLiteral("不合格"));
    for (size_t p = 0; p < 3; ++p)
        setSpokenText(labPart[p], QStringLiteral("%1 %2点／%3点")
                                      .arg(partTitle(p))
                                      .arg(result_.scores[p])
                                      .arg(whole::kMaxima[p]));
    QString time = QStringLiteral("かかった時間 ") + durationText(result_.usedSeconds);
    if (clock_.limited())
        time += QStringLiteral("（制限時間 %1）").arg(limitCaption(clock_.limit()));
    setSpokenText(labTime, time);
    for (QLabel *l : {labTotal, labPass, labPart[0], labPart[1], labPart[2], labTime})
        l->show();
    labClock->hide();
    cmdEnd->hide();
    cmdPractise->show();
    // With nothing missed there is no kind to practise, so the button shows but is disabled.
    cmdPractise->setEnabled(!missed_.empty());
    cmdMenu->show();
    refreshTabs();
    setWindowTitle(editionTitle(titleWithPlayer(kTitle, m_, taker_.playerRow) +
                                    QStringLiteral(" 結果 ") + whole::totalText(result_.total),
                                m_.CurEdition));
    // Called after the labels and buttons have been swapped and the parts finished, so that the
    // window is measured with its final contents.
    fitToPages();
    // The end button, which may have held the focus, is now hidden; the tabs take it so that the
    // keyboard can go through the questions.
    tabParts->setFocus(Qt::OtherFocusReason);
}

void frmWholeExam::closeEvent(QCloseEvent *event)
{
    // only hidden; the program ends through the main menu
    event->ignore();
}
