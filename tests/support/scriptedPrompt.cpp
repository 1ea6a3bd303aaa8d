/*
 * Each dialog that wants an answer is logged in asked_ first and then served by take(), while
 * errors are only logged and use up no answer.
 */
#include "scriptedPrompt.h"

QVariant ScriptedPrompt::take(const char *kind)
{
    // The callers log before calling, so last() is the very dialog that found the queue empty.
    if (answers_.isEmpty())
        qFatal("ScriptedPrompt: unexpected %s dialog: %s", kind,
               asked_.isEmpty() ? "" : qUtf8Printable(asked_.last().text));
    return answers_.takeFirst();
}

bool ScriptedPrompt::askYesNo(QWidget *, const QString &title, const QString &text)
{
    asked_.append({QStringLiteral("yesno"), title, text, {}});
    // QVariant converts instead of checking the type: a queued int 1 would count as yes here.
    return take("yes/no").toBool();
}

bool ScriptedPrompt::confirmOkCancel(QWidget *, const QString &title, const QString &text)
{
    asked_.append({QStringLiteral("okcancel"), title, text, {}});
    return take("ok/cancel").toBool();
}

QString ScriptedPrompt::inputText(QWidget *, const QString &title, const QString &label,
                                  const QString &)
{
    // The label is kept as text; the default is ignored, so accepting it still needs a queued
    // answer.
    asked_.append({QStringLiteral("input"), title, label, {}});
    return take("input").toString();
}

void ScriptedPrompt::showError(QWidget *, const QString &title, const QString &text)
{
    // errors need no answer
    asked_.append({QStringLiteral("error"), title, text, {}});
}

int ScriptedPrompt::choose(QWidget *, const QString &title, const QString &text,
                           const QStringList &buttons, int)
{
    asked_.append({QStringLiteral("choose"), title, text, buttons});
    return take("choice").toInt();
}
