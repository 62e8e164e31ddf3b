/*
 * Makes and caches the Qt Quick 3D scenes of the wearables. On a cache miss, scene() reads the
 * .glb, frames it with ModelFraming and instantiates a ModelScene QML component with the resulting
 * scale, position and tilt. Then, for any viewer, it makes sure a SceneKeeper exists at the top of
 * that viewer's item tree. show() and turnWhileShown() keep a list of viewers for each scene and
 * set the scene's `turning` property to whether any live viewer remains.
 */
#include "views/visuals/modelscenes.h"

#include "views/visuals/modelframing.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>
#include <QVector3D>

#include <numbers>

namespace {

double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

} // namespace

QString ModelScenes::modelFile(const QString &name) { return QStringLiteral(":/orbel/models/%1.glb").arg(name); }

QString ModelScenes::sceneComponent(const QString &name)
{
    // balsam names the component after the model's root node, capitalised as in the file.
    QString component = name;
    // The guard keeps an empty name from indexing an empty string; that name yields a path with an
    // empty component part.
    if (!component.isEmpty())
        component[0] = component[0].toUpper();
    return QStringLiteral("qrc:/orbel/scenes/%1/%2.qml").arg(name, component);
}

QObject *ModelScenes::scene(const QString &name, bool spin, QQuickItem *viewer)
{
    const QString key = spin ? name + QLatin1Char('~') : name;
    QQmlEngine *engine = qmlEngine(this);
    QObject *found = cache_.value(key);
    // qmlEngine(this) is null when this object has no QML context, and then nothing is made. A
    // failed make is never inserted into the cache.
    if (!found && engine) {
        found = make(*engine, name, spin);
        if (found)
            cache_.insert(key, found);
    }
    // This also runs for cached scenes, so a viewer in a new window gets a keeper of its own
    // there.
    if (found && viewer && engine)
        keep(*engine, key, found, viewer);
    return found;
}

void ModelScenes::show(QObject *scene, QObject *viewer, bool shown)
{
    if (!scene || !viewer)
        return;
    // operator[] creates an empty viewer list for a scene the first time it is seen.
    QList<QPointer<QObject>> &viewers = shownBy_[scene];
    const bool listed = viewers.contains(viewer);
    if (shown && !listed) {
        viewers.append(viewer);
        // A viewer that was listed, removed and shown again still holds its old connection;
        // dropping every destroyed→scene connection first keeps it at one.
        disconnect(viewer, &QObject::destroyed, scene, nullptr); // one watch per viewer
        connect(viewer, &QObject::destroyed, scene, [this, scene] { turnWhileShown(scene); });
    } else if (!shown && listed) {
        viewers.removeAll(viewer);
    }
    turnWhileShown(scene);
}

void ModelScenes::turnWhileShown(QObject *scene)
{
    QList<QPointer<QObject>> &viewers = shownBy_[scene];
    // Removing null pointers drops viewers that have been destroyed, so a scene whose last viewer
    // is gone stops turning.
    viewers.removeAll(nullptr);
    scene->setProperty("turning", !viewers.isEmpty());
}

void ModelScenes::prepare(QQuickItem *viewer)
{
    // Six scenes in all: each wearable both turning and still.
    for (const char *name : {"shoe", "ring", "belt"}) {
        scene(QLatin1String(name), true, viewer);
        scene(QLatin1String(name), false, viewer);
    }
}

void ModelScenes::keep(QQmlEngine &engine, const QString &key, QObject *scene, QQuickItem *viewer)
{
    // A keeper that lives serves every later viewer (a viewer being made
    // may not know its window yet); a new one is made only for another window.
    const QPointer<QQuickItem> &kept = keepers_[key];
    // A live keeper is reused when the viewer has no window yet or shares the keeper's window. A
    // keeper in another window is left in its own tree, and the new one replaces it in keepers_.
    if (kept && (!viewer->window() || kept->window() == viewer->window()))
        return;
    QQuickItem *top = viewer->window() ? viewer->window()->contentItem() : viewer;
    while (top->parentItem())
        top = top->parentItem();
    QQmlComponent component(&engine);
    component.setData("import Orbel.Visuals\nSceneKeeper {}\n", QUrl());
    // beginCreate lets `scene` be set before completion, so the keeper already has its scene when
    // its QML completes.
    QObject *made = component.beginCreate(engine.rootContext());
    auto *keeper = qobject_cast<QQuickItem *>(made);
    // When the cast fails, nothing is recorded, so a later call for this key tries again.
    if (!keeper) {
        delete made;
        return;
    }
    keeper->setParentItem(top);
    // The QObject parent ties the keeper's lifetime to the top item; once that item is gone, the
    // QPointer in keepers_ reads null and a new keeper is made.
    keeper->setParent(top);
    keeper->setProperty("scene", QVariant::fromValue(scene));
    component.completeCreate();
    keepers_[key] = keeper;
}

QObject *ModelScenes::make(QQmlEngine &engine, const QString &name, bool spin)
{
    QFile file(modelFile(name));
    if (name.isEmpty() || !file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray bytes = file.readAll();
    const auto model = Gltf::readGlb(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!model)
        return nullptr;
    const ModelFraming::Framing framing = ModelFraming::framing(name.toStdString());
    // A model without geometry has an empty box, which place() scales like a flat one.
    const ModelFraming::Placement placement =
        ModelFraming::place(*model, framing).value_or(ModelFraming::place(Gltf::Box{{0, 0, 0}, {0, 0, 0}}, framing.zoom));

    QQmlComponent component(&engine);
    component.setData("import Orbel.Visuals\nModelScene {}\n", QUrl());
    const QVariantMap properties{
        {QStringLiteral("model"), QUrl(sceneComponent(name))},
        {QStringLiteral("modelScale"), placement.scale},
        {QStringLiteral("modelPosition"),
         QVector3D(float(placement.position[0]), float(placement.position[1]), float(placement.position[2]))},
        {QStringLiteral("tilt"), degrees(double(framing.tilt))},
        {QStringLiteral("spin"), spin},
    };
    QObject *scene = component.createWithInitialProperties(properties);
    // A scene whose `loaded` is false is deleted and not cached.
    if (!scene || !scene->property("loaded").toBool()) {
        delete scene;
        return nullptr;
    }
    // findChild searches recursively by object name; a hidden name that matches no node is
    // skipped.
    for (const std::string &hidden : framing.hide) {
        if (QObject *node = scene->findChild<QObject *>(QString::fromStdString(hidden)))
            node->setProperty("visible", false);
    }
    // Parenting to this singleton and marking C++ ownership keep the QML engine from collecting a
    // scene handed to QML.
    scene->setParent(this);
    QQmlEngine::setObjectOwnership(scene, QQmlEngine::CppOwnership);
    return scene;
}
