#pragma once
// The finished 3D scenes of the wearables, made on first use and kept for
// the life of the engine: one per model name and turning flag ("shoe~" turns,
// "shoe" stands still), so every view that asks for the same key shows the
// same scene. A scene is the model framed to a fixed size and centred on the
// origin (from the model file's own data), tilted, turning or at rest, with
// the camera "cam" and a directional light.

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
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
    //! `viewer` is the item that will show it (see keep()).
    Q_INVOKABLE QObject *scene(const QString &name, bool spin, QQuickItem *viewer = nullptr);
    //! Whether `viewer` shows the turning `scene` on screen now: a turning
    //! scene turns only while some view shows it, so that a window whose
    //! models are out of sight draws no frames for them. A viewer that goes
    //! away shows nothing.
    Q_INVOKABLE void show(QObject *scene, QObject *viewer, bool shown);
    //! Makes the wearables' scenes, turning and still, for views under
    //! `viewer`'s item tree, so that the first turn of the carousel finds them ready.
    Q_INVOKABLE void prepare(QQuickItem *viewer);
    //! How many scenes are kept.
    int size() const { return static_cast<int>(cache_.size()); }

    //! Where the models are: the .glb files and balsam's scene components.
    static QString modelFile(const QString &name);
    static QString sceneComponent(const QString &name);

private:
    QObject *make(QQmlEngine &engine, const QString &name, bool spin);
    // Qt Quick 3D 6.4 ties a shared scene to the first view that imported it
    // and crashes the other views once that one is gone. So the first
    // importer is always a hidden view of our own at the top of the viewer's
    // item tree, which lives as long as that tree.
    void keep(QQmlEngine &engine, const QString &key, QObject *scene, QQuickItem *viewer);

    void turnWhileShown(QObject *scene);

    QHash<QString, QObject *> cache_;
    // The viewers that show each scene on screen now.
    QHash<QObject *, QList<QPointer<QObject>>> shownBy_;
    QHash<QString, QPointer<QQuickItem>> keepers_;
};
