#include "views/visuals/modelscenes.h"
#include "window/windowclock.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QQmlEngine>
#include <QtQml/qqml.h>
#include <QQuickItem>
#include <QQuickView>
#include <QQmlComponent>
#include <QVector3D>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Steps the clock until `condition` holds; false when a minute of the clock
// and of real time went by first (a fault).
bool waitUntil(const std::function<bool()> &condition) { return WindowClock::instance().waitFor(condition, 60000); }

// One window for the whole suite: a scene cache belongs to its engine.
class VisualScene : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        WindowClock::instance(); // the animations step with the tests from the first window on
        view = new QQuickView;
        view->engine()->addImportPath(QStringLiteral("qrc:/"));
        view->setSource(QUrl::fromLocalFile(QStringLiteral(ORBEL_SOURCE_DIR "/tests/visualscene/scene.qml")));
        ASSERT_EQ(view->status(), QQuickView::Ready) << view->errors().value(0).toString().toStdString();
        view->show();
        frame();
    }
    static void TearDownTestSuite()
    {
        delete view;
        view = nullptr;
    }

    // Lets the window's animations run for `ms` milliseconds of the tests'
    // clock, drawing what each frame brings.
    static void frame(int ms = 100)
    {
        for (qint64 passed = 0; passed == 0 || passed < ms; passed += WindowClock::frameMs)
            WindowClock::instance().frame();
    }

    static ModelScenes &scenes()
    {
        const int type = qmlTypeId("Orbel.Visuals", 1, 0, "ModelScenes");
        return *view->engine()->singletonInstance<ModelScenes *>(type);
    }

    static QImage grab(const char *name)
    {
        frame(300);
        QImage image = view->grabWindow();
        const QString dir = QStringLiteral(ORBEL_BINARY_DIR "/tests/visualscene/pictures");
        QDir().mkpath(dir);
        image.save(dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
        return image;
    }

    static QQuickView *view;
};

QQuickView *VisualScene::view = nullptr;

// Repeater delegates are items without an object parent: look through the item tree.
QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// The share of pixels in a square of `image` that are not the white background.
double drawnShare(const QImage &image, QRect square)
{
    int drawn = 0;
    for (int y = square.top(); y <= square.bottom(); ++y)
        for (int x = square.left(); x <= square.right(); ++x)
            drawn += image.pixelColor(x, y) != Qt::white;
    return double(drawn) / (square.width() * square.height());
}

TEST_F(VisualScene, OneSceneObjectPerKey)
{
    ModelScenes &cache = scenes();
    QObject *turning = cache.scene("shoe", true);
    ASSERT_NE(turning, nullptr);
    EXPECT_EQ(cache.scene("shoe", true), turning);
    QObject *still = cache.scene("shoe", false);
    ASSERT_NE(still, nullptr);
    EXPECT_NE(still, turning);
    EXPECT_EQ(cache.scene("shoe", false), still);
    // A still scene rests at -0.6 radians about y.
    QObject *spin = still->findChild<QObject *>("spin");
    ASSERT_NE(spin, nullptr);
    EXPECT_NEAR(spin->property("eulerRotation").value<QVector3D>().y(), -34.3775, 1e-3);

    const int kept = cache.size();
    EXPECT_EQ(cache.scene("watch", false), nullptr);
    EXPECT_EQ(cache.size(), kept);
}

TEST_F(VisualScene, TheRingIsFramedByItsShellAlone)
{
    QObject *ring = scenes().scene("ring", false);
    ASSERT_NE(ring, nullptr);
    frame(300);
    QObject *shell = ring->findChild<QObject *>("Shell");
    QObject *charger = ring->findChild<QObject *>("Charger");
    QObject *spin = ring->findChild<QObject *>("spin");
    ASSERT_TRUE(shell && charger && spin);
    EXPECT_FALSE(charger->property("visible").toBool());
    QVariant box;
    ASSERT_TRUE(QMetaObject::invokeMethod(view->rootObject(), "boxIn", Q_RETURN_ARG(QVariant, box),
                                          Q_ARG(QVariant, QVariant::fromValue(shell)),
                                          Q_ARG(QVariant, QVariant::fromValue(spin))));
    const QVariantList b = box.toList();
    ASSERT_EQ(b.size(), 6);
    double largest = 0;
    for (int k = 0; k < 3; ++k) {
        largest = std::max(largest, b[k + 3].toDouble() - b[k].toDouble());
        EXPECT_NEAR(b[k].toDouble() + b[k + 3].toDouble(), 0, 1e-4) << k;
    }
    EXPECT_NEAR(largest, 1.5 * 0.62, 1e-4);
}

TEST_F(VisualScene, ModelsAreDrawnInTheMiddleOfAClearBackground)
{
    const QImage image = grab("models");
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const int left = i * 300;
        // Something is drawn in the middle, and the corners stay clear.
        EXPECT_GT(drawnShare(image, QRect(left + 50, 50, 200, 200)), 0.15);
        EXPECT_EQ(drawnShare(image, QRect(left + 2, 2, 20, 20)), 0.0);
    }
}

TEST_F(VisualScene, ALayoutChangeMovesTheCardsAtOnce)
{
    // The band learns its width after its cards are made (and again on every
    // resize): the cards take their places at once, without sliding there.
    QQuickItem *carousel = view->rootObject()->property("carousel").value<QQuickItem *>();
    ASSERT_NE(carousel, nullptr);
    QQuickItem *card = findItem(carousel, "card-1");
    ASSERT_NE(card, nullptr);
    const int d = 1 - carousel->property("model").value<QObject *>()->property("currentIndex").toInt();
    for (const double width : {900.0, 1280.0}) {
        SCOPED_TRACE(width);
        carousel->setWidth(width);
        const double step = card->width() * 0.98;
        EXPECT_NEAR(card->x() + card->width() / 2, width / 2 + step * d * 0.9, 0.5);
    }
}

TEST_F(VisualScene, ArrowKeysMoveTheCarousel)
{
    QQuickItem *carousel = view->rootObject()->property("carousel").value<QQuickItem *>();
    ASSERT_NE(carousel, nullptr);
    carousel->forceActiveFocus();
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &right);
    EXPECT_EQ(view->rootObject()->property("chosenTarget").toInt(), 1);
    QQuickItem *ringCard = findItem(carousel, "card-1");
    ASSERT_NE(ringCard, nullptr);
    const double before = ringCard->x();
    // The ring's card slides to the middle and grows to full size.
    waitUntil([&] {
        return std::abs(ringCard->x() + ringCard->width() / 2 - carousel->width() / 2) <= 1.0 &&
               std::abs(ringCard->scale() - 1.0) <= 1e-3;
    });
    EXPECT_NEAR(ringCard->x() + ringCard->width() / 2, carousel->width() / 2, 1.0) << before;
    EXPECT_NEAR(ringCard->scale(), 1.0, 1e-3);
    grab("carousel-ring");
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &left);
    QCoreApplication::sendEvent(view, &left); // at the first card: stays
    EXPECT_EQ(view->rootObject()->property("chosenTarget").toInt(), 0);
    frame(1000);
    grab("carousel-shoe");
}

TEST_F(VisualScene, TheGlowFollowsTheSelectedTarget)
{
    // From the shoe (a blue glow) to the belt (a brown one): the glow's kept
    // blur must not hold on to the colour it had.
    QQuickItem *carousel = view->rootObject()->property("carousel").value<QQuickItem *>();
    ASSERT_NE(carousel, nullptr);
    carousel->forceActiveFocus();
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &right);
    QCoreApplication::sendEvent(view, &right);
    ASSERT_EQ(view->rootObject()->property("chosenTarget").toInt(), 2);
    frame(1500);
    // Above the middle card, where only the glow is drawn on the white scene.
    const QColor glow = grab("carousel-belt").pixelColor(int(carousel->width() / 2), int(carousel->y()) + 6);
    EXPECT_GT(glow.red(), glow.blue() + 10) << glow.name().toStdString();
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &left);
    QCoreApplication::sendEvent(view, &left);
}

// The angle of the turning shoe's spin node, in degrees.
double shoeAngle(ModelScenes &cache)
{
    QObject *spin = cache.scene("shoe", true)->findChild<QObject *>("spin");
    return spin ? spin->property("eulerRotation").value<QVector3D>().y() : -1;
}

TEST_F(VisualScene, TheTurningModelTurnsOnlyWhileOnScreenAndGoesOnFromWhereItStood)
{
    QQuickItem *carousel = view->rootObject()->property("carousel").value<QQuickItem *>();
    ASSERT_NE(carousel, nullptr);
    ModelScenes &cache = scenes();
    QObject *turningShoe = cache.scene("shoe", true);
    ASSERT_NE(turningShoe, nullptr);
    ASSERT_TRUE(waitUntil([&] { return turningShoe->property("turning").toBool(); }));
    const double start = shoeAngle(cache);
    EXPECT_TRUE(waitUntil([&] { return shoeAngle(cache) != start; }));

    // Out of sight (here: hidden; scrolled away or minimised alike) it stands still.
    carousel->setVisible(false);
    ASSERT_TRUE(waitUntil([&] { return !turningShoe->property("turning").toBool(); }));
    const double stood = shoeAngle(cache);
    frame(300);
    EXPECT_EQ(shoeAngle(cache), stood);

    carousel->setVisible(true);
    ASSERT_TRUE(waitUntil([&] { return shoeAngle(cache) != stood; }));
    // Onwards from there, not from the start of the turn.
    EXPECT_LT(std::fmod(shoeAngle(cache) - stood + 360, 360), 90) << stood << " " << shoeAngle(cache);
}

TEST_F(VisualScene, TheTurningModelTurnsInStepsOfA250thOfATurnEachOneFrame)
{
    ModelScenes &cache = scenes();
    QObject *turningShoe = cache.scene("shoe", true);
    ASSERT_NE(turningShoe, nullptr);
    ASSERT_TRUE(waitUntil([&] { return turningShoe->property("turning").toBool(); }));
    // Once the sparkle and the cards' moves have played, and the carousel
    // has made the scenes of the cards not yet shown (and drawn them), only
    // the turn moves.
    frame(2000);
    ASSERT_TRUE(waitUntil([&] { return cache.size() == 6; }));
    for (int step = 0; step < 2; ++step) {
        const double before = shoeAngle(cache);
        ASSERT_TRUE(waitUntil([&] { return shoeAngle(cache) != before; }));
    }
    int frames = 0;
    const QMetaObject::Connection counting =
        QObject::connect(view, &QQuickWindow::frameSwapped, view, [&] { ++frames; }, Qt::DirectConnection);
    std::vector<double> angles{shoeAngle(cache)};
    ASSERT_TRUE(waitUntil([&] {
        if (shoeAngle(cache) != angles.back())
            angles.push_back(shoeAngle(cache));
        return angles.size() > 12;
    }));
    frame(); // the last step's frame
    QObject::disconnect(counting);
    // Once round in 250 steps (a step each 64 ms: once in 16 s)...
    for (std::size_t i = 1; i < angles.size(); ++i)
        EXPECT_NEAR(std::fmod(angles[i] - angles[i - 1] + 360, 360), 1.44, 1e-3) << i;
    // ...and a frame for each step, not one for every refresh of the screen
    // (four a step), as a running animation would draw. Work that other
    // threads finish meanwhile (a scene's textures) may add a frame of its
    // own on a busy machine.
    const int steps = int(angles.size()) - 1;
    EXPECT_GE(frames, steps - 1);
    EXPECT_LT(frames, 2 * steps);
}

TEST_F(VisualScene, AWindowWhereNothingMovesDrawsNoFrames)
{
    QQuickItem *carousel = view->rootObject()->property("carousel").value<QQuickItem *>();
    ASSERT_NE(carousel, nullptr);
    int frames = 0;
    const QMetaObject::Connection counting =
        QObject::connect(view, &QQuickWindow::frameSwapped, view, [&] { ++frames; }, Qt::DirectConnection);
    // The turning model draws frame after frame...
    ASSERT_TRUE(waitUntil([&] { return frames >= 5; }));
    // ...and without it (the still models stay) the frames stop.
    carousel->setVisible(false);
    int seen = -1;
    EXPECT_TRUE(waitUntil([&] {
        const bool quiet = frames == seen;
        seen = frames;
        frame(1000);
        return quiet;
    }));
    frames = 0;
    frame(2000);
    EXPECT_EQ(frames, 0);
    QObject::disconnect(counting);
    carousel->setVisible(true);
}

TEST(ModelViewStart, The3DViewIsMadeOnceTheWindowHasDrawnItsFirstFrame)
{
    QQuickView late;
    late.engine()->addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(late.engine());
    component.setData("import Orbel.Visuals\nModelView { width: 300; height: 300; name: \"belt\"; spin: false }\n",
                      QUrl());
    std::unique_ptr<QQuickItem> modelView(qobject_cast<QQuickItem *>(component.create()));
    ASSERT_TRUE(modelView) << component.errorString().toStdString();
    modelView->setParentItem(late.contentItem());
    QCoreApplication::processEvents();
    EXPECT_EQ(modelView->property("scene").value<QObject *>(), nullptr);

    bool drawn = false;
    QObject::connect(&late, &QQuickWindow::frameSwapped, &late, [&] { drawn = true; });
    late.resize(300, 300);
    late.show();
    ASSERT_TRUE(waitUntil([&] { return drawn; }));
    EXPECT_TRUE(waitUntil([&] { return modelView->property("scene").value<QObject *>() != nullptr; }));
}

} // namespace
