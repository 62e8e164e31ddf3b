#pragma once
// A target's names and looks for QML, by its index in Target order.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class TargetInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    //! The raw value ("shoe", ...); empty outside the eight.
    Q_INVOKABLE static QString raw(int target);
    Q_INVOKABLE static QString title(int target);
    Q_INVOKABLE static QString glow(int target);
    //! The wearables (shoe, ring, belt) are drawn as 3D models, the rest as pictures.
    Q_INVOKABLE static bool hasModel(int target);
};
