#pragma once

#include "closing/closingSession.h"

#include <QTableWidget>
#include <QWidget>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTimer;
struct mdlMain;
struct Services;

// The grid of a closing form, moving as a spreadsheet does: typing starts an entry, Enter
// goes down to the next blank, Tab and Shift+Tab to the next and previous blank, the arrow
// keys to any cell.
class FormGrid : public QTableWidget
{
    Q_OBJECT

public:
    explicit FormGrid(QWidget *parent = nullptr);
    // the next blank after (row, col) in reading order, or downwards in the same column;
    // the current cell when there is none
    QModelIndex nextBlank(const QModelIndex &from, bool down, bool back) const;
    // an entry being typed is taken as it stands
    void commitOpen();

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
};

// 第3問: the form and the time limit chosen, a whole closing problem answered in its form
// against the clock, then the score out of 35 with every scored cell marked, the correct
// form, and each closing item's entry and arithmetic.
class frmClosing : public QWidget
{
    Q_OBJECT

public:
    frmClosing(mdlMain &m, Services &s, QWidget *parent = nullptr);

    // The player of row `row` (0 records nothing) takes a problem: the choices first.
    void begin(int row);

    const closing::Session &session() const { return session_; }

    // Inside another screen (the whole exam's tab): a problem in a drawn form at once, with
    // no clock, no end and no way out of its own; the host's clock and 終了 govern.
    void beginWithin(int row);
    // the cells still empty that the form wants a figure or an account in
    int blanks() const;
    // Scores the form, tells the record, shows the review; the points of 35.
    int finishWithin();

    QStackedWidget *pages = nullptr;
    QWidget *framStart = nullptr;
    QWidget *framSet = nullptr;
    QWidget *framResult = nullptr;

    // the start
    QComboBox *combForm = nullptr; // the three forms, then 「おまかせ」 (drawn)
    QComboBox *combLimit = nullptr;
    QPushButton *cmdStart = nullptr;
    QPushButton *cmdCancel = nullptr;

    // the problem
    QLabel *labTitle = nullptr;
    QLabel *labClock = nullptr;
    QPlainTextEdit *txtQuest = nullptr;
    QTableWidget *tblTrial = nullptr; // the pre-closing trial balance (not for the worksheet)
    FormGrid *tblForm = nullptr;
    QPushButton *cmdEnd = nullptr;
    QTimer *timClosing = nullptr; // the countdown, 1 s

    // the end
    QLabel *labScore = nullptr;
    QLabel *labTime = nullptr;
    QTabWidget *tabForms = nullptr;
    QTableWidget *tblMine = nullptr;
    QTableWidget *tblRight = nullptr;
    QPlainTextEdit *txtNote = nullptr;
    QPushButton *cmdPractise = nullptr;
    QPushButton *cmdMenu = nullptr;

signals:
    void backToMenu();
    // 「間違えた項目を練習」: these closing kinds as journal entries, for the player of `row`
    void practiseMissed(const std::vector<qint16> &kinds, int row);

public slots:
    void timClosing_Tick();
    void cmdStart_Click();
    void cmdEnd_Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void showPage(QWidget *page);
    void startProblem(std::optional<closing::FormKind> kind, int limit);
    void refreshClock(bool announce);
    void endProblem();
    void tblForm_Changed(QTableWidgetItem *item);

    mdlMain &m_;
    Services &s_;
    closing::Session session_;
    int row_ = 0;         // the player the next problem is recorded for
    bool within_ = false; // hosted by another screen
    bool loading_ = false;
};
