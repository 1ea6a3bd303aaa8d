#pragma once

#include <QString>
#include <QtGlobal>

// Which catalogue a run poses from. The seed's catalogue follows the standard of
// February 2000 and is the default; Current follows today's grade-3 syllabus (a company's
// books since 2019, as revised in 2022). Each edition keeps its players in a file of its
// own, so the difficulty counters of the two never mix.
enum class Edition : quint8 {
    Y2000 = 0,
    Current = 1,
};

inline QString playerFileName(Edition e)
{
    return e == Edition::Current ? QStringLiteral("pdata-current.yen")
                                 : QStringLiteral("pdata.yen");
}

// A screen's title in the run's edition: the seed's titles as they always were, the
// current edition's with its name, so that a student always knows which one runs.
inline QString editionTitle(const QString &title, Edition e)
{
    return e == Edition::Current ? title + QStringLiteral("（現行範囲）") : title;
}
