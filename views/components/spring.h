#pragma once
// A damped spring given as (response, damping fraction), as an easing
// curve for Qt Quick animations: the spring's step response from 0 to 1,
// run over the time it takes to settle.

#include <QEasingCurve>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace Spring {

struct Params {
    double response;        //!< seconds for one undamped oscillation
    double dampingFraction; //!< 1: critically damped; below 1 it overshoots
};

//! The spring's position at `seconds` after it was let go from 0 towards 1.
double position(Params spring, double seconds);
//! When the spring stays within 0.1 % of its target.
double settleSeconds(Params spring);
//! settleSeconds in whole milliseconds, an animation's duration.
int settleMilliseconds(Params spring);

//! The carousel's move: response 0.5 s, damping fraction 0.82.
inline constexpr Params carousel{0.5, 0.82};
//! The editors' changes (rows added, removed and moved, a swatch or symbol
//! picked, a row selected): response 0.5 s, damping fraction 0.85.
inline constexpr Params standard{0.5, 0.85};
//! The action bar following a change of its status line (its size, and the
//! pictures and buttons that come, go or move): response 0.4 s, damping 0.8.
inline constexpr Params status{0.4, 0.8};

//! An easing curve for `spring`, to run over settleSeconds(spring).
//! Only the springs named above have a curve.
QEasingCurve curve(Params spring);

} // namespace Spring

//! `Springs` in QML: the named springs as easing curves and their durations,
//!     NumberAnimation { property: "y"; duration: Springs.standardDuration; easing: Springs.standard }
class SpringTable : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Springs)
    QML_SINGLETON
    Q_PROPERTY(QEasingCurve standard READ standard CONSTANT)
    Q_PROPERTY(int standardDuration READ standardDuration CONSTANT)
    Q_PROPERTY(QEasingCurve status READ status CONSTANT)
    Q_PROPERTY(int statusDuration READ statusDuration CONSTANT)

public:
    using QObject::QObject;
    QEasingCurve standard() const { return Spring::curve(Spring::standard); }
    int standardDuration() const { return Spring::settleMilliseconds(Spring::standard); }
    QEasingCurve status() const { return Spring::curve(Spring::status); }
    int statusDuration() const { return Spring::settleMilliseconds(Spring::status); }
};
