#pragma once
// A damped spring given as (response, damping fraction), as an easing
// curve for Qt Quick animations: the spring's step response from 0 to 1,
// run over the time it takes to settle.

#include <QEasingCurve>

namespace Spring {

struct Params {
    double response;        //!< seconds for one undamped oscillation
    double dampingFraction; //!< 1: critically damped; below 1 it overshoots
};

//! The spring's position at `seconds` after it was let go from 0 towards 1.
double position(Params spring, double seconds);
//! When the spring stays within 0.1 % of its target.
double settleSeconds(Params spring);

//! The carousel's move: response 0.5 s, damping fraction 0.82.
inline constexpr Params carousel{0.5, 0.82};

//! An easing curve for `spring`, to run over settleSeconds(spring).
//! Only the springs named above have a curve.
QEasingCurve curve(Params spring);

} // namespace Spring
