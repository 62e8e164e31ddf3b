#include "shortcuts/shortcutsservice.h"

#include "shortcuts/checkintents.h"
#include "store/changenotice.h"
#include "store/composer.h"
#include "store/reversedns.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QGuiApplication>
#include <QThread>

#include <malloc.h>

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

    modalOpen_ = [] { return qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                             && QGuiApplication::modalWindow(); };
    modalPoll_.setInterval(kModalPollMs);
    connect(&modalPoll_, &QTimer::timeout, this, &ShortcutsService::importWaiting);
    // The caller was told its item was read: it must not be lost with the process.
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &ShortcutsService::landAll);
}

ShortcutsService::~ShortcutsService()
{
    onEndpointThread([this] { endpoint_->close(); });
    lanes_.waitForDone();
    // Items read but not landed: their callers hear that the service ended.
    QCoreApplication::removePostedEvents(this);
    waiting_.clear();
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
    waiting_.push_back({std::move(draft), std::move(result), std::move(reply)});
    // Everything that arrives before the landing runs lands with it.
    if (!std::exchange(landingAsked_, true))
        QMetaObject::invokeMethod(this, &ShortcutsService::importWaiting, Qt::QueuedConnection);
}

void ShortcutsService::answerWaiting()
{
    for (Waiting &waiting : waiting_)
        if (const std::optional<PendingReply> reply = std::exchange(waiting.reply, std::nullopt))
            reply->send(BusAnswer::of(waiting.result));
}

void ShortcutsService::importWaiting()
{
    landingAsked_ = false;
    // Callers that left while their import waited were never told it was read.
    std::erase_if(waiting_, [](const Waiting &w) { return w.reply && w.reply->abandoned(); });
    if (!waiting_.empty() && (quitting_ || !modalOpen())) {
        std::vector<Draft> drafts;
        drafts.reserve(waiting_.size());
        for (Waiting &waiting : waiting_)
            drafts.push_back(std::move(waiting.draft));
        Composer &store = store_();
        ReadOrbelIntent::land(store, std::move(drafts));
        if (!quitting_) {
            if (store.selectedID())
                emit draftImported(*store.selectedID());
            emit windowWanted();
        }
        answerWaiting();
        waiting_.clear();
    }
    // A dialog may stay open far longer than a caller waits: the callers hear now.
    answerWaiting();
    if (waiting_.empty())
        modalPoll_.stop();
    else if (!modalPoll_.isActive())
        modalPoll_.start();
}

void ShortcutsService::landAll()
{
    quitting_ = true;
    importWaiting();
}

} // namespace Shortcuts
