#include "views/components/spring.h"

#include <cmath>
#include <numbers>

namespace Spring {
namespace {

// QEasingCurve takes a plain function, so each named spring has its own.
template <Params spring>
qreal ease(qreal progress)
{
    if (progress >= 1)
        return 1;
    return position(spring, progress * settleSeconds(spring));
}

bool same(Params a, Params b) { return a.response == b.response && a.dampingFraction == b.dampingFraction; }

} // namespace

double position(Params spring, double t)
{
    const double omega = 2 * std::numbers::pi / spring.response;
    const double zeta = spring.dampingFraction;
    if (zeta >= 1) // critically damped (over-damped springs are treated alike)
        return 1 - std::exp(-omega * t) * (1 + omega * t);
    const double decay = zeta * omega;
    const double omegaD = omega * std::sqrt(1 - zeta * zeta);
    return 1 - std::exp(-decay * t) * (std::cos(omegaD * t) + decay / omegaD * std::sin(omegaD * t));
}

double settleSeconds(Params spring)
{
    const double omega = 2 * std::numbers::pi / spring.response;
    const double zeta = std::min(spring.dampingFraction, 0.999);
    // The oscillation's amplitude is 1 / sqrt(1 - zeta²) times its decaying envelope.
    return std::log(1000.0 / std::sqrt(1 - zeta * zeta)) / (zeta * omega);
}

int settleMilliseconds(Params spring) { return static_cast<int>(std::lround(settleSeconds(spring) * 1000)); }

QEasingCurve curve(Params spring)
{
    QEasingCurve easing;
    if (same(spring, carousel))
        easing.setCustomType(ease<carousel>);
    else if (same(spring, standard))
        easing.setCustomType(ease<standard>);
    else if (same(spring, status))
        easing.setCustomType(ease<status>);
    return easing;
}

} // namespace Spring
