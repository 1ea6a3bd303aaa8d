#pragma once

#include "common/prompt.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// Answers the program's dialogs from a script, in order, and records what was asked.
// A dialog that comes without a scripted answer fails the test (qFatal).
class ScriptedPrompt final : public Prompt
{
public:
    struct Asked
    {
        QString kind; // "yesno", "okcancel", "input", "error", "choose"
        QString title;
        QString text;
        QStringList buttons; // "choose" only
    };

    // queue answers: bool for yes/no and ok/cancel, QString for input, int for choose
    void answer(const QVariant &a) { answers_.append(a); }
    qsizetype pending() const { return answers_.size(); }
    const QList<Asked> &asked() const { return asked_; }
    void clearAsked() { asked_.clear(); }

    bool askYesNo(QWidget *, const QString &title, const QString &text) override;
    bool confirmOkCancel(QWidget *, const QString &title, const QString &text) override;
    QString inputText(QWidget *, const QString &title, const QString &label,
                      const QString &defaultText) override;
    void showError(QWidget *, const QString &title, const QString &text) override;
    int choose(QWidget *, const QString &title, const QString &text, const QStringList &buttons,
               int defaultIndex) override;

private:
    QVariant take(const char *kind);
    QList<QVariant> answers_;
    QList<Asked> asked_;
};
