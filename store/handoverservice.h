#pragma once
// The store's hand-overs: a checked draft goes to the Orbels application or
// the Zuntrak search app by opening its URL; for the search app, a watch of
// its plugin list then tells whether it arrived. Each ends with a report on
// the store's status line.

#include "store/composer.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>

class HandOverService {
public:
    //! The watch's delays go through `later`.
    HandOverService(Composer &store, Composer::Later later) : store_(store), later_(std::move(later)) {}

    void sendToOrbels(const Draft &draft);
    //! Opens the plugin's URL, then watches the search app's list (see zuntMaxLooks).
    void sendZunt(const Draft &draft);
    //! Looks for `name` in the search app's list once per platform.zuntLookInterval,
    //! at most zuntMaxLooks times, and reports what it found.
    void waitZunt(const std::string &name);
    static constexpr int zuntMaxLooks = 90;

private:
    //! Opens `address` followed by the draft's payload once the draft checks
    //! out (else reports that); false when nothing was opened.
    bool openChecked(const Draft &draft, const std::string &address, nlohmann::json (*payloadOf)(const Draft &));

    Composer &store_;
    Composer::Later later_;
};
