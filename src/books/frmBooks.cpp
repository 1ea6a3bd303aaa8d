/*
 * Runs a timed bookkeeping question through three stacked pages: a start page, the forms to fill
 * in, and the result with its review. begin and beginWith open the start page and cmdStart_Click
 * starts session_, while beginWithin goes straight to the forms for a host that governs the time
 * itself. The forms become widgets in buildGrids, and each change in a widget is written at once
 * to session_, which holds the answers and the scores. The clock, the end button or finishWithin
 * ends the session, and endForms then records it and fills the result page. session_.start must
 * come before buildGrids, and buildGrids before showForm, because each reads what the one before
 * it set up.
 */
#include "books/frmBooks.h"

#include "common/edition.h"
#include "common/fonts.h"
#include "common/mdlMain.h"
#include "common/numfmt.h"
#include "common/prompt.h"
#include "common/services.h"
#include "common/studyEvents.h"
#include "common/widgets.h"
#include "common/window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

#include <algorithm>

using namespace books;

namespace {

const QString kTitle = QStringLiteral("模擬試験 第2問");

// a long book name over two lines: 「売掛金元帳」 above 「（得意先元帳）」
QString headerText(const QString &column)
{
    // indexOf gives -1 without a parenthesis and 0 when the name begins with one; both return the
    // name unchanged, so the first line is never empty.
    const qsizetype paren = column.indexOf(u'（');
    return paren > 0 ? column.left(paren) + QLatin1Char('\n') + column.mid(paren) : column;
}

QString introText(std::optional<FormKind> only)
{
    if (only) {
        return QStringLiteral("第2問の「%1」を１題、時間を計って解きます（１０点満点）。\n"
                              "チェックはスペースキーで付け外しし、金額は数字で入力します。")
            .arg(formName(*only));
    }
    return QStringLiteral(
        "第2問（帳簿）を２題、時間を計って解きます（１題１０点、２０点満点）。\n"
        "題は「補助簿の選択」「商品有高帳」「伝票」「勘定記入」から毎回新しく作られます。\n"
        "チェックはスペースキーで付け外しし、金額は数字で入力します。\n"
        "勘定科目は一覧から選びます。");
}

} // namespace

// Builds the three pages once for the life of the window; only the grids inside stkGrid are made
// anew for each run. The signals are connected last, when the widgets they refer to exist.
frmBooks::frmBooks(mdlMain &m, Services &s, QWidget *parent) : QWidget(parent), m_(m), s_(s)
{
    setObjectName(QStringLiteral("frmBooks"));
    setWindowTitle(editionTitle(kTitle, m_.CurEdition));
    setFixedFrame(this);
    setFont(appFont(kGothic, 9));

    auto *top = new QVBoxLayout(this);
    // The layout dictates the window's size, so the window follows the minimum sizes that
    // buildGrids sets for each new set of forms.
    top->setSizeConstraint(QLayout::SetFixedSize);
    pages = new QStackedWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    top->addWidget(pages);

    framStart = new QWidget(pages);
    framStart->setObjectName(QStringLiteral("framStart"));
    {
        auto *v = new QVBoxLayout(framStart);
        labIntro = makeText(framStart, QStringLiteral("labIntro"), introText(std::nullopt));
        v->addWidget(labIntro);
        // Preselects the limit for two forms; begin and beginWith choose again once the number of
        // forms is known.
        combLimit = addLimitChoice(framStart, v, formTimeLimits(), defaultLimit(2));
        v->addStretch();
        addStartButtons(framStart, v, cmdStart, cmdCancel);
    }
    pages->addWidget(framStart);

    framForm = new QWidget(pages);
    framForm->setObjectName(QStringLiteral("framForm"));
    {
        auto *v = new QVBoxLayout(framForm);
        auto *head = new QHBoxLayout;
        labNumber = makeText(framForm, QStringLiteral("labNumber"));
        labNumber->setFont(appFont(kGothic, 12));
        labClock = makeText(framForm, QStringLiteral("labClock"));
        labClock->setFont(appFont(kGothic, 12));
        labClock->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Room for the longest text is kept from the start, so the label does not change width as
        // the digits count down.
        labClock->setMinimumWidth(
            labClock->fontMetrics().horizontalAdvance(QStringLiteral("残り時間 60分00秒")) + 8);
        head->addWidget(labNumber);
        head->addStretch();
        head->addWidget(labClock);
        v->addLayout(head);
        txtQuest = new QPlainTextEdit(framForm);
        txtQuest->setObjectName(QStringLiteral("txtQuest"));
        txtQuest->setReadOnly(true);
        // Tab leaves the problem text for the next widget instead of being handled by the editor.
        txtQuest->setTabChangesFocus(true);
        txtQuest->setFont(appFont(kGothic, 10.5));
        txtQuest->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        v->addWidget(txtQuest);
        scrForm = new QScrollArea(framForm);
        scrForm->setObjectName(QStringLiteral("scrForm"));
        scrForm->setWidgetResizable(true);
        // The scroll area itself stays out of the focus chain, so Tab goes between the problem,
        // the blanks and the buttons.
        scrForm->setFocusPolicy(Qt::NoFocus);
        stkGrid = new QStackedWidget;
        stkGrid->setObjectName(QStringLiteral("stkGrid"));
        // stkGrid is created without a parent; setWidget hands it to the scroll area, which then
        // owns it.
        scrForm->setWidget(stkGrid);
        v->addWidget(scrForm);
        labRule = makeText(framForm, QStringLiteral("labRule"));
        v->addWidget(labRule);
        auto *buttons = new QHBoxLayout;
        cmdPrev = makeSpokenButton(framForm, QStringLiteral("cmdPrev"),
                                   QStringLiteral("前の題(&B)"), QStringLiteral("前の題"));
        cmdNext = makeSpokenButton(framForm, QStringLiteral("cmdNext"),
                                   QStringLiteral("次の題(&N)"), QStringLiteral("次の題"));
        cmdEnd = makeSpokenButton(framForm, QStringLiteral("cmdEnd"), QStringLiteral("終了(&E)"),
                                  QStringLiteral("終了"));
        cmdEnd->setToolTip(QStringLiteral("解答を終えて採点します"));
        buttons->addWidget(cmdPrev);
        buttons->addWidget(cmdNext);
        buttons->addStretch();
        buttons->addWidget(cmdEnd);
        v->addLayout(buttons);
    }
    pages->addWidget(framForm);

    framResult = new QWidget(pages);
    framResult->setObjectName(QStringLiteral("framResult"));
    {
        auto *v = new QVBoxLayout(framResult);
        labScore = makeText(framResult, QStringLiteral("labScore"));
        labScore->setFont(appFont(kGothic, 14));
        labTime = makeText(framResult, QStringLiteral("labTime"));
        labTimeUp =
            makeText(framResult, QStringLiteral("labTimeUp"),
                     QStringLiteral("制限時間になったため、ここまでの解答で採点しました。"));
        v->addWidget(labScore);
        v->addWidget(labTime);
        v->addWidget(labTimeUp);
        auto *body = new QHBoxLayout;
        auto *left = new QVBoxLayout;
        auto *labList =
            makeText(framResult, QStringLiteral("labReview"), QStringLiteral("見直し(&R)"));
        labList->setTextFormat(Qt::AutoText);
        lstForms = new QListWidget(framResult);
        lstForms->setObjectName(QStringLiteral("lstForms"));
        lstForms->setAccessibleName(QStringLiteral("見直す題"));
        lstForms->setFixedWidth(
            lstForms->fontMetrics().horizontalAdvance(QStringLiteral("2 補助簿の選択 10点／10点")) +
            lstForms->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16);
        // With the list as buddy, the label's &R shortcut moves the focus to the list.
        labList->setBuddy(lstForms);
        left->addWidget(labList);
        left->addWidget(lstForms);
        body->addLayout(left);
        auto *right = new QVBoxLayout;
        tblReview = new QTableWidget(0, 4, framResult);
        tblReview->setObjectName(QStringLiteral("tblReview"));
        tblReview->setHorizontalHeaderLabels({QStringLiteral("欄"), QStringLiteral("あなたの解答"),
                                              QStringLiteral("正解"), QStringLiteral("照合")});
        tblReview->verticalHeader()->hide();
        tblReview->setEditTriggers(QAbstractItemView::NoEditTriggers);
        tblReview->setSelectionBehavior(QAbstractItemView::SelectRows);
        // Tab leaves the table rather than walking through its cells, which are for reading only.
        tblReview->setTabKeyNavigation(false);
        const QFontMetrics fm = tblReview->fontMetrics();
        const int widths[4] = {
            // the longest blank's name
            fm.horizontalAdvance(QStringLiteral("備品減価償却累計額 第3期 借方 2行目 摘要")) + 16,
            fm.horizontalAdvance(QStringLiteral("9,999,999,999")) + 24,
            fm.horizontalAdvance(QStringLiteral("9,999,999,999")) + 24,
            fm.horizontalAdvance(QStringLiteral("× 違い")) + 16};
        // The sum starts at 4 for the frame, then collects the four column widths to give the
        // table's minimum width.
        int total = 4;
        for (int c = 0; c < 4; ++c) {
            tblReview->setColumnWidth(c, widths[c]);
            total += widths[c];
        }
        tblReview->horizontalHeader()->setStretchLastSection(true);
        // Wide enough for the four columns and a vertical scroll bar, and high enough for the
        // header and ten rows. This width is why the horizontal bar can be switched off below.
        tblReview->setMinimumSize(
            total + tblReview->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8,
            tblReview->horizontalHeader()->sizeHint().height() + (fm.height() + 8) * 10 + 4);
        tblReview->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        right->addWidget(tblReview);
        body->addLayout(right);
        txtNote = new QPlainTextEdit(framResult);
        txtNote->setObjectName(QStringLiteral("txtNote"));
        txtNote->setReadOnly(true);
        txtNote->setTabChangesFocus(true);
        txtNote->setAccessibleName(QStringLiteral("問題文と解説"));
        txtNote->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        // Room for 34 full-width characters, measured in the review table's font.
        txtNote->setMinimumWidth(fm.horizontalAdvance(QString(34, QChar(0x3042))));
        body->addWidget(txtNote);
        v->addLayout(body);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        cmdPractise = makeSpokenButton(framResult, QStringLiteral("cmdPractise"),
                                       QStringLiteral("間違えた取引を仕訳で練習する(&P)"),
                                       QStringLiteral("間違えた取引を仕訳で練習する"));
        cmdPractise->setToolTip(
            QStringLiteral("間違えた取引と同じ種類の仕訳を、新しい金額で練習します"));
        cmdMenu = makeSpokenButton(framResult, QStringLiteral("cmdMenu"),
                                   QStringLiteral("メニューに戻る(&M)"),
                                   QStringLiteral("メニューに戻る"));
        buttons->addWidget(cmdPractise);
        buttons->addWidget(cmdMenu);
        v->addLayout(buttons);
    }
    pages->addWidget(framResult);

    // amounts as the drill reads them: digits with separators, full-width, a yen sign
    amountRule_ = new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^[￥¥]?(?:[,，\\s]*[0-9０-９]){0,10}[,，\\s]*$")), this);

    // The timer is only prepared here: cmdStart_Click starts it and endForms stops it.
    timBooks = new QTimer(this);
    timBooks->setObjectName(QStringLiteral("timBooks"));
    timBooks->setInterval(1000);
    connect(timBooks, &QTimer::timeout, this, &frmBooks::timBooks_Tick);
    connect(cmdStart, &QPushButton::clicked, this, &frmBooks::cmdStart_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        hide();
        emit backToMenu();
    });
    connect(cmdPrev, &QPushButton::clicked, this, [this] {
        // current_ is unsigned, so 0 - 1 would wrap round to a huge index.
        if (current_ > 0)
            showForm(current_ - 1);
    });
    // No upper bound is tested here because showForm ignores an index past the last form.
    connect(cmdNext, &QPushButton::clicked, this, [this] { showForm(current_ + 1); });
    connect(cmdEnd, &QPushButton::clicked, this, &frmBooks::cmdEnd_Click);
    // Clearing the list reports row -1, which is skipped; endForms then selects row 0, and that
    // signal fills the review.
    connect(lstForms, &QListWidget::currentRowChanged, this, [this](int r) {
        if (r >= 0)
            showReview(r);
    });
    connect(cmdPractise, &QPushButton::clicked, this, [this] {
        // The kinds are copied into a local list before the signal goes out, so a receiver that
        // starts a new session cannot change the list it is reading.
        const std::vector<qint16> kinds = missedKinds();
        hide();
        emit practiseMissed(kinds, row_);
    });
    connect(cmdMenu, &QPushButton::clicked, this, [this] {
        hide();
        emit backToMenu();
    });
}

void frmBooks::showPage(QWidget *page)
{
    pages->setCurrentWidget(page);
    // Applies the pending layout now, so that centring works with the window's new size and not
    // with the previous one.
    layout()->activate();
    // within the whole exam the page sits in its tab; only a window of its own is centred
    if (!within_)
        centreOnScreen(this);
}

// Starts the forms inside a host page. The controls for time, ending and leaving are hidden
// because the host has its own, and the start page is skipped. Each entry of kinds gives one form,
// in the order given and with repeats kept; an empty list draws a whole question.
void frmBooks::beginWithin(int row, const std::vector<books::FormKind> &kinds)
{
    row_ = row;
    // Set before showPage, which reads it to leave the position to the host.
    within_ = true;
    only_.reset();
    labClock->hide();
    cmdEnd->hide();
    labTime->hide();
    cmdPractise->hide();
    cmdMenu->hide();
    std::vector<books::BookForm> forms;
    forms.reserve(kinds.size());
    for (books::FormKind k : kinds)
        forms.push_back(books::drawForm(k, *s_.rnd));
    // Limit 0 means no limit, and timBooks is not started here, so no tick from this call can end
    // the session; the host ends it through finishWithin.
    session_.start(forms.empty() ? drawQuestion(*s_.rnd) : std::move(forms), 0);
    started_ = QDateTime::currentDateTime();
    buildGrids();
    showPage(framForm);
    showForm(0);
}

int frmBooks::blanks() const
{
    return session_.emptyBlanks();
}

// Scores and records only while the session is running. Otherwise it just returns the score the
// session holds, without passing the forms to the record.
int frmBooks::finishWithin()
{
    if (session_.running()) {
        session_.finish();
        endForms();
    }
    return session_.score();
}

// Gathers the kinds from all the scored forms in the order they are first met. Kinds 3 and 7 from
// the first form and 7 and 9 from the second give 3, 7, 9. The books:: prefix is needed in the
// loop because this member hides the free function of the same name.
std::vector<qint16> frmBooks::missedKinds() const
{
    std::vector<qint16> kinds;
    // The second bound keeps the loop inside scores() when it holds fewer entries than forms().
    for (size_t f = 0; f < session_.forms().size() && f < session_.scores().size(); ++f)
        for (qint16 k : books::missedKinds(session_.forms()[f], session_.scores()[f]))
            if (std::find(kinds.begin(), kinds.end(), k) == kinds.end())
                kinds.push_back(k);
    return kinds;
}

// Opens the start page without drawing anything; the forms are drawn in cmdStart_Click, so leaving
// by cancel uses up no random numbers.
void frmBooks::begin(int row, std::optional<FormKind> only)
{
    row_ = row;
    only_ = only;
    // Drops forms handed over by an earlier beginWith that was never started, which would
    // otherwise be used in place of fresh ones.
    pending_.clear();
    labIntro->setText(introText(only));
    // The default must be among the limits offered: findData gives -1 for a missing value, the box
    // would show nothing, and its empty data would be read as 0, no limit.
    combLimit->setCurrentIndex(combLimit->findData(defaultLimit(only ? 1 : 2)));
    // endForms puts the score in the title, so a new round has to set the plain one again.
    setWindowTitle(editionTitle(kTitle, m_.CurEdition));
    show();
    showPage(framStart);
    activateWindow();
    combLimit->setFocus(Qt::OtherFocusReason);
}

void frmBooks::beginWith(int row, std::vector<BookForm> forms)
{
    // Must come first, since begin empties pending_ and sets the limit for two forms; both are
    // then replaced to suit the forms given.
    begin(row);
    pending_ = std::move(forms);
    combLimit->setCurrentIndex(combLimit->findData(defaultLimit(int(pending_.size()))));
}

// Turns the choices of the start page into a running session. Forms from beginWith take
// precedence, then the single kind in only_, then a whole question.
void frmBooks::cmdStart_Click()
{
    std::vector<BookForm> forms = std::move(pending_);
    // A moved-from vector is valid but its content is unspecified; clearing it makes sure the next
    // start draws new forms.
    pending_.clear();
    if (forms.empty()) {
        if (only_)
            forms.push_back(drawForm(*only_, *s_.rnd));
        else
            forms = drawQuestion(*s_.rnd);
    }
    session_.start(std::move(forms), combLimit->currentData().toInt());
    // Kept for the records that endForms writes, where every form of the session gets this same
    // start time.
    started_ = QDateTime::currentDateTime();
    buildGrids();
    showPage(framForm);
    showForm(0);
    refreshClock(true);
    // Started last, so the first second begins when the form is already built and shown.
    timBooks->start();
}

// Makes one page of widgets for each form and notes its blanks in focus order in blanks_, then
// sizes the grid area and the problem box for the largest form. Each blank writes to session_
// through the form, table, row and column indices captured when it was made, so the widgets fit
// only the session they were built from.
void frmBooks::buildGrids()
{
    // removeWidget takes a page out of the stack but does not delete it. Left alive, the old
    // blanks would stay connected and could write into the new session's cells.
    while (stkGrid->count() > 0) {
        QWidget *w = stkGrid->widget(0);
        stkGrid->removeWidget(w);
        delete w;
    }
    // These pointers refer to widgets that have just been deleted.
    blanks_.clear();
    QValidator *amountRule = amountRule_;
    int widest = 0;
    int tallest = 0;
    for (size_t f = 0; f < session_.forms().size(); ++f) {
        const BookForm &form = session_.forms()[f];
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("framGrid_%1").arg(f));
        auto *pv = new QVBoxLayout(page);
        pv->setContentsMargins(4, 4, 4, 4);
        QHBoxLayout *line = nullptr;
        int inLine = 0;
        // a book alone takes the page's width; short tables side by side keep their own
        const auto closeLine = [&] {
            if (line && inLine > 1)
                line->addStretch();
        };
        // Collects the blanks in the order they are created, table by table and row by row with
        // the figures last; this becomes the Tab order.
        std::vector<QWidget *> order;
        // Makes the input widget for a blank and connects it so that each change calls store with
        // the answer as text. The connections keep their own copy of store, so the function passed
        // in need not outlive the call. A printed cell gets no widget and gives a null pointer.
        const auto makeBlank = [&](const Cell &cell, const QString &objectName,
                                   const std::function<void(const QString &)> &store) -> QWidget * {
            switch (cell.kind) {
            case CellKind::Printed:
                return nullptr;
            case CellKind::Check: {
                auto *b = new QCheckBox(page);
                b->setObjectName(objectName);
                b->setAccessibleName(cell.name);
                // A tick is stored as "1" and a cleared box as empty text, so a box ticked and
                // cleared again counts the same as one left alone.
                connect(b, &QCheckBox::toggled, this,
                        [store](bool on) { store(on ? QStringLiteral("1") : QString()); });
                return b;
            }
            case CellKind::Amount: {
                auto *e = new QLineEdit(page);
                e->setObjectName(objectName);
                e->setAccessibleName(cell.name);
                // The rule allows an optional yen sign and at most ten digits with separators
                // between them. It also accepts an empty box, so an amount can be deleted again.
                e->setValidator(amountRule);
                e->setAlignment(Qt::AlignRight);
                e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("9,999,999")) +
                                 14);
                // textChanged also fires when the program sets the text, so the session follows
                // the reformatting below as well. It fires on each keystroke too, so when time
                // runs out in the middle of an entry, what has been typed so far is scored.
                connect(e, &QLineEdit::textChanged, this, store);
                // as the questions print amounts, once the box is left
                connect(e, &QLineEdit::editingFinished, this, [e] {
                    // Text that does not read as an amount is left as typed.
                    if (const std::optional<ledger::Yen> v = typedAmount(e->text()))
                        e->setText(numfmt::yen(*v));
                });
                return e;
            }
            case CellKind::Choice: {
                auto *b = new QComboBox(page);
                b->setObjectName(objectName);
                b->setAccessibleName(cell.name);
                // The empty first entry stands for no answer and lets a choice be taken back. The
                // signal is connected only after the list is filled, so filling it stores nothing.
                b->addItem(QString());
                b->addItems(cell.choices);
                // The widest choice sets the minimum width, with extra room for the drop-down
                // arrow.
                int wide = 0;
                for (const QString &c : cell.choices)
                    wide = std::max(wide, b->fontMetrics().horizontalAdvance(c));
                b->setMinimumWidth(wide + b->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 20);
                connect(b, &QComboBox::currentTextChanged, this, store);
                return b;
            }
            }
            return nullptr;
        };
        for (size_t t = 0; t < form.tables.size(); ++t) {
            const Table &table = form.tables[t];
            // A table starts a new line unless it is marked to stand beside the one before; the
            // first always does, as there is no line yet. Marks of false, true, false put tables 0
            // and 1 on one line and table 2 on the next.
            if (!line || !table.besidePrevious) {
                closeLine();
                inLine = 0;
                line = new QHBoxLayout;
                line->setSpacing(24);
                pv->addLayout(line);
            }
            auto *box = new QVBoxLayout;
            box->setContentsMargins(0, 0, 0, 0);
            box->setSpacing(4);
            line->addLayout(box);
            ++inLine;
            if (!table.heading.isEmpty()) {
                auto *h = makeText(page, QStringLiteral("labHeading_%1").arg(t), table.heading);
                h->setFont(appFont(kGothic, 10.5));
                h->setAlignment(Qt::AlignCenter);
                h->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
                box->addWidget(h);
            }
            auto *grid = new QGridLayout;
            grid->setContentsMargins(0, 0, 0, 0);
            grid->setHorizontalSpacing(4);
            grid->setVerticalSpacing(5);
            box->addLayout(grid);
            // Takes up the spare height below the grid, so a short table beside a taller one stays
            // at the top.
            box->addStretch(1);
            // The grid row of the column headings: 0 without bands, 1 when a row of bands stands
            // above them.
            int r0 = 0;
            if (!table.bands.empty()) {
                int c = 0;
                // c adds up the spans, so each band starts where the last one ended: spans 2, 3
                // and 3 start at columns 0, 2 and 5. A band without text gets no label but still
                // moves c on, leaving a gap above its columns.
                for (const Band &b : table.bands) {
                    if (!b.text.isEmpty()) {
                        auto *l =
                            makeText(page, QStringLiteral("labBand_%1_%2").arg(t).arg(c), b.text);
                        l->setAlignment(Qt::AlignCenter);
                        l->setFrameShape(QFrame::Box);
                        grid->addWidget(l, 0, c, 1, b.span);
                    }
                    c += b.span;
                }
                r0 = 1;
            }
            for (qsizetype c = 0; c < table.columns.size(); ++c) {
                auto *l = makeText(page, QStringLiteral("labColumn_%1_%2").arg(t).arg(c),
                                   headerText(table.columns[c]));
                l->setAlignment(Qt::AlignCenter);
                l->setFrameShape(QFrame::Box);
                grid->addWidget(l, r0, int(c));
            }
            for (size_t r = 0; r < table.rows.size(); ++r) {
                for (size_t c = 0; c < table.rows[r].size(); ++c) {
                    const Cell &cell = table.rows[r][c];
                    // Body rows start below the headings: row 0 goes to grid row 1 without bands
                    // and to grid row 2 with them.
                    const int gr = r0 + 1 + int(r);
                    if (!cell.blank()) {
                        auto *l =
                            makeText(page, QStringLiteral("labCell_%1_%2_%3").arg(t).arg(r).arg(c),
                                     cell.text);
                        l->setAlignment((cell.alignRight ? Qt::AlignRight : Qt::AlignLeft) |
                                        Qt::AlignVCenter);
                        grid->addWidget(l, gr, int(c));
                        continue;
                    }
                    // The name carries the form, table, row and column, so the blank in form 0,
                    // table 1, row 2, column 3 is cell_0_1_2_3. The indices are captured by value
                    // because the loop variables are gone when the user types.
                    QWidget *w = makeBlank(
                        cell, QStringLiteral("cell_%1_%2_%3_%4").arg(f).arg(t).arg(r).arg(c),
                        [this, f, t, r, c](const QString &text) {
                            session_.setCell(f, t, r, c, text);
                        });
                    grid->addWidget(w, gr, int(c),
                                    // a box of its own width in the middle of its column
                                    cell.kind == CellKind::Choice ? Qt::Alignment()
                                                                  : Qt::AlignCenter);
                    order.push_back(w);
                }
            }
        }
        // The loop closes a line only when the next one starts, so the last one is closed here.
        closeLine();
        // The layout is created only when the form has figures, so none is left without an owner.
        auto *figures = form.figures.empty() ? nullptr : new QGridLayout;
        int fr = 0;
        for (size_t i = 0; figures && i < form.figures.size(); ++i) {
            const Figure &fig = form.figures[i];
            auto *l = makeText(page, QStringLiteral("labFigure_%1").arg(i),
                               fig.label + QStringLiteral("　￥"));
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            QWidget *w = makeBlank(fig.cell, QStringLiteral("figure_%1_%2").arg(f).arg(i),
                                   [this, f, i](const QString &t) { session_.setFigure(f, i, t); });
            figures->addWidget(l, fr, 0);
            figures->addWidget(w, fr, 1);
            order.push_back(w);
            ++fr;
        }
        if (figures) {
            auto *h = new QHBoxLayout;
            h->addStretch();
            h->addLayout(figures);
            pv->addSpacing(fontMetrics().height());
            pv->addLayout(h);
        }
        pv->addStretch(1);
        // Links neighbours in pairs, so Tab runs through the cells and then the figures.
        for (size_t i = 1; i < order.size(); ++i)
            setTabOrder(order[i - 1], order[i]);
        // blanks_ and stkGrid both grow by one for each form, so one index serves both in
        // showForm.
        blanks_.push_back(order);
        stkGrid->addWidget(page);
        widest = std::max(widest, page->sizeHint().width());
        tallest = std::max(tallest, page->sizeHint().height());
    }
    // the whole book in view where the screen allows; beyond it, the grid scrolls
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // A page 300 high asks for 308 and is seen whole; one 500 high is held at 380 and scrolls. The
    // width is capped at 1250 in the same way, after adding room for the vertical bar.
    scrForm->setMinimumSize(std::min(widest + bar + 8, 1250), std::min(tallest + 8, 380));
    txtQuest->setMinimumWidth(std::min(widest + bar + 8, 1250));
    // the longest problem whole in its box, wrapped lines counted
    const QFontMetrics fm = txtQuest->fontMetrics();
    // The 24 allows for the margins inside the box; the floor of 1 keeps the division below from
    // dividing by zero.
    const int room = std::max(txtQuest->minimumWidth() - 24, 1);
    int lines = 0;
    for (const BookForm &form : session_.forms()) {
        int n = 0;
        // Rounds each paragraph up to whole lines: with room 700, a width of 1500 gives (1500 +
        // 699) / 700 = 3. An empty paragraph comes to 0 and is raised to 1, since it still takes
        // up a line.
        for (const QString &p : form.question.split(QLatin1Char('\n')))
            n += std::max(1, (fm.horizontalAdvance(p) + room - 1) / room);
        lines = std::max(lines, n);
    }
    // One height serves all the forms, so the grid below does not jump when switching between
    // them. Short problems still get 6 lines, and beyond 12 the box scrolls.
    txtQuest->setFixedHeight(std::clamp(lines, 6, 12) * fm.lineSpacing() + 12);
}

// An index past the last form gives an empty list. The pointers are good only until buildGrids
// runs again.
std::vector<QWidget *> frmBooks::blanks(size_t f) const
{
    return f < blanks_.size() ? blanks_[f] : std::vector<QWidget *>{};
}

// Switches to form f, leaving the answers alone because they live in session_ and in the widgets
// of each page. It needs the grids of the current session, as it reads blanks_ with the same
// index.
void frmBooks::showForm(size_t f)
{
    if (f >= session_.forms().size())
        return;
    current_ = f;
    const BookForm &form = session_.forms()[f];
    const size_t n = session_.forms().size();
    setSpokenText(labNumber,
                  n > 1 ? QStringLiteral("第2問 %1／%2　%3").arg(f + 1).arg(n).arg(form.form)
                        : QStringLiteral("第2問　%1").arg(form.form));
    txtQuest->setPlainText(form.question);
    txtQuest->setAccessibleName(QStringLiteral("%1 の問題文").arg(form.form));
    setSpokenText(labRule, QStringLiteral("採点：") + form.rule);
    stkGrid->setCurrentIndex(int(f));
    // A single form has nowhere to go, so both buttons disappear; with more forms they stay and
    // are disabled at either end.
    cmdPrev->setVisible(n > 1);
    cmdNext->setVisible(n > 1);
    cmdPrev->setEnabled(f > 0);
    cmdNext->setEnabled(f + 1 < n);
    // The forms share one scroll area, which would otherwise keep the position of the form just
    // left.
    scrForm->ensureVisible(0, 0);
    if (!blanks_[f].empty())
        blanks_[f].front()->setFocus(Qt::OtherFocusReason);
    // the last blank's Tab leads to the buttons, the next form's first blank after 次の題
    QWidget *last = blanks_[f].empty() ? txtQuest : blanks_[f].back();
    // Linked again on each switch because the last blank differs from form to form. A form without
    // blanks leads on from the problem text instead.
    setTabOrder(last, cmdPrev);
    setTabOrder(cmdPrev, cmdNext);
    setTabOrder(cmdNext, cmdEnd);
}

void frmBooks::refreshClock(bool announce)
{
    showClockText(labClock, session_.clock().text(), announce);
}

void frmBooks::timBooks_Tick()
{
    // Ignores a timeout that arrives when no session is running.
    if (!session_.running())
        return;
    const bool goesOn = session_.tick();
    // The clock is redrawn before the end is handled, so it shows the final time too.
    refreshClock(session_.clock().announces());
    if (!goesOn) {
        // finish is not called here: endForms reads scores() directly, so the tick that returned
        // false must already have scored the forms. The timer is stopped and the result shown
        // before the message opens.
        endForms();
        s_.prompt->choose(this, kTitle,
                          QStringLiteral("制限時間になりました。ここまでの解答で採点しました。"),
                          {QStringLiteral("OK")}, 0);
    }
}

void frmBooks::cmdEnd_Click()
{
    if (!session_.running())
        return;
    const int left = session_.emptyBlanks();
    // The question appears only when blanks are left; with none, the click ends the session at
    // once.
    if (left > 0 && !s_.prompt->askYesNo(this, QStringLiteral("確認"),
                                         QStringLiteral("空欄が%1か所あります。\n"
                                                        "解答を終えて採点しますか？")
                                             .arg(left)))
        return;
    session_.finish();
    endForms();
}

// Shared ending for the clock, the end button and finishWithin. The session must already be
// scored, since scores() is read here with the index of each form.
void frmBooks::endForms()
{
    timBooks->stop();
    // Without a recorder the result is shown all the same and nothing is stored.
    if (s_.record) {
        for (size_t f = 0; f < session_.forms().size(); ++f) {
            const BookForm &form = session_.forms()[f];
            FinishedProblem p;
            p.started = started_;
            p.edition = m_.CurEdition;
            p.playerRow = row_;
            // Row 0 and rows beyond PInfo leave the name empty; the record is still passed on with
            // the row number.
            if (row_ > 0 && row_ < int(m_.PInfo.size()))
                p.playerName = m_.PInfo[size_t(row_)].Name;
            p.part = 2;
            p.form = form.form;
            p.items = form.items;
            p.limitSeconds = session_.clock().limit();
            // One clock serves the whole session, so each record carries the full time: 12 minutes
            // spent on two forms are entered as 720 seconds for both.
            p.usedSeconds = session_.clock().elapsed();
            p.score = session_.scores()[f].score;
            p.maxScore = form.maxScore();
            p.cells = recordCells(form, session_.scores()[f]);
            s_.record->problemFinished(p);
        }
    }
    setSpokenText(labScore,
                  QStringLiteral("得点 %1点／%2点").arg(session_.score()).arg(session_.maxScore()));
    QString time = QStringLiteral("かかった時間 ") + durationText(session_.clock().elapsed());
    if (session_.clock().limited())
        time += QStringLiteral("（制限時間 %1）").arg(limitCaption(session_.clock().limit()));
    setSpokenText(labTime, time);
    labTimeUp->setVisible(session_.timeUp());
    // An emptied list has no current row, so selecting row 0 further down counts as a change and
    // fills the review, even if row 0 was selected after the last session.
    lstForms->clear();
    bool missed = false;
    for (size_t f = 0; f < session_.forms().size(); ++f) {
        const FormScore &sc = session_.scores()[f];
        lstForms->addItem(QStringLiteral("%1 %2 %3点／%4点")
                              .arg(f + 1)
                              .arg(session_.forms()[f].form)
                              .arg(sc.score)
                              .arg(sc.maxScore));
        missed = missed || !books::missedKinds(session_.forms()[f], sc).empty();
    }
    // Depends on kinds to practise and not on points lost: a miss with no kind behind it leaves
    // the button disabled.
    cmdPractise->setEnabled(missed);
    setWindowTitle(editionTitle(
        kTitle + QStringLiteral(" 結果 %1点／%2点").arg(session_.score()).arg(session_.maxScore()),
        m_.CurEdition));
    showPage(framResult);
    lstForms->setCurrentRow(0);
    lstForms->setFocus(Qt::OtherFocusReason);
}

// Lists the blanks of form f with the given and expected answers, and beside them the problem, the
// points by group and the explanation. It reads only session_, so going back and forth between
// forms changes nothing.
void frmBooks::showReview(int f)
{
    if (f < 0 || size_t(f) >= session_.forms().size())
        return;
    const BookForm &form = session_.forms()[size_t(f)];
    const FormAnswer &a = session_.answers()[size_t(f)];
    const FormScore &sc = session_.scores()[size_t(f)];
    // cell points into the session's own form, so a Line must not outlive this call.
    struct Line
    {
        const Cell *cell;
        QString typed;
        bool right;
    };
    std::vector<Line> lines;
    // Same order as in buildGrids: tables row by row, then figures. The answers and scores are
    // read with the form's own indices, so they must have the same shape as its tables.
    for (size_t t = 0; t < form.tables.size(); ++t)
        for (size_t r = 0; r < form.tables[t].rows.size(); ++r)
            for (size_t c = 0; c < form.tables[t].rows[r].size(); ++c)
                if (form.tables[t].rows[r][c].blank())
                    lines.push_back(
                        {&form.tables[t].rows[r][c], a.tables[t][r][c], sc.tables[t][r][c]});
    for (size_t i = 0; i < form.figures.size(); ++i)
        lines.push_back({&form.figures[i].cell, a.figures[i], sc.figures[i]});
    tblReview->setRowCount(int(lines.size()));
    for (int r = 0; r < int(lines.size()); ++r) {
        const Line &l = lines[size_t(r)];
        const QString cells[4] = {l.cell->name, answerText(*l.cell, l.typed), expectedText(*l.cell),
                                  l.right ? QStringLiteral("○") : QStringLiteral("× 違い")};
        for (int c = 0; c < 4; ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            if (c == 1 || c == 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // A miss colours the whole row red, and the mark in the last column says the same
            // without relying on colour.
            if (!l.right)
                item->setForeground(QColor(255, 0, 0));
            // The table owns its items and deletes the one it replaces, so showing another form
            // leaves none behind.
            tblReview->setItem(r, c, item);
        }
    }
    tblReview->setAccessibleName(QStringLiteral("%1 の解答と正解").arg(form.form));
    // One line for each group. The points are what the group is worth, also when it is marked ×.
    QStringList groups;
    for (size_t g = 0; g < form.groups.size(); ++g)
        groups << QStringLiteral("%1 %2（%3点）")
                      .arg(sc.groups[g] ? QStringLiteral("○") : QStringLiteral("×"),
                           form.groups[g].name)
                      .arg(form.groups[g].points);
    txtNote->setPlainText(form.question + QStringLiteral("\n\n採点：") + form.rule +
                          QLatin1Char('\n') + groups.join(QLatin1Char('\n')) +
                          QStringLiteral("\n\n解説\n") + form.explanation);
}

void frmBooks::closeEvent(QCloseEvent *event)
{
    // only hidden; the program ends through the main menu
    event->ignore();
}
