/*
 * Builds a modal dialog with a checkable list of the topics, runs it and reads the ticks back once
 * it is accepted. The dialog lives on the stack and owns its widgets, so the list has to be read
 * before the function returns.
 */
#include "record/topicChoice.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

std::vector<Topic> chooseTopicsDialog(QWidget *parent)
{
    QDialog d(parent);
    d.setObjectName(QStringLiteral("dlgTopics"));
    d.setWindowTitle(QStringLiteral("分野別練習"));
    auto *layout = new QVBoxLayout(&d);
    layout->addWidget(
        new QLabel(QStringLiteral("練習する分野を選んでください（いくつでも）。"), &d));
    auto *list = new QListWidget(&d);
    list->setObjectName(QStringLiteral("lstTopics"));
    list->setAccessibleName(QStringLiteral("分野"));
    for (Topic t : allTopics()) {
        auto *item = new QListWidgetItem(topicName(t), list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
        // The topic travels with its item as a number, so that reading it back does not depend on
        // the text shown.
        item->setData(Qt::UserRole, int(t));
    }
    list->setMinimumHeight(320);
    layout->addWidget(list);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("練習開始"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    layout->addWidget(buttons);
    std::vector<Topic> chosen;
    if (d.exec() != QDialog::Accepted)
        return chosen;
    // The topics come back in the order of allTopics(), not in the order they were ticked.
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() == Qt::Checked)
            chosen.push_back(Topic(list->item(i)->data(Qt::UserRole).toInt()));
    }
    return chosen;
}
