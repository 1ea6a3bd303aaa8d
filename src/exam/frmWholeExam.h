#pragma once

#include "common/studyEvents.h"
#include "exam/examSet.h"
#include "exam/wholeExam.h"
#include "exam/wholeExamPart.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTimer;
struct mdlMain;
struct Services;

// 本試験: 第1問, 第2問 and 第3問 in one window under one countdown, each question in a tab
// that the student moves between freely; one 終了, asked once if anything is blank; then the
// total out of 100, each question's score, 合格 or 不合格, and each question's own review in
// its tab.
class frmWholeExam : public QWidget
{
    Q_OBJECT

public:
    // the question's form for the player of a row, drawn fresh
    using PartMaker = std::function<std::unique_ptr<WholeExamPart>(int row)>;

    frmWholeExam(mdlMain &m, Services &s, QWidget *parent = nullptr);

    // 第2問 (number 2) and 第3問 (number 3) come from their own rooms; 第1問 is the set.
    void setPart(int number, PartMaker make);

    // The player of row `row` (0 records nothing) takes a whole exam: the limit first.
    void begin(int row);

    const whole::Result &result() const { return result_; }
    // the forms 第2問 was set in at the last exam of this run
    QStringList lastBooksForms() const { return lastBooksForms_; }

    QStackedWidget *pages = nullptr;
    QWidget *framStart = nullptr;
    QWidget *framExam = nullptr;

    // the start
    QLabel *labIntro = nullptr;
    QComboBox *combLimit = nullptr;
    QPushButton *cmdStart = nullptr;
    QPushButton *cmdCancel = nullptr;

    // the exam, and its result above the same tabs
    QLabel *labWho = nullptr;
    QLabel *labClock = nullptr;
    QLabel *labTotal = nullptr;
    QLabel *labPass = nullptr;
    std::array<QLabel *, 3> labPart{};
    QLabel *labTime = nullptr;
    QTabWidget *tabParts = nullptr;
    QPushButton *cmdEnd = nullptr;
    QPushButton *cmdPractise = nullptr;
    QPushButton *cmdMenu = nullptr;
    QTimer *timExam = nullptr; // the countdown, 1 s

signals:
    void backToMenu();
    // "間違えた問題を練習する": a practice of these kinds for the player of `row`
    void practiseMissed(const std::vector<qint16> &kinds, int row);

public slots:
    void timExam_Tick();
    void cmdStart_Click();
    void cmdEnd_Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void refreshClock(bool announce);
    void refreshTabs();
    void fitToPages();
    void endExam();

    mdlMain &m_;
    Services &s_;
    std::array<PartMaker, 3> makers_{};
    std::array<std::unique_ptr<WholeExamPart>, 3> parts_{};
    ExamTaker taker_;
    ExamClock clock_{whole::kDefaultLimit};
    bool running_ = false;
    whole::Result result_;
    std::vector<qint16> missed_;
    QStringList lastBooksForms_;
};
