#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

// Number masks of the screens, as the original format strings behave.
namespace numfmt {

// Digit masks built of '#', '0' and ',': "#,###,##0", "#,##0", "#,#,###,##0", "##",
// "#0", "###,###,###", "#,###,###,###". A ',' anywhere groups the digits by threes;
// each '0' is a digit always shown, so "###,###,###" prints nothing for 0.
QString mask(qint64 value, QStringView digitMask);

// "#,###,##0": question texts (also "#,##0" and "#,#,###,##0", which print the same).
QString yen(qint64 value);
// "###,###,###": the answer grid, empty for 0.
QString grid(qint64 value);
// "##0.00": percentages, at least one integer digit, two decimals, no separators.
QString rate(double percent);
// ASCII digits (and '-') of a number turned into full-width ones: 12 -> "１２".
QString fullWidth(qint64 value);

} // namespace numfmt
