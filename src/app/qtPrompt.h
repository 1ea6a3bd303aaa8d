/*
 * Declares the Prompt implementation that shows modal Qt dialogs; it has no state of its own, so
 * calls do not depend on each other.
 */
#pragma once

#include "common/prompt.h"

// The real dialogs: QMessageBox and QInputDialog, texts as plain text.
class QtPrompt final : public Prompt
{
public:
    bool askYesNo(QWidget *parent, const QString &title, const QString &text) override;
    bool confirmOkCancel(QWidget *parent, const QString &title, const QString &text) override;
    QString inputText(QWidget *parent, const QString &title, const QString &label,
                      const QString &defaultText) override;
    void showError(QWidget *parent, const QString &title, const QString &text) override;
    // Returns the pressed button's index in buttons, or -1 when it is none of them.
    int choose(QWidget *parent, const QString &title, const QString &text,
               const QStringList &buttons, int defaultIndex) override;
};
