#pragma once
// The edit stamp of the shown draft: whenever the shown draft's value differs
// from its value at the previous look, its `updated` becomes now. That covers
// every edit through any editor and also another draft becoming the shown one
// without the editor area passing through its empty state (a click on another
// row, the draft the store has just made). Coming from the empty state stamps
// nothing, and the stamp itself is remembered so that it does not stamp again.

#include "model/draft.h"

#include <functional>
#include <optional>

class EditStamp {
public:
    //! Writes a stamped draft back into the store.
    using Write = std::function<void(const Draft &)>;

    explicit EditStamp(Write write, std::function<Moment()> now = momentNow)
        : write_(std::move(write)), now_(std::move(now))
    {
    }

    //! Looks at the draft the editor area shows now (null for the empty state).
    void look(const Draft *shown);

private:
    Write write_;
    std::function<Moment()> now_;
    std::optional<Draft> last_;
};
