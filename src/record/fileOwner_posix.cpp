/*
 * Uses lstat, which looks at the link itself, and compares the owner with the process's effective
 * user.
 */
#include "record/fileOwner.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

Ownership ownershipOf(const QString &path)
{
    struct stat st
    {
    };
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return Ownership::Missing;
    if (S_ISLNK(st.st_mode))
        return Ownership::Link;
    return st.st_uid == ::geteuid() ? Ownership::Ours : Ownership::Other;
}
