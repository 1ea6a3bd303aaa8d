#pragma once

#include "common/edition.h"

#include <QStringList>
#include <QStringView>

// The input method's usual mis-conversions of the account names: for a text that is no
// account, the accounts of the edition it is the first conversion of (借受金 for 仮受金,
// from かりうけきん). Offered to the student, never put in the box unasked. Empty for an
// account name and for a text that is no known slip.
QStringList slipOffers(QStringView typed, Edition edition);

// The table itself: each slip as typed, with the name it was meant as.
struct AccountSlip
{
    QString typed;
    QString meant;
};
QList<AccountSlip> accountSlips();

// Whether a text typed into an account box can no longer become an account name: not a
// name, not the start of one, not a reading the reading list offers names for, not a name
// spelt another way. Empty text is no such text.
bool spellsNoAccount(QStringView typed, Edition edition);
