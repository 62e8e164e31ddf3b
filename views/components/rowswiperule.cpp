#include "views/components/rowswiperule.h"

RowSwipeRule::Result RowSwipeRule::scroll(const ScrollInput &in, bool inside)
{
    if (in.momentum)
        return {};
    if (in.phase == ScrollInput::Phase::Began)
        horizontal_ = inside && !in.mostlyVertical();
    if (!horizontal_)
        return {};
    if (in.phase == ScrollInput::Phase::Ended) {
        horizontal_ = false;
        return {.swallow = true, .move = Move{0, true}};
    }
    const double delta = (in.inverted ? in.delta.x() : -in.delta.x()) * (in.precise ? 1 : pointsPerLine);
    return {.swallow = true, .move = Move{delta, false}};
}
