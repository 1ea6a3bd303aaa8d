#pragma once

#include <QFont>
#include <QString>

// The families the screens name; installFontSubstitutions() maps them to what
// the system has (MS Gothic, then IPAGothic, then Noto CJK).
inline const QString kGothic = QStringLiteral("ＭＳ ゴシック");
inline const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");

enum class JapaneseFont {
    Substituted, // a candidate stands in for the screens' families
    OtherOnly,   // no candidate, but another Japanese family serves through Qt's fallback
    None,        // no font with Japanese letters at all: every label would show empty boxes
};

JapaneseFont installFontSubstitutions();

// A font of the given family and point size (Japanese character set).
QFont appFont(const QString &family, double points);
