/*
 * Tests DeviceFacePainting by painting into an off-screen 330 by 190 image and sampling pixel
 * colours at computed spots. Cell centres are derived from the panel's width and height, the
 * 1.5-pixel gap and the grid size, so each check lands inside one cell. Colours are compared to
 * paper() at a level with a small per-channel tolerance.
 */
#include "views/tryout/devicefacepainting.h"

#include "views/tryout/facelevels.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using DeviceFacePainting::paper;

// Paints one device into a fresh transparent image the size of the test canvas, so any pixel the
// painter skips stays transparent and fails near().
QImage drawn(const std::string &device, const std::vector<std::uint32_t> &rgb, std::int64_t face, double dx = 0)
{
    QImage image(330, 190, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    DeviceFacePainting::paint(painter, image.size(), device, rgb, face, dx);
    return image;
}

// Each channel may differ by the tolerance, but alpha must be fully opaque, so a transparent pixel
// never matches.
bool near(QColor a, QColor b, int tolerance = 2)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance && a.alpha() == 255;
}

// Centre of cell (x, r) of a panel of the given columns and rows.
QPoint cellCentre(double left, double top, double width, double height, int columns, int rows, int x, int r)
{
    // Worked example for the shoe: width 0.9 × 330 = 297 with 18 columns gives (297 − 25.5) / 18 ≈
    // 15.08, so cell 0 centres at x ≈ 16.5 + 7.54, which truncates to 24.
    const double w = (width - 1.5 * (columns - 1)) / columns;
    const double h = (height - 1.5 * (rows - 1)) / rows;
    return QPoint(static_cast<int>(left + x * (w + 1.5) + w / 2), static_cast<int>(top + r * (h + 1.5) + h / 2));
}

// The shoe's panel is 297 wide and 64 high, centred on (165, 95). At face 5, the first column must
// read paper(0) and the last column paper(1) in each of the three rows.
TEST(DeviceFacePaintingTest, TheShoeGradientRunsFromLightToDarkInEveryRow)
{
    const QImage image = drawn("shoe", {}, 5);
    const double w = 0.9 * 330;
    for (int r = 0; r < 3; ++r) {
        EXPECT_TRUE(near(image.pixelColor(cellCentre(165 - w / 2, 95 - 32, w, 64, 18, 3, 0, r)), paper(0))) << r;
        EXPECT_TRUE(near(image.pixelColor(cellCentre(165 - w / 2, 95 - 32, w, 64, 18, 3, 17, r)), paper(1))) << r;
    }
}

// The belt panel is 0.92 × 330 wide and 34 high, in six cells. At face 8 the cells alternate
// starting at paper(0.9), while face 9 paints every cell at paper(0).
TEST(DeviceFacePaintingTest, TheBeltCheckerStartsDarkAndAnUnknownFaceIsLight)
{
    const double w = 0.92 * 330;
    const QImage checker = drawn("belt", {}, 8);
    EXPECT_TRUE(near(checker.pixelColor(cellCentre(165 - w / 2, 95 - 17, w, 34, 6, 1, 0, 0)), paper(0.9)));
    EXPECT_TRUE(near(checker.pixelColor(cellCentre(165 - w / 2, 95 - 17, w, 34, 6, 1, 1, 0)), paper(0.08)));
    const QImage unknown = drawn("belt", {}, 9);
    for (int x = 0; x < 6; ++x)
        EXPECT_TRUE(near(unknown.pixelColor(cellCentre(165 - w / 2, 95 - 17, w, 34, 6, 1, x, 0)), paper(0)));
}

TEST(DeviceFacePaintingTest, AnUnlitRingShowsTheBodyAndTheFaceDisc)
{
    // No colours and 36 zeros must draw identically, so an empty list is treated as all LEDs off.
    const QImage empty = drawn("ring", {}, 0);
    const QImage dark = drawn("ring", std::vector<std::uint32_t>(36, 0), 0);
    EXPECT_EQ(empty, dark);
    EXPECT_TRUE(near(empty.pixelColor(165, 95), paper(0)));
    // With r = 0.42 × 190 = 79.8, the point 0.86 r above centre is y = 26, where the body colour
    // shows.
    const double r = 0.42 * 190;
    // Between the face disc and the body's edge: the white body, no LED ring.
    EXPECT_TRUE(near(empty.pixelColor(165, static_cast<int>(95 - 0.86 * r)), QColor::fromRgbF(0.97f, 0.97f, 0.97f)));
    EXPECT_TRUE(near(drawn("ring", {}, 9).pixelColor(165, 95), paper(1)));
}

// The 36 LEDs run clockwise from the top, so index 9, a quarter of the way round, sits on the
// right.
TEST(DeviceFacePaintingTest, ALitRingShowsEachLedWhereItSits)
{
    std::vector<std::uint32_t> rgb(36, 0);
    rgb[0] = 0xFF0000;  // top
    rgb[9] = 0x0000FF;  // a quarter clockwise: the right
    const QImage image = drawn("ring", rgb, 0);
    const double r = 0.42 * 190;
    const QColor top = image.pixelColor(165, static_cast<int>(95 - 0.86 * r));
    const QColor right = image.pixelColor(static_cast<int>(165 + 0.86 * r), 95);
    EXPECT_GT(top.red(), 200);
    EXPECT_LT(top.blue(), 150);
    EXPECT_GT(right.blue(), 200);
    EXPECT_LT(right.red(), 150);
}

// With a jitter of 3, the drawing equals the unjittered one shifted right by 3 pixels, compared
// over the 327 columns both images share.
TEST(DeviceFacePaintingTest, JitterMovesTheWholeDevice)
{
    EXPECT_EQ(drawn("shoe", {}, 3, 3).copy(3, 0, 327, 190), drawn("shoe", {}, 3, 0).copy(0, 0, 327, 190));
}

// A 60-pixel swatch in a six-by-six grid gives cells of about 10 pixels. At face 8 the pattern
// alternates along rows and columns. painter.end() finishes painting before the pixels are read.
TEST(DeviceFacePaintingTest, TheSwatchDrawsSixBySixCells)
{
    QImage image(60, 60, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    DeviceFacePainting::paintSwatch(painter, image.size(), 8, Qt::black);
    painter.end();
    EXPECT_TRUE(near(image.pixelColor(5, 5), paper(0.9)));
    EXPECT_TRUE(near(image.pixelColor(15, 5), paper(0.08)));
    EXPECT_TRUE(near(image.pixelColor(15, 15), paper(0.9)));
}

} // namespace
