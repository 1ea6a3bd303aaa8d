#pragma once

#include "quest/kinds.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class ProgressPlot;
class Prompt;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class StudyRecord;
struct PlayerTable;
struct WeakPoints;

// The weak-points screen of a player: the topics ranked from the weakest, the kinds still
// answered wrongly, the answers of the last 30 days and the exam-set scores drawn, and
// from here 今日の復習, a practice of chosen topics and the export of the history. Where the
// record keeps histories it could not give to a row for sure, 記録を引き継ぐ offers them
// to the player shown.
class frmJakuten : public QWidget
{
    Q_OBJECT

public:
    frmJakuten(const PlayerTable &players, StudyRecord &record, Prompt &prompt,
               QWidget *parent = nullptr);

    // Shows the screen for player row `row` at once, and fills it in from the record as
    // the record's thread reads it.
    void showPlayer(int row);
    // The record is still being read, or exported.
    bool loading() const { return loading_; }
    bool exporting() const { return exporting_; }
    int row() const { return row_; }
    // The topics checked in the list.
    std::vector<Topic> checkedTopics() const;

    // Asks where the export goes ("" for cancel); a file dialog unless a test sets it.
    std::function<QString(QWidget *parent, const QString &suggested)> askSaveName;

    QLabel *labPlayer = nullptr;
    QTreeWidget *tvTopics = nullptr;
    QListWidget *lstWrong = nullptr;
    ProgressPlot *picDays = nullptr;
    QTabWidget *tabScores = nullptr; // the 第1問 sets, the whole exams
    ProgressPlot *picSets = nullptr;
    ProgressPlot *picExams = nullptr;
    QPlainTextEdit *txtExams = nullptr;
    QPlainTextEdit *txtDays = nullptr;
    QPlainTextEdit *txtSets = nullptr;
    QPushButton *cmdReview = nullptr;
    QPushButton *cmdTopics = nullptr;
    QPushButton *cmdCsv = nullptr;
    QPushButton *cmdAttach = nullptr;
    QPushButton *cmdClose = nullptr;

signals:
    void filled();
    void exported();
    void reviewRequested(int row);
    void topicPracticeRequested(int row);
    void closed();

public slots:
    void cmdCsv_Click();
    void cmdAttach_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fill(const WeakPoints &w);

    const PlayerTable &players_;
    StudyRecord &record_;
    Prompt &prompt_;
    int row_ = 0;
    bool loading_ = false;
    bool exporting_ = false;
};
