/*
 * paint centres the device, shifted by dx, and chooses what to draw from the id. The ring gets a
 * glow in the average lit colour, a white body, its LEDs as a conical gradient in soft and then
 * sharp strokes, and a face disc. The belt and the shoe get a dark frame around a clipped grid of
 * cells whose darkness comes from FaceLevels. paintSwatch draws a 6 × 6 grid of a face. Each entry
 * point saves and restores the painter.
 */
#include "views/tryout/devicefacepainting.h"

#include "views/tryout/facelevels.h"

#include <QConicalGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

namespace DeviceFacePainting {
namespace {

QColor white(double level, double opacity = 1)
{
    QColor colour = QColor::fromRgbF(static_cast<float>(level), static_cast<float>(level), static_cast<float>(level));
    colour.setAlphaF(static_cast<float>(opacity));
    return colour;
}

QColor led(std::uint32_t rgb, double opacity)
{
    // Unpacks 0x00RRGGBB; the top byte is ignored.
    QColor colour(static_cast<int>(rgb >> 16 & 255), static_cast<int>(rgb >> 8 & 255), static_cast<int>(rgb & 255));
    colour.setAlphaF(static_cast<float>(opacity));
    return colour;
}

QPainterPath rounded(const QRectF &rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

void circle(QPainter &p, QPointF centre, double radius, const QBrush &fill, const QPen &pen)
{
    p.setBrush(fill);
    p.setPen(pen);
    p.drawEllipse(centre, radius, radius);
}

// A blurred disc, drawn as a radial fade across the blur's reach around its edge.
void glow(QPainter &p, QPointF centre, double radius, double blur, QColor colour)
{
    const double outer = radius + blur;
    QRadialGradient fade(centre, outer);
    QColor clear = colour;
    clear.setAlphaF(0);
    // Stops: solid up to radius − blur, half alpha at the disc's edge, clear at radius + blur.
    // With radius 40 and blur 22: 18/62 ≈ 0.29, 40/62 ≈ 0.65. A blur larger than the radius
    // removes the solid core.
    const double inner = std::max(radius - blur, 0.0) / outer;
    fade.setColorAt(0, colour);
    fade.setColorAt(inner, colour);
    QColor half = colour;
    half.setAlphaF(colour.alphaF() / 2);
    fade.setColorAt(radius / outer, half);
    fade.setColorAt(1, clear);
    circle(p, centre, outer, fade, Qt::NoPen);
}

void drawRing(QPainter &p, QPointF centre, QSizeF size, const std::vector<std::uint32_t> &rgb, std::int64_t face,
              bool lit)
{
    // A 200 × 150 canvas gives r = 63.
    const double r = 0.42 * std::min(size.width(), size.height());
    if (lit) {
        double red = 0, green = 0, blue = 0;
        int count = 0;
        for (const std::uint32_t colour : rgb) {
            // Black entries are skipped so unlit LEDs do not darken the glow; paint passes lit
            // only when some entry is non-zero, so count is at least 1.
            if (colour == 0)
                continue;
            red += colour >> 16 & 255;
            green += colour >> 8 & 255;
            blue += colour & 255;
            ++count;
        }
        QColor average = QColor::fromRgbF(static_cast<float>(red / count / 255), static_cast<float>(green / count / 255),
                                          static_cast<float>(blue / count / 255));
        average.setAlphaF(0.55f);
        glow(p, centre, 1.05 * r, 22, average);
    }
    QPen outline(white(0, 0.12), 0.8);
    circle(p, centre, r, white(0.97), outline);

    if (lit && !rgb.empty()) {
        // Qt's conical gradient runs counter-clockwise from its angle; the LEDs
        // run clockwise from the top, so LED i sits at 1 − i/36 from 90°.
        QConicalGradient ring(centre, 90);
        const std::size_t n = 36;
        // Runs to 36 inclusive, so stops 1.0 and 0 both get LED 0 and the gradient closes without
        // a seam. With fewer than 36 entries the colours repeat: with 12 entries, LED 13 uses
        // entry 1.
        for (std::size_t i = 0; i <= n; ++i) {
            const std::uint32_t colour = rgb[i % n % rgb.size()];
            // The brightest channel sets the opacity, so 0x402000 draws at 64/255 ≈ 0.25 and black
            // vanishes.
            const double opacity = std::max({colour >> 16 & 255, colour >> 8 & 255, colour & 255}) / 255.0;
            ring.setColorAt(1.0 - static_cast<double>(i) / n, led(colour, opacity));
        }
        p.setBrush(Qt::NoBrush);
        // The soft pass: the wide stroke widened by the blur's reach, fainter outwards.
        for (const double spread : {12.0, 6.0, 0.0}) {
            p.setPen(QPen(QBrush(ring), 0.2 * r + spread));
            p.setOpacity(0.3);
            p.drawEllipse(centre, 0.86 * r, 0.86 * r);
        }
        // Restored before the sharp stroke and the disc, which draw at full opacity.
        p.setOpacity(1);
        p.setPen(QPen(QBrush(ring), 0.12 * r));
        p.drawEllipse(centre, 0.86 * r, 0.86 * r);
    }
    // Drawn last, so the disc covers the inner part of the LED strokes.
    circle(p, centre, 0.62 * r, paper(FaceLevels::ringDisc(face)), QPen(white(0, 0.08), 0.6));
}

void drawCells(QPainter &p, const QRectF &panel, double frameRadius, double clipRadius, int columns, int rows,
               std::int64_t face)
{
    p.setPen(Qt::NoPen);
    p.setBrush(white(0.12));
    // The frame reaches 5 points past the panel on each side and is drawn before the clip is set.
    p.drawPath(rounded(panel.adjusted(-5, -5, 5, 5), frameRadius));
    p.save();
    p.setClipPath(rounded(panel, clipRadius));
    const double gap = 1.5;
    // For a belt on a 300-wide canvas the panel is 276 wide: (276 − 5 × 1.5) / 6 = 44.75 per cell.
    const double width = (panel.width() - gap * (columns - 1)) / columns;
    const double height = (panel.height() - gap * (rows - 1)) / rows;
    for (int r = 0; r < rows; ++r) {
        for (int x = 0; x < columns; ++x) {
            const QRectF cell(panel.left() + x * (width + gap), panel.top() + r * (height + gap), width, height);
            p.setBrush(paper(FaceLevels::cell(face, x, r, columns - 1)));
            p.drawPath(rounded(cell, 1.5));
        }
    }
    p.restore();
}

} // namespace

QColor paper(double level)
{
    const FaceLevels::Grey grey = FaceLevels::paper(level);
    return QColor::fromRgbF(static_cast<float>(grey.red), static_cast<float>(grey.green), static_cast<float>(grey.blue));
}

void paint(QPainter &painter, QSizeF size, const std::string &device, const std::vector<std::uint32_t> &rgb,
           std::int64_t face, double dx)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(size.width() / 2 + dx, size.height() / 2);
    // Any id other than "ring" and "belt" falls through to the shoe.
    if (device == "ring") {
        const bool lit = std::any_of(rgb.begin(), rgb.end(), [](std::uint32_t colour) { return colour != 0; });
        drawRing(painter, centre, size, rgb, face, lit);
    } else if (device == "belt") {
        const double w = 0.92 * size.width();
        drawCells(painter, QRectF(centre.x() - w / 2, centre.y() - 17, w, 34), 13, 8, 6, 1, face);
    } else {
        const double w = 0.9 * size.width();
        drawCells(painter, QRectF(centre.x() - w / 2, centre.y() - 32, w, 64), 27, 22, 18, 3, face);
    }
    painter.restore();
}

void paintSwatch(QPainter &painter, QSizeF size, std::int64_t face, QColor primary)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(QPointF(0, 0), size);
    painter.setClipPath(rounded(frame, 3));
    painter.setPen(Qt::NoPen);
    const double w = size.width() / 6;
    const double h = size.height() / 6;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) {
            painter.setBrush(paper(FaceLevels::cell(face, c, r, 5)));
            // Half a point more hides the seams between cells.
            painter.drawRect(QRectF(c * w, r * h, w + 0.5, h + 0.5));
        }
    // The clip is removed so the outline is stroked at its full width.
    painter.setClipping(false);
    primary.setAlphaF(0.18f);
    painter.setPen(QPen(primary, 0.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(rounded(frame, 3));
    painter.restore();
}

} // namespace DeviceFacePainting
