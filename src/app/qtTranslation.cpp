/*
 * Looks for Qt's Japanese translation in three places in turn and installs the first file found
 * for the whole application.
 */
#include "app/qtTranslation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

QString findQtTranslation(const QString &appDir)
{
    const QString name = QStringLiteral("qtbase_ja.qm");
    const QDir dir(appDir);
    for (const QString &path :
         {dir.filePath(name), dir.filePath(QStringLiteral("translations/") + name),
          QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).filePath(name)}) {
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

QString installQtTranslation(const QString &appDir)
{
    // Set only on success: a later call then ignores appDir and returns the file in use, while a
    // failed attempt can be repeated.
    static QTranslator *installed = nullptr;
    if (installed)
        return installed->filePath();
    const QString path = findQtTranslation(appDir);
    if (path.isEmpty())
        return {};
    auto *t = new QTranslator(QCoreApplication::instance());
    if (!t->load(path) || !QCoreApplication::installTranslator(t)) {
        delete t;
        return {};
    }
    installed = t;
    return t->filePath();
}
