#pragma once

#include "common/edition.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <vector>

// How an answer was posed: stored in the study record, so the numbers never change.
enum class StudyMode : quint8 {
    Practice = 0,      // a normal practice
    Review = 1,        // the replay of a practice's wrong answers
    SpacedReview = 2,  // 今日の復習: kinds due from earlier days
    TopicPractice = 3, // kinds of chosen topics only
    ExamSet = 4,       // 模擬試験
};

// One judged answer, as the drill or the exam set saw it.
struct JudgedAnswer
{
    QDateTime at;
    Edition edition = Edition::Y2000;
    int playerRow = 0; // row of the player table; 0 = not recorded
    QString playerName;
    qint16 kind = 0;
    QString questionText;
    std::array<QString, 8> expectedKstr{};
    std::array<qint32, 8> expectedKint{};
    std::array<QString, 8> typedKstr{};
    std::array<qint32, 8> typedKint{};
    bool correct = false;
    QString verdict;
    int seconds = 0;
    StudyMode mode = StudyMode::Practice;
};

// One finished exam set.
struct FinishedSet
{
    struct Item
    {
        qint16 kind = 0;
        bool correct = false;
    };
    QDateTime started;
    Edition edition = Edition::Y2000;
    int playerRow = 0;
    QString playerName;
    int limitSeconds = 0; // 0 = no limit
    int usedSeconds = 0;
    int score = 0; // out of 45
    std::vector<Item> items;
};

// One finished problem of 第2問 or 第3問, scored by its cells.
struct FinishedProblem
{
    struct Cell
    {
        QString name;   // as a screen reader names it: 「売掛金 貸借対照表 借方」
        int points = 0; // what the cell is worth
        bool correct = false;
        qint16 kind = 0; // the catalogue kind whose entry decides the cell; 0 = none
    };
    QDateTime started;
    Edition edition = Edition::Current;
    int playerRow = 0; // row of the player table; 0 = not recorded
    QString playerName;
    int part = 0;         // 2 = 第2問, 3 = 第3問
    QString form;         // the form taken: 「精算表」, 「勘定記入」, ...
    QStringList items;    // what the problem held, in its own short words (the closing items)
    int limitSeconds = 0; // 0 = no limit
    int usedSeconds = 0;
    int score = 0;
    int maxScore = 0; // 35 for 第3問, 10 for a form of 第2問
    std::vector<Cell> cells;
};

// One finished whole exam: 第1問, 第2問 and 第3問 under one countdown.
struct FinishedWholeExam
{
    QDateTime started;
    Edition edition = Edition::Current;
    int playerRow = 0;
    QString playerName;
    int limitSeconds = 0; // 0 = no limit
    int usedSeconds = 0;
    std::array<int, 3> scores{}; // of 45, 20 and 35
    int total = 0;               // of 100
    QStringList booksForms;      // the two forms 第2問 was set in
    QString closingForm;         // the form 第3問 was set in
};

// Where the screens tell the study record what happened. The drill and the exam set work,
// and are tested, with none (Services::record null).
class StudyRecorder
{
public:
    virtual ~StudyRecorder() = default;
    virtual void answerJudged(const JudgedAnswer &a) = 0;
    virtual void setFinished(const FinishedSet &s) = 0;
    // kept with its cells by the study record; a recorder that keeps only answers ignores it
    virtual void problemFinished(const FinishedProblem &p) { Q_UNUSED(p); }
    // kept with its parts' scores (the parts' problems are told on their own before it)
    virtual void wholeExamFinished(const FinishedWholeExam &e) { Q_UNUSED(e); }
    // Whether the player of a row has answers or sets kept (deleting them then asks).
    virtual bool hasHistory(int row)
    {
        Q_UNUSED(row);
        return false;
    }
    // The player of `row` is about to be deleted, the rows after it to move up; with
    // `withHistory` what was kept of them goes too.
    virtual void playerDeleted(int row, bool withHistory)
    {
        Q_UNUSED(row);
        Q_UNUSED(withHistory);
    }
};
