#pragma once

#include <QFont>
#include <QString>

// The families the screens name; installFontSubstitutions() maps them to what
// the system has (MS Gothic, then IPAGothic, then Noto CJK).
inline const QString kGothic = QStringLiteral("ＭＳ ゴシック");
inline const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");

// False when the system has no font with Japanese letters at all: every label would show
// empty boxes.
bool installFontSubstitutions();

// A font of the given family and point size (Japanese character set).
QFont appFont(const QString &family, double points);
