#pragma once
// One colour swatch of the light editor: a circle of the light colour, or a
// full turn of the rainbow for the rainbow colour.

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class LightSwatchItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(int colour READ colour WRITE setColour NOTIFY colourChanged)

public:
    explicit LightSwatchItem(QQuickItem *parent = nullptr);

    int colour() const { return colour_; }
    void setColour(int colour);

    void paint(QPainter *painter) override;

signals:
    void colourChanged();

private:
    int colour_ = 0;
};
