/*
 * Binds to a stored draft, keeps a copy of it with its encoded bytes, and runs them on one
 * simulated engine for the panel. reread() runs when the program-relevant parts of the draft
 * change or a device is picked. It decides whether the engine must restart (the bytes or the shown
 * device differ) and whether QML must re-read the value properties. The engine exists only while
 * the panel is shown: setShown starts it through restart() and drops it through dropCore(). Every
 * output getter reads the engine and gives a neutral value when there is none.
 */
#include "views/tryout/trypanelmodel.h"

#include "device/qmcore.h"
#include "device/qmproblems.h"
#include "model/draftprogram.h"
#include "views/components/storeaccess.h"
#include "views/tryout/simlink.h"

#include <algorithm>
#include <memory>
#include <QGuiApplication>

namespace {

// Shared by every panel in the process; each restart reads it.
std::optional<std::uint8_t> startEvent;

} // namespace

void TryPanelModel::setStartEvent(std::optional<std::uint8_t> event) { startEvent = event; }

namespace {

// Whether two drafts give the panel the same device and program.
bool runsTheSame(const Draft &a, const Draft &b)
{
    return a.devices == b.devices && a.rules2 == b.rules2 && a.schedules == b.schedules && a.version == b.version;
}

} // namespace

TryPanelModel::TryPanelModel(QObject *parent) : DraftBinding(parent)
{
    connect(this, &DraftBinding::draftChanged, this, [this] {
        // Only what the device runs is read again: a new name or colour leaves the panel as it is.
        const Draft *stored = draft();
        // read_ false means value_ is the placeholder. So the first change after binding, or after
        // the draft vanished, always rereads.
        if (!stored || !read_ || !runsTheSame(*stored, value_))
            reread();
    });
    // The cast fails without a GUI application, and then the engine is never paused for the
    // application state.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, &TryPanelModel::applicationStateChanged);
    // simLinkAvailable() likewise answers false without an application instance.
    if (QCoreApplication::instance()) {
        SchemeHandlerCheck &check = SimLink::check();
        connect(&check, &SchemeHandlerCheck::answered, this, &TryPanelModel::simLinkAvailableChanged);
    }
}

TryPanelModel::~TryPanelModel() { trace_.follow(nullptr); }

void TryPanelModel::setShown(bool shown)
{
    // Setting the same value emits nothing and neither restarts nor drops the engine.
    if (shown == shown_)
        return;
    shown_ = shown;
    emit shownChanged();
    if (shown)
        restart();
    else
        dropCore();
}

void TryPanelModel::reread()
{
    const Draft *stored = draft();
    read_ = stored != nullptr;
    // A missing draft is read as a fresh ring draft, so the panel still has devices and buttons to
    // show.
    Draft value = stored ? *stored : Draft(Target::ring);
    std::optional<Qm::Bytes> bytes = programBytes(value);
    // picked_ outlives rereads: a device the draft stops listing falls back, and comes back once
    // it is listed again.
    const std::string dev = Tryout::shownDevice(value.devices, picked_);
    // Bytes are compared by value, so an edit that encodes to the same program keeps the running
    // engine and its state.
    const bool restartNeeded = bytes != bytes_ || dev != dev_;
    // Edits that leave the bytes alone still notify, since problem(), buttons and devices depend
    // on them. This matters, for example, while the draft does not encode and both byte values are
    // empty.
    const bool changed = restartNeeded || value.devices != value_.devices || value.rules2 != value_.rules2 ||
                         value.schedules != value_.schedules;
    value_ = std::move(value);
    bytes_ = std::move(bytes);
    dev_ = dev;
    buttons_ = Tryout::eventButtons(value_.rules2);
    if (changed)
        emit valueChanged();
    // A hidden panel only records the change; the next setShown(true) starts the engine.
    if (restartNeeded && shown_)
        restart();
}

void TryPanelModel::restart()
{
    // Read before any replacement, so liveChanged fires only on the step from not live to live.
    const bool wasLive = live();
    if (!bytes_) {
        dropCore();
        return;
    }
    // The speed carries over from the old engine, even across a device change; the first engine
    // gets 1.
    const std::int64_t speed = core_ ? core_->speed() : 1;
    if (!core_ || core_->device() != dev_) {
        // The trace lets go before make_unique destroys the old engine, so catchUp never reads a
        // destroyed engine.
        trace_.follow(nullptr);
        core_ = std::make_unique<QmCore>(dev_);
        // The device ticks on the panel's clock, so that whoever steps that steps the device.
        core_->setTicker([&clock = startEvent_.clock()](int intervalMs, std::function<void()> tick) {
            auto ticks = std::make_shared<RepeatedTask>(clock);
            ticks->start(intervalMs, std::move(tick));
            return std::function<void()>([ticks] { ticks->cancel(); });
        });
        connect(core_.get(), &QmCore::outputsChanged, this, &TryPanelModel::outputsChanged);
        connect(core_.get(), &QmCore::speedChanged, this, &TryPanelModel::speedChanged);
        trace_.follow(core_.get());
    }
    core_->setSpeed(speed);
    core_->start(*bytes_);
    ++starts_;
    // Meant for this start only: the next start replaces it and a dropped
    // engine cancels it.
    startEvent_.cancel();
    // The process-wide event is copied at start time; setting it later affects only the starts
    // after that.
    if (const std::optional<std::uint8_t> event = startEvent) {
        startEvent_.start(snapDelay.count(), [this, event] {
            qmos_event(core_->state(), *event, 0, core_->now());
            // The picture shows the device a fixed device time after the
            // event, however late a loaded machine took it: the engine stops
            // ticking on its own and steps there.
            core_->pause();
            for (int tick = 0; tick < snapTicks; ++tick)
                core_->fire();
        });
    }
    if (!wasLive)
        emit liveChanged();
    // Emitted on every start, because a new program changes what the engine shows.
    emit outputsChanged();
}

void TryPanelModel::dropCore()
{
    // Cancelled even with no engine, so a pending start event can never run without core_.
    startEvent_.cancel();
    if (!core_)
        return;
    trace_.follow(nullptr);
    core_.reset();
    // These signals fire only when an engine was actually dropped.
    emit liveChanged();
    emit outputsChanged();
}

void TryPanelModel::applicationStateChanged()
{
    if (!core_)
        return;
    // Only the active state resumes; any other state pauses the engine.
    if (QGuiApplication::applicationState() == Qt::ApplicationActive)
        core_->resume();
    else
        core_->pause();
}

QVariantList TryPanelModel::devices() const
{
    QVariantList list;
    for (const std::string &id : value_.devices)
        list.push_back(QVariantMap{{"id", QString::fromStdString(id)},
                                   {"name", QString::fromStdString(Tryout::deviceName(id))}});
    return list;
}

QString TryPanelModel::devName() const { return QString::fromStdString(Tryout::deviceName(dev_)); }

QString TryPanelModel::problem() const
{
    if (bytes_)
        return {};
    return QString::fromStdString(
        Tryout::problemText(Qm::problems(value_.devices, value_.rules2, value_.schedules)));
}

QString TryPanelModel::byteText() const
{
    return bytes_ ? QString::fromStdString(Tryout::byteText(bytes_->size())) : QString();
}

QVariantList TryPanelModel::eventButtons() const
{
    QVariantList list;
    for (const Tryout::EventButton &button : buttons_)
        list.push_back(QVariantMap{{"title", QString::fromStdString(button.title)},
                                   {"event", button.event},
                                   {"arg", button.arg}});
    return list;
}

bool TryPanelModel::simLinkAvailable() const { return QCoreApplication::instance() && SimLink::check().available(); }

// An engine made for another device does not count as live.
bool TryPanelModel::live() const { return core_ && core_->device() == dev_; }

QVariantList TryPanelModel::rgb() const
{
    QVariantList list;
    if (!core_)
        return list;
    for (const std::uint32_t colour : core_->rgb())
        list.push_back(colour);
    return list;
}

int TryPanelModel::face() const { return core_ ? static_cast<int>(core_->face()) : 0; }
int TryPanelModel::vib() const { return core_ ? static_cast<int>(core_->vib()) : 0; }

QString TryPanelModel::clockText() const
{
    // Without an engine the unknown-clock marker is passed, so the text reads "--:--".
    return QString::fromStdString(Tryout::clockText(core_ ? core_->clock() : 0xFFFFFFFFu));
}

int TryPanelModel::mode() const { return core_ ? static_cast<int>(core_->mode()) : 0; }
bool TryPanelModel::quiet() const { return core_ && core_->quiet(); }

QStringList TryPanelModel::timers() const
{
    QStringList list;
    if (core_)
        for (const std::string &text : Tryout::timerTexts(core_->timers()))
            list.push_back(QString::fromStdString(text));
    return list;
}

int TryPanelModel::battery() const { return core_ ? static_cast<int>(core_->battery()) : 0; }
bool TryPanelModel::charging() const { return core_ && core_->charging(); }
bool TryPanelModel::moving() const { return core_ && core_->moving(); }
// 1 without an engine matches the speed restart() gives a first engine.
int TryPanelModel::speed() const { return core_ ? static_cast<int>(core_->speed()) : 1; }

void TryPanelModel::setSpeed(int speed)
{
    if (core_)
        core_->setSpeed(speed);
}

QVariantList TryPanelModel::speeds() const
{
    QVariantList list;
    for (const std::int64_t speed : Tryout::speeds)
        list.push_back(QVariantMap{{"value", static_cast<int>(speed)}, {"text", QStringLiteral("×%1").arg(speed)}});
    return list;
}

void TryPanelModel::pickDevice(const QString &id)
{
    // Stored even when the draft does not list the id; reread() resolves the pick through
    // shownDevice.
    picked_ = id.toStdString();
    reread();
}

void TryPanelModel::sendEvent(int button)
{
    // The index follows buttons_, the same order eventButtons() gives QML.
    if (!core_ || button < 0 || static_cast<std::size_t>(button) >= buttons_.size())
        return;
    const Tryout::EventButton &chosen = buttons_[static_cast<std::size_t>(button)];
    qmos_event(core_->state(), chosen.event, chosen.arg, core_->now());
    core_->refresh();
}

void TryPanelModel::jumpToNext()
{
    if (core_)
        core_->jumpToNext(value_.schedules);
}

void TryPanelModel::addSteps()
{
    if (core_)
        core_->addSteps(1000);
}

void TryPanelModel::toggleMoving()
{
    if (core_)
        core_->setMoving(!core_->moving());
}

void TryPanelModel::setBattery(int percent)
{
    if (core_)
        core_->setBattery(percent, core_->charging());
}

void TryPanelModel::stepBattery(int steps)
{
    constexpr int kStep = 5;
    if (core_)
        setBattery(static_cast<int>(std::clamp<std::int64_t>(core_->battery() + std::int64_t{kStep} * steps,
                                                              QmCore::batteryMin, QmCore::batteryMax)));
}

void TryPanelModel::setCharging(bool charging)
{
    if (core_)
        core_->setBattery(core_->battery(), charging);
}

void TryPanelModel::openSimLink()
{
    // Nothing happens while the draft does not encode; the link carries the shown device, dev_.
    if (bytes_)
        SimLink::open(*StoreAccess::composer().platform.opener, *bytes_, dev_);
}
