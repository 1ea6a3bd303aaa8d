// The Windows .exe's icon: the program's own window icon rendered at the sizes
// Explorer asks for, written as one .ico file with a PNG picture per size.
// usage: tomeril_icon OUT.ico
#include "app/menuArt.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QtEndian>

#include <cstdio>

namespace {

void put16(QByteArray &out, quint16 v)
{
    const quint16 le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char *>(&le), 2);
}

void put32(QByteArray &out, quint32 v)
{
    const quint32 le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char *>(&le), 4);
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tomeril_icon OUT.ico\n");
        return 2;
    }
    const QList<int> sizes = {16, 20, 24, 32, 40, 48, 64, 256};
    QList<QByteArray> pngs;
    for (int size : sizes) {
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        if (!menuIconImage(size).save(&buf, "PNG"))
            return 1;
        pngs << png;
    }

    QByteArray ico;
    put16(ico, 0); // reserved
    put16(ico, 1); // an icon, not a cursor
    put16(ico, quint16(sizes.size()));
    quint32 offset = 6 + 16 * quint32(sizes.size());
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        // 0 stands for 256
        ico.append(char(sizes[i] & 0xff));
        ico.append(char(sizes[i] & 0xff));
        ico.append('\0'); // no palette
        ico.append('\0');
        put16(ico, 1);  // planes
        put16(ico, 32); // bits per pixel
        put32(ico, quint32(pngs[i].size()));
        put32(ico, offset);
        offset += quint32(pngs[i].size());
    }
    for (const QByteArray &png : pngs)
        ico += png;

    QFile f(QString::fromLocal8Bit(argv[1]));
    if (!f.open(QIODevice::WriteOnly) || f.write(ico) != ico.size() || !f.flush()) {
        std::fprintf(stderr, "tomeril_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
