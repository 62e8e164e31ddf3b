// orbel-artgen <folder>: draws the app targets' pictures ("target-pomo.png",
// "target-zunt.png", "target-tov.png", "target-glm.png", "target-snv.png"),
// 256 by 256 pixels: an app icon in the target's colours with a simple
// emblem. Shapes only, no text, so the pictures do not depend on fonts.

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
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

bool draw(const QString &folder, const char *name, const std::function<void(QPainter &)> &paint)
{
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        paint(p);
    }
    const QString path = folder + QStringLiteral("/target-") + QLatin1String(name) + QStringLiteral(".png");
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
    bool ok = draw(folder, "pomo", pomo);
    ok = draw(folder, "zunt", zunt) && ok;
    ok = draw(folder, "tov", tov) && ok;
    ok = draw(folder, "glm", glm) && ok;
    ok = draw(folder, "snv", snv) && ok;
    return ok ? 0 : 1;
}
