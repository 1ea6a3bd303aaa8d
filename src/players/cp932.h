#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Code page 932, the code page of Japanese Windows, converted exactly or not at all.
// One file per platform supplies these: the system's own tables on Windows, ICU
// elsewhere.

// The bytes of a text, or nothing when a character cannot be stored and read back
// as it is.
std::optional<QByteArray> cp932FromText(const QString &text);

// The text of some bytes, or nothing when they are not valid code page 932
// (a lead byte cut off at the end included).
std::optional<QString> cp932ToText(const QByteArray &bytes);
