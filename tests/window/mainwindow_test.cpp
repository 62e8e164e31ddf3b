// The main window as the user meets it.

#include "windowfixture.h"

TEST_F(WindowTest, OpensAtItsSizeWithTitleAndPlaces)
{
    start();
    EXPECT_EQ(window()->title(), "Orbel Composer");
    EXPECT_EQ(window()->width(), 1280);
    EXPECT_EQ(window()->height(), 900);
    EXPECT_EQ(window()->minimumSize(), QSize(1040, 780));
    ASSERT_NE(item("carousel"), nullptr);
    EXPECT_EQ(item("carousel")->height(), 330);
    EXPECT_EQ(item("draftList")->width(), 250);
    EXPECT_NE(item("emptyState"), nullptr); // a fresh home has no drafts
    shoot("empty");
    const QImage picture = grab();
    EXPECT_EQ(picture.size(), QSize(1280, 900) * window()->devicePixelRatio());
}
