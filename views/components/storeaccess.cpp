/*
 * Exposes one process-wide Composer to QML as a read-mostly singleton. use() stores the Composer
 * in a file-level pointer, create() builds the singleton on it, and the constructor relays the
 * Composer's change signals as the properties' notify signals. shownId is kept in shownId_ and
 * recomputed whenever the target, the selection or the draft list changes.
 */
#include "views/components/storeaccess.h"

#include <QQmlEngine>

namespace {
// Set by use(); composer(), and through it every singleton the engine creates, reads it.
Composer *named = nullptr;
} // namespace

StoreAccess::StoreAccess(Composer &composer, QObject *parent) : QObject(parent), composer_(composer)
{
    connect(&composer_, &Composer::targetChanged, this, &StoreAccess::targetChanged);
    connect(&composer_, &Composer::selectedIDChanged, this, &StoreAccess::selectedIdChanged);
    connect(&composer_, &Composer::statusChanged, this, &StoreAccess::statusChanged);
    connect(&composer_, &Composer::busyChanged, this, &StoreAccess::busyChanged);
    connect(&composer_, &Composer::doneChanged, this, &StoreAccess::doneChanged);
    connect(&composer_, &Composer::draftsChanged, this, &StoreAccess::draftsChanged);
    connect(&composer_, &Composer::draftChanged, this,
            [this](const QUuid &id) { emit draftChanged(id.toString()); });
    for (auto signal : {&Composer::selectedIDChanged, &Composer::draftsChanged})
        connect(&composer_, signal, this, &StoreAccess::updateShown);
    connect(&composer_, &Composer::targetChanged, this, &StoreAccess::updateShown);
    // Sets shownId_ for the state at construction, before any change signal arrives.
    updateShown();
}

void StoreAccess::updateShown()
{
    const Draft *shown = composer_.selected();
    const QString id = shown ? shown->id.toString() : QString();
    // Three signals call this, but shownIdChanged fires only when the id really changes.
    if (id == shownId_)
        return;
    shownId_ = id;
    emit shownIdChanged();
}

void StoreAccess::use(Composer *composer) { named = composer; }

Composer &StoreAccess::composer()
{
    // A second store would read the drafts file again and write over the first one's saves.
    if (!named)
        qFatal("StoreAccess: no store was named (StoreAccess::use) before a view asked for it");
    return *named;
}

StoreAccess *StoreAccess::create(QQmlEngine *engine, QJSEngine *)
{
    auto *access = new StoreAccess(composer());
    // The object has no parent, so this lets the QML engine delete it.
    QQmlEngine::setObjectOwnership(access, QQmlEngine::JavaScriptOwnership);
    Q_UNUSED(engine)
    return access;
}

int StoreAccess::target() const { return composer_.target().index(); }

void StoreAccess::setTarget(int index)
{
    // Indexes outside 0 to Target::count − 1 are ignored, and the target stays as it was.
    if (index >= 0 && index < Target::count)
        composer_.setTarget(Target::all()[static_cast<std::size_t>(index)]);
}

StoreAccess::Editor StoreAccess::editor() const
{
    const Target target = composer_.target();
    return target.carriesRules() ? Editor::Rules : target.isPlugin() ? Editor::Plugin : Editor::Extension;
}

QString StoreAccess::targetTitle() const { return QString::fromStdString(std::string(composer_.target().title())); }

QString StoreAccess::selectedId() const
{
    return composer_.selectedID() ? composer_.selectedID()->toString() : QString();
}

void StoreAccess::setSelectedId(const QString &id)
{
    const QUuid uuid(id);
    // Text that is not a UUID, including the empty string, parses as a null QUuid and clears the
    // selection.
    composer_.setSelectedID(uuid.isNull() ? std::nullopt : std::optional<QUuid>(uuid));
}

QString StoreAccess::status() const
{
    return composer_.status() ? QString::fromStdString(*composer_.status()) : QString();
}

bool StoreAccess::busy() const { return composer_.busy(); }
bool StoreAccess::done() const { return composer_.done(); }
