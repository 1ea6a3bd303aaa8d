#include "record/fileOwner.h"

#include <QFileInfo>

// Files in a user's folders are theirs; only a link (or a junction) is refused here.
Ownership ownershipOf(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || info.isJunction())
        return Ownership::Link;
    return info.exists() ? Ownership::Ours : Ownership::Missing;
}
