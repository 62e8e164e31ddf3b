#include "app/visuals/spring.h"

#include <cmath>
#include <numbers>

namespace Spring {
namespace {

// QEasingCurve takes a plain function, so each named spring has its own.
qreal carouselEase(qreal progress)
{
    if (progress >= 1)
        return 1;
    return position(carousel, progress * settleSeconds(carousel));
}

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

QEasingCurve curve(Params spring)
{
    QEasingCurve easing;
    if (spring.response == carousel.response && spring.dampingFraction == carousel.dampingFraction)
        easing.setCustomType(carouselEase);
    return easing;
}

} // namespace Spring
