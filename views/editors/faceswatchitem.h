/*
 * Exposes the face number and primary colour to QML as writable properties that share one changed
 * signal, so a binding on either one is re-evaluated when the other changes.
 */
#pragma once
// The small drawn preview of one e-paper face in the e-paper editor.

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class FaceSwatchItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(int face READ face WRITE setFace NOTIFY changed)
    Q_PROPERTY(QColor primary READ primary WRITE setPrimary NOTIFY changed)

public:
    explicit FaceSwatchItem(QQuickItem *parent = nullptr);

    int face() const { return face_; }
    void setFace(int face);
    QColor primary() const { return primary_; }
    void setPrimary(const QColor &primary);

    void paint(QPainter *painter) override;

signals:
    void changed();

private:
    // Face 0 and black are what the swatch draws before QML sets anything.
    int face_ = 0;
    QColor primary_ = Qt::black;
};
