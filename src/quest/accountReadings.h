#pragma once

#include "common/edition.h"

#include <QList>
#include <QString>
#include <QStringList>

// How an account name is read, so that it can be found without a Japanese input method.
struct AccountReading
{
    QString name;
    // in hiragana, the usual reading first; a few names are also heard unvoiced
    QStringList readings;
};

// One entry for every name of accountVocabulary(), in the same order.
const QList<AccountReading> &accountReadings();
// The same for an edition's vocabulary.
const QList<AccountReading> &accountReadings(Edition edition);

// Every ASCII spelling of a hiragana text that a student may type: Hepburn and the
// Kunrei/Nihon-shiki forms (しゃ "sha"/"sya", つ "tsu"/"tu"), ん as "n", "nn" or, before a
// vowel or y, "n'", っ by doubling, and long vowels also with their second vowel dropped
// (とう "tou" and "to"). The Hepburn spelling comes first.
QStringList romajiSpellings(const QString &kana);

// Katakana, half-width katakana included, turned into hiragana; the rest in its NFKC form.
QString foldToHiragana(const QString &text);

// The standard account names of the edition's vocabulary that the typed text begins, while
// it is a reading (kana or romaji): names it is a prefix of first, then names whose reading
// or romaji spelling it begins; shorter names first, then in the order of the vocabulary.
// Empty for the empty text, text that begins no name, text that is no reading (kanji,
// digits, a mixture) and text that is an account name already.
QStringList accountOffers(const QString &typed, Edition edition = Edition::Y2000);
