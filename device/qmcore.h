#pragma once
// One simulated wearable: a device OS instance fed with simulated time, sensor
// reports and the host callbacks of the application. Its outputs are observed
// through change signals that fire only when a value really changed, so a view
// redraws only then. It also runs scenarios headless, without a timer.
// Main thread only.

#include "device/sched.h"
#include "qmos/qmos.h"

#include <QObject>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Feedback;

class QmCore : public QObject {
    Q_OBJECT

public:
    //! One scripted input of a headless run, in the widths the device takes.
    struct Step {
        std::uint32_t t = 0;                 //!< simulated ms at which it applies
        std::optional<std::uint8_t> ev;      //!< event number
        std::uint8_t arg = 0;                //!< the event's argument
        std::optional<std::int32_t> motion;  //!< 0 still, other moving
        std::optional<std::uint32_t> steps;  //!< step count
        //! (percent, charging); the percent is clamped to 0..100, charging is a flag.
        std::optional<std::pair<std::int64_t, std::int64_t>> battery;
        //! A server message; one longer than the device's 16-bit length is refused.
        std::optional<std::vector<std::uint8_t>> server;
    };

    static constexpr std::size_t ledCount = 36;
    static constexpr std::size_t traceLimit = 300;
    //! The tick timer's period in real ms.
    static constexpr int tickIntervalMs = 50;
    //! The fastest speed: one firing then does 300 ticks of 100 simulated ms.
    static constexpr std::int64_t maxSpeed = 600;
    //! The longest program or server message the device's length field can carry.
    static constexpr std::size_t maxMessageBytes = 65535;

    //! An engine for device id "shoe", "belt" or "ring"; any other id runs as the ring.
    explicit QmCore(std::string device, QObject *parent = nullptr);
    ~QmCore() override;

    QmCore(const QmCore &) = delete;
    QmCore &operator=(const QmCore &) = delete;

    //! Starts the device afresh with the program; the tick timer runs afterwards
    //! (whoever shows the device pauses it while it is not seen).
    void start(std::span<const std::uint8_t> program);
    //! Reads the device's outputs at `now` and signals those that changed.
    void refresh();
    //! What runs the tick timer: calls `tick` every `intervalMs` until the
    //! returned stop is called. The event loop's timer unless one is set; the
    //! try-out panel gives its views' clock, which tests step.
    using Ticker = std::function<std::function<void()>(int intervalMs, std::function<void()> tick)>;
    //! Takes effect at the next resume().
    void setTicker(Ticker ticker) { ticker_ = std::move(ticker); }
    //! Starts the tick timer when none runs.
    void resume();
    //! One firing of the tick timer: speed × tickIntervalMs of simulated time, then refresh().
    void fire();
    //! Stops the tick timer; the device and its state stay.
    void pause();
    bool running() const;

    void addSteps(std::int64_t n);
    void setMoving(bool moving);
    //! The percent is clamped to 0..100 before it reaches the device.
    //! The battery levels the device takes; others are brought into this range.
    static constexpr std::int64_t batteryMin = 0, batteryMax = 100;
    void setBattery(std::int64_t percent, bool charging);
    //! Sets the clock one minute before the next start among the schedules, so
    //! the next minute fires it; nothing when the clock is unknown or there are none.
    void jumpToNext(const std::vector<Sched> &schedules);
    //! Simulated ms per real ms, clamped to 0..maxSpeed.
    void setSpeed(std::int64_t speed);

    //! Runs the program headless from time 0, ticking every 100 ms up to and
    //! including `until`, and returns every trace line of the run (the `trace`
    //! property keeps only the last traceLimit of them). Leaves the timer stopped.
    std::vector<std::string> runScenario(std::span<const std::uint8_t> program,
                                         std::optional<std::uint32_t> clock,
                                         std::optional<std::pair<std::int64_t, std::int64_t>> battery,
                                         std::vector<Step> steps, std::uint32_t until);

    //! Receives each trace line of a headless run as the device makes it.
    using TraceSink = std::function<void(std::string_view line)>;
    //! runScenario() that hands every line to `sink` at once instead of
    //! keeping them, so that a long run holds no more than the last traceLimit.
    void runScenario(std::span<const std::uint8_t> program, std::optional<std::uint32_t> clock,
                     std::optional<std::pair<std::int64_t, std::int64_t>> battery, std::vector<Step> steps,
                     std::uint32_t until, const TraceSink &sink);

    //! Ends the headless run in progress after the step it is in, before any
    //! further step or tick (a sink whose reader has gone calls it); the run's
    //! trace keeps what it made.
    void stopScenario() { runStopped_ = true; }

    //! Gives the steps of a headless run one at a time in the order they apply
    //! (by `t`, steps of one time in their list order); nothing after the last.
    using StepSource = std::function<std::optional<Step>()>;
    //! The run above over steps that a source holds in its own form.
    void runScenario(std::span<const std::uint8_t> program, std::optional<std::uint32_t> clock,
                     std::optional<std::pair<std::int64_t, std::int64_t>> battery, const StepSource &steps,
                     std::uint32_t until, const TraceSink &sink);

    //! Device minutes from 2026-01-01 00:00 local time to now; 0 before it.
    static std::uint32_t localClock();

    //! Where vibration ticks and sounds go; the machine's own unless a test sets one.
    void setFeedback(Feedback *feedback);

    //! The device OS state block, for direct event calls (then call refresh()).
    qmos_t *state() { return s_.get(); }

    const std::string &device() const { return device_; }
    std::uint32_t now() const { return now_; }
    std::int64_t speed() const { return speed_; }
    const std::deque<std::string> &trace() const { return trace_; }
    //! Lines ever added to the kept trace, and times it was cleared: a view of
    //! the trace follows it by appending and dropping rows instead of redrawing.
    std::uint64_t traceAdded() const { return traceAdded_; }
    std::uint64_t traceClears() const { return traceClears_; }
    const std::array<std::uint32_t, ledCount> &rgb() const { return rgb_; }
    std::int64_t face() const { return face_; }
    std::int64_t vib() const { return vib_; }
    std::int64_t mode() const { return mode_; }
    bool quiet() const { return quiet_; }
    std::uint32_t clock() const { return clock_; }
    std::int64_t battery() const { return battery_; }
    bool charging() const { return charging_; }
    bool moving() const { return moving_; }
    std::int64_t steps() const { return steps_; }
    bool loaded() const { return loaded_; }
    const std::array<std::int64_t, 4> &timers() const { return timers_; }
    //! The saved-state block the device last wrote (kept in memory only).
    const std::vector<std::uint8_t> &saved() const { return saved_; }

signals:
    //! One or more of rgb, face, vib, mode, quiet, clock, battery, charging,
    //! moving, steps, loaded and timers changed.
    void outputsChanged();
    //! Lines were added to the trace or it was cleared.
    void traceChanged();
    void nowChanged();
    void speedChanged();

private:
    void boot(const qm_hal_t &hal);
    void append(const char *line);
    void play(std::uint8_t id);
    void setNow(std::uint64_t elapsed);
    void flushTrace();
    void clearTrace();

    static void cTrace(void *ctx, const char *line);
    static void cVib(void *ctx, std::uint8_t pattern, std::uint8_t count);
    static void cSound(void *ctx, std::uint8_t id);
    static std::int32_t cSave(void *ctx, const std::uint8_t *data, std::uint16_t len);
    static std::int32_t cLoad(void *ctx, std::uint8_t *buf, std::uint16_t cap);

    std::string device_;
    std::uint32_t deviceNumber_;
    std::unique_ptr<qmos_t> s_;
    qm_hal_t hal_{};
    std::array<std::uint8_t, ledCount * 3> led_{};
    Ticker ticker_;
    std::function<void()> stopTicking_; // set while the tick timer runs
    std::vector<std::uint8_t> saved_;
    Feedback *feedback_;

    // Simulated ms since the last start, in 64 bits so that the 100 ms stepping
    // never wraps; the device sees its low 32 bits, as its own free-running clock.
    std::uint64_t elapsed_ = 0;
    std::uint32_t now_ = 0;
    std::int64_t speed_ = 1;
    std::deque<std::string> trace_;
    std::uint64_t traceAdded_ = 0;
    std::uint64_t traceClears_ = 0;
    bool traceDirty_ = false;
    bool outputsDirty_ = false;
    // Every line of a headless run; null outside one.
    const TraceSink *runSink_ = nullptr;
    bool runStopped_ = false;
    std::array<std::uint32_t, ledCount> rgb_{};
    std::int64_t face_ = 0;
    std::int64_t vib_ = 0;
    std::int64_t mode_ = 0;
    bool quiet_ = false;
    std::uint32_t clock_ = 0xFFFFFFFFu;
    std::int64_t battery_ = 80;
    bool charging_ = false;
    bool moving_ = true;
    std::int64_t steps_ = 0;
    bool loaded_ = false;
    std::array<std::int64_t, 4> timers_{};
};
