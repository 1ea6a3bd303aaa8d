#pragma once

#include "exam/examSet.h"

#include <QWidget>

#include <array>
#include <vector>

class AccountBox;
class PaperPanel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QTimer;
struct mdlMain;
struct Services;

// The exam set: the time limit chosen, fifteen questions answered against the clock in
// the exam's own form (accounts from each question's list), then the score and the review
// of every entry beside the expected one.
class frmExam : public QWidget
{
    Q_OBJECT

public:
    frmExam(mdlMain &m, Services &s, QWidget *parent = nullptr);

    // The player of row `row` (0 records nothing) takes a set: the time limit first.
    void begin(int row);

    const ExamSession &session() const { return session_; }

    // Inside the whole exam: the set starts at once with no clock and no end of its own
    // (the whole exam's countdown and 終了 govern it); the result page then shows the
    // review alone. Its answers go to the record, the set as a set does not.
    void beginWithin(const ExamTaker &who);
    const ExamResult &finishWithin();
    // The kinds' side data a set is drawn from; empty (the default): the edition's own.
    void setKindTable(std::vector<KindInfo> kinds);

    // the three pages
    QStackedWidget *pages = nullptr;
    QWidget *framStart = nullptr;
    QWidget *framSet = nullptr;
    QWidget *framResult = nullptr;

    // Another question of the exam offered on the start (第2問, 第3問, the whole exam):
    // chosen, 開始 hides this screen and emits partChosen(id, row). 第1問 is id 1.
    void addPart(int id, const QString &name, const QString &intro);

    // the start
    QLabel *labPart = nullptr;
    QComboBox *combPart = nullptr;
    QLabel *labIntro = nullptr;
    QComboBox *combLimit = nullptr;
    QPushButton *cmdStart = nullptr;
    QPushButton *cmdCancel = nullptr;

    // the set
    QLabel *labNumber = nullptr;
    QLabel *labClock = nullptr;
    QListWidget *lstQuest = nullptr;
    QPlainTextEdit *txtQuest = nullptr;
    QWidget *roomPaper = nullptr;    // the place of the set's papers, the largest one's size
    PaperPanel *framPaper = nullptr; // the question's paper as its form, under its text
    std::array<AccountBox *, 8> cmbKstr{};
    std::array<QLineEdit *, 8> txtKint{};
    QCheckBox *chkFlag = nullptr;
    QPushButton *cmdPrev = nullptr;
    QPushButton *cmdNext = nullptr;
    QPushButton *cmdEnd = nullptr;
    QTimer *timExam = nullptr; // the countdown, 1 s

    // the end
    QLabel *labScore = nullptr;
    QLabel *labTime = nullptr;
    QLabel *labRight = nullptr;
    QLabel *labTimeUp = nullptr;
    QListWidget *lstReview = nullptr;
    QTableWidget *tblReview = nullptr;
    QPlainTextEdit *txtNote = nullptr;
    QWidget *roomReviewPaper = nullptr;
    PaperPanel *framReviewPaper = nullptr; // the reviewed question's paper
    QPushButton *cmdPractise = nullptr;
    QPushButton *cmdMenu = nullptr;

signals:
    void backToMenu();
    // "間違えた問題を練習": a practice of these kinds for the player of `row`
    void practiseMissed(const std::vector<qint16> &kinds, int row);
    // 開始 with another question than 第1問 chosen, for the player of `row`
    void partChosen(int id, int row);

public slots:
    // the countdown's tick
    void timExam_Tick();
    void cmdStart_Click();
    void cmdEnd_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // one of the three pages shown, the window centred on its size
    void showPage(QWidget *page);
    void showQuestion(int i);
    void readEntry();
    void refreshUsable();
    void refreshList();
    void refreshClock(bool announce);
    void endSet();
    void showReview(int i);
    void kintCommit(size_t i);
    void combPart_Changed();
    void showResult();

    struct Part
    {
        int id = 0;
        QString intro;
    };
    std::vector<Part> parts_;

    mdlMain &m_;
    Services &s_;
    ExamSession session_;
    ExamTaker taker_;
    std::vector<KindInfo> kinds_;
    bool loading_ = false; // the form is being filled from the session
    bool within_ = false;  // a part of the whole exam
};
