/*
 * Draws one face's swatch through DeviceFacePainting::paintSwatch from the item's size, face and
 * primary colour, and repaints whenever either property changes.
 */
#include "views/editors/faceswatchitem.h"

#include "views/tryout/devicefacepainting.h"

FaceSwatchItem::FaceSwatchItem(QQuickItem *parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void FaceSwatchItem::setFace(int face)
{
    // An equal value returns early, with no signal and no repaint.
    if (face == face_)
        return;
    face_ = face;
    emit changed();
    update();
}

void FaceSwatchItem::setPrimary(const QColor &primary)
{
    if (primary == primary_)
        return;
    primary_ = primary;
    emit changed();
    update();
}

void FaceSwatchItem::paint(QPainter *painter) { DeviceFacePainting::paintSwatch(*painter, size(), face_, primary_); }
