#pragma once
// The state of one swipe-to-delete row: how far its content is moved aside
// (`offset`, toward the trailing side), whether its red delete area is armed,
// and the row's removal. A first sideways swipe past 70 points arms the row
// (it rests at 56 and disarms itself after 3 s); a second one past 110 points
// removes it, one back below 26 points disarms it.
//
// The removal only slides the content out: the row reports removeStarted at
// once and its owner deletes the item by its id after slideOutMs (see
// PendingDeletes), since the row itself may be gone by then. A row that is
// being removed takes no more swipes.

#include "views/components/gestureclock.h"
#include "views/components/springmotion.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class SwipeToDeleteModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double offset READ offset NOTIFY offsetChanged)
    Q_PROPERTY(bool armed READ armed NOTIFY armedChanged)
    Q_PROPERTY(bool removing READ removing NOTIFY removingChanged)
    Q_PROPERTY(double rest READ rest WRITE setRest NOTIFY restChanged)
    // How the latest change of `offset` moves: with a spring (these are
    // SpringAnimation's parameters), else at once (a drag follows the fingers;
    // the slide-out has its own ease-in).
    Q_PROPERTY(bool springing READ springing NOTIFY motionChanged)
    Q_PROPERTY(double spring READ spring NOTIFY motionChanged)
    Q_PROPERTY(double damping READ damping NOTIFY motionChanged)
    // The spring of the red area's look when `armed` changes.
    Q_PROPERTY(double armedLookSpring READ armedLookSpring CONSTANT)
    Q_PROPERTY(double armedLookDamping READ armedLookDamping CONSTANT)
    Q_PROPERTY(double slideOutDistance READ slideOutDistance CONSTANT)
    Q_PROPERTY(int slideOutMs READ slideOutMs CONSTANT)

public:
    static constexpr double defaultRest = 56;
    static constexpr double maxOffset = 200;
    static constexpr double armDistance = 70;    //!< more than this arms an idle row
    static constexpr double deleteMargin = 54;   //!< more than rest + this removes an armed row
    static constexpr double cancelMargin = 30;   //!< less than rest − this disarms an armed row
    static constexpr double revealDistance = 4;  //!< more than this shows the red area
    static constexpr qint64 disarmMs = 3000;
    static constexpr double slideOut = 420;
    static constexpr qint64 slideOutDelayMs = 220;

    static constexpr SpringMotion::Shape snapBackSpring{0.35, 0.8};
    static constexpr SpringMotion::Shape armSpring{0.35, 0.75};
    static constexpr SpringMotion::Shape cancelSpring{0.4, 0.85};
    static constexpr SpringMotion::Shape armedLook{0.3, 0.75};

    enum Phase { Changed, Ended };
    Q_ENUM(Phase)

    explicit SwipeToDeleteModel(QObject *parent = nullptr);
    //! Tests bring their own clock.
    void setClock(GestureClock &clock);

    double offset() const { return offset_; }
    bool armed() const { return armed_; }
    bool removing() const { return removing_; }
    double rest() const { return rest_; }
    void setRest(double rest);
    bool springing() const { return springing_; }
    double spring() const { return springParameters_.spring; }
    double damping() const { return springParameters_.damping; }
    double armedLookSpring() const { return SpringMotion::qt(armedLook).spring; }
    double armedLookDamping() const { return SpringMotion::qt(armedLook).damping; }
    double slideOutDistance() const { return slideOut; }
    int slideOutMs() const { return static_cast<int>(slideOutDelayMs); }

    //! A move of the row's gesture: `delta` points while it goes on, then its end.
    Q_INVOKABLE void follow(double delta, int phase);
    //! Whether the red area and the content's background show with the
    //! content moved by `shownOffset` (as drawn, mid-animation included).
    Q_INVOKABLE bool reveals(double shownOffset) const { return shownOffset > revealDistance; }

signals:
    void offsetChanged();
    void armedChanged();
    void removingChanged();
    void restChanged();
    void motionChanged();
    //! The row slides out now: its owner deletes the item after slideOutMs.
    void removeStarted();

private:
    void drag(double delta);
    void release();
    void arm();
    void disarm();
    void remove();
    void moveTo(double offset, const SpringMotion::Shape *spring);
    void setArmed(bool armed);
    void setRemoving(bool removing);

    double offset_ = 0;
    bool armed_ = false;
    bool removing_ = false;
    double rest_ = defaultRest;
    bool springing_ = false;
    SpringMotion::QtParameters springParameters_ = SpringMotion::qt(snapBackSpring);
    DelayedTask disarmTask_;
    DelayedTask removedTask_;
};
