#include "drill/frmMain.h"

#include "app/fonts.h"
#include "app/mdlMain.h"
#include "app/services.h"
#include "app/twips.h"
#include "app/window.h"

#include <QLabel>
#include <QPlainTextEdit>

frmMain::frmMain(mdlMain &m, Services &s, QWidget *parent) : QWidget(parent), m_(m), s_(s)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("仕訳出題"));
    setFixedFrame(this);
    setFixedSize(twips(9000), twips(4185));
    setFont(appFont(kGothic, 9));

    txtQuest = new QPlainTextEdit(this);
    txtQuest->setObjectName(QStringLiteral("txtQuest"));
    txtQuest->setGeometry(twipsRect(120, 120, 6615, 1935));
    txtQuest->setReadOnly(true);
    txtQuest->setFont(appFont(kPGothic, 11.25));

    labDiff = new QLabel(QStringLiteral("難：△△△"), this);
    labDiff->setObjectName(QStringLiteral("labDiff"));
    labDiff->setGeometry(twipsRect(3360, 3960, 5535, 255));
    labDiff->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    labDiff->setTextFormat(Qt::PlainText);
}

void frmMain::setQuestText(const QString &text) { txtQuest->setPlainText(text); }

void frmMain::setDiffMark(const QString &mark) { labDiff->setText(mark); }
