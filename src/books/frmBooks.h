#pragma once

#include "books/booksSession.h"

#include <QDateTime>
#include <QWidget>

#include <optional>

#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTableWidget;
class QTimer;
class QValidator;
struct mdlMain;
struct Services;

// 第2問: one form or two against the clock, every blank a check box, an amount box or a list
// named by its row and column; then the score, each blank beside its answer, and where each
// figure comes from.
class frmBooks : public QWidget
{
    Q_OBJECT

public:
    frmBooks(mdlMain &m, Services &s, QWidget *parent = nullptr);

    // The player of `row` (0 records nothing) takes the forms drawn on 開始: a whole 第2問
    // (two forms) when `only` is empty, else the one form.
    void begin(int row, std::optional<books::FormKind> only = std::nullopt);
    // The same with the forms given (tests).
    void beginWith(int row, std::vector<books::BookForm> forms);

    // Within the whole exam: a whole 第2問 drawn at once (in the forms given, or two drawn),
    // with no clock, no end and no way back of its own (the whole exam's govern);
    // finishWithin scores it and shows the review.
    void beginWithin(int row, const std::vector<books::FormKind> &kinds = {});
    int blanks() const; // the amount boxes and lists still empty
    int finishWithin(); // the score out of 20
    // the catalogue kinds behind the transactions missed, each once
    std::vector<qint16> missedKinds() const;

    const books::BooksSession &session() const { return session_; }

    QStackedWidget *pages = nullptr;
    QWidget *framStart = nullptr;
    QWidget *framForm = nullptr;
    QWidget *framResult = nullptr;

    // the start
    QLabel *labIntro = nullptr;
    QComboBox *combLimit = nullptr;
    QPushButton *cmdStart = nullptr;
    QPushButton *cmdCancel = nullptr;

    // the forms
    QLabel *labNumber = nullptr;
    QLabel *labClock = nullptr;
    QPlainTextEdit *txtQuest = nullptr;
    QScrollArea *scrForm = nullptr;
    QStackedWidget *stkGrid = nullptr; // one grid per form
    QLabel *labRule = nullptr;
    QPushButton *cmdPrev = nullptr;
    QPushButton *cmdNext = nullptr;
    QPushButton *cmdEnd = nullptr;
    QTimer *timBooks = nullptr; // the countdown, 1 s

    // the end
    QLabel *labScore = nullptr;
    QLabel *labTime = nullptr;
    QLabel *labTimeUp = nullptr;
    QListWidget *lstForms = nullptr;
    QTableWidget *tblReview = nullptr;
    QPlainTextEdit *txtNote = nullptr;
    QPushButton *cmdPractise = nullptr;
    QPushButton *cmdMenu = nullptr;

    // the blank widgets of form f, in the order they take the focus
    std::vector<QWidget *> blanks(size_t f) const;

signals:
    void backToMenu();
    // the missed transactions as journal entries: these kinds for the player of `row`
    void practiseMissed(const std::vector<qint16> &kinds, int row);

public slots:
    void timBooks_Tick();
    void cmdStart_Click();
    void cmdEnd_Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void showPage(QWidget *page);
    void buildGrids();
    void showForm(size_t f);
    void refreshClock(bool announce);
    void endForms();
    void showReview(int f);

    mdlMain &m_;
    Services &s_;
    books::BooksSession session_;
    std::vector<books::BookForm> pending_; // given by a test instead of drawn
    std::optional<books::FormKind> only_;
    std::vector<std::vector<QWidget *>> blanks_;
    QValidator *amountRule_ = nullptr;
    size_t current_ = 0;
    int row_ = 0;
    bool within_ = false; // hosted by the whole exam
    QDateTime started_;
};
