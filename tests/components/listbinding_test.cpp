// The list field's binding: the list on every edit, the joined text only
// when the field is left or the list changes from outside.

#include "views/components/listbinding.h"

#include <gtest/gtest.h>

TEST(ListBinding, ShowsTheListJoined)
{
    ListBinding b;
    b.setList({"a", "b"});
    EXPECT_EQ(b.text(), "a、b");
    b.setList({});
    EXPECT_EQ(b.text(), "");
}

TEST(ListBinding, KeepsTheTypedTextUntilTheFieldIsLeft)
{
    ListBinding b;
    QStringList written;
    int writes = 0;
    QObject::connect(&b, &ListBinding::listEdited, [&](const QStringList &l) { written = l; ++writes; });
    b.edit("a,");
    EXPECT_EQ(written, QStringList{"a"});
    b.setList({"a"}); // the draft's value comes back: the separator just typed stays
    EXPECT_EQ(b.text(), "a,");
    b.edit("a, b");
    EXPECT_EQ(written, (QStringList{"a", "b"}));
    b.edit("a, b "); // stands for the same list: nothing written
    EXPECT_EQ(writes, 2);
    b.leave();
    EXPECT_EQ(b.text(), "a、b");
}

TEST(ListBinding, AChangeFromOutsideRejoins)
{
    ListBinding b;
    b.edit("x,");
    b.setList({"y", "z"});
    EXPECT_EQ(b.text(), "y、z");
}
