/*
 * Remembers the last shown draft and, when it differs, writes a copy stamped with now_() through
 * write_.
 */
#include "app/window/editstamp.h"

void EditStamp::look(const Draft *shown)
{
    if (!shown) {
        last_.reset();
        return;
    }
    if (!last_ || *last_ == *shown) {
        last_ = *shown;
        return;
    }
    Draft stamped = *shown;
    stamped.updated = now_();
    last_ = stamped;
    write_(stamped);
}
