/*
 * Tests that DraftBinding follows one draft in the store. A successful edit raises draftChanged
 * once and the fixture's changes count once, while changes to other drafts or to the list leave it
 * silent. Removing its draft signals once, clears draft() and makes edit return false.
 */
#include "views/editors/draftbinding.h"

#include "editorfixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using DraftBindingTest = EditorTest;

TEST_F(DraftBindingTest, TellsOnlyOfItsOwnDraft)
{
    const QUuid mine = add(Draft(Target::tov));
    const QUuid other = add(Draft(Target::tov));
    DraftBinding binding;
    binding.bind(store.get(), mine);
    QSignalSpy told(&binding, &DraftBinding::draftChanged);

    ASSERT_TRUE(binding.edit([](Draft &d) { d.name = "自分"; }));
    EXPECT_EQ(told.count(), 1);
    EXPECT_EQ(changes, 1);

    Draft elsewhere = stored(other);
    elsewhere.name = "よそ";
    store->updateDraft(elsewhere);
    EXPECT_EQ(told.count(), 1);

    // A change of the whole list that leaves the draft as it was says nothing either.
    store->newDraft(Draft(Target::tov));
    EXPECT_EQ(told.count(), 1);

    remove(mine);
    EXPECT_EQ(told.count(), 2);
    EXPECT_EQ(binding.draft(), nullptr);
    EXPECT_FALSE(binding.edit([](Draft &d) { d.name = "x"; }));
}

} // namespace
