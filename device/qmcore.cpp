/*
 * Drives one simulated device OS instance held in s_. start() reboots it with host callbacks bound
 * to this object, loads a program and resumes a tick timer; each firing advances simulated time in
 * 100 ms ticks. refresh() then copies the engine's outputs into cached fields and emits
 * outputsChanged only when one of them differed. The sensor setters and jumpToNext pass their
 * input to the engine at the current now_ and then refresh. runScenario drives the same engine
 * headless in a plain loop, with trace lines diverted through runSink_, which append() checks.
 */
#include "device/qmcore.h"

#include "device/feedback.h"
#include "device/qm.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QThread>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>
#include <utility>

namespace {

// The clock value jumpToNext treats as unknown; localClock stops one below it so a real time never
// reads as unknown.
constexpr std::uint32_t clockUnknown = 0xFFFFFFFFu;
// Simulated ms between engine ticks, both in fire() and in headless runs; this is not
// tickIntervalMs, which is the real timer period.
constexpr std::uint64_t tickStepMs = 100;
constexpr std::int64_t minutesPerDay = 1440;

// The device's sound ids 1..8 name these sounds; 0 and the ids past 8 wrap round.
constexpr std::array<std::string_view, 8> soundNames{"Tink", "Glass",     "Pop",  "Ping",
                                                     "Purr", "Submarine", "Hero", "Funk"};

// Clamping before the narrowing cast keeps out-of-range input from wrapping: 300 becomes 100
// rather than 44, and -5 becomes 0.
std::uint8_t devicePercent(std::int64_t percent)
{
    return static_cast<std::uint8_t>(std::clamp(percent, QmCore::batteryMin, QmCore::batteryMax));
}

// Any nonzero value counts as charging, so 2 gives 1.
std::uint8_t deviceFlag(std::int64_t flag) { return flag != 0 ? 1 : 0; }

// Unknown ids, for which Qm::device gives null, fall back to device number 2.
std::uint32_t deviceNumberOf(const std::string &id)
{
    const Qm::Device *model = Qm::device(id);
    return model ? static_cast<std::uint32_t>(model->id) : 2;
}

// The device's length field is 16 bits: a longer program is handed over as no
// bytes at all, which the device refuses, never as a cut-off part that might load.
std::uint16_t deviceLength(std::span<const std::uint8_t> bytes)
{
    // For example, 65535 bytes pass with their own length, while 65536 bytes give 0.
    return bytes.size() <= QmCore::maxMessageBytes ? static_cast<std::uint16_t>(bytes.size()) : 0;
}

// A non-null pointer for an empty program, so the device never sees null bytes.
const std::uint8_t *deviceBytes(std::span<const std::uint8_t> bytes)
{
    // Static, so the address stays valid after the function returns.
    static const std::uint8_t none = 0;
    return bytes.empty() ? &none : bytes.data();
}

// Assigns only on a real change and then marks dirty; the flag is never cleared here, only by
// refresh() or flushTrace() when they emit.
template <typename T>
void update(T &field, const T &value, bool &dirty)
{
    if (field == value)
        return;
    field = value;
    dirty = true;
}

} // namespace

// deviceNumber_ is read from the member device_, not from the moved-from parameter; this works
// only because device_ is declared first. The state block is allocated here but not initialised
// until boot().
QmCore::QmCore(std::string device, QObject *parent)
    : QObject(parent),
      device_(std::move(device)),
      deviceNumber_(deviceNumberOf(device_)),
      s_(std::make_unique<qmos_t>()),
      feedback_(&Feedback::system())
{
}

QmCore::~QmCore() = default;

// Passing null restores the system feedback, so feedback_ is never null.
void QmCore::setFeedback(Feedback *feedback) { feedback_ = feedback ? feedback : &Feedback::system(); }

// The hal is copied into hal_ and its address, not the caller's (often a local), goes to
// qmos_init; the state is reset to a fresh qmos_t first so nothing of an earlier run survives.
void QmCore::boot(const qm_hal_t &hal)
{
    hal_ = hal;
    *s_ = qmos_t{};
    qmos_init(s_.get(), deviceNumber_, &hal_, 0);
}

void QmCore::start(std::span<const std::uint8_t> program)
{
    // The timer stops first so that no firing ticks the engine while it is being rebooted.
    pause();
    clearTrace();
    setNow(0);
    update<std::int64_t>(steps_, 0, outputsDirty_);
    saved_.clear();

    // Value-initialised, so every callback not set below stays null.
    qm_hal_t hal{};
    hal.ctx = this;
    hal.vib = &QmCore::cVib;
    hal.sound = &QmCore::cSound;
    hal.save = &QmCore::cSave;
    hal.load = &QmCore::cLoad;
    hal.trace = &QmCore::cTrace;
    // light, epaper, notify and nfc_state stay null: the engine polls the light and the face.
    boot(hal);

    // Only a return of 1 counts as loaded; an oversized program reaches the engine with length 0.
    const bool accepted = qmos_load_program(s_.get(), deviceBytes(program), deviceLength(program), 0) == 1;
    update(loaded_, accepted, outputsDirty_);
    // The simulated device runs on the real local time, whatever clock the program carries.
    qmos_set_clock(s_.get(), localClock(), 0);
    // Battery and motion survive a restart.
    qmos_battery(s_.get(), devicePercent(battery_), charging_ ? 1 : 0, 0);
    qmos_motion(s_.get(), moving_ ? 1 : 0, 0);
    // Reading the outputs before the timer starts lets views show the loaded state at once.
    refresh();
    resume();
}

void QmCore::refresh()
{
    qmos_t *s = s_.get();
    // led_ holds three bytes per LED; each triple is packed as 0xRRGGBB, so 0x12, 0x34, 0x56 give
    // 0x123456.
    qmos_light_frame(s, now_, led_.data(), static_cast<std::int32_t>(ledCount));
    for (std::size_t i = 0; i < ledCount; ++i) {
        const std::uint32_t colour = std::uint32_t{led_[3 * i]} << 16 | std::uint32_t{led_[3 * i + 1]} << 8 |
                                     std::uint32_t{led_[3 * i + 2]};
        update(rgb_[i], colour, outputsDirty_);
    }
    update<std::int64_t>(face_, qmos_face(s), outputsDirty_);
    update<std::int64_t>(vib_, qmos_vib_level(s, now_), outputsDirty_);
    update<std::int64_t>(mode_, qmos_mode(s), outputsDirty_);
    update(quiet_, qmos_quiet(s, now_) != 0, outputsDirty_);
    update(clock_, qmos_clock(s, now_), outputsDirty_);
    // Timer ids 1..4 fill timers_[0..3].
    for (std::uint32_t id = 1; id <= timers_.size(); ++id)
        update<std::int64_t>(timers_[id - 1], qmos_timer_left(s, id, now_), outputsDirty_);

    // Trace lines that the callbacks added during the ticks are signalled here, before the
    // outputs.
    flushTrace();
    if (outputsDirty_) {
        // Cleared before the emit, so a slot that changes outputs and refreshes again raises its
        // own signal.
        outputsDirty_ = false;
        emit outputsChanged();
    }
}

void QmCore::resume()
{
    // A running timer is left alone, so calling resume twice never starts a second timer.
    if (stopTicking_)
        return;
    if (!ticker_) {
        // A child of the engine: it goes with the engine, so no firing outlives it.
        ticker_ = [this](int intervalMs, std::function<void()> tick) {
            auto *timer = new QTimer(this);
            timer->setInterval(intervalMs);
            connect(timer, &QTimer::timeout, this, std::move(tick));
            timer->start();
            // The QPointer is null if the timer was already deleted with the engine, and deleting
            // null does nothing.
            return std::function<void()>([timer = QPointer<QTimer>(timer)] { delete timer.data(); });
        };
    }
    stopTicking_ = ticker_(tickIntervalMs, [this] { fire(); });
}

void QmCore::pause()
{
    // Cleared before the stop runs, so running() is already false and a repeated pause does
    // nothing.
    if (const std::function<void()> stop = std::exchange(stopTicking_, nullptr))
        stop();
}

bool QmCore::running() const { return static_cast<bool>(stopTicking_); }

void QmCore::fire()
{
    Q_ASSERT(QThread::currentThread() == thread());
    // Tick at every 100 ms mark of simulated time and at the end of the firing.
    const std::uint64_t target = elapsed_ + static_cast<std::uint64_t>(speed_) * tickIntervalMs;
    std::uint64_t t = elapsed_;
    while (t < target) {
        t = std::min((t / tickStepMs + 1) * tickStepMs, target);
        qmos_tick(s_.get(), static_cast<std::uint32_t>(t));
    }
    setNow(t);
    refresh();
}

void QmCore::setNow(std::uint64_t elapsed)
{
    elapsed_ = elapsed;
    // The device sees only the low 32 bits, so now_ wraps after 2^32 ms while elapsed_ keeps
    // counting.
    const auto now = static_cast<std::uint32_t>(elapsed);
    if (now == now_)
        return;
    now_ = now;
    emit nowChanged();
}

void QmCore::setSpeed(std::int64_t speed)
{
    // Beyond the fastest choice one firing would do unbounded work.
    speed = std::clamp<std::int64_t>(speed, 0, maxSpeed);
    if (speed == speed_)
        return;
    speed_ = speed;
    emit speedChanged();
}

void QmCore::addSteps(std::int64_t n)
{
    // The total is held in 0..2^32-1: 10 steps with n = -25 give 0, and 4294967290 with n = 100
    // give 4294967295.
    const std::int64_t most = std::numeric_limits<std::uint32_t>::max();
    const std::int64_t room = n >= 0 ? most - steps_ : -steps_;
    const std::int64_t total = n >= 0 ? steps_ + std::min(n, room) : steps_ + std::max(n, room);
    update(steps_, total, outputsDirty_);
    // The count goes to the engine even when it did not change.
    qmos_steps(s_.get(), static_cast<std::uint32_t>(steps_), now_);
    refresh();
}

void QmCore::setMoving(bool moving)
{
    update(moving_, moving, outputsDirty_);
    qmos_motion(s_.get(), moving ? 1 : 0, now_);
    refresh();
}

void QmCore::setBattery(std::int64_t percent, bool charging)
{
    update<std::int64_t>(battery_, devicePercent(percent), outputsDirty_);
    update(charging_, charging, outputsDirty_);
    // battery_ is already clamped, so the second clamp leaves it as it is.
    qmos_battery(s_.get(), devicePercent(battery_), charging ? 1 : 0, now_);
    refresh();
}

void QmCore::jumpToNext(const std::vector<Sched> &schedules)
{
    const std::uint32_t minute = qmos_clock(s_.get(), now_);
    if (minute == clockUnknown || schedules.empty())
        return;
    const std::int64_t m = minute;
    // Minute of the day; m - t is the start of that day.
    const std::int64_t t = m % minutesPerDay;
    std::int64_t earliest = std::numeric_limits<std::int64_t>::max();
    for (const Sched &sched : schedules) {
        // Hours and minutes far outside their ranges count as the nearest valid ones.
        const std::int64_t start = sched.kind == SchedKind::daily
                                       ? std::clamp<std::int64_t>(sched.h, 0, 23) * 60 +
                                             std::clamp<std::int64_t>(sched.m, 0, 59)
                                       : std::clamp<std::int64_t>(sched.from, 0, 23) * 60;
        // A start only a minute ahead would be passed before the jump takes effect.
        earliest = std::min(earliest, t + 1 < start ? start : start + minutesPerDay);
    }
    // At 08:00 (t = 480) with a daily 09:00 schedule, earliest is 540 and the clock jumps to 08:59
    // of that day. A daily 08:01 schedule gives 481, which is not past t + 1, so the jump goes to
    // 08:00 of the next day.
    const std::int64_t jumped = m - t + earliest - 1;
    // A jump that would reach the unknown value or beyond is dropped.
    if (jumped >= static_cast<std::int64_t>(clockUnknown))
        return;
    qmos_set_clock(s_.get(), static_cast<std::uint32_t>(jumped), now_);
    refresh();
}

std::vector<std::string> QmCore::runScenario(std::span<const std::uint8_t> program,
                                             std::optional<std::uint32_t> clock,
                                             std::optional<std::pair<std::int64_t, std::int64_t>> battery,
                                             std::vector<Step> steps, std::uint32_t until)
{
    // Collects every line in memory; the sink overload avoids this for long runs.
    std::vector<std::string> lines;
    runScenario(program, clock, battery, std::move(steps), until,
                [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

void QmCore::runScenario(std::span<const std::uint8_t> program, std::optional<std::uint32_t> clock,
                         std::optional<std::pair<std::int64_t, std::int64_t>> battery, std::vector<Step> steps,
                         std::uint32_t until, const TraceSink &sink)
{
    // A stable sort keeps steps of equal t in list order, as StepSource promises.
    std::stable_sort(steps.begin(), steps.end(), [](const Step &a, const Step &b) { return a.t < b.t; });
    std::size_t next = 0;
    // Captures the list and the cursor by reference; it is used only within the call below.
    const StepSource source = [&]() -> std::optional<Step> {
        if (next == steps.size())
            return std::nullopt;
        return std::move(steps[next++]);
    };
    runScenario(program, clock, battery, source, until, sink);
}

void QmCore::runScenario(std::span<const std::uint8_t> program, std::optional<std::uint32_t> clock,
                         std::optional<std::pair<std::int64_t, std::int64_t>> battery, const StepSource &steps,
                         std::uint32_t until, const TraceSink &sink)
{
    // Unlike start(), this keeps steps_ and the cached outputs, does no refresh and leaves the
    // timer stopped.
    pause();
    clearTrace();
    setNow(0);
    saved_.clear();

    // The last traceLimit lines are kept for the trace property as they pass.
    std::deque<std::string> last;
    // Points at locals; runSink_ is cleared again before they go out of scope.
    const TraceSink keep = [&](std::string_view line) {
        sink(line);
        last.emplace_back(line);
        if (last.size() > traceLimit)
            last.pop_front();
    };
    runSink_ = &keep;
    runStopped_ = false;
    // No vib or sound callbacks, so a headless run makes no haptic ticks or sounds.
    qm_hal_t hal{};
    hal.ctx = this;
    hal.save = &QmCore::cSave;
    hal.load = &QmCore::cLoad;
    hal.trace = &QmCore::cTrace;
    boot(hal);
    qmos_t *s = s_.get();
    // Whether the program was accepted is not checked; a refused program just gives whatever trace
    // the engine makes.
    qmos_load_program(s, deviceBytes(program), deviceLength(program), 0);
    if (clock)
        qmos_set_clock(s, *clock, 0);
    if (battery)
        qmos_battery(s, devicePercent(battery->first), deviceFlag(battery->second), 0);

    std::optional<Step> pending = steps();
    // 64-bit time: an `until` near 2^32 - 1 must not wrap the loop round.
    for (std::uint64_t t = 0; t <= until && !runStopped_; t += tickStepMs) {
        const auto now = static_cast<std::uint32_t>(t);
        // A stop ends the run before the next step, however many share a time.
        for (; pending && pending->t <= now && !runStopped_; pending = steps()) {
            const Step &step = *pending;
            if (step.ev)
                qmos_event(s, *step.ev, step.arg, now);
            if (step.motion)
                qmos_motion(s, *step.motion, now);
            if (step.steps)
                qmos_steps(s, *step.steps, now);
            if (step.battery)
                qmos_battery(s, devicePercent(step.battery->first), deviceFlag(step.battery->second), now);
            // Server messages too long for the 16-bit length are skipped.
            if (step.server && step.server->size() <= maxMessageBytes)
                qmos_server(s, deviceBytes(*step.server), static_cast<std::uint16_t>(step.server->size()), now);
        }
        if (!runStopped_)
            qmos_tick(s, now);
    }
    runSink_ = nullptr;

    // Only the kept lines count as added, since the trace holds just these.
    traceAdded_ += last.size();
    traceDirty_ = traceDirty_ || !last.empty();
    trace_ = std::move(last);
    flushTrace();
}

std::uint32_t QmCore::localClock()
{
    const QDateTime origin(QDate(2026, 1, 1), QTime(0, 0), Qt::LocalTime);
    // If the origin cannot be formed in the local zone, the clock falls back to 0.
    if (!origin.isValid())
        return 0;
    const qint64 seconds = origin.secsTo(QDateTime::currentDateTime());
    if (seconds <= 0)
        return 0;
    // The cap keeps a far-future time one below the unknown value.
    return static_cast<std::uint32_t>(std::min<qint64>(seconds / 60, clockUnknown - 1));
}

void QmCore::append(const char *line)
{
    if (!line)
        return;
    // During a headless run lines bypass trace_ and its counters.
    if (runSink_) {
        (*runSink_)(line);
        return;
    }
    trace_.emplace_back(line);
    ++traceAdded_;
    // The oldest lines drop off so that at most traceLimit stay.
    while (trace_.size() > traceLimit)
        trace_.pop_front();
    traceDirty_ = true;
}

void QmCore::clearTrace()
{
    // Clearing an empty trace neither counts nor signals.
    if (trace_.empty())
        return;
    trace_.clear();
    ++traceClears_;
    traceDirty_ = true;
}

void QmCore::flushTrace()
{
    if (!traceDirty_)
        return;
    traceDirty_ = false;
    emit traceChanged();
}

void QmCore::play(std::uint8_t id)
{
    // Ids map as 1 to Tink, 8 to Funk; 0 gives index 0 and 9 gives 8 & 7 = 0, both Tink, while 10
    // gives Glass.
    const std::size_t index = static_cast<std::size_t>(std::max(int{id} - 1, 0)) & 7u;
    feedback_->playSound(soundNames[index]);
}

void QmCore::cTrace(void *ctx, const char *line) { static_cast<QmCore *>(ctx)->append(line); }

void QmCore::cVib(void *ctx, std::uint8_t /*pattern*/, std::uint8_t count)
{
    // A stop makes no haptic tick.
    if (count != 0)
        static_cast<QmCore *>(ctx)->feedback_->levelChange();
}

void QmCore::cSound(void *ctx, std::uint8_t id) { static_cast<QmCore *>(ctx)->play(id); }

// The last saved block is replaced whole; the return is 1 on success and 0 when there is no data.
std::int32_t QmCore::cSave(void *ctx, const std::uint8_t *data, std::uint16_t len)
{
    if (!data)
        return 0;
    static_cast<QmCore *>(ctx)->saved_.assign(data, data + len);
    return 1;
}

std::int32_t QmCore::cLoad(void *ctx, std::uint8_t *buf, std::uint16_t cap)
{
    if (!buf)
        return 0;
    const std::vector<std::uint8_t> &saved = static_cast<QmCore *>(ctx)->saved_;
    // At most cap bytes are copied and their count returned: with 10 saved bytes and a cap of 4,
    // the result is 4.
    const std::size_t count = std::min<std::size_t>(saved.size(), cap);
    std::copy_n(saved.begin(), count, buf);
    return static_cast<std::int32_t>(count);
}
