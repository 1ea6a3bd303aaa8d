#pragma once

#include "common/edition.h"
#include "quest/kinds.h"

#include <QtGlobal>

#include <vector>

class RandomSource;

// The size of an exam set and how many of its entries are closing adjustments: the exam's
// first question is fifteen entries, mostly everyday transactions with a few of the
// closing adjustments among them.
constexpr int kExamSetSize = 15;
constexpr int kExamClosingKinds = 3;

// The kinds of a set, in the order they are posed. The rule:
// 1. No kind twice. The set has kExamSetSize kinds, or every kind when there are fewer.
// 2. kExamClosingKinds of them are of a closing topic (isClosingTopic), the rest of the
//    standard topics; when one group has too few kinds, the other fills the set.
// 3. Within each group the kinds are drawn one at a time: first a topic, at random among
//    the group's topics with unused kinds that have been drawn least so far (so no topic
//    comes twice before every topic of the group has come once), then a kind of that
//    topic, at random among its unused kinds whose difficulty has been drawn least so far
//    in the whole set (so the difficulties stay as even as the topics allow).
// 4. The whole set is then put in random order, as the exam mixes them.
// `kinds` is the catalogue's side data (any table: tests give their own).
std::vector<qint16> drawExamSet(const std::vector<KindInfo> &kinds, RandomSource &rnd,
                                int size = kExamSetSize, int closing = kExamClosingKinds);

// The side data of every kind of an edition, kind 0 first.
std::vector<KindInfo> editionKinds(Edition edition);
