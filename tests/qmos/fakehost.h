#pragma once
// A fake wearable for the device OS tests: fills qm_hal_t, records every
// callback and trace line, keeps the saved-state block it is given and hands
// a stored one back on load. Time is whatever the test passes.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "qmos/qmos.h"

struct FakeHost {
    qm_hal_t hal{};
    std::vector<std::string> lines;    // trace lines in order
    std::vector<std::string> calls;    // hardware callbacks, e.g. "light 3 1 10000"
    std::vector<std::vector<uint8_t>> saves;
    std::vector<uint8_t> stored;       // what load hands back
    std::optional<int32_t> loadCount;  // the count load claims instead of what it copied

    FakeHost()
    {
        hal.ctx = this;
        hal.light = [](void *c, uint8_t color, uint8_t pattern, uint32_t ms) {
            self(c).call("light " + std::to_string(color) + " " + std::to_string(pattern) + " " +
                         std::to_string(ms));
        };
        hal.vib = [](void *c, uint8_t pattern, uint8_t count) {
            self(c).call("vib " + std::to_string(pattern) + " " + std::to_string(count));
        };
        hal.epaper = [](void *c, uint8_t face) { self(c).call("epaper " + std::to_string(face)); };
        hal.sound = [](void *c, uint8_t id) { self(c).call("sound " + std::to_string(id)); };
        hal.notify = [](void *c, uint8_t msg) { self(c).call("notify " + std::to_string(msg)); };
        hal.nfc_state = [](void *c, uint8_t st) { self(c).call("nfc " + std::to_string(st)); };
        hal.save = [](void *c, const uint8_t *data, uint16_t len) -> int32_t {
            self(c).saves.emplace_back(data, data + len);
            return len;
        };
        hal.load = [](void *c, uint8_t *buf, uint16_t cap) -> int32_t {
            FakeHost &h = self(c);
            const size_t n = h.stored.size() < cap ? h.stored.size() : cap;
            for (size_t i = 0; i < n; ++i)
                buf[i] = h.stored[i];
            return h.loadCount ? *h.loadCount : static_cast<int32_t>(n);
        };
        hal.trace = [](void *c, const char *line) { self(c).lines.emplace_back(line); };
    }
    FakeHost(const FakeHost &) = delete;
    FakeHost &operator=(const FakeHost &) = delete;

    static FakeHost &self(void *c) { return *static_cast<FakeHost *>(c); }
    void call(std::string what) { calls.push_back(std::move(what)); }

    // Returns the lines traced since the last call and forgets them.
    std::vector<std::string> take()
    {
        std::vector<std::string> out;
        out.swap(lines);
        return out;
    }
    std::vector<std::string> takeCalls()
    {
        std::vector<std::string> out;
        out.swap(calls);
        return out;
    }
};

using Lines = std::vector<std::string>;
using Bytes = std::vector<uint8_t>;

// One rule of a program under test.
inline qm_rule_t rule(uint8_t ev, uint8_t act, uint8_t arg, uint8_t evArg = 0, uint8_t cond = 0)
{
    return qm_rule_t{ev, evArg, cond, act, arg};
}

// A v2 program built by the library's own encoder.
struct ProgramBuilder {
    qmos_program_t p{};
    ProgramBuilder &ver(uint8_t v) { p.ver = v; return *this; }
    ProgramBuilder &clock(uint32_t minutes) { p.has_clock = true; p.clock = minutes; return *this; }
    ProgramBuilder &quiet(uint8_t from, uint8_t to)
    {
        p.has_quiet = true;
        p.quiet_from = from;
        p.quiet_to = to;
        return *this;
    }
    ProgramBuilder &daily(uint8_t h, uint8_t m, uint8_t days = 0) { return sched(1, h, m, days); }
    ProgramBuilder &every(uint8_t interval, uint8_t from, uint8_t to) { return sched(2, interval, from, to); }
    ProgramBuilder &sched(uint8_t kind, uint8_t a, uint8_t b, uint8_t c)
    {
        uint8_t *e = p.sched[p.nsched++];
        e[0] = kind, e[1] = a, e[2] = b, e[3] = c;
        return *this;
    }
    ProgramBuilder &add(qm_rule_t r) { p.rules[p.nrules++] = r; return *this; }
    ProgramBuilder &rules(std::initializer_list<qm_rule_t> rs)
    {
        for (const qm_rule_t &r : rs)
            add(r);
        return *this;
    }
    Bytes bytes() const
    {
        uint8_t out[128];
        const int32_t n = qmos_encode_program(&p, out, sizeof out);
        return Bytes(out, out + n);
    }
};

// Device minute of 2026-01-01 + day at hh:mm.
inline uint32_t minuteOf(uint32_t day, uint32_t hh, uint32_t mm) { return day * 1440 + hh * 60 + mm; }
