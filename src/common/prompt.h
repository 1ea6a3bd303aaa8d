#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Every dialog of the program goes through this seam, so that tests answer them
// without racing a modal loop. Texts are shown as plain text, never as rich text.
class Prompt
{
public:
    virtual ~Prompt() = default;
    // Yes/No, no icon, Yes the default button. True for Yes.
    virtual bool askYesNo(QWidget *parent, const QString &title, const QString &text) = 0;
    // OK/Cancel confirmation. True for OK.
    virtual bool confirmOkCancel(QWidget *parent, const QString &title, const QString &text) = 0;
    // Input box; "" when cancelled.
    virtual QString inputText(QWidget *parent, const QString &title, const QString &label,
                              const QString &defaultText) = 0;
    // An error of the environment (a file that cannot be read or written).
    virtual void showError(QWidget *parent, const QString &title, const QString &text) = 0;
    // A choice among buttons (texts in order); returns the index chosen, or -1 when
    // the dialog was closed without a choice.
    virtual int choose(QWidget *parent, const QString &title, const QString &text,
                       const QStringList &buttons, int defaultIndex) = 0;
};
