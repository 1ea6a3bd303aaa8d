#include "drill/frmMain.h"

#include "common/fonts.h"
#include "common/mdlMain.h"
#include "common/numfmt.h"
#include "common/paperPanel.h"
#include "common/prompt.h"
#include "common/services.h"
#include "common/studyEvents.h"
#include "common/today.h"
#include "common/twips.h"
#include "common/widgets.h"
#include "common/window.h"
#include "drill/accessibleTexts.h"
#include "drill/accountCompleter.h"
#include "drill/amountCommit.h"
#include "drill/answerCheck.h"
#include "drill/frmResalt.h"
#include "drill/practice.h"
#include "drill/practiceFlow.h"
#include "drill/scoring.h"
#include "players/playerTable.h"
#include "quest/accountSlips.h"
#include "quest/accountVariants.h"
#include "quest/paperLayout.h"
#include "quest/randomSource.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QTimer>

namespace {

const QString kCheckCaption = QStringLiteral("正誤確認");
// the key that shows one's own entry again after the reveal, named where it is needed
constexpr Qt::Key kOwnEntryKey = Qt::Key_F2;
const QString kCheckTip = QStringLiteral(
    "仕訳の答え合わせをします\n答え合わせの後、F2キーを押している間は自分の解答を表示します");
const QString kReadingTip =
    QStringLiteral("読み（ひらがな・ローマ字）を入力すると勘定科目の候補が出ます");
const QString kNextCaption = QStringLiteral("次へ >>>");

// The main button's caption; a screen reader says "次へ" without the arrows, which are
// no words.
void setMainCaption(QPushButton *button, const QString &caption)
{
    button->setText(caption);
    button->setAccessibleName(caption == kNextCaption ? QStringLiteral("次へ") : QString());
}

QLabel *makeTopLabel(QWidget *parent, const QString &name, const QString &caption, QRect rect)
{
    return makeLabel(parent, name, caption, rect, Qt::AlignLeft | Qt::AlignTop);
}

QFrame *makeLine(QWidget *parent, const QString &name, QFrame::Shape shape, QRect rect)
{
    auto *f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(shape);
    f->setFrameShadow(QFrame::Plain);
    f->setLineWidth(1);
    f->setGeometry(rect);
    setTextColour(f, kBoxBlack);
    return f;
}

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption,
                        const QString &tip, QRect rect)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setGeometry(rect);
    b->setAutoDefault(false);
    return b;
}

bool isWindowSwitch(Qt::FocusReason r)
{
    // focus that leaves or returns with the whole window or a popup menu is no move
    // within the form: nothing is committed or reformatted for it
    return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason;
}

} // namespace

frmMain::frmMain(mdlMain &m, Services &s, QWidget *parent) : QWidget(parent), m_(m), s_(s)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(editionTitle(QStringLiteral("仕訳出題"), m_.CurEdition));
    setFixedFrame(this);
    // 9000 x 4185 is the client area: as the outer size it could not hold the grid
    setFixedSize(twips(9000), twips(4185));
    setFont(appFont(kGothic, 9));

    txtQuest = new QPlainTextEdit(this);
    txtQuest->setObjectName(QStringLiteral("txtQuest"));
    txtQuest->setGeometry(twipsRect(120, 120, 6615, 1935));
    txtQuest->setReadOnly(true);
    txtQuest->setAccessibleName(QStringLiteral("問題"));
    // the text wraps at the box's width; a long explanation scrolls down
    txtQuest->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtQuest->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    deferredFonts_.push_back({txtQuest, appFont(kPGothic, 11.25)});

    const QString pdataCaptions[3] = {QStringLiteral("正解数："), QStringLiteral("誤答数："),
                                      QStringLiteral("正解率：")};
    const QColor pdataColours[3] = {kBoxRight, kBoxWrong, kBoxBlack};
    for (size_t i = 0; i < 3; ++i) {
        labPData[i] = makeTopLabel(this, QStringLiteral("labPData_%1").arg(i), pdataCaptions[i],
                                   twipsRect(6960, 120 + 360 * int(i), 1815, 255));
        labPData[i]->setFont(appFont(kGothic, 9.75));
        setTextColour(labPData[i], pdataColours[i]);
    }
    // the rate label is opaque, the two counts are transparent
    labPData[2]->setAutoFillBackground(true);

    cmdEndOfQ = makeButton(this, QStringLiteral("cmdEndOfQ"), QStringLiteral("仕訳終了"),
                           QStringLiteral("仕訳を終了してメインメニューに戻ります"),
                           twipsRect(6960, 1200, 1815, 375));
    cmdEndOfQ->hide();
    cmdMain = makeButton(this, QStringLiteral("cmdMain"), kCheckCaption, kCheckTip,
                         twipsRect(6960, 1680, 1815, 375));
    deferredFonts_.push_back({cmdEndOfQ, appFont(kPGothic, 9)});
    deferredFonts_.push_back({cmdMain, appFont(kPGothic, 9)});

    Label1 = makeTopLabel(this, QStringLiteral("Label1"), QStringLiteral("借方"),
                          twipsRect(360, 2160, 4215, 255));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label2 = makeTopLabel(this, QStringLiteral("Label2"), QStringLiteral("貸方"),
                          twipsRect(4680, 2160, 4095, 255));
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Line1 = makeLine(this, QStringLiteral("Line1"), QFrame::HLine,
                     QRect(twipsPoint(240, 2400), QSize(twips(8760 - 240) + 1, 1)));
    Line2 = makeLine(this, QStringLiteral("Line2"), QFrame::VLine,
                     QRect(twipsPoint(4560, 2400), QSize(1, twips(3960 - 2400) + 1)));

    for (size_t i = 0; i < 8; ++i) {
        const int row = 2520 + 360 * int(i % 4);
        const bool credit = i >= 4;
        txtKstr[i] = new QLineEdit(this);
        txtKstr[i]->setObjectName(QStringLiteral("txtKstr_%1").arg(i));
        txtKstr[i]->setGeometry(twipsRect(credit ? 4680 : 240, row, 2775, 270));
        txtKstr[i]->setAccessibleName(answerBoxName(i, false));
        txtKstr[i]->setToolTip(kReadingTip);
        deferredFonts_.push_back({txtKstr[i], appFont(kPGothic, 9)});
        txtKint[i] = new QLineEdit(this);
        txtKint[i]->setObjectName(QStringLiteral("txtKint_%1").arg(i));
        txtKint[i]->setGeometry(twipsRect(credit ? 7560 : 3120, row, 1335, 270));
        txtKint[i]->setAccessibleName(answerBoxName(i, true));
        connect(txtKint[i], &QLineEdit::textEdited, this, [this, i] { kintEdited_[i] = true; });
        connect(txtKstr[i], &QLineEdit::textChanged, this, [this, i] { markAccountBox(i); });
    }

    // below the debit side, where the seed's screen has nothing
    labReview =
        makeTopLabel(this, QStringLiteral("labReview"), QString(), twipsRect(240, 3960, 3000, 225));
    setTextColour(labReview, kBoxRight);
    labReview->hide();

    labDiff = makeTopLabel(this, QStringLiteral("labDiff"), QStringLiteral("難：△△△"),
                           twipsRect(3360, 3960, 5535, 255));
    labDiff->setAlignment(Qt::AlignRight | Qt::AlignTop);
    labDiff->setAccessibleName(spokenDifficulty(0));

    framPaper = new PaperPanel(this);
    framPaper->hide();

    // txtQuest, the rows left to right and top to bottom, the debit side first, then the
    // two buttons; from cmdMain the chain closes back to txtQuest
    QWidget *previous = txtQuest;
    for (size_t i = 0; i < 8; ++i) {
        setTabOrder(previous, txtKstr[i]);
        setTabOrder(txtKstr[i], txtKint[i]);
        previous = txtKint[i];
    }
    setTabOrder(previous, cmdEndOfQ);
    setTabOrder(cmdEndOfQ, cmdMain);
    // the paper's table is read right after the question
    setTabOrder(txtQuest, framPaper->tblPaper);
    setTabOrder(framPaper->tblPaper, txtKstr[0]);

    TimCount = new QTimer(this);
    TimCount->setObjectName(QStringLiteral("TimCount"));
    TimCount->setInterval(1000);
    connect(TimCount, &QTimer::timeout, this, &frmMain::TimCount_Tick);
    connect(cmdEndOfQ, &QPushButton::clicked, this, &frmMain::cmdEndOfQ_Click);
    timSlag = new QTimer(this);
    timSlag->setObjectName(QStringLiteral("timSlag"));
    timSlag->setInterval(2000);
    timSlag->setSingleShot(true);
    connect(timSlag, &QTimer::timeout, this, &frmMain::timSlag_Tick);

    connect(cmdMain, &QPushButton::clicked, this, &frmMain::cmdMain_Click);

    // the form sees every key before the focused control
    installEventFilter(this);
    txtQuest->installEventFilter(this);
    for (size_t i = 0; i < 8; ++i) {
        txtKstr[i]->installEventFilter(this);
        txtKint[i]->installEventFilter(this);
    }
    cmdEndOfQ->installEventFilter(this);
    cmdMain->installEventFilter(this);

    // account names can be found by their reading, for machines without an input method
    for (QLineEdit *box : txtKstr)
        attachAccountCompleter(box, m_.CurEdition);
}

void frmMain::setQuestText(const QString &text)
{
    txtQuest->setPlainText(text);
}

void frmMain::setQuestDocument(const Document *doc)
{
    const QSize seedSize(twips(9000), twips(4185));
    if (!doc) {
        paperLines_.clear();
        if (framPaper->isVisible() || size() != seedSize) {
            framPaper->hide();
            setFixedSize(seedSize);
        }
        return;
    }
    const PaperLayout paper = paperLayout(*doc);
    paperLines_ = paperTexts(paper);
    framPaper->setPaper(paper);
    // below labDiff, which reaches past the seed's client area; as wide as the window or as
    // the paper needs
    const int margin = twips(120);
    const int top = twips(3960 + 255) + margin / 2;
    const QSize need = framPaper->sizeHint();
    const int width = qMax(seedSize.width() - 2 * margin, need.width());
    const int height =
        framPaper->heightForWidth(width) > 0 ? framPaper->heightForWidth(width) : need.height();
    framPaper->setGeometry(margin, top, width, height);
    framPaper->show();
    setFixedSize(qMax(seedSize.width(), width + 2 * margin), top + height + margin);
}

void frmMain::setDiffMark(const QString &mark)
{
    labDiff->setText(mark);
    labDiff->setAccessibleDescription(QString());
    labDiff->setAccessibleName(spokenDifficulty(m_.QuestDiff));
}

void frmMain::Syokika_Q()
{
    practice::clearAnswer(m_);
    for (size_t i = 0; i < 8; ++i) {
        kintEdited_[i] = false;
        for (QLineEdit *box : {txtKint[i], txtKstr[i]}) {
            box->clear();
            setTextColour(box, kBoxBlack);
            box->setReadOnly(false);
            box->setAccessibleDescription(QString());
            box->setToolTip(QString());
        }
        txtKstr[i]->setToolTip(kReadingTip);
        markSlip(txtKstr[i], false);
        markSlip(txtKint[i], false);
        askedKstr_[i].clear();
        amountTold_[i].clear();
        ownKstr_[i].clear();
        ownKint_[i] = 0;
    }
    showingOwn_ = false;
    cmdEndOfQ->hide();
}

void frmMain::cmdMain_Click()
{
    if (m_.AnsState == AnswerState::Answering)
        check();
    else if (m_.AnsState == AnswerState::Revealed)
        poseNext(false);
}

void frmMain::check()
{
    // an amount still being typed belongs to this answer (the button can be pressed
    // without the focus leaving the box)
    for (size_t i = 0; i < 8; ++i) {
        if (txtKint[i]->hasFocus() && kintEdited_[i])
            commitAmountBox(i);
        if (txtKstr[i]->hasFocus())
            standardiseAccountBox(i);
    }
    if (m_.CurEdition == Edition::Current && !slipsSettled())
        return;
    for (size_t i = 0; i < 8; ++i) {
        markSlip(txtKstr[i], false);
        markSlip(txtKint[i], false);
    }
    std::array<QString, 8> typed;
    for (size_t i = 0; i < 8; ++i)
        typed[i] = txtKstr[i]->text();
    const Judgement j = practice::check(m_, typed);
    // the typed entry, for the held key after the reveal
    ownKstr_ = typed;
    ownKint_ = m_.InKint;
    tellRecord(j, typed);

    for (size_t i = 0; i < 8; ++i) {
        for (QLineEdit *box : {txtKstr[i], txtKint[i]}) {
            setTextColour(box, kBoxWrong);
            box->setReadOnly(true);
        }
    }
    timSlag->start();
    // disabling the focused button pushes the focus on into the grid; that move is not
    // the user's, so the row that Ctrl+Tab reads stays, and the reveal gives it back
    const quint8 row = m_.CurRow;
    const bool buttonHadFocus = cmdMain->hasFocus();
    cmdMain->setEnabled(false);
    m_.CurRow = row;
    focusPushedTo_ = buttonHadFocus ? focusWidget() : nullptr;

    for (size_t i = 0; i < 8; ++i) {
        setTextColour(txtKstr[i], j.kstrColour[i]);
        setTextColour(txtKint[i], j.kintColour[i]);
    }
    // the judgement also in words, for those who cannot tell the blue from the red, beside
    // what the student typed, which the reveal replaces
    const QStringList unknown = unknownAccountNames(typed, j.kstrColour, m_.CurEdition);
    for (size_t i = 0; i < 8; ++i) {
        const JudgedBoxWords account =
            judgedBoxWords(j.kstrColour[i], typed[i], unknown.contains(typed[i]));
        const JudgedBoxWords amount = judgedBoxWords(j.kintColour[i], numfmt::grid(m_.InKint[i]));
        txtKstr[i]->setAccessibleDescription(account.description);
        txtKstr[i]->setToolTip(account.tip);
        txtKint[i]->setAccessibleDescription(amount.description);
        txtKint[i]->setToolTip(amount.tip);
    }
    labDiff->setText(j.verdict);
    // a new name is what a screen reader announces of a label it is not on
    labDiff->setAccessibleDescription(QStringLiteral("判定"));
    labDiff->setAccessibleName(j.verdict);

    if (m_.ReviewMode == ReviewState::Off) {
        const CounterCaptions c = counterCaptions(m_);
        if (c.correct)
            labPData[0]->setText(*c.correct);
        if (c.wrong)
            labPData[1]->setText(*c.wrong);
        labPData[2]->setText(c.rate);
    }

    QString shown = txtQuest->toPlainText() + QStringLiteral("\r\n") + m_.AnsNote;
    if (!unknown.isEmpty())
        shown += QStringLiteral("\r\n") + unknownAccountsLine(unknown);
    // the current edition says when the amounts that the verdict also blames are right
    if (m_.CurEdition == Edition::Current) {
        const QString right = rightAmountsLine(j, typed, m_.InKint, m_.AnsKstr, m_.AnsKint);
        if (!right.isEmpty())
            shown += QStringLiteral("\r\n") + right;
    }
    txtQuest->setPlainText(shown);
}

void frmMain::tellRecord(const Judgement &j, const std::array<QString, 8> &typed)
{
    if (!s_.record)
        return;
    JudgedAnswer a;
    a.at = QDateTime(s_.today(), QTime::currentTime());
    a.edition = m_.CurEdition;
    a.playerRow = m_.CurPlayer;
    if (m_.CurPlayer >= 1 && m_.CurPlayer <= 10)
        a.playerName = m_.PInfo[m_.CurPlayer].Name;
    a.kind = m_.QuestNo;
    // the question as posed, without the explanation the check adds below it
    a.questionText = txtQuest->toPlainText();
    if (!paperLines_.isEmpty())
        a.questionText += QStringLiteral("\r\n") + paperLines_.join(QStringLiteral("\r\n"));
    a.expectedKstr = m_.AnsKstr;
    a.expectedKint = m_.AnsKint;
    a.typedKstr = typed;
    a.typedKint = m_.InKint;
    a.correct = j.correct;
    a.verdict = j.verdict;
    a.seconds = questionClock_.isValid() ? int(questionClock_.elapsed() / 1000) : 0;
    // 今日の復習 goes on with ordinary draws once its due kinds are posed
    const StudyMode mode =
        mode_ == StudyMode::SpacedReview && !posedDue_ ? StudyMode::Practice : mode_;
    a.mode = m_.ReviewMode == ReviewState::On ? StudyMode::Review : mode;
    s_.record->answerJudged(a);
}

void frmMain::timSlag_Tick()
{
    timSlag->stop();
    const practice::Offer offer = practice::reveal(m_);
    showJudgedGrid();
    for (size_t i = 0; i < 8; ++i)
        kintEdited_[i] = false;
    cmdEndOfQ->show();

    switch (offer) {
    case practice::Offer::NextQuestion:
        setMainCaption(cmdMain, kNextCaption);
        cmdMain->setToolTip(QStringLiteral("次の問題を出題します"));
        cmdMain->setEnabled(true);
        break;
    case practice::Offer::NextReview:
        setMainCaption(cmdMain, kNextCaption);
        cmdMain->setToolTip(QStringLiteral("次の問題を復習します"));
        cmdMain->setEnabled(true);
        break;
    case practice::Offer::ReviewDone:
        // only "仕訳終了" is left
        setMainCaption(cmdMain, QStringLiteral("復習終了"));
        cmdMain->setToolTip(QStringLiteral("すべての問題を復習しました"));
        break;
    }
    if (cmdMain->isEnabled() && focusPushedTo_ && focusWidget() == focusPushedTo_)
        cmdMain->setFocus(Qt::OtherFocusReason);
    focusPushedTo_ = nullptr;
}

void frmMain::showJudgedGrid()
{
    // the expected entry once revealed, the typed one before and while the key is held
    const bool expected = m_.AnsState == AnswerState::Revealed && !showingOwn_;
    for (size_t i = 0; i < 8; ++i) {
        if (!expected) {
            txtKstr[i]->setText(ownKstr_[i]);
            txtKint[i]->setText(numfmt::grid(ownKint_[i]));
        } else if (!m_.AnsKstr[i].isEmpty()) {
            txtKstr[i]->setText(m_.AnsKstr[i]);
            txtKint[i]->setText(numfmt::grid(m_.AnsKint[i]));
        } else {
            txtKstr[i]->clear();
            txtKint[i]->clear();
        }
    }
}

void frmMain::holdOwnEntry(bool held)
{
    if (m_.AnsState == AnswerState::Answering || held == showingOwn_)
        return;
    showingOwn_ = held;
    showJudgedGrid();
}

void frmMain::showReviewProgress()
{
    if (dueTotal_ == 0 || m_.ReviewMode == ReviewState::On) {
        labReview->hide();
        return;
    }
    QString t;
    QString tip;
    if (posedDue_) {
        t = QStringLiteral("復習 %1／%2").arg(dueTotal_ - int(m_.PoseFirst.size())).arg(dueTotal_);
    } else {
        // the first ordinary question says that the due kinds are done, then the line goes
        t = QStringLiteral("今日の復習 %1問 完了").arg(dueTotal_);
        tip = QStringLiteral("ここからは通常の練習です。");
        dueTotal_ = 0;
    }
    labReview->setText(t);
    labReview->setToolTip(tip);
    labReview->setAccessibleName(tip.isEmpty() ? t : t + QStringLiteral("。") + tip);
    labReview->show();
}

void frmMain::poseNext(bool review)
{
    Syokika_Q();
    // the focus moves before the question is posed, while the boxes still ignore it
    txtKstr[0]->setFocus(Qt::OtherFocusReason);
    posedDue_ = !review && !m_.PoseFirst.empty();
    if (review)
        practice::startReview(m_, *s_.rnd, *this);
    else
        practice::next(m_, *s_.rnd, *this);
    questionClock_.start();
    setMainCaption(cmdMain, kCheckCaption);
    cmdMain->setToolTip(kCheckTip);
    showReviewProgress();
}

void frmMain::TimCount_Tick()
{
    // the clock counts only while it runs: never in review, never after "仕訳終了"
    if (!TimCount->isActive())
        return;
    practiceClockTick(m_);
}

void frmMain::startPractice()
{
    Syokika_Q();
    practice::start(m_, *s_.rnd, *this);
    labPData[0]->setText(QStringLiteral("正解数：なし"));
    labPData[1]->setText(QStringLiteral("誤答数：なし"));
    labPData[2]->setText(QStringLiteral("正解率：0.00%"));
    setMainCaption(cmdMain, kCheckCaption);
    cmdMain->setToolTip(kCheckTip);
}

void frmMain::beginDrill(int row)
{
    practice::choosePlayer(m_, row);
    show();
    // centred again now that the window has its frame: hidden, it was centred by its
    // inner size alone
    centreOnScreen(this);
    cmdMain->setEnabled(true);
    setWindowTitle(editionTitle(drillCaption(m_), m_.CurEdition));
    TimCount->start();
    questionClock_.start();
    activateWindow();
    txtKstr[0]->setFocus(Qt::OtherFocusReason);
}

void frmMain::beginStudy(int row, StudyMode mode)
{
    mode_ = mode;
    posedDue_ = !m_.PoseFirst.empty();
    dueTotal_ = mode == StudyMode::SpacedReview ? int(m_.PoseFirst.size()) : 0;
    if (!m_.PoseFirst.empty() || !m_.PoseOnly.empty()) {
        Syokika_Q();
        practice::next(m_, *s_.rnd, *this);
    }
    beginDrill(row);
    showReviewProgress();
}

void frmMain::cmdEndOfQ_Click()
{
    // the button is only shown once the expected entry is revealed
    if (m_.AnsState != AnswerState::Revealed)
        return;
    TimCount->stop();
    if (!practice::offersReview(m_) ||
        !s_.prompt->askYesNo(this, QStringLiteral("確認"),
                             QStringLiteral("今回間違った問題を復習しますか？"))) {
        Syuryo_Q();
        return;
    }
    poseNext(true);
    setWindowTitle(editionTitle(QStringLiteral("復習中"), m_.CurEdition));
}

void frmMain::Syuryo_Q()
{
    // the seed writes the system's short date; the current edition the Japanese form
    // whatever the system's language, never 「4 Jan 2027」
    const QString dateForm =
        m_.CurEdition == Edition::Current ? QStringLiteral("yyyy/MM/dd") : systemShortDateFormat();
    const practice::Ending e = practice::end(m_, lastDayText(s_.today(), dateForm));
    // the next practice poses from the whole catalogue again
    m_.PoseFirst.clear();
    m_.PoseFirstBefore.clear();
    m_.PoseOnly.clear();
    mode_ = StudyMode::Practice;
    dueTotal_ = 0;
    labReview->hide();
    hide();
    if (!e.showResult || !resalt_) {
        emit backToMenu();
        return;
    }
    resalt_->setResult(e.name, e.lines);
    resalt_->show();
}

void frmMain::commitAmountBox(size_t i)
{
    const QString typed = txtKint[i]->text();
    // the current edition reads 「205,200円」 whole and says so; the seed's rule reads 205
    const AmountSlip slip = m_.CurEdition == Edition::Current ? amountSlip(typed) : AmountSlip{};
    const AmountCommit c =
        commitAmount(slip.meant ? QString::number(*slip.meant) : typed, m_.InKint[i]);
    m_.InKint[i] = c.amount;
    txtKint[i]->setText(c.display);
    if (c.deletesRow)
        txtKstr[i]->clear();
    kintEdited_[i] = false;
    markSlip(txtKint[i], slip.slip);
    const QString told = slip.slip ? amountSlipText(typed, c.amount) : QString();
    txtKint[i]->setToolTip(told);
    txtKint[i]->setAccessibleDescription(told);
    // read short all the same: asked about once more at the check
    amountTold_[i] = slip.slip && !slip.meant ? typed : QString();
}

void frmMain::markSlip(QLineEdit *box, bool marked)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Base, marked ? kBoxSlip : palette().color(QPalette::Base));
    box->setPalette(p);
}

void frmMain::markAccountBox(size_t i)
{
    // the current edition tells a name that can be no account while it is typed
    if (m_.CurEdition != Edition::Current || m_.AnsState != AnswerState::Answering)
        return;
    const QString t = txtKstr[i]->text().trimmed();
    const bool none = spellsNoAccount(t, m_.CurEdition);
    markSlip(txtKstr[i], none);
    txtKstr[i]->setToolTip(none ? notAccountText(t) + QLatin1Char('\n') + kReadingTip
                                : kReadingTip);
    txtKstr[i]->setAccessibleDescription(none ? notAccountText(t) : QString());
}

bool frmMain::slipsSettled()
{
    const QString title = QStringLiteral("正誤確認");
    const QString mend = QStringLiteral("自分で直す");
    const QString asIs = QStringLiteral("このまま判定する");
    const auto backTo = [this](QLineEdit *box) {
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        return false;
    };
    for (size_t i = 0; i < 8; ++i) {
        const QString t = txtKstr[i]->text().trimmed();
        // each name once: declined, it is judged as typed
        if (t.isEmpty() || isAccountName(t, m_.CurEdition) || askedKstr_[i] == t)
            continue;
        askedKstr_[i] = t;
        const QStringList offers = slipOffers(t, m_.CurEdition);
        QString text = QStringLiteral("%1は勘定科目にありません。直しますか？").arg(t);
        if (!offers.isEmpty())
            text += QStringLiteral("\n\n同じ読みの勘定科目：") + offers.join(u'、');
        const int c = s_.prompt->choose(this, title, text, offers + QStringList{mend, asIs}, 0);
        if (c >= 0 && c < offers.size()) {
            txtKstr[i]->setText(offers[c]);
            askedKstr_[i] = offers[c];
        } else if (c == offers.size()) {
            return backTo(txtKstr[i]);
        }
    }
    for (size_t i = 0; i < 8; ++i) {
        if (amountTold_[i].isEmpty())
            continue;
        const QString text = amountSlipText(amountTold_[i], m_.InKint[i]) +
                             QStringLiteral("\nこのまま判定しますか？");
        amountTold_[i].clear();
        if (s_.prompt->choose(this, title, text, {mend, asIs}, 0) == 0)
            return backTo(txtKint[i]);
    }
    return true;
}

void frmMain::standardiseAccountBox(size_t i)
{
    // a name spelt another way shows as the account's name, as an offer chosen would
    const QString standard = standardAccountName(txtKstr[i]->text(), m_.CurEdition);
    if (!standard.isEmpty())
        txtKstr[i]->setText(standard);
}

void frmMain::jumpSides()
{
    txtKstr[m_.CurRow < 4 ? 4 : 0]->setFocus(Qt::TabFocusReason);
}

bool frmMain::txtKstr_FocusIn(size_t i, QEvent *event)
{
    m_.CurRow = quint8(i);
    const auto reason = static_cast<QFocusEvent *>(event)->reason();
    if (isWindowSwitch(reason))
        return false;
    QLineEdit *box = txtKstr[i];
    static_cast<QObject *>(box)->event(event);
    if (m_.AnsState == AnswerState::Answering && !box->text().isEmpty()) {
        box->selectAll();
        selectedByClick_ = reason == Qt::MouseFocusReason ? box : nullptr;
    } else if (m_.AnsState != AnswerState::Answering) {
        box->deselect();
    }
    return true;
}

bool frmMain::txtKint_FocusIn(size_t i, QEvent *event)
{
    m_.CurRow = quint8(i);
    const auto reason = static_cast<QFocusEvent *>(event)->reason();
    if (isWindowSwitch(reason))
        return false;
    QLineEdit *box = txtKint[i];
    static_cast<QObject *>(box)->event(event);
    if (m_.AnsState == AnswerState::Answering && m_.InKint[i] != 0 && !kintEdited_[i]) {
        box->setText(QString::number(m_.InKint[i]));
        box->selectAll();
        selectedByClick_ = reason == Qt::MouseFocusReason ? box : nullptr;
    } else if (m_.AnsState != AnswerState::Answering) {
        box->deselect();
    }
    return true;
}

void frmMain::txtKint_FocusOut(size_t i, QEvent *event)
{
    if (m_.AnsState != AnswerState::Answering ||
        isWindowSwitch(static_cast<QFocusEvent *>(event)->reason()))
        return;
    if (kintEdited_[i]) {
        commitAmountBox(i);
    } else {
        // untouched: the box shows the committed amount already, only its mask changes;
        // re-reading a masked text ("50,000") would give a different number
        txtKint[i]->setText(numfmt::grid(m_.InKint[i]));
    }
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        const auto *k = static_cast<QKeyEvent *>(event);
        const bool tab = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
        if (event->type() == QEvent::ShortcutOverride) {
            // keep Ctrl+Tab a key press for the form, never a shortcut
            if (tab && m_.CtrlDown == -1)
                event->accept();
            break;
        }
        if (k->key() == kOwnEntryKey) {
            // the key repeats while held: only its first press counts
            if (!k->isAutoRepeat())
                holdOwnEntry(true);
            return true;
        }
        if (k->key() == Qt::Key_Control) {
            m_.CtrlDown = -1;
        } else if (tab && m_.CtrlDown == -1) {
            jumpSides();
            return true;
        }
        break;
    }
    case QEvent::KeyRelease: {
        const auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Control)
            m_.CtrlDown = 0;
        if (k->key() == kOwnEntryKey) {
            if (!k->isAutoRepeat())
                holdOwnEntry(false);
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        if (watched == txtQuest) {
            // the question box never keeps the focus
            static_cast<QObject *>(txtQuest)->event(event);
            txtKstr[0]->setFocus(Qt::TabFocusReason);
            return true;
        }
        for (size_t i = 0; i < 8; ++i) {
            if (watched == txtKstr[i])
                return txtKstr_FocusIn(i, event);
            if (watched == txtKint[i])
                return txtKint_FocusIn(i, event);
        }
        break;
    case QEvent::FocusOut:
        for (size_t i = 0; i < 8; ++i) {
            if (watched == txtKint[i])
                txtKint_FocusOut(i, event);
            if (watched == txtKstr[i] && m_.AnsState == AnswerState::Answering &&
                !isWindowSwitch(static_cast<QFocusEvent *>(event)->reason()))
                standardiseAccountBox(i);
        }
        break;
    case QEvent::MouseButtonPress:
        // the click that gave the focus would put the caret where it landed and undo
        // the selection of the whole text
        if (watched == selectedByClick_) {
            selectedByClick_ = nullptr;
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                return true;
        }
        selectedByClick_ = nullptr;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void frmMain::showEvent(QShowEvent *event)
{
    // Setting a font lays out the widget's text in it, which loads the font's file: the
    // proportional font is only needed once this screen is first shown.
    for (const auto &[widget, font] : deferredFonts_)
        widget->setFont(font);
    deferredFonts_.clear();
    QWidget::showEvent(event);
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // the drill screen is only hidden; the program ends through the main menu
    event->ignore();
}

void frmMain::changeEvent(QEvent *event)
{
    // a Ctrl released while another window had the keyboard would leave the jump on
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
        m_.CtrlDown = 0;
        // likewise the held key: the expected entry again
        holdOwnEntry(false);
    }
    QWidget::changeEvent(event);
}
