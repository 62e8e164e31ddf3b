#include "shortcuts/shortcutsservice.h"

#include "shortcuts/checkintents.h"
#include "store/changenotice.h"
#include "store/composer.h"
#include "store/reversedns.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QThread>

#include <malloc.h>

#include <algorithm>
#include <memory>

namespace Shortcuts {
namespace {

// How often a waiting import looks whether the dialog has closed.
constexpr int kModalPollMs = 200;
// How long the service stays idle before it gives the memory of a burst back.
constexpr int kTrimAfterMs = 500;

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The thread that reads the connection, where its messages must be let go;
// the bus object stands on it. Without one (no bus) the endpoint stays here.
QThread *readingThread(const QDBusConnection &bus)
{
    const QDBusConnectionInterface *daemon = bus.isConnected() ? bus.interface() : nullptr;
    return daemon ? daemon->thread() : nullptr;
}

} // namespace

QString ShortcutsService::serviceName() { return fromUtf8(ReverseDns::prefix); }
// The application's one object path, which the change notice also speaks from.
QString ShortcutsService::objectPath() { return DBusChangeNotice::path(); }
QString ShortcutsService::interfaceName() { return serviceName() + QStringLiteral(".Shortcuts"); }
QString ShortcutsService::failedError() { return serviceName() + QStringLiteral(".Error.Failed"); }

ShortcutsService::ShortcutsService(Store store, QDBusConnection bus, QObject *parent)
    : QObject(parent), store_(std::move(store)), bus_(std::move(bus))
{
    endpoint_ = new ShortcutsEndpoint(bus_, lanes_, [this](Draft draft, IntentResult result, PendingReply reply) {
        QMetaObject::invokeMethod(
            this,
            [this, draft = std::move(draft), result = std::move(result), reply]() mutable {
                arrive(std::move(draft), std::move(result), reply);
            },
            Qt::QueuedConnection);
    });
    if (QThread *reading = readingThread(bus_))
        endpoint_->moveToThread(reading);
    connect(endpoint_, &ShortcutsEndpoint::called, this, &ShortcutsService::called);
    connect(endpoint_, &ShortcutsEndpoint::activated, this, &ShortcutsService::windowWanted);
    connect(endpoint_, &ShortcutsEndpoint::handOverAsked, this, &ShortcutsService::handOverAsked);
    // A burst leaves the allocator holding what its texts took; given back once it is over.
    trim_.setSingleShot(true);
    trim_.setInterval(kTrimAfterMs);
    connect(&trim_, &QTimer::timeout, this, [] { malloc_trim(0); });
    connect(endpoint_, &ShortcutsEndpoint::idle, &trim_, qOverload<>(&QTimer::start));

    modalPoll_.setParent(this);
    modalPoll_.setObjectName(QStringLiteral("modalPoll")); // for tests that count its looks
    modalPoll_.setInterval(kModalPollMs);
    connect(&modalPoll_, &QTimer::timeout, this, &ShortcutsService::showWaiting);
    // The caller was told nothing yet: what was read before the application quits is kept.
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &ShortcutsService::addAll);
}

ShortcutsService::~ShortcutsService()
{
    onEndpointThread([this] { endpoint_->close(); });
    lanes_.waitForDone();
    // Items read but not added: their callers hear that the service ended.
    QCoreApplication::removePostedEvents(this);
    arrived_.clear();
    // Imports added and not yet on disk: their callers hear once they are.
    // Twice when one failed: its answer waits for the save that takes it back.
    for (int round = 0; round < 2 && savesAwaited_ > 0; ++round)
        store_().waitSaved();
    // The messages it holds are let go on the thread that read them; the endpoint goes here.
    onEndpointThread([this, here = QThread::currentThread()] { endpoint_->release(here); });
    delete endpoint_;
}

void ShortcutsService::onEndpointThread(const std::function<void()> &step)
{
    if (endpoint_->thread() == QThread::currentThread())
        step();
    else
        QMetaObject::invokeMethod(endpoint_, step, Qt::BlockingQueuedConnection);
}

bool ShortcutsService::registerObject()
{
    return bus_.registerObject(objectPath(), endpoint_,
                               QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportScriptableProperties
                                   | QDBusConnection::ExportAdaptors);
}

void ShortcutsService::setModalCheck(std::function<bool()> modalOpen)
{
    modalOpen_ = std::move(modalOpen);
}

void ShortcutsService::setShowsWindows(bool shows)
{
    endpoint_->setShowsWindows(shows);
}

std::size_t ShortcutsService::callsInFlight() const
{
    return endpoint_->callsInFlight();
}

bool ShortcutsService::modalOpen() const
{
    return modalOpen_ && modalOpen_();
}

void ShortcutsService::arrive(Draft draft, IntentResult result, PendingReply reply)
{
    // A caller gone before its answer was never told its item was read.
    if (reply.abandoned())
        return;
    arrived_.push_back({std::move(draft), std::move(result), std::move(reply)});
    // Everything that arrives before the adding runs is added with it.
    if (!std::exchange(addingAsked_, true))
        QMetaObject::invokeMethod(this, &ShortcutsService::addArrived, Qt::QueuedConnection);
}

void ShortcutsService::addArrived()
{
    addingAsked_ = false;
    // Callers that left while their item waited were never told it was read.
    std::erase_if(arrived_, [](const Arrived &a) { return a.reply.abandoned(); });
    if (arrived_.empty())
        return;
    std::vector<Arrived> arrived = std::exchange(arrived_, {});
    std::vector<Draft> drafts;
    drafts.reserve(arrived.size());
    for (Arrived &a : arrived)
        drafts.push_back(std::move(a.draft));
    Composer &store = store_();
    // Shown at once (when it may be) before the save, which then writes its target too.
    auto import = std::make_shared<ReadOrbelIntent::Import>(
        ReadOrbelIntent::add(store, std::move(drafts), !quitting_ && !modalOpen()));
    const std::vector<ReadOrbelIntent::Added> &added = import->added;
    // The callers hear back once their drafts are on disk, or why they are
    // not: then nothing of them is kept, and a caller may try again.
    std::vector<Arrived> kept;
    for (std::size_t i = 0; i < arrived.size(); ++i) {
        if (added[i].refused) {
            arrived[i].reply.send(BusAnswer::of(IntentResult::failed(*added[i].refused)));
            continue;
        }
        toShow_ = added[i].id; // shown already when it could be: then showing it tells the window
        kept.push_back(std::move(arrived[i]));
    }
    if (!kept.empty()) {
        ++savesAwaited_;
        unsaved_.push_back(import);
        store.whenSaved([this, import, kept = std::move(kept)](const std::optional<std::string> &problem) {
            const auto at = std::find(unsaved_.begin(), unsaved_.end(), import);
            if (!problem) {
                if (at != unsaved_.end())
                    unsaved_.erase(at);
                --savesAwaited_;
                for (const Arrived &a : kept)
                    a.reply.send(BusAnswer::of(a.result));
                return;
            }
            if (at != unsaved_.end()) {
                // Every import still unsaved failed with this one: the newest goes first, so that each
                // finds the target and selection as it left them.
                Composer &failing = store_();
                for (auto later = unsaved_.end(); later != at;)
                    ReadOrbelIntent::takeBack(failing, **--later);
                unsaved_.erase(at, unsaved_.end());
            }
            // The callers hear of it once the target is back on disk too (the failed save wrote it).
            store_().whenSaved([this, kept, reason = *problem](const std::optional<std::string> &) {
                --savesAwaited_;
                for (const Arrived &a : kept)
                    a.reply.send(BusAnswer::error(failedError(), fromUtf8(reason)));
            });
        });
    }
    if (!quitting_)
        showWaiting();
}

void ShortcutsService::showWaiting()
{
    // Each import was added as it came; the window goes to the last one once no dialog is open.
    if (toShow_ && !modalOpen()) {
        const QUuid shown = *std::exchange(toShow_, std::nullopt);
        Composer &store = store_();
        if (store.find(shown)) { // not deleted, nor taken back with a failed save
            ReadOrbelIntent::show(store, shown);
            if (store.selectedID() == shown)
                emit draftImported(shown);
            emit windowWanted();
        }
    }
    if (!toShow_)
        modalPoll_.stop();
    else if (!modalPoll_.isActive())
        modalPoll_.start();
}

void ShortcutsService::addAll()
{
    quitting_ = true;
    modalPoll_.stop();
    addArrived();
}

} // namespace Shortcuts
