#pragma once

#include "common/edition.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// What a help page does to an arrow button: Unchanged leaves the button as the
// previous page left it.
enum class ArrowState { Unchanged, Enabled, Disabled };

struct HelpPage
{
    QString title;
    // place of the text box, in pixels; left and width stay as designed
    int textTop = 0;
    int textHeight = 0;
    ArrowState back = ArrowState::Unchanged;
    ArrowState next = ArrowState::Unchanged;
    // paragraphs joined by CR LF, none after the last
    QString text;
};

constexpr quint8 kFirstHelpPage = 1;
constexpr quint8 kLastHelpPage = 5;
// The last page of an edition: the current edition adds pages 6 to 8 after the seed's five,
// on the exam set, the study record's review and typing the answers.
quint8 lastHelpPage(Edition edition);

// The page of that number, or nothing outside 1 to lastHelpPage(edition). The current edition's
// pages 1 and 5 name it and the syllabus it follows; the seed's pages are as they always were.
// recordsFile: where this run keeps the records, named on page 4 ("" names none).
std::optional<HelpPage> helpPage(quint8 page, Edition edition = Edition::Y2000,
                                 const QString &recordsFile = QString());
