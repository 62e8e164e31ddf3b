// The store's list of drafts against a plain vector: the same drafts after
// any mix of changes, look-ups by id that find the first draft of the id, and
// snapshots that keep what they saw while the list goes on changing.

#include "store/shareddrafts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace {

// A shoe draft whose name is its number, so every replacement and snapshot can be told apart by
// name.
Draft numbered(int n, const QUuid &id = QUuid::createUuid())
{
    Draft d(Target::shoe);
    d.id = id;
    d.name = std::to_string(n);
    return d;
}

void expectSame(const SharedDrafts &list, const std::vector<Draft> &model)
{
    ASSERT_EQ(list.size(), model.size());
    EXPECT_TRUE(list == model);
    for (std::size_t i = 0; i < model.size(); ++i) {
        // Ids can repeat, so the expected index is that of the first draft carrying the id;
        // indexOf and find must agree with it.
        const auto first = std::find_if(model.begin(), model.end(), [&](const Draft &d) { return d.id == model[i].id; });
        ASSERT_EQ(list.indexOf(model[i].id), static_cast<std::size_t>(first - model.begin())) << i;
        EXPECT_EQ(list.find(model[i].id), &list[static_cast<std::size_t>(first - model.begin())]);
    }
}

TEST(SharedDrafts, FollowsAVectorThroughChangesAndKeepsEverySnapshotAsItWas)
{
    std::mt19937 random(20260101);
    SharedDrafts list;
    std::vector<Draft> model;
    std::vector<std::pair<DraftSnapshot, std::vector<Draft>>> snapshots;
    int made = 0;
    // Enough drafts for several chunks; some ids twice, as an odd file may hold them.
    for (int step = 0; step < 4000; ++step) {
        // Half of the steps append, three in ten replace, and two in ten erase; an empty model
        // always appends, so the indexing below never runs on zero drafts.
        const unsigned kind = random() % 10;
        if (kind < 5 || model.empty()) {
            // About one append in twenty reuses an existing id, which makes duplicates for the
            // first-match look-ups.
            const bool repeat = !model.empty() && random() % 20 == 0;
            Draft d = numbered(++made, repeat ? model[random() % model.size()].id : QUuid::createUuid());
            // The second argument is stored as the draft's measured file bytes, as the next test
            // reads back.
            list.push_back(d, 7);
            model.push_back(d);
        } else if (kind < 8) {
            const std::size_t at = random() % model.size();
            Draft d = model[at];
            d.name += "'";
            list.replace(at, d);
            model[at] = d;
        } else {
            const QUuid gone = model[random() % model.size()].id;
            // Erasing an id removes every draft with it, duplicates included, and the count must
            // match std::erase_if on the vector.
            const std::size_t removed = list.eraseIf([&](const Draft &d) { return d.id == gone; });
            EXPECT_EQ(removed, static_cast<std::size_t>(std::erase_if(model, [&](const Draft &d) { return d.id == gone; })));
            EXPECT_EQ(list.find(gone), nullptr);
        }
        // A snapshot is kept every 97 steps together with a copy of the model at that moment; all
        // of them are checked at the end against later changes.
        if (step % 97 == 0)
            snapshots.emplace_back(list.snapshot(), model);
        if (step % 500 == 0)
            expectSame(list, model);
    }
    expectSame(list, model);
    for (const auto &[snapshot, then] : snapshots)
        EXPECT_TRUE(snapshot == then);
}

TEST(SharedDrafts, KeepsWhatTheStoreMeasuredBesideEachDraft)
{
    // Drafts given to the constructor have no measurement; replace's third argument and
    // push_back's second set it.
    SharedDrafts list(std::vector<Draft>{numbered(1), numbered(2)});
    EXPECT_EQ(list.fileBytesAt(0), SharedDrafts::unmeasured);
    list.push_back(numbered(3), 30);
    list.replace(0, numbered(1, list[0].id), 10);
    // Erasing draft "2" moves draft "3" from index 2 to index 1, and its 30 bytes move with it.
    list.eraseIf([&](const Draft &d) { return d.name == "2"; });
    EXPECT_EQ(list.fileBytesAt(0), 10u);
    EXPECT_EQ(list.fileBytesAt(1), 30u);
}

TEST(SharedDrafts, ASnapshotSharesItsDraftsWithTheList)
{
    SharedDrafts list;
    // Three chunks of drafts, so the checks below touch both the first and the third chunk.
    for (int i = 0; i < 3 * int(DraftSnapshot::chunkSize); ++i)
        list.push_back(numbered(i));
    const DraftSnapshot snapshot = list.snapshot();
    // Equal addresses show that the snapshot and the list hold the same draft object.
    EXPECT_EQ(&snapshot[5], &list[5]) << "taking a snapshot copies no draft";
    // Replacing draft 5 gives the list a new draft while the snapshot keeps the old one, as the
    // names show.
    list.replace(5, numbered(-5, list[5].id));
    EXPECT_EQ(snapshot[5].name, "5");
    EXPECT_EQ(list[5].name, "-5");
    // Draft 6 sits in the same chunk as the changed one and is still shared, as is a draft in the
    // third chunk.
    EXPECT_EQ(&snapshot[6], &list[6]) << "a change copies no other draft";
    EXPECT_EQ(&snapshot[2 * DraftSnapshot::chunkSize], &list[2 * DraftSnapshot::chunkSize]);
}

} // namespace
