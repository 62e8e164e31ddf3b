// Qt's own controls and pop-ups draw in the window's dark palette, in the
// editors, in the action bar and over the window (menus, pop-ups, dialogs).

#include "windowfixture.h"

#include <QColor>
#include <QMetaObject>
#include <QQuickItem>

#include <functional>

namespace {

// Every shown item of the window whose class is `className` and that lies
// inside the window, in tree order.
std::vector<QQuickItem *> itemsOfClass(QQuickWindow *window, const char *className)
{
    std::vector<QQuickItem *> found;
    const QRectF shown(QPointF(0, 0), window->size());
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *at) {
        if (at->isVisible() && at->inherits(className)
            && shown.contains(at->mapRectToScene(at->boundingRect())))
            found.push_back(at);
        for (QQuickItem *child : at->childItems())
            walk(child);
    };
    walk(window->contentItem());
    return found;
}

// The lightness of the window's picture a few points inside the item's
// bottom-left corner, where a control or pop-up shows its own background
// (a list's first entry may be lit).
double lightnessInside(const QImage &picture, QQuickItem *item)
{
    const QPointF at = item->mapToScene(QPointF(4, item->height() - 4));
    return QColor(picture.pixel(at.toPoint())).lightnessF();
}

QQuickItem *backgroundOf(QObject *popup)
{
    return popup ? popup->property("background").value<QQuickItem *>() : nullptr;
}

} // namespace

TEST_F(WindowTest, QtsControlsAndPopupsDrawDark)
{
    Draft d = Draft::blank(Target::tov);
    d.name = "dark";
    store().setDrafts({d});
    store().setSelectedID(d.id);
    store().setTarget(Target::tov);
    start();
    ASSERT_TRUE(waitFor([&] { return item("checkButton") && item("checkButton")->isVisible(); }));
    settle(300);

    QImage picture = grab();
    EXPECT_LT(lightnessInside(picture, item("checkButton")), 0.35);
    const auto fields = itemsOfClass(window(), "QQuickTextField");
    const auto pickers = itemsOfClass(window(), "QQuickComboBox");
    ASSERT_FALSE(fields.empty());
    ASSERT_FALSE(pickers.empty());
    for (QQuickItem *field : fields) {
        if (field->objectName() != QStringLiteral("nameField")) { // the name field has its own plate
            EXPECT_LT(lightnessInside(picture, field), 0.35) << field->objectName().toStdString();
        }
    }
    EXPECT_LT(lightnessInside(picture, pickers.front()), 0.35);

    // A picker's list.
    QObject *list = pickers.front()->property("popup").value<QObject *>();
    ASSERT_NE(list, nullptr);
    QMetaObject::invokeMethod(list, "open");
    ASSERT_TRUE(waitFor([&] { return list->property("opened").toBool(); }));
    EXPECT_LT(lightnessInside(grab(), backgroundOf(list)), 0.35);
    shoot("look-picker");
    QMetaObject::invokeMethod(list, "close");
    ASSERT_TRUE(waitFor([&] { return !list->property("visible").toBool(); }));

    // The check pop-over.
    click(item("checkButton"));
    QObject *check = window()->findChild<QObject *>(QStringLiteral("checkPopup"));
    ASSERT_TRUE(waitFor([&] { return check && check->property("opened").toBool(); }));
    EXPECT_LT(lightnessInside(grab(), backgroundOf(check)), 0.35);
    shoot("look-check");
    QMetaObject::invokeMethod(check, "close");
    ASSERT_TRUE(waitFor([&] { return !check->property("visible").toBool(); }));

    // The row's context menu (its entries lie on the menu's own background).
    click(item("draftRow"), Qt::RightButton);
    ASSERT_TRUE(waitFor([&] { return item("deleteItem") && item("deleteItem")->isVisible(); }));
    settle(300); // the menu fades in
    EXPECT_LT(lightnessInside(grab(), item("deleteItem")), 0.35);
    shoot("look-menu");
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return !item("deleteItem") || !item("deleteItem")->isVisible(); }));

    // The publish confirmation, with its buttons.
    QObject *dialog = window()->findChild<QObject *>(QStringLiteral("publishDialog"));
    ASSERT_NE(dialog, nullptr);
    QMetaObject::invokeMethod(dialog, "open");
    ASSERT_TRUE(waitFor([&] { return dialog->property("opened").toBool(); }));
    picture = grab();
    EXPECT_LT(lightnessInside(picture, backgroundOf(dialog)), 0.35);
    QQuickItem *footer = dialog->property("footer").value<QQuickItem *>();
    ASSERT_NE(footer, nullptr);
    int buttons = 0;
    for (QQuickItem *button : itemsOfClass(window(), "QQuickButton")) {
        if (footer->isAncestorOf(button)) {
            ++buttons;
            EXPECT_LT(lightnessInside(picture, button), 0.35);
        }
    }
    EXPECT_EQ(buttons, 2);
    shoot("look-publish");
    QMetaObject::invokeMethod(dialog, "reject");

    ASSERT_TRUE(waitFor([&] { return !dialog->property("visible").toBool(); }));
}

TEST_F(WindowTest, TheStatusLineShowsItsPictures)
{
    store().setTarget(Target::zunt);
    start();
    ASSERT_NE(item("actionBar"), nullptr);
    // Without a draft or a status the bar is an empty capsule of its padding.
    EXPECT_EQ(item("actionBar")->implicitWidth(), 32);
    EXPECT_EQ(item("actionBar")->implicitHeight(), 20);

    // Done after a good report, the pulsing busy picture while a delivery runs.
    store().flash("Orbels", true);
    ASSERT_TRUE(waitFor([&] { return item("donePicture")->isVisible(); }));
    settle(400);
    shoot("look-done");
    store().setBusy(true);
    ASSERT_TRUE(waitFor([&] { return item("busyPicture")->isVisible(); }));
    settle(400);
    shoot("look-busy");
    store().setBusy(false);
}
