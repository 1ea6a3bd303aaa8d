#pragma once

#include "exam/wholeExamPart.h"

#include <memory>

struct mdlMain;
struct Services;

// The questions of the whole exam that come from rooms of their own, hosted by their own
// screens in the mode that leaves the clock and the end to the whole exam.
std::unique_ptr<WholeExamPart> booksPart(mdlMain &m, Services &s);
std::unique_ptr<WholeExamPart> closingPart(mdlMain &m, Services &s);
