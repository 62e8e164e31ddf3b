#include "views/components/rowswiperule.h"

RowSwipeRule::Result RowSwipeRule::scroll(const ScrollInput &in, bool inside)
{
    if (in.momentum)
        return {};
    // Qt sends a gesture that may begin (fingers resting on the pad) as its
    // begin, without motion: then its first motion decides.
    if (in.phase == ScrollInput::Phase::Began || (deciding_ && in.phase == ScrollInput::Phase::Changed)) {
        deciding_ = in.delta.isNull();
        horizontal_ = !deciding_ && inside && !in.mostlyVertical();
    }
    if (in.phase == ScrollInput::Phase::Ended)
        deciding_ = false;
    if (!horizontal_)
        return {};
    if (in.phase == ScrollInput::Phase::Ended) {
        horizontal_ = false;
        return {.swallow = true, .move = Move{0, true}};
    }
    const double delta = (in.inverted ? in.delta.x() : -in.delta.x()) * (in.precise ? 1 : pointsPerLine);
    return {.swallow = true, .move = Move{delta, false}};
}
