// Whether a view can be seen, and which turning scenes turn: the rules that
// stop a window from drawing frames nobody sees. No drawing is needed: the
// window is never shown.

#include "views/visuals/modelscenes.h"
#include "views/visuals/onscreen.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

#include <functional>
#include <memory>

namespace {

// Makes an item at the given place and size, owned and deleted by its parent.
QQuickItem *child(QQuickItem *parent, QRectF box)
{
    auto *item = new QQuickItem(parent);
    item->setPosition(box.topLeft());
    item->setSize(box.size());
    return item;
}

TEST(OnScreen, WhatCanBeSeen)
{
    // The window is never shown, yet items inside it can still count as seen.
    QQuickWindow window;
    window.resize(400, 300);
    window.contentItem()->setSize(QSizeF(400, 300));

    struct Row {
        const char *what;
        bool seen;
        std::function<QQuickItem *(QQuickItem *)> make;
    };
    // An item is seen when part of it lies in the window and it has a size. It and all its parents
    // must also be visible and not fully transparent, and no clipping ancestor may cut it off. A
    // parent that does not clip does not limit its children.
    const Row rows[] = {
        {"inside the window", true, [](QQuickItem *root) { return child(root, {10, 10, 50, 50}); }},
        {"partly beyond its edge", true, [](QQuickItem *root) { return child(root, {380, 280, 50, 50}); }},
        {"beyond its edge", false, [](QQuickItem *root) { return child(root, {400, 10, 50, 50}); }},
        {"of no size", false, [](QQuickItem *root) { return child(root, {10, 10, 0, 0}); }},
        {"itself hidden", false,
         [](QQuickItem *root) {
             QQuickItem *item = child(root, {10, 10, 50, 50});
             item->setVisible(false);
             return item;
         }},
        {"in a hidden parent", false,
         [](QQuickItem *root) {
             QQuickItem *parent = child(root, {0, 0, 200, 200});
             parent->setVisible(false);
             return child(parent, {10, 10, 50, 50});
         }},
        {"in a fully transparent parent", false,
         [](QQuickItem *root) {
             QQuickItem *parent = child(root, {0, 0, 200, 200});
             parent->setOpacity(0);
             return child(parent, {10, 10, 50, 50});
         }},
        {"scrolled out of a clipping parent", false,
         [](QQuickItem *root) {
             QQuickItem *viewport = child(root, {0, 100, 400, 100});
             viewport->setClip(true);
             QQuickItem *content = child(viewport, {0, -300, 400, 600});
             // The content starts 300 above the viewport's top at 100, which puts the item at 100
             // − 300 + 100 = −100, outside the viewport's 100..200.
             return child(content, {10, 100, 50, 50}); // at y -100 in the window
         }},
        {"partly inside a clipping parent", true,
         [](QQuickItem *root) {
             QQuickItem *viewport = child(root, {0, 100, 400, 100});
             viewport->setClip(true);
             // At 80 inside a viewport 100 high, the top 20 of the item's 50 still show.
             return child(viewport, {10, 80, 50, 50});
         }},
        {"beyond a parent that does not clip", true,
         [](QQuickItem *root) {
             QQuickItem *parent = child(root, {0, 0, 20, 20});
             return child(parent, {100, 100, 50, 50});
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // Each row gets a fresh root, deleted at the end of the loop body together with the row's
        // items, so rows cannot affect each other.
        auto root = std::make_unique<QQuickItem>(window.contentItem());
        root->setSize(QSizeF(400, 300));
        EXPECT_EQ(OnScreen::visibleOnScreen(row.make(root.get())), row.seen);
    }

    // An item that is not in any window is not seen.
    QQuickItem loose;
    loose.setSize(QSizeF(50, 50));
    EXPECT_FALSE(OnScreen::visibleOnScreen(&loose)) << "no window";
}

TEST(OnScreen, TellsWhenItIsHiddenAndShownAgain)
{
    QQuickWindow window;
    window.resize(400, 300);
    auto owned = std::make_unique<OnScreen>();
    OnScreen *presence = owned.get();
    presence->setSize(QSizeF(50, 50));
    presence->setParentItem(window.contentItem());
    // Once placed in the window the item already counts as shown, though the window has drawn
    // nothing yet.
    EXPECT_TRUE(presence->shown());
    EXPECT_FALSE(presence->windowDrawn()) << "nothing drawn yet";

    // Each flip of visibility emits shownChanged once.
    QSignalSpy changes(presence, &OnScreen::shownChanged);
    presence->setVisible(false);
    EXPECT_FALSE(presence->shown());
    presence->setVisible(true);
    EXPECT_TRUE(presence->shown());
    EXPECT_EQ(changes.count(), 2);
}

TEST(ModelScenesTurning, ATurningSceneTurnsWhileSomeViewShowsIt)
{
    // A scene's turning property is true while at least one view shows it.
    ModelScenes scenes;
    QObject scene;
    auto first = std::make_unique<QObject>();
    QObject second;
    EXPECT_FALSE(scene.property("turning").toBool());

    scenes.show(&scene, first.get(), true);
    EXPECT_TRUE(scene.property("turning").toBool());
    scenes.show(&scene, &second, true);
    // A second show from the same view counts once, so hiding it from the second view leaves the
    // first one still showing it.
    scenes.show(&scene, first.get(), true); // told twice, counted once
    scenes.show(&scene, &second, false);
    EXPECT_TRUE(scene.property("turning").toBool()) << "the first view still shows it";
    // Destroying the first view counts as that view no longer showing the scene, and with no view
    // left, turning goes false.
    first.reset(); // a view that goes away shows nothing
    EXPECT_FALSE(scene.property("turning").toBool());
    scenes.show(&scene, &second, true);
    scenes.show(&scene, &second, false);
    EXPECT_FALSE(scene.property("turning").toBool());
    // A view without a scene must be accepted without failing.
    scenes.show(nullptr, &second, true); // a view without a scene
}

} // namespace
