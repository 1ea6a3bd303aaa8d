// Writes the current edition's catalogue page, as the table makes it, to the file named on
// the command line (the build's catalogue-page target: docs/catalogue-current.md).
#include "quest/cataloguePage.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: tomeril_catalogue_page PAGE.md\n");
        return 2;
    }
    QSaveFile out(args[1]);
    if (!out.open(QIODevice::WriteOnly) || out.write(cataloguePage().toUtf8()) < 0 ||
        !out.commit()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(args[1]), qPrintable(out.errorString()));
        return 1;
    }
    return 0;
}
