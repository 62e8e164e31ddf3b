// picturediff [--at-most <percent>] <expected.png> <actual.png>: how much of
// a picture changed visibly. Prints the share of pixels where a colour
// channel or the opacity differs by more than a faint step, and the box
// that holds them. With --at-most, ends with status 1 when the pictures
// differ in size or in more than that share of their pixels; 2 when a file
// is not a picture.

#include <QCoreApplication>
#include <QImage>
#include <QRect>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// Below this a difference is rounding and dithering, not a change one sees.
constexpr int kFaintStep = 32;

struct Difference {
    double percent = 0;
    QRect box;
};

bool visiblyDifferent(QRgb a, QRgb b)
{
    const int channels[][2] = {{qRed(a), qRed(b)}, {qGreen(a), qGreen(b)},
                               {qBlue(a), qBlue(b)}, {qAlpha(a), qAlpha(b)}};
    return std::any_of(std::begin(channels), std::end(channels),
                       [](const int(&c)[2]) { return std::abs(c[0] - c[1]) > kFaintStep; });
}

Difference compare(const QImage &expected, const QImage &actual)
{
    Difference difference;
    long changed = 0;
    for (int y = 0; y < expected.height(); ++y) {
        const auto *e = reinterpret_cast<const QRgb *>(expected.constScanLine(y));
        const auto *a = reinterpret_cast<const QRgb *>(actual.constScanLine(y));
        for (int x = 0; x < expected.width(); ++x) {
            if (visiblyDifferent(e[x], a[x])) {
                ++changed;
                difference.box |= QRect(x, y, 1, 1);
            }
        }
    }
    difference.percent = 100.0 * double(changed) / (double(expected.width()) * expected.height());
    return difference;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    std::optional<double> atMost;
    if (args.size() == 4 && args[0] == QLatin1String("--at-most")) {
        bool ok = false;
        atMost = args[1].toDouble(&ok);
        if (!ok) {
            std::fprintf(stderr, "picturediff: --at-most takes a percentage\n");
            return 2;
        }
        args = args.mid(2);
    }
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: picturediff [--at-most <percent>] <expected.png> <actual.png>\n");
        return 2;
    }
    QImage pictures[2];
    for (int i = 0; i < 2; ++i) {
        pictures[i] = QImage(args[i]).convertToFormat(QImage::Format_ARGB32);
        if (pictures[i].isNull()) {
            std::fprintf(stderr, "picturediff: %s is not a picture\n", qPrintable(args[i]));
            return 2;
        }
    }
    if (pictures[0].size() != pictures[1].size()) {
        std::printf("sizes differ: %dx%d and %dx%d\n", pictures[0].width(), pictures[0].height(),
                    pictures[1].width(), pictures[1].height());
        return 1;
    }
    const Difference d = compare(pictures[0], pictures[1]);
    std::printf("%.2f %% of the pixels differ", d.percent);
    if (!d.box.isEmpty())
        std::printf(", within %dx%d at (%d, %d)", d.box.width(), d.box.height(), d.box.x(), d.box.y());
    std::printf("\n");
    return atMost && d.percent > *atMost ? 1 : 0;
}
