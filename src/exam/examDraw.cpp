/*
 * Chooses which question kinds make up an exam set and in what order they are posed. drawExamSet
 * splits the table into closing and standard kinds, settles how many each group gives, has
 * drawGroup draw from the two groups in turn and shuffles the result; editionKinds builds the
 * table to pass in. One count of difficulties runs through both draws, while topics are counted
 * afresh within each group. The random choices come from the caller's RandomSource, so changing
 * the order of the calls to it changes the set.
 */
#include "exam/examDraw.h"

#include "quest/question.h"
#include "quest/randomSource.h"

#include <algorithm>
#include <map>

namespace {

// Draws n kinds of `group` (indexes into kinds) by the topic and difficulty rule.
void drawGroup(const std::vector<KindInfo> &kinds, std::vector<size_t> group, int n,
               RandomSource &rnd, std::map<quint8, int> &diffUse, std::vector<qint16> &out)
{
    std::map<Topic, int> topicUse;
    for (int drawn = 0; drawn < n && !group.empty(); ++drawn) {
        // the topics still offering a kind, those drawn least first
        int least = -1;
        std::vector<Topic> topics;
        for (size_t i : group) {
            const Topic t = kinds[i].topic;
            const int use = topicUse[t];
            // A lower count restarts the list. With topics A drawn once and B and C not yet drawn,
            // A opens the list, B clears it and C joins B.
            if (least < 0 || use < least) {
                least = use;
                topics.clear();
            }
            if (use == least && std::find(topics.begin(), topics.end(), t) == topics.end())
                topics.push_back(t);
        }
        // Sorted by topic value, so the same random number picks the same topic however the table
        // happens to be ordered.
        std::sort(topics.begin(), topics.end());
        const Topic topic = topics[size_t(rndInt(rnd, qint32(topics.size())))];

        int leastDiff = -1;
        std::vector<size_t> pool; // positions in group
        for (size_t p = 0; p < group.size(); ++p) {
            const KindInfo &k = kinds[group[p]];
            if (k.topic != topic)
                continue;
            const int use = diffUse[k.diff];
            if (leastDiff < 0 || use < leastDiff) {
                leastDiff = use;
                pool.clear();
            }
            if (use == leastDiff)
                pool.push_back(p);
        }
        // The pool cannot be empty here: the topic was taken from a kind still in the group.
        const size_t p = pool[size_t(rndInt(rnd, qint32(pool.size())))];
        const KindInfo &chosen = kinds[group[p]];
        ++topicUse[topic];
        ++diffUse[chosen.diff];
        out.push_back(chosen.number);
        group.erase(group.begin() + qsizetype(p));
    }
}

} // namespace

std::vector<qint16> drawExamSet(const std::vector<KindInfo> &kinds, RandomSource &rnd, int size,
                                int closing)
{
    std::vector<size_t> closingKinds;
    std::vector<size_t> standardKinds;
    for (size_t i = 0; i < kinds.size(); ++i) {
        // a number given twice in the table is still one kind
        bool seen = false;
        for (size_t j = 0; j < i && !seen; ++j)
            seen = kinds[j].number == kinds[i].number;
        if (seen)
            continue;
        (isClosingTopic(kinds[i].topic) ? closingKinds : standardKinds).push_back(i);
    }
    const int total = std::min(size, int(closingKinds.size() + standardKinds.size()));
    int nClosing = std::min(closing, int(closingKinds.size()));
    const int nStandard = std::min(total - nClosing, int(standardKinds.size()));
    // Closing kinds make up for missing standard ones. With size 15, closing 3, ten standard and
    // eight closing kinds, nStandard is 10 and nClosing rises from 3 to 5.
    nClosing = total - nStandard;

    std::vector<qint16> set;
    std::map<quint8, int> diffUse;
    // The standard kinds go first, so the closing draw evens out the difficulties they have
    // already used.
    drawGroup(kinds, standardKinds, nStandard, rnd, diffUse, set);
    drawGroup(kinds, closingKinds, nClosing, rnd, diffUse, set);
    // Fisher-Yates from the top
    for (size_t i = set.size(); i > 1; --i)
        std::swap(set[i - 1], set[size_t(rndInt(rnd, qint32(i)))]);
    return set;
}

std::vector<KindInfo> editionKinds(Edition edition)
{
    std::vector<KindInfo> all;
    const int count = questionCount(edition);
    all.reserve(size_t(count));
    for (int n = 0; n < count; ++n)
        all.push_back(kindInfo(edition, qint16(n)));
    return all;
}
