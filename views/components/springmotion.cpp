#include "views/components/springmotion.h"

#include <cmath>
#include <numbers>

namespace SpringMotion {

QtParameters qt(Shape shape)
{
    const double omega = 2 * std::numbers::pi / shape.response;
    const double zeta = shape.dampingFraction;
    const double h = qtStep;
    const double decay = std::exp(-zeta * omega * h);
    // The sum of the two modes over a step: 2·decay·cos(ω_d h), or cosh once
    // the spring no longer swings (ζ ≥ 1).
    const double swing = zeta < 1 ? std::cos(omega * std::sqrt(1 - zeta * zeta) * h)
                                  : std::cosh(omega * std::sqrt(zeta * zeta - 1) * h);
    const double damping = 1 - decay * decay;
    const double spring = (2 - damping - 2 * decay * swing) / h;
    return {spring, damping};
}

} // namespace SpringMotion
