#pragma once
// The try-out panel: runs a draft's program on one simulated wearable and
// publishes what the panel shows. It restarts its engine only when the
// program bytes or the shown device change, keeps the engine (and so its
// speed, battery and motion) while the device stays, and runs the engine's
// timer only while the panel is shown and the application is active.

#include "device/qmcodec.h"
#include "device/qmcore.h"
#include "views/components/draftbinding.h"
#include "views/components/gestureclock.h"
#include "views/tryout/tracemodel.h"
#include "views/tryout/tryout.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QmCore;

class TryPanelModel : public DraftBinding {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)

    Q_PROPERTY(QVariantList devices READ devices NOTIFY valueChanged)
    Q_PROPERTY(QString dev READ dev NOTIFY valueChanged)
    Q_PROPERTY(QString devName READ devName NOTIFY valueChanged)
    Q_PROPERTY(bool encodes READ encodes NOTIFY valueChanged)
    Q_PROPERTY(QString problem READ problem NOTIFY valueChanged)
    Q_PROPERTY(QString byteText READ byteText NOTIFY valueChanged)
    Q_PROPERTY(QVariantList eventButtons READ eventButtons NOTIFY valueChanged)
    Q_PROPERTY(bool hasSchedules READ hasSchedules NOTIFY valueChanged)
    Q_PROPERTY(bool simLinkAvailable READ simLinkAvailable NOTIFY simLinkAvailableChanged)

    Q_PROPERTY(bool live READ live NOTIFY liveChanged)
    Q_PROPERTY(QVariantList rgb READ rgb NOTIFY outputsChanged)
    Q_PROPERTY(int face READ face NOTIFY outputsChanged)
    Q_PROPERTY(int vib READ vib NOTIFY outputsChanged)
    Q_PROPERTY(QString clockText READ clockText NOTIFY outputsChanged)
    Q_PROPERTY(int mode READ mode NOTIFY outputsChanged)
    Q_PROPERTY(bool quiet READ quiet NOTIFY outputsChanged)
    Q_PROPERTY(QStringList timers READ timers NOTIFY outputsChanged)
    Q_PROPERTY(int battery READ battery NOTIFY outputsChanged)
    Q_PROPERTY(bool charging READ charging NOTIFY outputsChanged)
    Q_PROPERTY(bool moving READ moving NOTIFY outputsChanged)
    //! The battery levels the stepper offers.
    Q_PROPERTY(int batteryLow READ batteryLow CONSTANT)
    Q_PROPERTY(int batteryHigh READ batteryHigh CONSTANT)
    Q_PROPERTY(int speed READ speed WRITE setSpeed NOTIFY speedChanged)
    Q_PROPERTY(QVariantList speeds READ speeds CONSTANT)
    Q_PROPERTY(TraceModel *trace READ trace CONSTANT)

public:
    //! The screenshot event's delay after a start.
    static constexpr std::chrono::milliseconds snapDelay{300};
    //! A device event that every panel sends its engine snapDelay after each
    //! start, while it is set (the screenshot mode sets one; unset by default).
    static void setStartEvent(std::optional<std::uint8_t> event);
    //! The clock of that delay and of the device's tick (for the engines made
    //! from now on): the event loop's unless a test gives its own.
    void setClock(GestureClock &clock) { startEvent_.setClock(clock); }
    //! Device ticks from the screenshot event to the moment its pictures show.
    static constexpr int snapTicks = 10;

    explicit TryPanelModel(QObject *parent = nullptr);
    ~TryPanelModel() override;

    bool shown() const { return shown_; }
    //! Showing the panel starts the device; hiding it drops the engine.
    void setShown(bool shown);

    QVariantList devices() const;
    QString dev() const { return QString::fromStdString(dev_); }
    QString devName() const;
    bool encodes() const { return bytes_.has_value(); }
    QString problem() const;
    QString byteText() const;
    QVariantList eventButtons() const;
    bool hasSchedules() const { return !value_.schedules.empty(); }
    bool simLinkAvailable() const;

    bool live() const;
    QVariantList rgb() const;
    int face() const;
    int vib() const;
    QString clockText() const;
    int mode() const;
    bool quiet() const;
    QStringList timers() const;
    int battery() const;
    bool charging() const;
    bool moving() const;
    static int batteryLow() { return static_cast<int>(QmCore::batteryMin); }
    static int batteryHigh() { return static_cast<int>(QmCore::batteryMax); }
    int speed() const;
    void setSpeed(int speed);
    QVariantList speeds() const;
    TraceModel *trace() { return &trace_; }

    //! The running engine, or null.
    QmCore *core() const { return core_.get(); }
    //! The program bytes of the draft, when it encodes.
    const std::optional<Qm::Bytes> &bytes() const { return bytes_; }
    //! How many times the engine was started since the panel was made.
    std::uint64_t starts() const { return starts_; }

    Q_INVOKABLE void pickDevice(const QString &id);
    Q_INVOKABLE void sendEvent(int button);
    Q_INVOKABLE void jumpToNext();
    Q_INVOKABLE void addSteps();
    Q_INVOKABLE void toggleMoving();
    Q_INVOKABLE void setBattery(int percent);
    //! One click of the battery stepper per step: 5 percent up or down.
    Q_INVOKABLE void stepBattery(int steps);
    Q_INVOKABLE void setCharging(bool charging);
    Q_INVOKABLE void restart();
    Q_INVOKABLE void openSimLink();

signals:
    void shownChanged();
    //! The draft's devices, rules or schedules changed.
    void valueChanged();
    void simLinkAvailableChanged();
    void liveChanged();
    void outputsChanged();
    void speedChanged();

private:
    void reread();
    void dropCore();
    void applicationStateChanged();

    Draft value_;
    bool read_ = false; //!< value_ is the stored draft (not the placeholder of a draft that is gone)
    std::string picked_;
    std::string dev_ = "ring";
    std::optional<Qm::Bytes> bytes_;
    std::vector<Tryout::EventButton> buttons_;
    bool shown_ = false;
    std::unique_ptr<QmCore> core_;
    // The start event due for the engine's latest start; made after the
    // engine, so it goes first.
    DelayedTask startEvent_{GestureClock::system()};
    std::uint64_t starts_ = 0;
    TraceModel trace_;
};
