#pragma once
// The views' springs are given as a response (seconds for one undamped
// swing) and a damping fraction (1: no overshoot). Qt Quick's SpringAnimation
// takes other numbers: every h = 16 ms it steps
//     velocity += spring × (target − value) − damping × velocity
//     value    += velocity × h
// For small steps that is the damped spring x'' = ω²(target − x) − 2ζω x'
// with spring = ω²h and damping = 2ζωh (ω = 2π / response, ζ the damping
// fraction), but at 16 ms these springs are too stiff for that: the steps
// would damp them far more than given. So the numbers are chosen to make
// Qt's steps land exactly on the spring's own motion at every step: the step
// matrix has the trace 2 − spring·h − damping and the determinant
// 1 − damping, which must equal the sum and the product of the spring's
// modes over one step, e^((−ζω ± iω√(1 − ζ²))h).

namespace SpringMotion {

struct Shape {
    double response;        //!< seconds
    double dampingFraction; //!< 1: critically damped
};

struct QtParameters {
    double spring;
    double damping;
};

//! The step Qt's SpringAnimation takes, in seconds.
inline constexpr double qtStep = 0.016;

//! SpringAnimation's spring and damping for `shape`.
QtParameters qt(Shape shape);

} // namespace SpringMotion
