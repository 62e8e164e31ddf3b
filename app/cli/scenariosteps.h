#pragma once
// The steps of a scenario file, held compactly until the run: a long file
// holds millions of them, and most carry only a time and an event. A step is
// packed in 20 bytes; its battery report and server message, which few steps
// carry, are kept beside the packed list.

#include "device/qmcore.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class ScenarioSteps {
public:
    //! Room for `count` steps up front; room that stays unused is never touched.
    void reserve(std::size_t count) { packed_.reserve(count); }
    void add(QmCore::Step step);
    std::size_t size() const { return packed_.size(); }
    bool empty() const { return packed_.empty(); }
    //! Every step as it was added, in the order added.
    std::vector<QmCore::Step> unpacked() const;

    //! Hands the steps to the run in the order they apply (by time, steps of
    //! one time in the order added), each once; sorts the list if it must.
    QmCore::StepSource inOrder();

private:
    struct Packed {
        std::uint32_t t = 0;
        std::uint32_t steps = 0;
        std::int32_t motion = 0;
        std::uint32_t extra = 0; //!< index into extras_ when `hasExtra`
        std::uint8_t ev = 0;
        std::uint8_t arg = 0;
        std::uint8_t flags = 0;
    };
    struct Extra {
        std::optional<std::pair<std::int64_t, std::int64_t>> battery;
        std::optional<std::vector<std::uint8_t>> server;
    };
    QmCore::Step unpack(const Packed &packed) const;

    std::vector<Packed> packed_;
    std::vector<Extra> extras_;
};
