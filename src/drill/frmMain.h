#pragma once

#include "quest/question.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
struct mdlMain;
struct Services;

// The drill screen.
class frmMain : public QWidget, public QuestView
{
    Q_OBJECT

public:
    frmMain(mdlMain &m, Services &s, QWidget *parent = nullptr);

    void setQuestText(const QString &text) override;
    void setDiffMark(const QString &mark) override;

    QPlainTextEdit *txtQuest = nullptr;
    QLabel *labDiff = nullptr;

private:
    mdlMain &m_;
    Services &s_;
};
