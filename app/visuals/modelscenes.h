#pragma once
// The finished 3D scenes of the wearables, made on first use and kept for
// the life of the engine: one per model name and turning flag ("shoe~" turns,
// "shoe" stands still), so every view that asks for the same key shows the
// same scene. A scene is the model framed to a fixed size and centred on the
// origin (from the model file's own data), tilted, turning or at rest, with
// the camera "cam" and a directional light.

#include <QHash>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

class ModelScenes : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    //! The scene for `name` and `spin`, or null when the model has no file
    //! or cannot be read (nothing is kept then, so a later call tries again).
    Q_INVOKABLE QObject *scene(const QString &name, bool spin);
    //! How many scenes are kept.
    int size() const { return static_cast<int>(cache_.size()); }

    //! Where the models are: the .glb files and balsam's scene components.
    static QString modelFile(const QString &name);
    static QString sceneComponent(const QString &name);

private:
    QObject *make(QQmlEngine &engine, const QString &name, bool spin);

    QHash<QString, QObject *> cache_;
};
