/*
 * Builds each dialog on the stack, runs it modally and turns the button pressed into a plain
 * return value. The message boxes get their title and text through one helper, so that none of
 * them interprets markup.
 */
#include "app/qtPrompt.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

void plain(QMessageBox &box, const QString &title, const QString &text)
{
    box.setWindowTitle(title);
    // Left to itself QMessageBox guesses the format, and a text holding tags would be shown as
    // rich text.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
}

} // namespace

bool QtPrompt::askYesNo(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(parent);
    plain(box, title, text);
    box.setIcon(QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // Enter answers yes; Esc or closing the window counts as No, hence false.
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

bool QtPrompt::confirmOkCancel(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(parent);
    plain(box, title, text);
    box.setIcon(QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok;
}

QString QtPrompt::inputText(QWidget *parent, const QString &title, const QString &label,
                            const QString &defaultText)
{
    QInputDialog dlg(parent);
    dlg.setWindowTitle(title);
    dlg.setLabelText(label);
    dlg.setTextValue(defaultText);
    dlg.setInputMode(QInputDialog::TextInput);
    // Cancel gives a null string. isEmpty() is also true for an accepted blank field, so it cannot
    // tell the two apart.
    if (dlg.exec() != QDialog::Accepted)
        return QString();
    return dlg.textValue();
}

void QtPrompt::showError(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(parent);
    plain(box, title, text);
    box.setIcon(QMessageBox::Warning);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

int QtPrompt::choose(QWidget *parent, const QString &title, const QString &text,
                     const QStringList &buttons, int defaultIndex)
{
    QMessageBox box(parent);
    plain(box, title, text);
    box.setIcon(QMessageBox::Warning);
    // Kept in the order of buttons, so that a position here is the caller's index.
    QList<QPushButton *> made;
    for (const QString &b : buttons)
        made << box.addButton(b, QMessageBox::AcceptRole);
    // An index outside the list, such as -1, leaves the choice of default to Qt.
    if (defaultIndex >= 0 && defaultIndex < made.size())
        box.setDefaultButton(made[defaultIndex]);
    box.exec();
    // With an empty list Qt adds its own OK button, which is not in made, so the result is -1.
    return int(made.indexOf(qobject_cast<QPushButton *>(box.clickedButton())));
}
