#pragma once

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <QWidget>

#include <algorithm>

// Types into the focused widget as a user would: ASCII as key strokes, anything else the
// way an input method commits it.
inline void typeIntoFocus(const QString &text)
{
    QWidget *to = QApplication::focusWidget();
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        QTest::keyClicks(to, text);
        return;
    }
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(to, &commit);
}
