#pragma once

#include "common/edition.h"

#include <QString>
#include <QStringView>

// The form in which the spellings of one name meet: both widths as one (NFKC), no blanks
// around, and no hiragana after a kanji, where okurigana are left out of account names
// (貸し倒れ引当金 and 貸倒引当金 both as 貸倒引当金).
QString accountSpellingKey(QStringView text);

// Whether the text is, character for character, an account name of the edition.
bool isAccountName(QStringView text, Edition edition);

// The account name of the edition that a text spells another way, as an input method or
// a hurried hand writes it: with okurigana (仕入れ, 貸し倒れ引当金, 売り掛け金), in the other
// width (half-width katakana, full-width or half-width letters), with blanks around it,
// or one of a few known mis-conversions (現金化不足). Empty when the text is an account
// name already, or spells none, or could spell more than one.
QString standardAccountName(QStringView text, Edition edition);
