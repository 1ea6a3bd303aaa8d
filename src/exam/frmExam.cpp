/*
 * Shows an exam set on three stacked pages: the start with its time limit, the questions with
 * their entry form, and the judged result. Edits go from the boxes through readEntry into
 * session_, which owns questions, entries and marks; showQuestion fills the widgets from it. While
 * the code fills widgets, loading_ keeps their signals from being taken for the student's input. A
 * set runs either through begin, cmdStart_Click, the one-second timer and endSet, or through
 * beginWithin and finishWithin without timer or limit. Both ways pass the judged answers to the
 * record, if there is one, before showResult.
 */
#include "exam/frmExam.h"

#include "common/fonts.h"
#include "common/mdlMain.h"
#include "common/numfmt.h"
#include "common/paperPanel.h"
#include "common/prompt.h"
#include "common/services.h"
#include "common/studyEvents.h"
#include "common/widgets.h"
#include "common/window.h"
#include "exam/accountBox.h"
#include "exam/examDraw.h"
#include "quest/kinds.h"
#include "quest/paperLayout.h"
#include "quest/question.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kTitle = QStringLiteral("模擬試験");
// The intro of the first question, also used for a part id that combPart_Changed does not find.
// The fifteen questions, three points and 45 points are written out here, so the text has to
// follow kExamSetSize and kPointsPerEntry when they change.
constexpr char16_t kFirstIntro[] =
    u"仕訳の問題１５問を、時間を計って解きます。\n"
    u"１問３点、４５点満点です。正しい仕訳がすべてそろった問題だけが得点に"
    u"なります。\n勘定科目は問題ごとの一覧から選び、金額は数字で入力します。\n"
    u"問題は自由に行き来でき、採点は終了したときにまとめて行います。";

// the question's paper in its panel, or the panel hidden for a question without one
void showPaper(PaperPanel *panel, const Question &q)
{
    // The paper goes in before the size hint is read below, since the panel's height depends on
    // it.
    if (q.document)
        panel->setPaper(paperLayout(*q.document));
    panel->setVisible(q.document.has_value());
    // the room, as large as the largest paper, keeps its size: the panel takes its height at
    // once, across the room's width
    panel->layout()->activate();
    const QSize need = panel->sizeHint();
    panel->resize(qMax(panel->parentWidget()->width(), need.width()), need.height());
}

// The place of a paper on a page: as large as the set's largest paper, so that the window
// keeps one size and one place from question to question.
QWidget *paperRoom(QWidget *page, const QString &name, PaperPanel *&panel)
{
    // Room and panel both start hidden: reservePaperRoom shows the room when a set has papers, and
    // showPaper shows the panel question by question. The panel is handed back through the
    // reference and belongs to the room.
    auto *room = new QWidget(page);
    room->setObjectName(name);
    auto *v = new QVBoxLayout(room);
    v->setContentsMargins(0, 0, 0, 0);
    panel = new PaperPanel(room);
    panel->hide();
    v->addWidget(panel, 0, Qt::AlignTop);
    room->hide();
    return room;
}

// Measures by putting each paper of the set into the panel in turn, so the panel is left holding
// the last one. showPaper has to follow for the question on display. A set without papers hides
// the room altogether.
void reservePaperRoom(QWidget *room, PaperPanel *panel, const std::vector<ExamItem> &items)
{
    // A default QSize is invalid (-1 by -1), so it gives way to the first paper's size and also
    // tells whether there was a paper at all.
    QSize need;
    for (const ExamItem &it : items) {
        if (it.question.document) {
            panel->setPaper(paperLayout(*it.question.document));
            need = need.expandedTo(panel->sizeHint());
        }
    }
    room->setMinimumSize(need.isValid() ? need : QSize());
    room->setVisible(need.isValid());
}

// The spoken name of an entry box, since the boxes have no labels of their own. Index 5 gives 貸方,
// row 2, because 5 % 4 + 1 is 2.
QString rowName(size_t i, bool amount)
{
    return QStringLiteral("%1 %2行目 %3")
        .arg(i < 4 ? QStringLiteral("借方") : QStringLiteral("貸方"))
        .arg(i % 4 + 1)
        .arg(amount ? QStringLiteral("金額") : QStringLiteral("勘定科目"));
}

// The width of the widest account name the edition's lists offer (法人税、住民税及び事業税
// and the like), at least nine kanji.
int accountWidth(const QFontMetrics &fm, Edition edition)
{
    // Measured over every kind of the edition, not just the set's, so that the boxes and table
    // columns keep their width whatever questions are drawn.
    int w = fm.horizontalAdvance(QString(9, QChar(0x56fd)));
    for (int n = 0; n < questionCount(edition); ++n)
        for (const QString &a : kindInfo(edition, qint16(n)).offered)
            w = std::max(w, fm.horizontalAdvance(a));
    return w;
}

// The one format for amounts in boxes at rest and in the review table; an amount box being edited
// shows plain digits instead.
QString amountText(qint32 v)
{
    return numfmt::grid(v);
}

} // namespace

// Builds the three pages once; later sets only refill them. Most signals are connected at the end,
// so filling the part list here does not call combPart_Changed yet. The timer is created but stays
// stopped until cmdStart_Click.
frmExam::frmExam(mdlMain &m, Services &s, QWidget *parent) : QWidget(parent), m_(m), s_(s)
{
    setObjectName(QStringLiteral("frmExam"));
    setWindowTitle(editionTitle(kTitle, m_.CurEdition));
    setFixedFrame(this);
    setFont(appFont(kGothic, 9));

    auto *top = new QVBoxLayout(this);
    // The window always takes the layout's size hint and cannot be resized by hand, so code that
    // changes a page's contents activates the layout to bring the size up to date.
    top->setSizeConstraint(QLayout::SetFixedSize);
    pages = new QStackedWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    top->addWidget(pages);

    // the start: the time limit
    framStart = new QWidget(pages);
    framStart->setObjectName(QStringLiteral("framStart"));
    {
        auto *v = new QVBoxLayout(framStart);
        // which question: only 第1問 until other parts are added (addPart); the list
        // is shown once there is a choice
        auto *partRow = new QHBoxLayout;
        labPart = makeText(framStart, QStringLiteral("labPart"), QStringLiteral("問題(&Q)："));
        labPart->setTextFormat(Qt::AutoText);
        combPart = new QComboBox(framStart);
        combPart->setObjectName(QStringLiteral("combPart"));
        combPart->setAccessibleName(QStringLiteral("問題"));
        // The item data is the part's id. The id 1 stands for the set run by this form:
        // cmdStart_Click and combPart_Changed compare with it, so addPart has to be given other
        // ids.
        combPart->addItem(QStringLiteral("第1問"), 1);
        labPart->setBuddy(combPart);
        partRow->addWidget(labPart);
        partRow->addWidget(combPart);
        partRow->addStretch();
        v->addLayout(partRow);
        labPart->hide();
        combPart->hide();
        labIntro = makeText(framStart, QStringLiteral("labIntro"), QString::fromUtf16(kFirstIntro));
        labIntro->setWordWrap(false);
        v->addWidget(labIntro);
        combLimit = addLimitChoice(framStart, v, examTimeLimits(), kDefaultExamLimit);
        v->addStretch();
        addStartButtons(framStart, v, cmdStart, cmdCancel);
    }
    pages->addWidget(framStart);

    // the set
    framSet = new QWidget(pages);
    framSet->setObjectName(QStringLiteral("framSet"));
    {
        auto *v = new QVBoxLayout(framSet);
        auto *head = new QHBoxLayout;
        labNumber = makeText(framSet, QStringLiteral("labNumber"));
        labNumber->setFont(appFont(kGothic, 12));
        // Wide enough for two-digit numbers, so the heading does not shift when going from
        // question 9 to 10.
        labNumber->setMinimumWidth(
            labNumber->fontMetrics().horizontalAdvance(QStringLiteral("問題 15／15")) + 8);
        labClock = makeText(framSet, QStringLiteral("labClock"));
        labClock->setFont(appFont(kGothic, 12));
        labClock->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // wide enough for the longest time it shows
        labClock->setMinimumWidth(
            labClock->fontMetrics().horizontalAdvance(QStringLiteral("残り時間 60分00秒")) + 8);
        head->addWidget(labNumber);
        head->addStretch();
        head->addWidget(labClock);
        v->addLayout(head);

        auto *body = new QHBoxLayout;
        auto *left = new QVBoxLayout;
        auto *labList =
            makeText(framSet, QStringLiteral("labList"), QStringLiteral("問題一覧(&L)"));
        labList->setTextFormat(Qt::AutoText);
        lstQuest = new QListWidget(framSet);
        lstQuest->setObjectName(QStringLiteral("lstQuest"));
        lstQuest->setAccessibleName(QStringLiteral("問題一覧"));
        // Fits the longest line refreshList writes, an answered and marked question with two
        // digits, plus room for a scroll bar.
        lstQuest->setFixedWidth(
            lstQuest->fontMetrics().horizontalAdvance(QStringLiteral("問題 15　解答済・見直し")) +
            lstQuest->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16);
        labList->setBuddy(lstQuest);
        left->addWidget(labList);
        left->addWidget(lstQuest);
        body->addLayout(left);

        auto *right = new QVBoxLayout;
        txtQuest = new QPlainTextEdit(framSet);
        txtQuest->setObjectName(QStringLiteral("txtQuest"));
        txtQuest->setReadOnly(true);
        // Tab leaves the text box for the next widget instead of staying in it.
        txtQuest->setTabChangesFocus(true);
        txtQuest->setFont(appFont(kPGothic, 11.25));
        txtQuest->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        txtQuest->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        txtQuest->setMinimumSize(
            txtQuest->fontMetrics().horizontalAdvance(QString(36, QChar(0x3042))),
            txtQuest->fontMetrics().lineSpacing() * 5 + 12);
        right->addWidget(txtQuest);
        roomPaper = paperRoom(framSet, QStringLiteral("roomPaper"), framPaper);
        right->addWidget(roomPaper);

        auto *grid = new QGridLayout;
        auto *debit = makeText(framSet, QStringLiteral("labDebit"), QStringLiteral("借方"));
        auto *credit = makeText(framSet, QStringLiteral("labCredit"), QStringLiteral("貸方"));
        debit->setAlignment(Qt::AlignCenter);
        credit->setAlignment(Qt::AlignCenter);
        grid->addWidget(debit, 0, 0, 1, 2);
        grid->addWidget(credit, 0, 2, 1, 2);
        // Accepts up to nine digits of either width with separators before, between and after
        // them, which matches the 999,999,999 limit of examAmount. An empty box is accepted too,
        // so an amount can be cleared. One validator serves all eight boxes.
        auto *validator = new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("^(?:[,，\\s]*[0-9０-９]){0,9}[,，\\s]*$")), this);
        for (size_t i = 0; i < 8; ++i) {
            cmbKstr[i] = new AccountBox(m_.CurEdition, framSet);
            cmbKstr[i]->setObjectName(QStringLiteral("cmbKstr_%1").arg(i));
            cmbKstr[i]->setAccessibleName(rowName(i, false));
            txtKint[i] = new QLineEdit(framSet);
            txtKint[i]->setObjectName(QStringLiteral("txtKint_%1").arg(i));
            txtKint[i]->setAccessibleName(rowName(i, true));
            txtKint[i]->setValidator(validator);
            txtKint[i]->setAlignment(Qt::AlignRight);
            txtKint[i]->setFixedWidth(
                txtKint[i]->fontMetrics().horizontalAdvance(QStringLiteral("999,999,999")) + 16);
            // Sized for the edition's widest account name, so the form keeps its width when
            // setOffered brings in another question's list.
            cmbKstr[i]->setMinimumWidth(
                accountWidth(cmbKstr[i]->fontMetrics(), m_.CurEdition) +
                cmbKstr[i]->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16);
            // Both boxes of a row are watched by eventFilter: for Ctrl+Tab, and the amount box
            // also for gaining and losing focus.
            txtKint[i]->installEventFilter(this);
            cmbKstr[i]->installEventFilter(this);
            // Grid row 0 holds the headings. Index 6 lands in row 3, with its account in column 2
            // and its amount in column 3.
            const int r = int(i % 4) + 1;
            const int c = i < 4 ? 0 : 2;
            grid->addWidget(cmbKstr[i], r, c);
            grid->addWidget(txtKint[i], r, c + 1);
            // showQuestion changes these boxes one after another. Without the check, a half-filled
            // form would be read back as the entry of the question being opened. A real choice
            // also takes or frees an account for the other rows of its side, hence refreshUsable.
            connect(cmbKstr[i], &QComboBox::currentIndexChanged, this, [this] {
                if (loading_)
                    return;
                readEntry();
                refreshUsable();
            });
            // textEdited comes only from the user's editing, not from setText, so each keystroke
            // is stored while reformatting an amount does not come back here.
            connect(txtKint[i], &QLineEdit::textEdited, this, [this] { readEntry(); });
        }
        right->addLayout(grid);
        chkFlag = new QCheckBox(QStringLiteral("後で見直す(&F)"), framSet);
        chkFlag->setObjectName(QStringLiteral("chkFlag"));
        chkFlag->setAccessibleName(QStringLiteral("後で見直す"));
        right->addWidget(chkFlag);
        body->addLayout(right);
        v->addLayout(body);

        auto *buttons = new QHBoxLayout;
        cmdPrev = makeSpokenButton(framSet, QStringLiteral("cmdPrev"), QStringLiteral("前へ(&B)"),
                                   QStringLiteral("前へ"));
        cmdNext = makeSpokenButton(framSet, QStringLiteral("cmdNext"), QStringLiteral("次へ(&N)"),
                                   QStringLiteral("次へ"));
        cmdEnd = makeSpokenButton(framSet, QStringLiteral("cmdEnd"), QStringLiteral("終了(&E)"),
                                  QStringLiteral("終了"));
        cmdEnd->setToolTip(QStringLiteral("試験を終えて採点します"));
        buttons->addWidget(cmdPrev);
        buttons->addWidget(cmdNext);
        buttons->addStretch();
        buttons->addWidget(cmdEnd);
        v->addLayout(buttons);

        // Tab goes from the question list to the text and the paper, then account and amount row
        // by row, all of debit before credit, and last the mark and the buttons.
        QWidget *previous = lstQuest;
        for (QWidget *w : std::initializer_list<QWidget *>{txtQuest, framPaper->tblPaper}) {
            setTabOrder(previous, w);
            previous = w;
        }
        for (size_t i = 0; i < 8; ++i) {
            setTabOrder(previous, cmbKstr[i]);
            setTabOrder(cmbKstr[i], txtKint[i]);
            previous = txtKint[i];
        }
        for (QWidget *w : std::initializer_list<QWidget *>{chkFlag, cmdPrev, cmdNext, cmdEnd}) {
            setTabOrder(previous, w);
            previous = w;
        }
    }
    pages->addWidget(framSet);

    // the end
    framResult = new QWidget(pages);
    framResult->setObjectName(QStringLiteral("framResult"));
    {
        auto *v = new QVBoxLayout(framResult);
        labScore = makeText(framResult, QStringLiteral("labScore"));
        labScore->setFont(appFont(kGothic, 14));
        labTime = makeText(framResult, QStringLiteral("labTime"));
        labRight = makeText(framResult, QStringLiteral("labRight"));
        labTimeUp =
            makeText(framResult, QStringLiteral("labTimeUp"),
                     QStringLiteral("制限時間になったため、ここまでの解答で採点しました。"));
        auto *head = new QHBoxLayout;
        auto *figures = new QVBoxLayout;
        figures->addWidget(labScore);
        figures->addWidget(labRight);
        figures->addWidget(labTime);
        figures->addWidget(labTimeUp);
        head->addLayout(figures);
        head->addStretch();
        v->addLayout(head);

        auto *body = new QHBoxLayout;
        auto *left = new QVBoxLayout;
        auto *labList =
            makeText(framResult, QStringLiteral("labReview"), QStringLiteral("見直し(&R)"));
        labList->setTextFormat(Qt::AutoText);
        lstReview = new QListWidget(framResult);
        lstReview->setObjectName(QStringLiteral("lstReview"));
        lstReview->setAccessibleName(QStringLiteral("見直す問題"));
        const QFontMetrics lm = lstReview->fontMetrics();
        // Both captions are measured because either can be the wider one, depending on the font.
        lstReview->setFixedWidth(
            std::max(lm.horizontalAdvance(QStringLiteral("問題 15　× 不正解")),
                     lm.horizontalAdvance(QStringLiteral("問題 15　－ 未解答"))) +
            lstReview->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16);
        labList->setBuddy(lstReview);
        left->addWidget(labList);
        left->addWidget(lstReview);
        body->addLayout(left);

        auto *right = new QVBoxLayout;
        tblReview = new QTableWidget(0, 6, framResult);
        tblReview->setObjectName(QStringLiteral("tblReview"));
        tblReview->setHorizontalHeaderLabels(
            {QStringLiteral("借貸"), QStringLiteral("あなたの解答"), QStringLiteral("金額"),
             QStringLiteral("正解"), QStringLiteral("金額"), QStringLiteral("照合")});
        tblReview->verticalHeader()->hide();
        tblReview->setEditTriggers(QAbstractItemView::NoEditTriggers);
        tblReview->setSelectionBehavior(QAbstractItemView::SelectRows);
        // Tab moves on to the next widget instead of walking through the cells.
        tblReview->setTabKeyNavigation(false);
        const QFontMetrics fm = tblReview->fontMetrics();
        const int account = accountWidth(fm, m_.CurEdition) + 12;
        const int amount = fm.horizontalAdvance(QStringLiteral("999,999,999")) + 16;
        const int side = fm.horizontalAdvance(QStringLiteral("借方")) + 16;
        const int mark = fm.horizontalAdvance(QStringLiteral("× 違い")) + 16;
        const int widths[6] = {side, account, amount, account, amount, mark};
        // Adds up the fixed column widths, so that the minimum size below shows all six columns
        // and the horizontal scroll bar can stay off.
        int total = 4;
        for (int c = 0; c < 6; ++c) {
            tblReview->setColumnWidth(c, widths[c]);
            total += widths[c];
        }
        tblReview->horizontalHeader()->setStretchLastSection(true);
        // Height for the header and eight lines, the most reviewRows can return with four on each
        // side.
        tblReview->setMinimumSize(total + 4, tblReview->horizontalHeader()->sizeHint().height() +
                                                 (fm.height() + 8) * 8 + 4);
        tblReview->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        right->addWidget(tblReview);
        txtNote = new QPlainTextEdit(framResult);
        txtNote->setObjectName(QStringLiteral("txtNote"));
        txtNote->setReadOnly(true);
        txtNote->setTabChangesFocus(true);
        txtNote->setAccessibleName(QStringLiteral("問題文と解説"));
        txtNote->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        txtNote->setMinimumHeight(fm.lineSpacing() * 7 + 12);
        right->addWidget(txtNote);
        roomReviewPaper = paperRoom(framResult, QStringLiteral("roomReviewPaper"), framReviewPaper);
        framReviewPaper->setObjectName(QStringLiteral("framReviewPaper"));
        right->addWidget(roomReviewPaper);
        body->addLayout(right);
        v->addLayout(body);

        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        cmdPractise = makeSpokenButton(framResult, QStringLiteral("cmdPractise"),
                                       QStringLiteral("間違えた問題を練習する(&P)"),
                                       QStringLiteral("間違えた問題を練習する"));
        cmdPractise->setToolTip(QStringLiteral("間違えた問題の種類だけを、新しい金額で練習します"));
        cmdMenu = makeSpokenButton(framResult, QStringLiteral("cmdMenu"),
                                   QStringLiteral("メニューに戻る(&M)"),
                                   QStringLiteral("メニューに戻る"));
        buttons->addWidget(cmdPractise);
        buttons->addWidget(cmdMenu);
        v->addLayout(buttons);
    }
    pages->addWidget(framResult);

    timExam = new QTimer(this);
    timExam->setObjectName(QStringLiteral("timExam"));
    // One timeout is one session_.tick(), so the interval has to stay at one second for the times
    // to be right.
    timExam->setInterval(1000);
    connect(timExam, &QTimer::timeout, this, &frmExam::timExam_Tick);

    connect(cmdStart, &QPushButton::clicked, this, &frmExam::cmdStart_Click);
    connect(combPart, &QComboBox::currentIndexChanged, this, &frmExam::combPart_Changed);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        hide();
        emit backToMenu();
    });
    // refreshList also sets the current row, under loading_, and that is no move by the student.
    // The row is -1 when the list has no current line.
    connect(lstQuest, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!loading_ && row >= 0)
            showQuestion(row);
    });
    // Walking the list with the arrow keys opens questions but keeps the focus in the list;
    // activating a line moves on to the first account box.
    connect(lstQuest, &QListWidget::itemActivated, this,
            [this] { cmbKstr[0]->setFocus(Qt::OtherFocusReason); });
    // a question opens where its entry begins, never in the row of the one before
    connect(cmdPrev, &QPushButton::clicked, this, [this] {
        showQuestion(session_.current() - 1);
        cmbKstr[0]->setFocus(Qt::OtherFocusReason);
    });
    connect(cmdNext, &QPushButton::clicked, this, [this] {
        showQuestion(session_.current() + 1);
        cmbKstr[0]->setFocus(Qt::OtherFocusReason);
    });
    // showQuestion sets the box to the question's stored mark, which toggles it without the
    // student having changed anything.
    connect(chkFlag, &QCheckBox::toggled, this, [this](bool on) {
        if (loading_)
            return;
        session_.setFlagged(on);
        refreshList();
    });
    connect(cmdEnd, &QPushButton::clicked, this, &frmExam::cmdEnd_Click);
    connect(lstReview, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            showReview(row);
    });
    // The missed kinds come from session_, which keeps its result until the next start.
    connect(cmdPractise, &QPushButton::clicked, this, [this] {
        hide();
        emit practiseMissed(session_.result().missed, taker_.playerRow);
    });
    connect(cmdMenu, &QPushButton::clicked, this, [this] {
        hide();
        emit backToMenu();
    });
}

void frmExam::showPage(QWidget *page)
{
    pages->setCurrentWidget(page);
    // the pages differ in size: the window takes the page's at once, and is centred on it
    layout()->activate();
    // Placed inside another widget, the form is not a window and leaves its position to its
    // parent.
    if (isWindow())
        centreOnScreen(this);
}

// Replaces the edition's catalogue from the next start on; an empty table goes back to the
// catalogue. A set already running keeps the accounts it was given.
void frmExam::setKindTable(std::vector<KindInfo> kinds)
{
    kinds_ = std::move(kinds);
}

// Prepares the start page for the player in this row of PInfo. Row 0 or a row past the end leaves
// the name empty, but the row number is kept and passed on. The starting time is filled in by
// cmdStart_Click.
void frmExam::begin(int row)
{
    taker_ = {};
    taker_.edition = m_.CurEdition;
    taker_.playerRow = row;
    if (row > 0 && row < int(m_.PInfo.size()))
        taker_.playerName = m_.PInfo[size_t(row)].Name;
    setWindowTitle(editionTitle(titleWithPlayer(kTitle, m_, row), m_.CurEdition));
    // The window and the start page have to be showing before the focus is set below: isVisible is
    // false for a box whose parents are hidden, even when it was itself shown by addPart.
    show();
    showPage(framStart);
    activateWindow();
    (combPart->isVisible() ? combPart : combLimit)->setFocus(Qt::OtherFocusReason);
}

// Offers a further part beside the first question. This form only shows its name and intro;
// choosing it and pressing start emits partChosen with the id. The part list appears with the
// first call.
void frmExam::addPart(int id, const QString &name, const QString &intro)
{
    combPart->addItem(name, id);
    parts_.push_back({id, intro});
    labPart->show();
    combPart->show();
}

void frmExam::combPart_Changed()
{
    const int id = combPart->currentData().toInt();
    QString intro = QString::fromUtf16(kFirstIntro);
    // The loop runs to the end, so if an id was added twice the later intro is shown.
    for (const Part &p : parts_) {
        if (p.id == id)
            intro = p.intro;
    }
    labIntro->setText(intro);
    // the other parts choose their limit on their own start
    combLimit->setEnabled(id == 1);
    // The intros can differ in size, and the window follows the new text at once.
    layout()->activate();
}

void frmExam::cmdStart_Click()
{
    // Another part is left to whoever receives partChosen. This form hides first and leaves its
    // own session untouched.
    if (const int id = combPart->currentData().toInt(); id != 1) {
        hide();
        emit partChosen(id, taker_.playerRow);
        return;
    }
    const int limit = combLimit->currentData().toInt();
    // A table given to setKindTable takes the place of the edition's kinds, both for the draw and
    // for the offered accounts.
    session_.start(m_.CurEdition, kinds_.empty() ? editionKinds(m_.CurEdition) : kinds_, *s_.rnd,
                   limit);
    // Kept for the record, where judgedAnswers adds the used seconds to it: a start at 10:00:00
    // with 754 seconds used dates the answers 10:12:34.
    taker_.started = QDateTime::currentDateTime();
    within_ = false;
    // Brings back what beginWithin hides, since the same form may have been used that way before.
    labClock->show();
    cmdEnd->show();
    cmdPractise->show();
    cmdMenu->show();
    // Adds one empty line per question; showQuestion below has refreshList write the texts, which
    // fills only lines that already exist.
    loading_ = true;
    lstQuest->clear();
    for (int i = 0; i < session_.size(); ++i)
        lstQuest->addItem(QString());
    loading_ = false;
    // Done before the page is shown, so that the window gets its size for the whole set at once.
    reservePaperRoom(roomPaper, framPaper, session_.items());
    showPage(framSet);
    showQuestion(0);
    refreshClock(true);
    // Started last, after the set is drawn and its first question is on screen.
    timExam->start();
    cmbKstr[0]->setFocus(Qt::OtherFocusReason);
}

// Runs the set as a step of something larger: the caller gives the taker with the starting time
// and ends the set with finishWithin. There is no limit, the timer is not started, and the clock,
// the end button and the result page's buttons are hidden. The questions come from the current
// edition in m_.
void frmExam::beginWithin(const ExamTaker &who)
{
    taker_ = who;
    within_ = true;
    session_.start(m_.CurEdition, kinds_.empty() ? editionKinds(m_.CurEdition) : kinds_, *s_.rnd,
                   0);
    labClock->hide();
    cmdEnd->hide();
    cmdPractise->hide();
    cmdMenu->hide();
    loading_ = true;
    lstQuest->clear();
    for (int i = 0; i < session_.size(); ++i)
        lstQuest->addItem(QString());
    loading_ = false;
    reservePaperRoom(roomPaper, framPaper, session_.items());
    showPage(framSet);
    showQuestion(0);
}

// Judges and records the answers like endSet, but writes no finished set to the record and leaves
// the title alone. Call it once for each beginWithin, as every call hands the answers to the
// record. The returned result belongs to session_ and is overwritten by the next start.
const ExamResult &frmExam::finishWithin()
{
    // Has to come before finish: readEntry does nothing once the session has stopped running.
    readEntry();
    session_.finish();
    if (s_.record) {
        for (const JudgedAnswer &a : judgedAnswers(taker_, session_))
            s_.record->answerJudged(a);
    }
    showResult();
    return session_.result();
}

// Opens question i, kept within the set by go, so the previous and next buttons need no range
// check. The question being left needs no saving here, because each edit has already been stored
// by readEntry.
void frmExam::showQuestion(int i)
{
    if (session_.size() == 0)
        return;
    session_.go(i);
    const ExamItem &item = session_.currentItem();
    const int n = session_.current() + 1;
    loading_ = true;
    setSpokenText(labNumber, QStringLiteral("問題 %1／%2").arg(n).arg(session_.size()));
    txtQuest->setPlainText(item.question.text);
    showPaper(framPaper, item.question);
    txtQuest->setAccessibleName(QStringLiteral("問題 %1 の問題文").arg(n));
    for (size_t r = 0; r < 8; ++r) {
        // setOffered empties the choice, so the stored account has to be set after it.
        cmbKstr[r]->setOffered(item.offered);
        cmbKstr[r]->setAccount(item.entry.kstr[r]);
        // A box that already has the focus gets plain digits, the same form eventFilter gives an
        // amount when its box is entered.
        txtKint[r]->setText(txtKint[r]->hasFocus() && item.entry.kint[r] != 0
                                ? QString::number(item.entry.kint[r])
                                : amountText(item.entry.kint[r]));
    }
    chkFlag->setChecked(item.flagged);
    cmdPrev->setEnabled(session_.current() > 0);
    cmdNext->setEnabled(session_.current() < session_.size() - 1);
    loading_ = false;
    // Called after loading_ is cleared: refreshList sets and clears the flag itself, so calling it
    // earlier would end the protection too soon.
    refreshUsable();
    refreshList();
}

// Stores all eight rows of the form as the current question's entry. It does nothing while the
// widgets are being filled or once the set is over, so the judged entries stay as they were.
void frmExam::readEntry()
{
    if (loading_ || !session_.running())
        return;
    ExamEntry e;
    for (size_t r = 0; r < 8; ++r) {
        e.kstr[r] = cmbKstr[r]->account();
        // Text that is no amount counts as 0, the same as an empty box.
        e.kint[r] = examAmount(txtKint[r]->text()).value_or(0);
    }
    // The list is rewritten only when the question turns from blank to answered or back, not at
    // every keystroke.
    const bool was = isAnswered(session_.currentItem().entry);
    session_.setEntry(e);
    if (was != isAnswered(e))
        refreshList();
}

// Bars each box from the accounts chosen in the other three rows of its side. With 現金 in debit row
// 1, debit rows 2 to 4 cannot choose it, while row 1 itself and all credit rows still can. This
// keeps the form from producing the repeated account that judgeEntry rejects.
void frmExam::refreshUsable()
{
    for (size_t side = 0; side < 8; side += 4) {
        for (size_t r = side; r < side + 4; ++r) {
            const QStringList &offered = cmbKstr[r]->offered();
            std::vector<bool> usable(size_t(offered.size()), true);
            for (size_t o = side; o < side + 4; ++o) {
                // A row does not bar its own account, and an empty row bars nothing.
                const qsizetype taken = o == r ? -1 : offered.indexOf(cmbKstr[o]->account());
                if (taken >= 0)
                    usable[size_t(taken)] = false;
            }
            cmbKstr[r]->setUsable(usable);
        }
    }
}

void frmExam::refreshList()
{
    loading_ = true;
    for (int i = 0; i < session_.size() && i < lstQuest->count(); ++i) {
        const ExamItem &it = session_.items()[size_t(i)];
        QString text =
            QStringLiteral("問題 %1　%2")
                .arg(i + 1)
                .arg(isAnswered(it.entry) ? QStringLiteral("解答済") : QStringLiteral("未解答"));
        if (it.flagged)
            text += QStringLiteral("・見直し");
        lstQuest->item(i)->setText(text);
    }
    // Selecting the row emits currentRowChanged; under loading_ this does not lead back into
    // showQuestion.
    lstQuest->setCurrentRow(session_.current());
    loading_ = false;
}

void frmExam::refreshClock(bool announce)
{
    showClockText(labClock, session_.clock().text(), announce);
}

void frmExam::timExam_Tick()
{
    if (!session_.running())
        return;
    // Read before the tick, because the tick that uses up the time judges the set at once.
    readEntry();
    const bool goesOn = session_.tick();
    refreshClock(session_.clock().announces());
    if (!goesOn) {
        // The result page is up before the message appears, so the student sees it behind the
        // message.
        endSet();
        s_.prompt->choose(this, kTitle,
                          QStringLiteral("制限時間になりました。ここまでの解答で採点しました。"),
                          {QStringLiteral("OK")}, 0);
    }
}

void frmExam::cmdEnd_Click()
{
    if (!session_.running())
        return;
    // The boxes are read first so that the count of blank questions in the text below is up to
    // date.
    readEntry();
    const QString ask = endQuestion(session_);
    if (!ask.isEmpty() && !s_.prompt->askYesNo(this, QStringLiteral("確認"), ask))
        return;
    endSet();
}

// The common end for the button and the time limit. After a time-out tick has already judged the
// set, so finish just returns that result with timeUp kept.
void frmExam::endSet()
{
    timExam->stop();
    session_.finish();
    if (s_.record) {
        for (const JudgedAnswer &a : judgedAnswers(taker_, session_))
            s_.record->answerJudged(a);
        // The set as a whole is written after its single answers, and only here, not in
        // finishWithin.
        s_.record->setFinished(finishedSet(taker_, session_));
    }
    showResult();
    // Twelve right out of fifteen puts 36点／45点 in the title.
    setWindowTitle(editionTitle(titleWithPlayer(kTitle, m_, taker_.playerRow) +
                                    QStringLiteral(" 結果 %1点／%2点")
                                        .arg(session_.result().score)
                                        .arg(session_.size() * kPointsPerEntry),
                                m_.CurEdition));
    lstReview->setFocus(Qt::OtherFocusReason);
}

// Fills the result page from the judged session. It needs finish to have run, since it takes one
// verdict per question by index.
void frmExam::showResult()
{
    const ExamResult &r = session_.result();
    const int total = session_.size() * kPointsPerEntry;
    setSpokenText(labScore, QStringLiteral("得点 %1点／%2点").arg(r.score).arg(total));
    setSpokenText(labRight, QStringLiteral("正解 %1問／%2問").arg(r.right).arg(session_.size()));
    QString time = QStringLiteral("かかった時間 ") + durationText(r.usedSeconds);
    // A set run by beginWithin has no timer here, so there is no time to show.
    labTime->setVisible(!within_);
    if (session_.clock().limited())
        time += QStringLiteral("（制限時間 %1）").arg(limitCaption(session_.clock().limit()));
    setSpokenText(labTime, time);
    labTimeUp->setVisible(r.timeUp);
    lstReview->clear();
    for (int i = 0; i < session_.size(); ++i)
        lstReview->addItem(
            resultLine(i + 1, session_.items()[size_t(i)].entry, r.verdicts[size_t(i)]));
    // A set without a wrong or blank answer leaves nothing to practise.
    cmdPractise->setEnabled(!r.missed.empty());
    reservePaperRoom(roomReviewPaper, framReviewPaper, session_.items());
    showPage(framResult);
    // Selecting the first line calls showReview through the list's signal, which fills the table,
    // the note and the paper.
    lstReview->setCurrentRow(0);
}

// Shows one judged question: the lines of reviewRows in the table, then its text, the verdict and
// the explanation in the note. An index outside the set is ignored.
void frmExam::showReview(int i)
{
    if (i < 0 || i >= session_.size())
        return;
    const ExamItem &it = session_.items()[size_t(i)];
    const std::vector<ReviewRow> rows = reviewRows(it.entry, it.question);
    tblReview->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const ReviewRow &row = rows[size_t(r)];
        // A line counts as missing on the student's side only without account and amount; an
        // amount typed alone is shown beside an empty account.
        const QString cells[6] = {
            row.debit ? QStringLiteral("借方") : QStringLiteral("貸方"),
            row.typedAccount.isEmpty() && row.typedAmount == 0 ? QStringLiteral("（なし）")
                                                               : row.typedAccount,
            amountText(row.typedAmount),
            row.expectedAccount.isEmpty() ? QStringLiteral("（なし）") : row.expectedAccount,
            amountText(row.expectedAmount),
            row.differs ? QStringLiteral("× 違い") : QStringLiteral("○"),
        };
        for (int c = 0; c < 6; ++c) {
            auto *cell = new QTableWidgetItem(cells[c]);
            if (c == 2 || c == 4)
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (row.differs)
                cell->setForeground(QColor(255, 0, 0));
            // The table takes ownership of the cell and deletes the one it replaces from the
            // previous question.
            tblReview->setItem(r, c, cell);
        }
    }
    tblReview->setAccessibleName(QStringLiteral("問題 %1 の解答と正解").arg(i + 1));
    const EntryVerdict &v = session_.result().verdicts[size_t(i)];
    showPaper(framReviewPaper, it.question);
    txtNote->setPlainText(it.question.text + QStringLiteral("\n\n") +
                          (v.correct ? QStringLiteral("正解です。") : v.verdict) +
                          QStringLiteral("\n") + it.question.note);
}

// Rewrites an amount in the display format when its box is left. Text that is no amount stays as
// typed and is stored as 0.
void frmExam::kintCommit(size_t i)
{
    const std::optional<qint32> v = examAmount(txtKint[i]->text());
    if (v)
        txtKint[i]->setText(amountText(*v));
    readEntry();
}

bool frmExam::eventFilter(QObject *watched, QEvent *event)
{
    // Ctrl+Tab (with Shift too) crosses to the other side's account of the same row, where
    // Tab walks on through every box of one side first
    if (event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        // Shift+Tab arrives as Key_Backtab, so both keys are tested.
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
            (k->modifiers() & Qt::ControlModifier)) {
            for (size_t i = 0; i < 8; ++i) {
                if (watched == cmbKstr[i] || watched == txtKint[i]) {
                    // Adding 4 modulo 8 swaps the sides and keeps the row: 1 goes to 5, and 6 goes
                    // to 2.
                    cmbKstr[(i + 4) % 8]->setFocus(Qt::TabFocusReason);
                    return true;
                }
            }
        }
    }
    for (size_t i = 0; i < 8; ++i) {
        if (watched != txtKint[i])
            continue;
        const auto reason = event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut
                                ? static_cast<QFocusEvent *>(event)->reason()
                                : Qt::OtherFocusReason;
        // the whole window going away or coming back is no move within the form
        const bool windowSwitch =
            reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
        // Entering an amount box strips the separators, so "12,500" becomes "12500" and is easy to
        // edit. An amount of 0 leaves the text alone.
        if (event->type() == QEvent::FocusIn && !windowSwitch) {
            const qint32 v = examAmount(txtKint[i]->text()).value_or(0);
            if (v != 0)
                txtKint[i]->setText(QString::number(v));
            // the box takes its focus first, then the whole amount is selected to type over
            static_cast<QObject *>(txtKint[i])->event(event);
            txtKint[i]->selectAll();
            // The box has already been given this event above; passing it on would deliver it a
            // second time.
            return true;
        } else if (event->type() == QEvent::FocusOut && !windowSwitch) {
            kintCommit(i);
        }
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void frmExam::closeEvent(QCloseEvent *event)
{
    // only hidden; the program ends through the main menu
    event->ignore();
}
