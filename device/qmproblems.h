#pragma once
// Judgements about a wearable draft: what its devices can do, what a rule's
// event argument means, which phone apps its rules rely on, and the ordered
// Japanese problem texts of its devices, rules and schedules.

#include "device/qm.h"
#include "device/rule2.h"
#include "device/sched.h"
#include "support/problemlist.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Qm {

//! What a rule's event argument (0..7) means for its event.
enum class ArgKind {
    None,     //!< no argument; it must be 0
    Friend,   //!< Pomo message: friend number 1..7, 0 = anyone
    Timer,    //!< timer: number 1..4, 0 = any
    Schedule, //!< schedule time: schedule number from 1, 0 = any
    Still,    //!< index into stillMin
    Steps,    //!< index into stepsGoal
};

//! The actions at least one of the devices can perform (unknown ids are skipped).
std::set<std::int64_t> allowed(const std::vector<std::string> &deviceIds);

ArgKind argKind(std::int64_t event);

//! The phone apps (id, display name) whose events the rules use, each once, in
//! the order of first use. (Named so because `requires` is a keyword in C++.)
std::vector<App> requiredApps(const std::vector<Rule2> &rules);

//! The TIMER argument byte: timer `id` (clamped to 1..4) and the minutes code of
//! `minutes` (1..60 as is, 90/120/180 as 61/62/63, anything else 0).
std::int64_t packTimer(std::int64_t id, std::int64_t minutes);

//! The display name of an event, or the number in decimal when it is none.
std::string eventName(std::int64_t event);

//! The schedules of a program checked one at a time, as a reader meets them
//! (so that a huge list need not stand in memory): each schedule's problem,
//! numbered by its place, kept as a ProblemList keeps them, and how many
//! schedules there were.
class ScheduleProblems {
public:
    void add(const Sched &schedule);
    std::size_t count() const { return count_; }
    const ProblemList &problems() const { return problems_; }

    static ScheduleProblems of(const std::vector<Sched> &schedules);

private:
    std::size_t count_ = 0;
    ProblemList problems_;
};

//! Every problem of a draft's devices, rules and schedules, in a fixed order,
//! at most ProblemList::maxKept of them and then their count; empty when the
//! program is valid (and so encodes without error).
std::vector<std::string> problems(const std::vector<std::string> &deviceIds,
                                  const std::vector<Rule2> &rules,
                                  const std::vector<Sched> &schedules);
//! The same into `out`, with the schedules checked already.
void problems(const std::vector<std::string> &deviceIds, const std::vector<Rule2> &rules,
              const ScheduleProblems &schedules, ProblemList &out);

} // namespace Qm
