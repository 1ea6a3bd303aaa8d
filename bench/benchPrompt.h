#pragma once

#include "common/prompt.h"

#include <QStringList>

// The benchmarks' dialogs: none is expected, so every question is counted and answered
// with the safe choice; a benchmark that sees a count above zero reports an error.
class BenchPrompt final : public Prompt
{
public:
    int asked = 0;

    bool askYesNo(QWidget *, const QString &, const QString &) override
    {
        ++asked;
        return false;
    }
    bool confirmOkCancel(QWidget *, const QString &, const QString &) override
    {
        ++asked;
        return false;
    }
    QString inputText(QWidget *, const QString &, const QString &, const QString &) override
    {
        ++asked;
        return QString();
    }
    void showError(QWidget *, const QString &, const QString &) override { ++asked; }
    int choose(QWidget *, const QString &, const QString &, const QStringList &, int) override
    {
        ++asked;
        return -1;
    }
};
