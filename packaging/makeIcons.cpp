// Writes the program's icon, drawn by the same code as the window icon, as the PNGs of
// the hicolor theme: OUT/<n>x<n>/apps/<name>.png.
#include "app/menuArt.h"
#include "common/fonts.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: tomeril_icons OUT NAME\n", stderr);
        return 2;
    }
    installFontSubstitutions();
    const QString out = QFile::decodeName(argv[1]);
    const QString name = QFile::decodeName(argv[2]);
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(out).arg(size);
        if (!QDir().mkpath(dir) ||
            !menuIconImage(size).save(QStringLiteral("%1/%2.png").arg(dir, name), "PNG")) {
            std::fprintf(stderr, "tomeril_icons: cannot write %s\n", qPrintable(dir));
            return 1;
        }
    }
    return 0;
}
