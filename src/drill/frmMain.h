#pragma once

#include "common/studyEvents.h"
#include "quest/question.h"

#include <QWidget>

#include <QElapsedTimer>
#include <QFont>

#include <array>
#include <utility>
#include <vector>

class QFrame;
class PaperPanel;
class frmResalt;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
struct mdlMain;
struct Judgement;
struct Services;

// The drill screen: the question, the journal-entry grid of four debit and four credit
// rows, the main button that checks an answer and then poses the next question, and the
// practice counters.
class frmMain : public QWidget, public QuestView
{
    Q_OBJECT

public:
    frmMain(mdlMain &m, Services &s, QWidget *parent = nullptr);

    void setQuestText(const QString &text) override;
    void setDiffMark(const QString &mark) override;
    void setQuestDocument(const Document *doc) override;

    // Empties the grid for the next question: amounts, accounts, the expected entry,
    // black editable boxes, and hides cmdEndOfQ.
    void Syokika_Q();

    // The start of a practice ("仕訳開始"), while this screen is still hidden: the
    // practice counters reset, the grid cleared, the first question posed, the counter
    // labels and the main button as a practice begins.
    void startPractice();
    // The player of row `row` is chosen (0 records nothing): this screen shown with the
    // player's caption, the clock on.
    void beginDrill(int row);
    // The same for a practice of another mode (今日の復習, a practice of topics): the
    // first question posed again from the kinds the shared state names (PoseFirst,
    // PoseOnly), then the drill as beginDrill.
    void beginStudy(int row, StudyMode mode);
    // The end of a practice: the record folded in, then the result dialog or the menu.
    void Syuryo_Q();
    void setResultDialog(frmResalt *dialog) { resalt_ = dialog; }

    QPlainTextEdit *txtQuest = nullptr;
    QLabel *labDiff = nullptr;
    std::array<QLabel *, 3> labPData{};
    QPushButton *cmdEndOfQ = nullptr;
    QPushButton *cmdMain = nullptr;
    // 今日の復習's progress (「復習 3／6」), shown only while its due kinds are posed
    QLabel *labReview = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QFrame *Line1 = nullptr;
    QFrame *Line2 = nullptr;
    std::array<QLineEdit *, 8> txtKstr{};
    std::array<QLineEdit *, 8> txtKint{};
    QTimer *TimCount = nullptr; // the practice clock, 1 s
    QTimer *timSlag = nullptr;  // the reveal, 2 s after a check, once
    // the question's paper drawn as its form, under the seed's controls; the window grows by
    // it while a question has a paper
    PaperPanel *framPaper = nullptr;

signals:
    void backToMenu();

public slots:
    // "正誤確認" checks the answer, "次へ >>>" poses the next question.
    void cmdMain_Click();
    // The reveal: the expected entry in the grid, "仕訳終了" and the next step offered.
    void timSlag_Tick();
    // The practice clock's tick; the practice flow gives it its work.
    void TimCount_Tick();
    // "仕訳終了": the end of the practice, or first the offer to review wrong answers.
    void cmdEndOfQ_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void check();
    // the next question, or with `review` the first question of the review
    void poseNext(bool review);
    void commitAmountBox(size_t i);
    void standardiseAccountBox(size_t i);
    // the typed or the expected entry in the judged grid
    void showJudgedGrid();
    void holdOwnEntry(bool held);
    void jumpSides();
    bool txtKstr_FocusIn(size_t i, QEvent *event);
    bool txtKint_FocusIn(size_t i, QEvent *event);
    void txtKint_FocusOut(size_t i, QEvent *event);
    // the study record is told of a judged answer
    void tellRecord(const Judgement &j, const std::array<QString, 8> &typed);

    mdlMain &m_;
    Services &s_;
    frmResalt *resalt_ = nullptr;
    // fonts given to their widgets when the screen is first shown
    std::vector<std::pair<QWidget *, QFont>> deferredFonts_;
    // the paper's lines as text, for the study record's copy of the question
    QStringList paperLines_;
    // the amount box holds text that the user typed and that is not committed yet
    std::array<bool, 8> kintEdited_{};
    // the current edition's slips: the name each account box was last asked about at the
    // check, and an amount read short whose box is asked about once more there
    std::array<QString, 8> askedKstr_{};
    std::array<QString, 8> amountTold_{};
    void markSlip(QLineEdit *box, bool marked);
    void markAccountBox(size_t i);
    // asks about the names that are no account and the amounts read short; false when the
    // student goes back to mend one (nothing is judged)
    bool slipsSettled();
    // a box selected on a click keeps its selection against the click's own press
    QLineEdit *selectedByClick_ = nullptr;
    // where the focus went when disabling cmdMain pushed it off the button
    QWidget *focusPushedTo_ = nullptr;
    // the entry as typed at the check, and whether the held key shows it now
    std::array<QString, 8> ownKstr_;
    std::array<qint32, 8> ownKint_{};
    bool showingOwn_ = false;
    // how this practice poses its questions, for the study record
    StudyMode mode_ = StudyMode::Practice;
    // the question on screen is one of the kinds 今日の復習 found due (m_.PoseFirst)
    bool posedDue_ = false;
    // how many kinds 今日の復習 found due; 0 when this practice has none left to pose
    int dueTotal_ = 0;
    void showReviewProgress();
    // since the question was posed, for the seconds an answer took
    QElapsedTimer questionClock_;
};
