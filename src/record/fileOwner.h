#pragma once

#include <QString>

// Whose file a path names, the name itself not followed: the record is written only into a
// file of this user's own, never through a link another user may have planted. One
// implementation per platform (fileOwner_posix.cpp, fileOwner_windows.cpp).
enum class Ownership {
    Missing, // nothing there
    Ours,
    Link,  // the name is a symbolic link (or a junction)
    Other, // a file of another user
};
Ownership ownershipOf(const QString &path);
