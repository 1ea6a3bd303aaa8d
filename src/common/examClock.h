#pragma once

#include <QString>

// "12分30秒"; "45秒" under a minute.
QString durationText(int seconds);
// A time limit as the start pages offer it: 「25分」, 「制限なし」 for 0.
QString limitCaption(int seconds);

// The countdown of an exam question (the 第1問 set, 第2問, 第3問, the whole exam), driven
// by one tick a second.
class ExamClock
{
public:
    explicit ExamClock(int limitSeconds = 0) : limit_(limitSeconds) {}

    int limit() const { return limit_; }
    bool limited() const { return limit_ > 0; }
    int elapsed() const { return elapsed_; }
    int remaining() const;
    bool expired() const { return limited() && elapsed_ >= limit_; }
    // one second passed; nothing after the time is up
    void tick();
    // What the clock shows: "残り時間 12分30秒", or "経過時間 3分05秒" without a limit.
    QString text() const;
    // Whether a screen reader is told the time now: at each whole minute left, and every
    // ten seconds of the last minute.
    bool announces() const;

private:
    int limit_;
    int elapsed_ = 0;
};
