/*
 * Runs a closing problem on screen as three stacked pages: the choices, the question with its
 * answer grid, and the result. startProblem draws the problem into session_ and fills the tables,
 * edits in the grid reach the session's Answer through tblForm_Changed, and endProblem scores
 * them, fills the result tables and hands over the record. loading_ keeps the program's own writes
 * to the grid from being taken as typing. A problem runs either alone, from begin and the start
 * button with a timer, or inside a whole exam, from beginWithin until the host calls finishWithin.
 */
#include "closing/frmClosing.h"

#include "common/edition.h"
#include "common/fonts.h"
#include "common/mdlMain.h"
#include "common/numfmt.h"
#include "common/prompt.h"
#include "common/services.h"
#include "common/studyEvents.h"
#include "common/widgets.h"
#include "common/window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using closing::Cell;
using closing::Form;
using closing::FormKind;
using closing::Row;

namespace {

const QString kTitle = QStringLiteral("第3問");
constexpr char16_t kIntro[] =
    u"決算整理前残高試算表と決算整理事項から、精算表、財務諸表（損益計算書・貸借対照表）\n"
    u"または決算整理後残高試算表を完成させる問題です。会社と数字は毎回新しく作られます。\n"
    u"空欄のうち１０～１６か所が採点され、合計３５点満点です。電卓はお手元のものを使って\n"
    u"ください。金額は数字で（4,100 のように区切っても）入力し、追加の勘定科目は一覧から\n"
    u"選びます（F2 キーまたは文字キーで一覧を開きます）。";

// the item data of a cell
constexpr int kChoicesRole = Qt::UserRole + 1; // name blank: the accounts offered
constexpr int kBlankRole = Qt::UserRole + 2;   // true for a cell the student writes

// A name blank's editor: the form's list of accounts.
class NameDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Cells carrying a list of accounts get a drop-down; a cell without one falls back to the
    // ordinary text editor. The same test is not repeated in the two methods below, which go by
    // the editor's type instead.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        const QStringList choices = index.data(kChoicesRole).toStringList();
        if (choices.isEmpty())
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto *c = new QComboBox(parent);
        // The empty first entry lets the student take a chosen account back and leave the name
        // blank again.
        c->addItem(QString());
        c->addItems(choices);
        c->setAccessibleName(index.data(Qt::AccessibleTextRole).toString());
        return c;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *c = qobject_cast<QComboBox *>(editor)) {
            // findText gives -1 for a text that is not in the list; the clamp turns that into 0,
            // the empty entry.
            c->setCurrentIndex(std::max(0, c->findText(index.data().toString())));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        if (auto *c = qobject_cast<QComboBox *>(editor)) {
            // Writing to the model makes the table emit itemChanged, which is how the chosen name
            // reaches tblForm_Changed and the answer.
            model->setData(index, c->currentText());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }
};

// The three ways one form is drawn: open for typing, the student's entries with their marks, and
// the correct figures.
enum class Show : quint8 { Answering, Mine, Right };

// Fills a table with a form: the printed figures, the blanks (empty while answering, the
// student's on Mine, the correct ones on Right), the headings across the whole line.
void fillTable(QTableWidget *t, const Form &f, const closing::Answer &a,
               const closing::Score *score, Show show)
{
    const int cols = int(f.columnSide.size());
    t->clear();
    // clear() leaves spans in place, so without this the heading rows of an earlier form would
    // still stretch across rows of the new one.
    t->clearSpans();
    t->setColumnCount(cols + 1);
    t->setRowCount(int(f.rows.size()));
    QStringList headers{QStringLiteral("勘定科目")};
    for (int c = 0; c < cols; ++c) {
        // Table column 0 holds the account name, so the form's column c sits at table column c +
        // 1. The group goes on a line above the side, except where there is no group or in the
        // adjusted trial balance, where the side alone is shown.
        const QString g = f.columnGroup.value(c);
        headers << (g.isEmpty() || f.kind == FormKind::AdjustedTrialBalance
                        ? f.columnSide.value(c)
                        : g + QLatin1Char('\n') + f.columnSide.value(c));
    }
    t->setHorizontalHeaderLabels(headers);
    const QColor printedText(0x40, 0x40, 0x40);
    for (size_t r = 0; r < f.rows.size(); ++r) {
        const Row &row = f.rows[r];
        auto *name = new QTableWidgetItem;
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (row.heading) {
            name->setText(row.account);
            name->setData(Qt::AccessibleTextRole, row.account);
            t->setItem(int(r), 0, name);
            // The heading covers the name column and all amount columns; the continue then skips
            // the cells, which the span would hide.
            t->setSpan(int(r), 0, 1, cols + 1);
            continue;
        }
        if (row.nameBlank) {
            const QString shown = show == Show::Right ? row.account : a.names.at(r);
            name->setText(shown);
            name->setData(Qt::AccessibleTextRole,
                          QStringLiteral("追加の勘定%1 勘定科目").arg(r + 1));
            if (show == Show::Answering) {
                // Flags, choices and colour are set while answering only, so the result tables
                // show the same row without an editor. kChoicesRole is what makes NameDelegate
                // offer the drop-down.
                name->setFlags(name->flags() | Qt::ItemIsEditable);
                name->setData(kChoicesRole, f.accountChoices);
                name->setData(kBlankRole, true);
                name->setBackground(QColor(0xff, 0xff, 0xe8));
            }
        } else {
            name->setText(row.account);
            name->setData(Qt::AccessibleTextRole, row.account);
        }
        t->setItem(int(r), 0, name);
        for (size_t c = 0; c < row.cells.size(); ++c) {
            const Cell &cell = row.cells[c];
            auto *item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            QString spokenName = closing::cellName(f, r, c, show == Show::Right);
            if (cell.state == Cell::State::Printed) {
                item->setText(numfmt::yen(cell.value));
                item->setForeground(printedText);
            } else if (cell.state == Cell::State::Blank) {
                // Marks the cell for FormGrid::nextBlank. Whether it can be edited is decided
                // separately by the flag below, which is set just while answering.
                item->setData(kBlankRole, true);
                if (show == Show::Answering) {
                    item->setFlags(item->flags() | Qt::ItemIsEditable);
                    item->setBackground(QColor(0xff, 0xff, 0xe8));
                    item->setText(a.texts.at(r).at(c));
                } else if (show == Show::Mine) {
                    // The answer keeps the text as it was typed, so the figure is read and
                    // formatted again here; a text that cannot be read as an amount is shown
                    // unchanged.
                    const std::optional<ledger::Yen> v =
                        closing::readTypedAmount(a.texts.at(r).at(c));
                    item->setText(v ? numfmt::yen(*v) : a.texts.at(r).at(c));
                } else {
                    // A blank whose correct value is zero is shown empty, in line with blanks(),
                    // which does not count such a cell as left out.
                    item->setText(cell.value ? numfmt::yen(cell.value) : QString());
                }
                // Blanks worth no points stay uncoloured in the result tables, so a colour there
                // always means a scored cell.
                if (cell.points > 0 && show != Show::Answering && score) {
                    bool right = false;
                    // Looks the cell up by row and column in the score's list; a cell that is not
                    // in the list counts as not right.
                    for (const closing::CellResult &res : score->cells) {
                        if (res.row == r && res.col == c)
                            right = res.correct;
                    }
                    if (show == Show::Mine) {
                        item->setBackground(right ? QColor(0xd8, 0xf0, 0xd8)
                                                  : QColor(0xf8, 0xd0, 0xd0));
                        // The mark becomes part of the item's text, which is fine as this table is
                        // display only: the answer itself is not read back from it.
                        item->setText((right ? QStringLiteral("○ ") : QStringLiteral("× ")) +
                                      item->text());
                        // The result is added to the spoken name too, since the colour alone tells
                        // a screen reader nothing.
                        spokenName += right ? QStringLiteral(" 正解") : QStringLiteral(" 不正解");
                    } else {
                        item->setBackground(QColor(0xe8, 0xe8, 0xff));
                    }
                    item->setToolTip(QStringLiteral("%1点").arg(cell.points));
                }
            }
            item->setData(Qt::AccessibleTextRole, spokenName);
            item->setData(Qt::AccessibleDescriptionRole,
                          cell.state == Cell::State::Blank
                              ? (cell.points > 0 && show != Show::Answering
                                     ? QStringLiteral("%1点の採点欄").arg(cell.points)
                                     : QStringLiteral("空欄"))
                              : QString());
            t->setItem(int(r), int(c) + 1, item);
        }
    }
}

// Fixes the table's size from its font, so that the page can take its own size from it; rows
// beyond rowsShown are reached by scrolling. With a font height of 12, a row is 18 high and the
// header 34, so 30 rows give 34 + 540 + 6 = 580.
void sizeTable(QTableWidget *t, int cols, int rowsShown)
{
    const QFontMetrics fm(t->font());
    const int nameWidth = fm.horizontalAdvance(QStringLiteral("法人税、住民税及び事業税")) + 16;
    // The sample has a mark in front because the Mine table puts one before scored figures; using
    // it for all tables keeps their columns equally wide.
    const int amountWidth = fm.horizontalAdvance(QStringLiteral("× 88,888,888")) + 12;
    t->horizontalHeader()->setMinimumSectionSize(20);
    t->setColumnWidth(0, nameWidth);
    for (int c = 1; c <= cols; ++c)
        t->setColumnWidth(c, amountWidth);
    t->verticalHeader()->setDefaultSectionSize(fm.height() + 6);
    // Room for two lines of heading, as group and side are printed one above the other.
    const int header = 2 * fm.height() + 10;
    t->verticalHeader()->hide();
    t->setFixedWidth(nameWidth + cols * amountWidth +
                     t->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 6);
    t->setFixedHeight(header + rowsShown * (fm.height() + 6) + 6);
}

} // namespace

// Any key, F2 or a double click opens a cell. Tab has to be handled by the table itself, since
// that is what routes it through moveCursor and so to the next blank.
FormGrid::FormGrid(QWidget *parent) : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::DoubleClicked);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(true);
    setItemDelegateForColumn(0, new NameDelegate(this));
}

// Finds the cell the cursor should go to. With down set it first looks below in the same column;
// failing that, it scans the whole grid in reading order, or backwards, wrapping round the ends.
// Without any blank it returns the index it was given.
QModelIndex FormGrid::nextBlank(const QModelIndex &from, bool down, bool back) const
{
    const int rows = rowCount();
    const int cols = columnCount();
    if (rows == 0 || cols == 0)
        return from;
    // Cells are numbered row by row: with 4 columns, row 2 column 1 is 9. An invalid index counts
    // as -1, so that a forward scan begins at cell 0.
    const int start = from.isValid() ? from.row() * cols + from.column() : -1;
    const auto isBlank = [this](int r, int c) {
        const QTableWidgetItem *i = item(r, c);
        return i && i->data(kBlankRole).toBool();
    };
    if (down && from.isValid()) {
        for (int r = from.row() + 1; r < rows; ++r) {
            if (isBlank(r, from.column()))
                return model()->index(r, from.column());
        }
    }
    const int total = rows * cols;
    for (int k = 1; k <= total; ++k) {
        // Adding twice the total keeps the backward sum from going negative, where % would give a
        // negative cell. With 12 cells, going back from 0 gives (0 - 1 + 24) % 12 = 11, the last
        // cell. The final step, k = total, comes back to the starting cell itself.
        const int at = back ? (start - k + total * 2) % total : (start + k) % total;
        if (isBlank(at / cols, at % cols))
            return model()->index(at / cols, at % cols);
    }
    return from;
}

// Tab and Shift+Tab arrive here as MoveNext and MovePrevious, also when pressed inside an open
// editor. They jump from blank to blank; arrows and the other moves keep the table's usual
// behaviour.
QModelIndex FormGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    if (action == MoveNext || action == MovePrevious)
        return nextBlank(currentIndex(), false, action == MovePrevious);
    return QTableWidget::moveCursor(action, modifiers);
}

// Enter on a cell that is not being edited moves down to the next blank. While an editor is open
// the key belongs to the editor, and closeEditor makes the same move afterwards.
void FormGrid::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        state() != EditingState) {
        const QModelIndex next = nextBlank(currentIndex(), true, false);
        setCurrentIndex(next);
        return;
    }
    QTableWidget::keyPressEvent(event);
}

// Writes an entry that is still open into the table, for when the problem ends without the student
// leaving the cell. The open editor is found through the keyboard focus, so the focus must be
// inside this table; otherwise nothing is done.
void FormGrid::commitOpen()
{
    QWidget *editor = QApplication::focusWidget();
    if (state() == EditingState && editor && isAncestorOf(editor)) {
        commitData(editor);
        // NoHint closes the editor without moving the cursor on to another cell or opening a new
        // editor.
        QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// The base class closes the editor first, so that the cursor moves from a cell no longer being
// edited. Tab and Escape bring other hints and are left to the base class.
void FormGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableWidget::closeEditor(editor, hint);
    // Enter in an entry: the figure is kept and the cursor goes down, as in a spreadsheet
    if (hint == QAbstractItemDelegate::SubmitModelCache)
        setCurrentIndex(nextBlank(currentIndex(), true, false));
}

// Builds the three pages once, with their tables still empty; startProblem and endProblem fill
// them anew for each problem.
frmClosing::frmClosing(mdlMain &m, Services &s, QWidget *parent) : QWidget(parent), m_(m), s_(s)
{
    setObjectName(QStringLiteral("frmClosing"));
    setWindowTitle(editionTitle(kTitle, m_.CurEdition));
    setFixedFrame(this);
    setFont(appFont(kGothic, 9));

    auto *top = new QVBoxLayout(this);
    // The window follows its content's size, so a change of page or of table size has to go
    // through showPage.
    top->setSizeConstraint(QLayout::SetFixedSize);
    pages = new QStackedWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    top->addWidget(pages);

    framStart = new QWidget(pages);
    framStart->setObjectName(QStringLiteral("framStart"));
    {
        auto *v = new QVBoxLayout(framStart);
        v->addWidget(makeText(framStart, QStringLiteral("labIntro"), QString::fromUtf16(kIntro)));
        const auto choice = [&](const QString &name, const QString &caption,
                                const QString &spoken) {
            auto *row = new QHBoxLayout;
            // The label takes its name from the box's, with the four letters of "comb" cut off:
            // combForm gives labForm.
            auto *lab = makeText(framStart, QStringLiteral("lab") + name.mid(4), caption);
            lab->setTextFormat(Qt::AutoText);
            auto *c = new QComboBox(framStart);
            c->setObjectName(name);
            c->setAccessibleName(spoken);
            // The buddy makes the underlined letter in the caption move the focus to the box.
            lab->setBuddy(c);
            row->addWidget(lab);
            row->addWidget(c);
            row->addStretch();
            v->addLayout(row);
            return c;
        };
        combForm = choice(QStringLiteral("combForm"), QStringLiteral("様式(&F)："),
                          QStringLiteral("様式"));
        for (FormKind k :
             {FormKind::Worksheet, FormKind::Statements, FormKind::AdjustedTrialBalance})
            combForm->addItem(closing::formName(k), int(k));
        // -1 stands beside the real form values as "draw one"; cmdStart_Click turns a negative
        // value into an empty optional.
        combForm->addItem(QStringLiteral("おまかせ"), -1);
        combLimit = choice(QStringLiteral("combLimit"), QStringLiteral("制限時間(&T)："),
                           QStringLiteral("制限時間"));
        for (int limit : closing::timeLimits())
            combLimit->addItem(closing::limitCaption(limit), limit);
        // Found by its value rather than its position, so the list of limits can be reordered; 25
        // * 60 must stay in it for the default to be selected.
        combLimit->setCurrentIndex(combLimit->findData(closing::kDefaultLimit));
        v->addStretch();
        addStartButtons(framStart, v, cmdStart, cmdCancel);
    }
    pages->addWidget(framStart);

    framSet = new QWidget(pages);
    framSet->setObjectName(QStringLiteral("framSet"));
    {
        auto *v = new QVBoxLayout(framSet);
        auto *head = new QHBoxLayout;
        labTitle = makeText(framSet, QStringLiteral("labTitle"));
        labTitle->setFont(appFont(kGothic, 11));
        labClock = makeText(framSet, QStringLiteral("labClock"));
        labClock->setFont(appFont(kGothic, 12));
        labClock->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Reserves the width of a long reading, so the heading does not shift as the digits
        // change.
        labClock->setMinimumWidth(
            labClock->fontMetrics().horizontalAdvance(QStringLiteral("残り時間 30分00秒")) + 8);
        head->addWidget(labTitle);
        head->addStretch();
        head->addWidget(labClock);
        v->addLayout(head);
        auto *body = new QHBoxLayout;
        txtQuest = new QPlainTextEdit(framSet);
        txtQuest->setObjectName(QStringLiteral("txtQuest"));
        txtQuest->setReadOnly(true);
        txtQuest->setAccessibleName(QStringLiteral("問題文"));
        // Wide enough for about 30 full-width characters a line, with a margin for the frame and
        // scroll bar.
        txtQuest->setFixedWidth(
            txtQuest->fontMetrics().horizontalAdvance(QString(30, QChar(0x56fd))) + 24);
        body->addWidget(txtQuest);
        tblTrial = new QTableWidget(framSet);
        tblTrial->setObjectName(QStringLiteral("tblTrial"));
        tblTrial->setAccessibleName(QStringLiteral("決算整理前残高試算表"));
        tblTrial->setEditTriggers(QAbstractItemView::NoEditTriggers);
        body->addWidget(tblTrial);
        tblForm = new FormGrid(framSet);
        tblForm->setObjectName(QStringLiteral("tblForm"));
        body->addWidget(tblForm);
        v->addLayout(body);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        cmdEnd = makeSpokenButton(framSet, QStringLiteral("cmdEnd"), QStringLiteral("採点する(&E)"),
                                  QStringLiteral("採点する"));
        buttons->addWidget(cmdEnd);
        v->addLayout(buttons);
    }
    pages->addWidget(framSet);

    framResult = new QWidget(pages);
    framResult->setObjectName(QStringLiteral("framResult"));
    {
        auto *v = new QVBoxLayout(framResult);
        auto *head = new QHBoxLayout;
        labScore = makeText(framResult, QStringLiteral("labScore"));
        labScore->setFont(appFont(kGothic, 14));
        labTime = makeText(framResult, QStringLiteral("labTime"));
        head->addWidget(labScore);
        head->addSpacing(24);
        head->addWidget(labTime);
        head->addStretch();
        v->addLayout(head);
        auto *body = new QHBoxLayout;
        txtNote = new QPlainTextEdit(framResult);
        txtNote->setObjectName(QStringLiteral("txtNote"));
        txtNote->setReadOnly(true);
        txtNote->setAccessibleName(QStringLiteral("決算整理仕訳と計算"));
        txtNote->setFixedWidth(
            txtNote->fontMetrics().horizontalAdvance(QString(30, QChar(0x56fd))) + 24);
        body->addWidget(txtNote);
        tabForms = new QTabWidget(framResult);
        tabForms->setObjectName(QStringLiteral("tabForms"));
        tblMine = new QTableWidget(tabForms);
        tblMine->setObjectName(QStringLiteral("tblMine"));
        tblMine->setAccessibleName(QStringLiteral("あなたの解答"));
        tblMine->setEditTriggers(QAbstractItemView::NoEditTriggers);
        tblRight = new QTableWidget(tabForms);
        tblRight->setObjectName(QStringLiteral("tblRight"));
        tblRight->setAccessibleName(QStringLiteral("正解"));
        tblRight->setEditTriggers(QAbstractItemView::NoEditTriggers);
        tabForms->addTab(tblMine, QStringLiteral("あなたの解答(&A)"));
        tabForms->addTab(tblRight, QStringLiteral("正解(&R)"));
        body->addWidget(tabForms);
        v->addLayout(body);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        cmdPractise = makeSpokenButton(framResult, QStringLiteral("cmdPractise"),
                                       QStringLiteral("間違えた項目を練習(&P)"),
                                       QStringLiteral("間違えた項目を練習"));
        cmdPractise->setToolTip(QStringLiteral("間違えた決算整理の仕訳を、新しい金額で練習します"));
        cmdMenu = makeSpokenButton(framResult, QStringLiteral("cmdMenu"),
                                   QStringLiteral("メニューに戻る(&M)"),
                                   QStringLiteral("メニューに戻る"));
        buttons->addWidget(cmdPractise);
        buttons->addWidget(cmdMenu);
        v->addLayout(buttons);
    }
    pages->addWidget(framResult);

    timClosing = new QTimer(this);
    timClosing->setObjectName(QStringLiteral("timClosing"));
    // One timeout is one second of the session's clock, which counts ticks and not the time of
    // day.
    timClosing->setInterval(1000);
    connect(timClosing, &QTimer::timeout, this, &frmClosing::timClosing_Tick);
    connect(cmdStart, &QPushButton::clicked, this, &frmClosing::cmdStart_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        hide();
        emit backToMenu();
    });
    connect(cmdEnd, &QPushButton::clicked, this, &frmClosing::cmdEnd_Click);
    // itemChanged is also emitted for changes made by the program, such as the filling of the
    // table, hence the loading_ check in the slot.
    connect(tblForm, &QTableWidget::itemChanged, this, &frmClosing::tblForm_Changed);
    connect(cmdPractise, &QPushButton::clicked, this, [this] {
        hide();
        // The session keeps its score after the window is hidden, so the missed kinds can still be
        // read here.
        emit practiseMissed(session_.missedKinds(), session_.playerRow());
    });
    connect(cmdMenu, &QPushButton::clicked, this, [this] {
        hide();
        emit backToMenu();
    });
    showPage(framStart);
}

// Switches the page and fits the window to it. The tables on the page must have their sizes before
// this is called, because the page's sizeHint is read here.
void frmClosing::showPage(QWidget *page)
{
    for (QWidget *p : {framStart, framSet, framResult})
        p->setVisible(p == page);
    pages->setCurrentWidget(page);
    // A stacked widget would otherwise ask for room for its largest page, leaving the small start
    // page in a window as big as the answer page.
    pages->setFixedSize(page->sizeHint());
    adjustSize();
    // inside the whole exam's tab the host places it
    if (isVisible() && isWindow())
        centreOnScreen(this);
}

// Opens the start page for the given player. No problem is drawn until cmdStart_Click, which reads
// the row kept here.
void frmClosing::begin(int row)
{
    row_ = row;
    within_ = false;
    setWindowTitle(editionTitle(kTitle, m_.CurEdition));
    showPage(framStart);
    show();
    centreOnScreen(this);
    activateWindow();
    combForm->setFocus();
}

void frmClosing::cmdStart_Click()
{
    const int formChoice = combForm->currentData().toInt();
    startProblem(formChoice < 0 ? std::nullopt : std::optional<FormKind>(FormKind(formChoice)),
                 combLimit->currentData().toInt());
    timClosing->start();
    tblForm->setFocus();
    // An invalid starting index makes the search begin at the first cell, so the cursor lands on
    // the first blank of the form.
    tblForm->setCurrentIndex(tblForm->nextBlank(QModelIndex(), false, false));
}

// Starts at once with a drawn form, without the start page. The limit is 0 and the timer is not
// started, so the problem goes on until the host calls finishWithin; the clock and the buttons
// that would end or leave it are hidden.
void frmClosing::beginWithin(int row)
{
    row_ = row;
    within_ = true;
    labClock->hide();
    cmdEnd->hide();
    cmdPractise->hide();
    cmdMenu->hide();
    startProblem(std::nullopt, 0);
    tblForm->setCurrentIndex(tblForm->nextBlank(QModelIndex(), false, false));
}

// Counts what the student has left out. Empty cells whose correct value is zero are passed over:
// with empty cells worth 300,000, 0 and 12,000 and one empty name blank, the count is 3.
int frmClosing::blanks() const
{
    const Form &f = session_.form();
    const closing::Answer &a = session_.answer();
    int n = 0;
    for (size_t r = 0; r < f.rows.size(); ++r) {
        if (f.rows[r].nameBlank && a.names[r].isEmpty())
            ++n;
        for (size_t c = 0; c < f.rows[r].cells.size(); ++c) {
            const Cell &cell = f.rows[r].cells[c];
            n += cell.state == Cell::State::Blank && cell.value != 0 && a.texts[r][c].isEmpty();
        }
    }
    return n;
}

// Can be called again after the end: the session is then no longer running, so the problem is not
// recorded twice and the same points come back.
int frmClosing::finishWithin()
{
    if (session_.running())
        endProblem();
    return session_.score().points;
}

void frmClosing::startProblem(std::optional<FormKind> kind, int limit)
{
    const int row = row_;
    // A row of 0 or one past the player list gives an empty name instead of reading outside the
    // list.
    const QString name =
        row > 0 && row < int(m_.PInfo.size()) ? m_.PInfo[size_t(row)].Name : QString();
    session_.start(*s_.rnd, kind, limit, row, name, QDateTime::currentDateTime());
    const Form &f = session_.form();
    labTitle->setText(f.title);
    tblForm->setAccessibleName(closing::formName(f.kind) + QStringLiteral("の解答欄"));
    txtQuest->setPlainText(session_.questionText());
    const bool worksheet = f.kind == FormKind::Worksheet;
    // Follows questionText, which refers to the trial balance for the other two forms but not for
    // the worksheet.
    tblTrial->setVisible(!worksheet);
    if (!worksheet) {
        // The adjusting entries are part of the same ledger, in Phase::Adjusting; the balance is
        // asked for at Phase::Period because the student has to work those entries out.
        const ledger::TrialBalance tb =
            session_.problem().ledger.trialBalance(ledger::Phase::Period);
        tblTrial->clear();
        tblTrial->setColumnCount(3);
        // One row more than there are accounts, for the totals: with 25 accounts they go in row
        // 25, the 26th.
        tblTrial->setRowCount(int(tb.rows.size()) + 1);
        tblTrial->setHorizontalHeaderLabels({QStringLiteral("決算整理前\n残高試算表"),
                                             QStringLiteral("借方"), QStringLiteral("貸方")});
        const auto put = [this](int r, int c, const QString &text, const QString &spoken) {
            auto *i = new QTableWidgetItem(text);
            i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (c > 0)
                i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            i->setData(Qt::AccessibleTextRole, spoken);
            tblTrial->setItem(r, c, i);
        };
        for (size_t r = 0; r < tb.rows.size(); ++r) {
            const ledger::TrialBalanceRow &t = tb.rows[r];
            put(int(r), 0, t.account, t.account);
            put(int(r), 1, t.debit ? numfmt::yen(t.debit) : QString(),
                t.account + QStringLiteral(" 決算整理前残高試算表 借方"));
            put(int(r), 2, t.credit ? numfmt::yen(t.credit) : QString(),
                t.account + QStringLiteral(" 決算整理前残高試算表 貸方"));
        }
        const int last = int(tb.rows.size());
        put(last, 0, QStringLiteral("合計"), QStringLiteral("合計"));
        put(last, 1, numfmt::yen(tb.debitTotal), QStringLiteral("合計 決算整理前残高試算表 借方"));
        put(last, 2, numfmt::yen(tb.creditTotal), QStringLiteral("合計 決算整理前残高試算表 貸方"));
        sizeTable(tblTrial, 2, 30);
    }
    // The session is already running here, so without the flag every item put in the table would
    // come back through tblForm_Changed and be stored as something the student typed, printed
    // figures included.
    loading_ = true;
    fillTable(tblForm, f, session_.answer(), nullptr, Show::Answering);
    loading_ = false;
    sizeTable(tblForm, int(f.columnSide.size()), 30);
    tblForm->setWordWrap(false);
    tblForm->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Must follow sizeTable, which sets the height copied here.
    txtQuest->setFixedHeight(tblForm->height());
    refreshClock(true);
    showPage(framSet);
}

void frmClosing::tblForm_Changed(QTableWidgetItem *item)
{
    if (loading_ || !session_.running())
        return;
    const auto r = size_t(item->row());
    const int c = item->column();
    closing::Answer &a = session_.answer();
    // Guards the index into the answer, which has one name for each of its rows.
    if (r >= a.names.size())
        return;
    if (c == 0) {
        a.names[r] = item->text();
        return;
    }
    // Column 0 is the name, so table column 3 is the answer's column 2. The text is stored as
    // typed, before it is reformatted below.
    a.texts[r][size_t(c - 1)] = item->text();
    // what was typed shown as the form prints it; an unreadable text stays as typed
    if (const std::optional<ledger::Yen> v = closing::readTypedAmount(item->text())) {
        // setText emits itemChanged again; the flag keeps that second call from replacing the
        // typed text with the formatted one.
        loading_ = true;
        item->setText(numfmt::yen(*v));
        loading_ = false;
    }
}

void frmClosing::refreshClock(bool announce)
{
    showClockText(labClock, session_.clock().text(), announce);
}

// One second of the countdown. When the time is up the problem is ended before the message
// appears, so the timer has stopped and the score is fixed while the message waits.
void frmClosing::timClosing_Tick()
{
    if (!session_.running())
        return;
    const bool goesOn = session_.tick();
    refreshClock(session_.clock().announces());
    if (!goesOn) {
        // The session is still running at this point, so an entry that endProblem commits is
        // stored in the answer before it is scored.
        endProblem();
        s_.prompt->choose(this, kTitle,
                          QStringLiteral("制限時間になりました。ここまでの解答で採点しました。"),
                          {QStringLiteral("OK")}, 0);
    }
}

void frmClosing::cmdEnd_Click()
{
    if (!session_.running())
        return;
    if (!s_.prompt->askYesNo(this, QStringLiteral("確認"),
                             QStringLiteral("解答を終えて採点しますか？")))
        return;
    session_.finish();
    endProblem();
}

// Scores the problem and fills the result page. The score has to be taken before the tables, the
// review text and the record are made, as all of them read it.
void frmClosing::endProblem()
{
    timClosing->stop();
    // an entry still being typed counts as typed
    tblForm->commitOpen();
    session_.finish();
    const Form &f = session_.form();
    const closing::Score &score = session_.score();
    labScore->setText(session_.scoreText());
    setWindowTitle(editionTitle(
        kTitle + QStringLiteral(" 結果 %1点／%2点").arg(score.points).arg(score.maxPoints),
        m_.CurEdition));
    labScore->setAccessibleName(session_.scoreText());
    const int right = int(std::count_if(score.cells.begin(), score.cells.end(),
                                        [](const closing::CellResult &c) { return c.correct; }));
    // The seconds are padded to two digits: 605 seconds are shown as 10分05秒.
    QString figures = QStringLiteral("%1　採点欄 %2か所のうち正解 %3か所")
                          .arg(closing::formName(f.kind))
                          .arg(score.cells.size())
                          .arg(right);
    // inside the whole exam the time is the whole exam's, told there
    if (!within_)
        figures += QStringLiteral("　かかった時間 %1分%2秒")
                       .arg(session_.clock().elapsed() / 60)
                       .arg(session_.clock().elapsed() % 60, 2, 10, QLatin1Char('0'));
    labTime->setText(figures);
    // The same form and answer are drawn twice, so that the student's table and the correct one
    // match row for row and can be compared by switching tabs.
    fillTable(tblMine, f, session_.answer(), &score, Show::Mine);
    fillTable(tblRight, f, session_.answer(), &score, Show::Right);
    for (QTableWidget *t : {tblMine, tblRight})
        sizeTable(t, int(f.columnSide.size()), 27);
    // the tabs as large as the tables they hold, so that neither is cut
    const int frame = 2 * tabForms->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 4;
    // Measuring tblMine is enough, since both tables were given the same columns and number of
    // rows above.
    tabForms->setFixedSize(tblMine->width() + frame,
                           tblMine->height() + tabForms->tabBar()->sizeHint().height() + frame);
    txtNote->setPlainText(session_.reviewText());
    txtNote->setFixedHeight(tabForms->height());
    // Missed cells of kind 0 have no practice behind them, so the button can be disabled even when
    // the score is not full.
    cmdPractise->setEnabled(!session_.missedKinds().empty());
    // The recorder is optional; without one the result is still shown but not passed on.
    if (s_.record)
        s_.record->problemFinished(session_.record());
    showPage(framResult);
    // Inside a whole exam this button is hidden and the focus is left to the host.
    if (!within_)
        cmdMenu->setFocus();
}

void frmClosing::closeEvent(QCloseEvent *event)
{
    // only hidden; the program ends through the main menu
    event->ignore();
}
