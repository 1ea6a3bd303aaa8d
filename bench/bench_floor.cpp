// The floor of a Qt Widgets program: a bare window the size of the menu, holding one
// label of Japanese text in the program's substituted font, ended at its first paint.
#include "common/fonts.h"
#include "firstPaint.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    installFontSubstitutions();
    QWidget w;
    w.setFixedSize(460, 240);
    QLabel label(QStringLiteral("仕訳の練習を始めます。"), &w);
    label.setFont(appFont(kGothic, 9));
    label.setGeometry(20, 20, 420, 40);
    QuitAtFirstPaint quit;
    w.installEventFilter(&quit);
    w.show();
    return app.exec();
}
