// The floor of the start-up comparison: a bare Qt Widgets window with one label of
// Japanese text in Qt's default font, nothing of the program's. The hook preloaded by
// scripts/bench-startup.sh ends it at its first paint. The label is given its geometry,
// as every control of the program is; `bench_bare moved` places it with move() alone, so
// that Qt sizes it from its text when the window is shown (the older, heavier floor).
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget w;
    // the menu's size, so that both paint as many pixels
    w.resize(460, 240);
    QLabel label(QStringLiteral("仕訳の練習を始めます。"), &w);
    if (argc > 1 && qstrcmp(argv[1], "moved") == 0)
        label.move(20, 20);
    else
        label.setGeometry(20, 20, 420, 40);
    w.show();
    return app.exec();
}
