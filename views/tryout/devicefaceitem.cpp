/*
 * Holds the drawn device's id, LED colours, face and sideways offset for QML. Each setter ignores
 * an unchanged value; otherwise it emits the one shared changed signal and schedules a repaint.
 * paint passes everything to DeviceFacePainting.
 */
#include "views/tryout/devicefaceitem.h"

#include "views/tryout/devicefacepainting.h"
#include "views/tryout/facelevels.h"

DeviceFaceItem::DeviceFaceItem(QQuickItem *parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void DeviceFaceItem::setDevice(const QString &device)
{
    if (device == device_)
        return;
    device_ = device;
    emit changed();
    update();
}

void DeviceFaceItem::setRgb(const QVariantList &rgb)
{
    if (rgb == rgb_)
        return;
    rgb_ = rgb;
    colours_.clear();
    // Converted once here into 0x00RRGGBB words, so each repaint uses the plain vector.
    for (const QVariant &colour : rgb)
        colours_.push_back(colour.toUInt());
    emit changed();
    update();
}

void DeviceFaceItem::setFace(int face)
{
    if (face == face_)
        return;
    face_ = face;
    emit changed();
    update();
}

void DeviceFaceItem::setDx(double dx)
{
    if (dx == dx_)
        return;
    dx_ = dx;
    emit changed();
    update();
}

void DeviceFaceItem::paint(QPainter *painter)
{
    DeviceFacePainting::paint(*painter, size(), device_.toStdString(), colours_, face_, dx_);
}

double DeviceFaceItem::jitter(int vib, double seconds) { return FaceLevels::jitter(vib, seconds); }
