#pragma once

#include "books/booksSession.h"
#include "exam/wholeExamPart.h"

#include <memory>
#include <vector>

struct mdlMain;
struct Services;

// The questions of the whole exam that come from rooms of their own, hosted by their own
// screens in the mode that leaves the clock and the end to the whole exam.
// 第2問 in these forms (none: two drawn)
std::unique_ptr<WholeExamPart> booksPart(mdlMain &m, Services &s,
                                         std::vector<books::FormKind> kinds = {});
std::unique_ptr<WholeExamPart> closingPart(mdlMain &m, Services &s);
