/*
 * Paints a light-colour swatch as a filled ellipse over the item's bounds. Colours 0 to 6 take
 * their fill from Qm::lightRGB, and any other value gets a conical rainbow.
 */
#include "views/editors/lightswatchitem.h"

#include "device/qm.h"
#include "views/components/colortext.h"

#include <QConicalGradient>
#include <QPainter>

LightSwatchItem::LightSwatchItem(QQuickItem *parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void LightSwatchItem::setColour(int colour)
{
    if (colour == colour_)
        return;
    colour_ = colour;
    emit colourChanged();
    update();
}

void LightSwatchItem::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF disc = boundingRect();
    QBrush fill;
    if (colour_ >= 0 && colour_ < 7) {
        fill = ColorText::fromHex(Qm::lightRGB[static_cast<std::size_t>(colour_)]);
    } else {
        // The system red, orange, yellow, green, blue, purple and red again, round from angle 0.
        QConicalGradient rainbow(disc.center(), 0);
        const QColor stops[] = {0xff3b30, 0xff9500, 0xffcc00, 0x34c759, 0x007aff, 0xaf52de, 0xff3b30};
        for (int i = 0; i < 7; ++i)
            rainbow.setColorAt(1.0 - i / 6.0, stops[i]);
        fill = rainbow;
    }
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    painter->drawEllipse(disc);
}
