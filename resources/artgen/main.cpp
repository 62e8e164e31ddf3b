// orbel-artgen <folder>: draws the application's pictures, 256 by 256 pixels
// each: the app targets' icons ("target-pomo.png", "target-zunt.png",
// "target-tov.png", "target-glm.png", "target-snv.png"), an app icon in the
// target's colours with a simple emblem; the header's logo ("composer.png");
// and the action bar's busy and done pictures ("loading.png", "done.png").
// Shapes only, no text, so the pictures do not depend on fonts.

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QConicalGradient>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

constexpr int kSize = 256;

void background(QPainter &p, const QColor &top, const QColor &bottom)
{
    QLinearGradient g(0, 0, kSize, kSize);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(0, 0, kSize, kSize, g);
}

QPen stroke(const QColor &colour, double width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Pomo: a speech bubble with three dots.
void pomo(QPainter &p)
{
    background(p, QColor("#9a6bff"), QColor("#5a1ee0"));
    QPainterPath bubble;
    bubble.addRoundedRect(48, 60, 160, 112, 40, 40);
    QPainterPath tail;
    tail.moveTo(84, 160);
    tail.lineTo(70, 204);
    tail.lineTo(124, 166);
    p.fillPath(bubble.united(tail), Qt::white);
    p.setBrush(QColor("#7b3cff"));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(92 + 36 * i, 116), 12, 12);
}

// Zuntrak: a magnifying glass.
void zunt(QPainter &p)
{
    background(p, QColor("#5ea0ff"), QColor("#1c56d8"));
    p.setPen(stroke(Qt::white, 22));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(112, 112), 52, 52);
    p.drawLine(QPointF(152, 152), QPointF(196, 196));
}

// Tovarine: a voice wave in a circle.
void tov(QPainter &p)
{
    background(p, QColor("#ff6fd8"), QColor("#d6149f"));
    p.setPen(stroke(Qt::white, 16));
    const double heights[] = {40, 84, 120, 84, 40};
    for (int i = 0; i < 5; ++i) {
        const double x = 68 + 30 * i;
        p.drawLine(QPointF(x, 128 - heights[i] / 2), QPointF(x, 128 + heights[i] / 2));
    }
}

// Glimmarel: a four-pointed gleam with a small one beside it.
void glm(QPainter &p)
{
    background(p, QColor("#ffc85a"), QColor("#f08a00"));
    auto gleam = [&](QPointF c, double r) {
        QPainterPath path;
        path.moveTo(c.x(), c.y() - r);
        path.quadTo(c, QPointF(c.x() + r, c.y()));
        path.quadTo(c, QPointF(c.x(), c.y() + r));
        path.quadTo(c, QPointF(c.x() - r, c.y()));
        path.quadTo(c, QPointF(c.x(), c.y() - r));
        p.fillPath(path, Qt::white);
    };
    gleam({118, 136}, 78);
    gleam({186, 70}, 30);
}

// Sonavel: two notes joined by a beam.
void snv(QPainter &p)
{
    background(p, QColor("#b58cff"), QColor("#6f2fe6"));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(84, 182), 28, 22);
    p.drawEllipse(QPointF(170, 162), 28, 22);
    p.setPen(stroke(Qt::white, 14));
    p.drawLine(QPointF(106, 180), QPointF(106, 70));
    p.drawLine(QPointF(192, 160), QPointF(192, 50));
    p.setPen(stroke(Qt::white, 26));
    p.drawLine(QPointF(106, 66), QPointF(192, 46));
}

// The logo: an item plate hanging from its strap, with a sparkle on its
// face, on a violet-to-blue tile.
void composer(QPainter &p)
{
    QPainterPath tile;
    tile.addRoundedRect(8, 8, 240, 240, 56, 56);
    QLinearGradient g(8, 8, 248, 248);
    g.setColorAt(0, QColor("#9b7bff"));
    g.setColorAt(1, QColor("#3f7ff0"));
    p.fillPath(tile, g);
    // A soft light on the tile's upper half.
    QLinearGradient shine(0, 8, 0, 140);
    shine.setColorAt(0, QColor(255, 255, 255, 70));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillPath(tile, shine);

    // The strap: the bar and one strand tinted, the other white, as on the
    // item plates of the draft list.
    const QColor tint("#d9ccff");
    p.setBrush(Qt::NoBrush);
    p.setPen(stroke(tint, 12));
    p.drawLine(QPointF(70, 50), QPointF(186, 50));
    QPainterPath right;
    right.moveTo(192, 58);
    right.quadTo(172, 96, 124, 114);
    p.drawPath(right);
    p.setPen(stroke(Qt::white, 12));
    QPainterPath left;
    left.moveTo(64, 58);
    left.quadTo(84, 96, 124, 114);
    p.drawPath(left);

    QPainterPath plate;
    plate.addRoundedRect(66, 116, 124, 112, 30, 30);
    p.fillPath(plate, QColor("#f4f4f7"));
    QPainterPath face;
    face.addRoundedRect(80, 130, 96, 84, 20, 20);
    QLinearGradient faceShade(80, 130, 176, 214);
    faceShade.setColorAt(0, QColor("#ebebf0"));
    faceShade.setColorAt(1, QColor("#dcdce4"));
    p.fillPath(face, faceShade);

    const QPointF c(128, 172);
    const double r = 30;
    QPainterPath sparkle;
    sparkle.moveTo(c.x(), c.y() - r);
    sparkle.quadTo(c, QPointF(c.x() + r, c.y()));
    sparkle.quadTo(c, QPointF(c.x(), c.y() + r));
    sparkle.quadTo(c, QPointF(c.x() - r, c.y()));
    sparkle.quadTo(c, QPointF(c.x(), c.y() - r));
    QLinearGradient ink(c.x() - r, c.y() - r, c.x() + r, c.y() + r);
    ink.setColorAt(0, QColor("#8e6cf1"));
    ink.setColorAt(1, QColor("#4f94f6"));
    p.fillPath(sparkle, ink);
}

// Busy: an orbit ring in the logo's colours with a bright bead on it (the
// action bar makes it pulse).
void loading(QPainter &p)
{
    const QPointF c(128, 128);
    p.setBrush(Qt::NoBrush);
    p.setPen(stroke(QColor(255, 255, 255, 46), 26));
    p.drawEllipse(c, 92, 92);
    QConicalGradient sweep(c, 90);
    sweep.setColorAt(0, QColor("#4f94f6"));
    sweep.setColorAt(0.5, QColor("#8e6cf1"));
    sweep.setColorAt(1, QColor(142, 108, 241, 0));
    p.setPen(QPen(QBrush(sweep), 26, Qt::SolidLine, Qt::RoundCap));
    // Three quarters of the ring, from the top round anticlockwise.
    p.drawArc(QRectF(36, 36, 184, 184), 90 * 16, 270 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 90));
    p.drawEllipse(QPointF(128, 36), 26, 26);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(128, 36), 17, 17);
}

// Done: a white check on a green disc with a faint highlight.
void done(QPainter &p)
{
    const QPointF c(128, 128);
    QRadialGradient disc(QPointF(104, 90), 170);
    disc.setColorAt(0, QColor("#5fe07f"));
    disc.setColorAt(1, QColor("#1fa544"));
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(c, 112, 112);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 60), 6));
    p.drawEllipse(c, 106, 106);
    p.setPen(stroke(Qt::white, 26));
    QPainterPath check;
    check.moveTo(80, 132);
    check.lineTo(112, 164);
    check.lineTo(178, 96);
    p.drawPath(check);
}

bool draw(const QString &folder, const char *name, const std::function<void(QPainter &)> &paint)
{
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        paint(p);
    }
    const QString path = folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png");
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "orbel-artgen: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: orbel-artgen <folder>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const struct {
        const char *name;
        void (*paint)(QPainter &);
    } pictures[] = {
        {"target-pomo", pomo}, {"target-zunt", zunt}, {"target-tov", tov}, {"target-glm", glm},
        {"target-snv", snv},   {"composer", composer}, {"loading", loading}, {"done", done},
    };
    bool ok = true;
    for (const auto &picture : pictures)
        ok = draw(folder, picture.name, picture.paint) && ok;
    return ok ? 0 : 1;
}
