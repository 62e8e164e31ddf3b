// The main window as the user meets it.

#include "windowfixture.h"

#include <algorithm>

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

TEST_F(WindowTest, ItsFirstFrameShowsTheHeaderAndTheDraftsAreReadOnceItIsDrawn)
{
    bool storeMade = false;
    int framesBeforeTheStore = -1;
    std::unique_ptr<FrameCount> count;
    QQuickWindow *shown = load([&]() -> Composer & {
        storeMade = true;
        framesBeforeTheStore = count->frames;
        return store();
    });
    ASSERT_NE(shown, nullptr);
    count = std::make_unique<FrameCount>(shown);
    // As it is loaded: the background and the header, nothing of the content,
    // and no drafts read.
    EXPECT_NE(item("title"), nullptr);
    EXPECT_EQ(item("rootView"), nullptr);
    EXPECT_FALSE(storeMade);

    adopt(shown);
    EXPECT_TRUE(storeMade);
    EXPECT_GE(framesBeforeTheStore, 1) << "the drafts are read once the first frame is on the screen";
    EXPECT_EQ(items("title").size(), 1U) << "the content's header takes the place of the first one";
    EXPECT_NE(item("carousel"), nullptr);
    count.reset();
}

TEST_F(WindowTest, PicturesAreReadAtTheSizeTheyAreDrawn)
{
    start();
    // The header's logo: a 256-pixel picture drawn at 40.
    QQuickItem *logo = item("logo");
    ASSERT_NE(logo, nullptr);
    const auto parts = logo->childItems();
    auto picture = std::find_if(parts.begin(), parts.end(), [](QQuickItem *i) { return i->inherits("QQuickImage"); });
    ASSERT_NE(picture, parts.end());
    EXPECT_EQ((*picture)->property("status").toInt(), 1) << "Image.Ready";
    EXPECT_EQ((*picture)->property("sourceSize").toSize(), QSize(40, 40) * window()->devicePixelRatio());
    EXPECT_FALSE((*picture)->property("mipmap").toBool());
}
