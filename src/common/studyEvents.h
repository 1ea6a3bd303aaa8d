#pragma once

#include "common/edition.h"

#include <QDateTime>
#include <QString>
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

// Where the screens tell the study record what happened. The drill and the exam set work,
// and are tested, with none (Services::record null).
class StudyRecorder
{
public:
    virtual ~StudyRecorder() = default;
    virtual void answerJudged(const JudgedAnswer &a) = 0;
    virtual void setFinished(const FinishedSet &s) = 0;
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
