// Qt's own controls and pop-ups draw in the window's look, light or dark, in
// the editors, in the action bar and over the window (menus, pop-ups,
// dialogs), and the window's own surfaces change with them.

#include "windowfixture.h"

#include "app/window/windowstart.h"
#include "components/contrast.h"
#include "model/templates.h"
#include "standin/standinportal.h"
#include "views/components/colortext.h"
#include "views/components/look.h"

#include <QColor>
#include <QDBusConnection>
#include <QMetaObject>
#include <QQuickItem>

#include <algorithm>
#include <functional>
#include <map>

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

double shownOpacity(const QQuickItem *item)
{
    double opacity = 1;
    for (; item; item = item->parentItem())
        opacity *= item->opacity();
    return opacity;
}

// The part of the item the window shows: within every clipping item around
// it (a scrolled editor shows none of what lies above its top).
QRect shownArea(const QQuickItem *item, const QRect &window)
{
    QRectF shown = item->mapRectToScene(item->boundingRect());
    for (const QQuickItem *at = item->parentItem(); at; at = at->parentItem())
        if (at->clip())
            shown &= at->mapRectToScene(at->boundingRect());
    return shown.toAlignedRect() & window;
}

// The colour most of the area's edge shows: what a text in it is drawn on
// (a line of text leaves room above and below its glyphs).
QColor mostAround(const QImage &picture, const QRect &area)
{
    std::map<QRgb, int> counts;
    for (int x = area.left(); x <= area.right(); ++x) {
        ++counts[picture.pixel(x, area.top()) | 0xff000000u];
        ++counts[picture.pixel(x, area.bottom()) | 0xff000000u];
    }
    for (int y = area.top(); y <= area.bottom(); ++y) {
        ++counts[picture.pixel(area.left(), y) | 0xff000000u];
        ++counts[picture.pixel(area.right(), y) | 0xff000000u];
    }
    return QColor::fromRgb(std::max_element(counts.begin(), counts.end(), [](const auto &a, const auto &b) {
                               return a.second < b.second;
                           })->first);
}

// Whether any pixel of the area is near `colour`: a text covered by
// something else (a floating bar) shows none of its own.
bool shows(const QImage &picture, const QRect &area, const QColor &colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor at(picture.pixel(x, y));
            if (std::abs(at.red() - colour.red()) + std::abs(at.green() - colour.green()) +
                    std::abs(at.blue() - colour.blue()) < 60)
                return true;
        }
    return false;
}

// Drawn in the same fixed colours in both looks, as the store shows them:
// the store preview, the beta tag and the pendant plate in the item's colour.
bool fixedArt(const QQuickItem *item)
{
    const QByteArray type = item->metaObject()->className();
    return item->objectName() == QStringLiteral("storePreview") || type.startsWith("BetaTag_") ||
           type.startsWith("Pendant_");
}

// A symbol in the colour its item was given (the chosen symbol, the
// extension's preview): the user's colour, not the look's.
bool inItsItemsColour(const QColor &colour)
{
    for (const auto &entry : ColorText::palette)
        if (ColorText::paletteColor(entry.first) == colour)
            return true;
    return false;
}

// Every text, field and text area shown in the picture whose colour does
// not stand out from what it is drawn on: 4.5:1 for texts, 3:1 for a
// field's placeholder. Disabled and dimmed (fading) items are left out.
std::vector<std::string> illegibleTexts(QQuickWindow *window, const QImage &picture)
{
    std::vector<std::string> found;
    const QRect inside = picture.rect().adjusted(0, 0, -1, -1);
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *at) {
        if (!at->isVisible() || !at->isEnabled() || shownOpacity(at) < 0.99 || fixedArt(at))
            return;
        for (QQuickItem *child : at->childItems())
            walk(child);
        const bool editable = at->inherits("QQuickTextInput") || at->inherits("QQuickTextEdit");
        if (!editable && !at->inherits("QQuickText"))
            return;
        QString text = at->property("text").toString();
        QColor colour = at->property("color").value<QColor>();
        double least = 4.5;
        if (text.isEmpty() && editable) {
            text = at->property("placeholderText").toString();
            colour = at->property("placeholderTextColor").value<QColor>();
            least = 3;
        }
        const QRect area = shownArea(at, inside);
        if (text.trimmed().isEmpty() || area.width() < 4 || area.height() < 4 || inItsItemsColour(colour) ||
            !shows(picture, area, colour))
            return;
        const QColor below = mostAround(picture, area);
        const double ratio = contrast(colour, below);
        if (ratio < least)
            found.push_back(QStringLiteral("%1 \"%2\" %3 on %4: %5")
                                .arg(QString::fromLatin1(at->metaObject()->className()), text.left(24), colour.name(),
                                     below.name(), QString::number(ratio, 'f', 2))
                                .toStdString());
    };
    walk(window->contentItem());
    return found;
}

} // namespace

class LookTest : public WindowTest, public testing::WithParamInterface<ColorScheme> {
protected:
    void TearDown() override
    {
        WindowStart::desktopLook().setScheme(ColorScheme::Light);
        WindowTest::TearDown();
    }

    bool dark() const { return GetParam() == ColorScheme::Dark; }
    // A surface of the look: dark in the dark look, light in the light one.
    void expectOfTheLook(double lightness, const std::string &what = {}) const
    {
        if (dark())
            EXPECT_LT(lightness, 0.35) << what;
        else
            EXPECT_GT(lightness, 0.65) << what;
    }
};

TEST_P(LookTest, QtsControlsAndPopupsDrawInIt)
{
    Draft d = Draft::blank(Target::tov);
    d.name = "dark";
    store().setDrafts({d});
    store().setSelectedID(d.id);
    store().setTarget(Target::tov);
    start();
    ASSERT_TRUE(waitFor([&] { return item("checkButton") && item("checkButton")->isVisible(); }));
    // As the desktop would: the look changes under the running window.
    WindowStart::desktopLook().setScheme(GetParam());
    settle(300);
    expectOfTheLook(window()->color().lightnessF(), "the window");

    QImage picture = grab();
    expectOfTheLook(lightnessInside(picture, item("checkButton")), "the check button");
    const auto fields = itemsOfClass(window(), "QQuickTextField");
    const auto pickers = itemsOfClass(window(), "QQuickComboBox");
    ASSERT_FALSE(fields.empty());
    ASSERT_FALSE(pickers.empty());
    for (QQuickItem *field : fields) {
        if (field->objectName() != QStringLiteral("nameField")) { // the name field has its own plate
            expectOfTheLook(lightnessInside(picture, field), field->objectName().toStdString());
        }
    }
    expectOfTheLook(lightnessInside(picture, pickers.front()), "a picker");

    // A picker's list.
    QObject *list = pickers.front()->property("popup").value<QObject *>();
    ASSERT_NE(list, nullptr);
    QMetaObject::invokeMethod(list, "open");
    ASSERT_TRUE(waitFor([&] { return list->property("opened").toBool(); }));
    expectOfTheLook(lightnessInside(grab(), backgroundOf(list)), "the picker's list");
    shoot(QString(dark() ? "dark" : "light") + QStringLiteral("-look-picker"));
    QMetaObject::invokeMethod(list, "close");
    ASSERT_TRUE(waitFor([&] { return !list->property("visible").toBool(); }));

    // The check pop-over.
    click(item("checkButton"));
    QObject *check = window()->findChild<QObject *>(QStringLiteral("checkPopup"));
    ASSERT_TRUE(waitFor([&] { return check && check->property("opened").toBool(); }));
    expectOfTheLook(lightnessInside(grab(), backgroundOf(check)), "the check pop-over");
    shoot(QString(dark() ? "dark" : "light") + QStringLiteral("-look-check"));
    QMetaObject::invokeMethod(check, "close");
    ASSERT_TRUE(waitFor([&] { return !check->property("visible").toBool(); }));

    // The row's context menu (its entries lie on the menu's own background).
    click(item("draftRow"), Qt::RightButton);
    ASSERT_TRUE(waitFor([&] { return item("deleteItem") && item("deleteItem")->isVisible(); }));
    settle(300); // the menu fades in
    expectOfTheLook(lightnessInside(grab(), item("deleteItem")), "the row's menu");
    shoot(QString(dark() ? "dark" : "light") + QStringLiteral("-look-menu"));
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return !item("deleteItem") || !item("deleteItem")->isVisible(); }));

    // The publish confirmation, with its buttons.
    QObject *dialog = window()->findChild<QObject *>(QStringLiteral("publishDialog"));
    ASSERT_NE(dialog, nullptr);
    QMetaObject::invokeMethod(dialog, "open");
    ASSERT_TRUE(waitFor([&] { return dialog->property("opened").toBool(); }));
    picture = grab();
    expectOfTheLook(lightnessInside(picture, backgroundOf(dialog)), "the publish confirmation");
    QQuickItem *footer = dialog->property("footer").value<QQuickItem *>();
    ASSERT_NE(footer, nullptr);
    int buttons = 0;
    for (QQuickItem *button : itemsOfClass(window(), "QQuickButton")) {
        if (footer->isAncestorOf(button)) {
            ++buttons;
            expectOfTheLook(lightnessInside(picture, button), "a button of the confirmation");
        }
    }
    EXPECT_EQ(buttons, 2);
    shoot(QString(dark() ? "dark" : "light") + QStringLiteral("-look-publish"));
    QMetaObject::invokeMethod(dialog, "reject");

    ASSERT_TRUE(waitFor([&] { return !dialog->property("visible").toBool(); }));
}

INSTANTIATE_TEST_SUITE_P(Looks, LookTest, testing::Values(ColorScheme::Light, ColorScheme::Dark),
                         [](const testing::TestParamInfo<ColorScheme> &shown) {
                             return shown.param == ColorScheme::Dark ? "dark" : "light";
                         });

// Every text of every editor, of the draft list and of the action bar
// stands out from what it is drawn on, in the look the desktop gives.
TEST_P(LookTest, EveryTextStandsOutFromItsSurface)
{
    Draft shoe = Templates::rules(Target::shoe).front();
    shoe.schedules = {Sched{}};
    Draft pomo = Templates::rules(Target::pomo).front();
    Draft zunt = Draft::blank(Target::zunt);
    zunt.name = "検索";
    Draft tov = Templates::voiceTalk();
    const Draft glm = extensionWithEveryControl();
    store().setTarget(Target::shoe);
    store().setDrafts({shoe, pomo, zunt, tov, glm});
    start();
    WindowStart::desktopLook().setScheme(GetParam());
    for (Target target : {Target::shoe, Target::pomo, Target::zunt, Target::tov, Target::glm, Target::ring}) {
        SCOPED_TRACE(std::string(target.raw()));
        store().setTarget(target);
        ASSERT_TRUE(waitFor([&] {
            return target == Target::ring ? item("emptyState") != nullptr : item("HeaderEditor") != nullptr;
        }));
        settle(400);
        // The editor from its top to its end, a window's height less a margin at a time.
        QObject *flick = item("editorScroll") ? item("editorScroll")->property("contentItem").value<QObject *>() : nullptr;
        const double end = flick ? flick->property("contentHeight").toDouble() - flick->property("height").toDouble() : 0;
        for (double y = 0, page = 0;; y += 500, ++page) {
            if (flick) {
                flick->setProperty("contentY", std::min(y, std::max(end, 0.0)));
                settle(100);
            }
            const auto illegible = illegibleTexts(window(), grab());
            std::string list;
            for (const std::string &one : illegible)
                list += "\n  " + one;
            EXPECT_TRUE(illegible.empty()) << "at " << y << ", " << illegible.size() << " illegible:" << list;
            shoot(QStringLiteral("%1-look-%2-%3").arg(dark() ? "dark" : "light", QString::fromLatin1(target.raw().data())).arg(page));
            if (y >= end)
                break;
        }
    }
}

// The desktop's colour scheme as its portal tells the window start: dark
// from the start (the answer comes after the window is made), and light
// again when the desktop changes. Runs on a private session bus with a
// stand-in portal (tests/CMakeLists.txt), in a process of its own: the
// window start reads the portal once, when it first makes the look.
TEST_F(WindowTest, FollowsTheDesktopPortal)
{
    if (!qEnvironmentVariableIsSet("ORBEL_REQUIRE_SESSION_BUS"))
        GTEST_SKIP() << "runs on a private session bus only";
    QDBusConnection desktopBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("desktop"));
    {
        StandInPortal desktop(desktopBus, StandInPortal::kDark);
        ASSERT_TRUE(desktop.publish());
        const Draft voice = Templates::voiceTalk();
        store().setDrafts({voice});
        store().setSelectedID(voice.id);
        store().setTarget(Target::tov);
        start();
        ASSERT_TRUE(waitFor([&] { return !itemsOfClass(window(), "QQuickComboBox").empty(); }));
        const auto looks = [&](bool dark) {
            const QImage picture = grab();
            // The window, the list beside the editor (a surface of our own)
            // and one of Qt's pickers.
            const double lightness[] = {window()->color().lightnessF(),
                                        lightnessInside(picture, item("draftList")),
                                        lightnessInside(picture, itemsOfClass(window(), "QQuickComboBox").front())};
            return std::all_of(std::begin(lightness), std::end(lightness),
                               [dark](double l) { return dark ? l < 0.35 : l > 0.65; });
        };
        EXPECT_TRUE(waitFor([&] { return looks(true); })) << "dark from the start";
        settle(500); // the symbol grid is laid out a moment later
        shoot("desktop-dark");
        desktop.setScheme(StandInPortal::kLight);
        EXPECT_TRUE(waitFor([&] { return looks(false); })) << "light when the desktop turns light";
        desktop.setScheme(StandInPortal::kDark);
        EXPECT_TRUE(waitFor([&] { return looks(true); })) << "dark again";
        desktop.setScheme(StandInPortal::kNoPreference);
        EXPECT_TRUE(waitFor([&] { return looks(false); })) << "light without a preference";
        EXPECT_EQ(desktop.reads(), 1);
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("desktop"));
}

TEST_F(WindowTest, TheStatusLineShowsItsPictures)
{
    store().setTarget(Target::zunt);
    start();
    ASSERT_NE(item("actionBar"), nullptr);
    // Without a draft or a status nothing is shown where the bar goes.
    EXPECT_FALSE(item("actionBar")->isVisible());

    // Done after a good report, the pulsing busy picture while a delivery runs.
    store().flash("Orbels", true);
    ASSERT_TRUE(waitFor([&] { return item("donePicture")->isVisible(); }));
    EXPECT_TRUE(item("actionBar")->isVisible());
    settle(400);
    shoot("look-done");
    store().setBusy(true);
    ASSERT_TRUE(waitFor([&] { return item("busyPicture")->isVisible(); }));
    settle(400);
    shoot("look-busy");
    store().setBusy(false);
}
