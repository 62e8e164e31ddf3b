/*
 * Checks a wearable draft's devices, schedules and rules and collects Japanese problem texts in a
 * fixed order, alongside shared helpers: the actions a set of devices allows, the meaning of an
 * event argument, the apps rules need, timer packing and event names. problems first reports
 * unknown devices and the rule and schedule counts, then the schedule problems gathered by
 * ScheduleProblems, then each rule through ruleProblems. ruleProblems relies on allowed for the
 * action set and on the schedule count for schedule events. Each schedule and rule problem is
 * prefixed with its place, numbered from 1.
 */
#include "device/qmproblems.h"

#include "device/qmarg.h"
#include "qmos/pack.h"

#include <algorithm>

namespace Qm {
namespace {

// Both ends count: within(19, 1, 19) is true.
bool within(std::int64_t value, std::int64_t low, std::int64_t high)
{
    return value >= low && value <= high;
}

std::string scheduleProblem(const Sched &s)
{
    // Only the fields of the schedule's own kind are tested, so a daily schedule with an
    // out-of-range interval still passes.
    if (s.kind == SchedKind::daily)
        return hourRange.holds(s.h) && minuteRange.holds(s.m) && daysRange.holds(s.days) ? "" : "時刻が範囲外";
    if (s.kind == SchedKind::every)
        return intervalRange.holds(s.min) && hourRange.holds(s.from) && hourRange.holds(s.to) ? ""
                                                                                              : "くり返しが範囲外";
    // A kind other than daily and every keeps its stored text, and that text is shown in the
    // problem.
    return "非対応の種類 " + s.kind.raw();
}

// The action's own test of its argument byte; empty when it passes.
std::string argumentProblem(std::int64_t act, std::int64_t arg, bool ringOnly)
{
    // Actions without a case of their own fall to the default and pass.
    switch (act) {
    case QM_ACT_EPAPER:
        // 254 and 255 step to the next and previous face and always pass.
        if (arg > faceRange.high && arg < faceNext)
            return "電子ペーパーの面は " + faceRange.text();
        if (ringOnly && arg > ringFaceRange.high && arg < faceNext)
            return "ZiZuva の電子ペーパーは " + ringFaceRange.text();
        return "";
    // The low six bits of a timer byte hold the minutes code, so 64 (timer 2, no minutes) fails
    // while 65 passes.
    case QM_ACT_TIMER: return (arg & 0x3F) == 0 ? "タイマーの分がありません" : "";
    case QM_ACT_SOUND: return soundRange.holds(arg) ? "" : "音は " + soundRange.text();
    case QM_ACT_TIMER_STOP: return arg > timerStopRange.high ? "タイマーは " + timerStopRange.text() : "";
    case QM_ACT_QUIET:
    case QM_ACT_MODE: return arg > switchRange.high ? "0 / 1 / 2 (切り替え)" : "";
    case QM_ACT_NOTIFY: return arg > notifyRange.high ? "知らせは " + notifyRange.text() : "";
    case QM_ACT_NFC_STATE: return arg > nfcStateRange.high ? "かかとの状態は " + nfcStateRange.text() : "";
    case QM_ACT_STOP: return arg != 0 ? "止めるに値はありません" : "";
    default: return "";
    }
}

void ruleProblems(ProblemList &out, const std::string &prefix, const Rule2 &r,
                  std::size_t scheduleCount, const std::set<std::int64_t> &allowedActs, bool ringOnly)
{
    // An unknown event or action, an event argument out of range, or an argument outside a byte
    // stops this rule's checks, since the later tests read those values; a bad condition is
    // reported and the checks go on.
    if (!within(r.ev, 1, 19)) {
        out.push_back(prefix + "非対応の出来事 " + std::to_string(r.ev));
        return;
    }
    if (!within(r.act, 1, 11)) {
        out.push_back(prefix + "非対応の動作 " + std::to_string(r.act));
        return;
    }
    if (!eventValueRange.holds(r.evArg)) {
        out.push_back(prefix + "出来事の値が範囲外");
        return;
    }
    if (!within(r.cond, 0, 3))
        out.push_back(prefix + "条件が範囲外");
    if (!within(r.arg, 0, 255)) {
        out.push_back(prefix + "動作の値が範囲外");
        return;
    }
    switch (argKind(r.ev)) {
    case ArgKind::Friend:
    case ArgKind::Still:
    case ArgKind::Steps: break;
    case ArgKind::Timer:
        if (r.evArg > timerNumberRange.high)
            out.push_back(prefix + "タイマーは " + timerNumberRange.text());
        break;
    case ArgKind::Schedule:
        // Schedules are numbered from 1 and 0 means any, so with 3 schedules an argument of 3
        // passes and 4 fails.
        if (static_cast<std::size_t>(r.evArg) > scheduleCount)
            out.push_back(prefix + "予定 " + std::to_string(r.evArg) + " がありません");
        break;
    case ArgKind::None:
        if (r.evArg != 0)
            out.push_back(prefix + "この出来事に値はありません");
        break;
    }
    // The device test comes after the event argument and before the argument byte, which fixes the
    // order of this rule's problems.
    if (!allowedActs.contains(r.act))
        out.push_back(prefix + "この本体ではできない動作");
    if (const std::string problem = argumentProblem(r.act, r.arg, ringOnly); !problem.empty())
        out.push_back(prefix + problem);
}

} // namespace

std::set<std::int64_t> allowed(const std::vector<std::string> &deviceIds)
{
    std::set<std::int64_t> result;
    // An action is allowed when some known device has every capability bit it needs, or when it
    // needs none; the first such device ends the search for that action.
    for (const auto &[act, name] : acts) {
        const auto need = actNeeds(act);
        for (const std::string &id : deviceIds) {
            const Device *model = device(id);
            if (model && (!need || (model->caps & *need) == *need)) {
                result.insert(act);
                break;
            }
        }
    }
    return result;
}

ArgKind argKind(std::int64_t event)
{
    switch (event) {
    case QM_EV_POMO_MSG: return ArgKind::Friend;
    case QM_EV_TIMER: return ArgKind::Timer;
    case QM_EV_SCHEDULE: return ArgKind::Schedule;
    case QM_EV_STILL: return ArgKind::Still;
    case QM_EV_STEPS: return ArgKind::Steps;
    default: return ArgKind::None;
    }
}

std::vector<App> requiredApps(const std::vector<Rule2> &rules)
{
    std::vector<App> apps;
    for (const Rule2 &rule : rules) {
        const auto app = evApp(rule.ev);
        // Apps are matched by id alone, so several events of one app add it once.
        if (app && std::none_of(apps.begin(), apps.end(),
                                [&](const App &listed) { return listed.first == app->first; }))
            apps.push_back(*app);
    }
    return apps;
}

std::int64_t packTimer(std::int64_t id, std::int64_t minutes)
{
    // The device packs timer 1 as the minutes code alone, and minutes without a code as 0.
    const std::int64_t code = within(minutes, 1, 180) ? qmos_pack_timer(1, static_cast<std::uint32_t>(minutes)) : 0;
    // Timer numbers step by 64 above the minutes code: timer 2 for 30 minutes gives (2 - 1) * 64 +
    // 30 = 94, and an id of 7 is clamped to 4.
    return (timerNumberRange.clamp(id) - 1) * 64 + code;
}

std::string eventName(std::int64_t event)
{
    const std::string_view name = nameOf(events, event);
    return name.empty() ? std::to_string(event) : std::string(name);
}

void ScheduleProblems::add(const Sched &schedule)
{
    // The count is raised before the problem is numbered, so the first schedule is number 1;
    // schedules without problems count too, since the limit of 7 and schedule events rely on the
    // total.
    ++count_;
    if (const std::string problem = scheduleProblem(schedule); !problem.empty())
        problems_.push_back("予定 " + std::to_string(count_) + ": " + problem);
}

ScheduleProblems ScheduleProblems::of(const std::vector<Sched> &schedules)
{
    ScheduleProblems checked;
    for (const Sched &schedule : schedules)
        checked.add(schedule);
    return checked;
}

void problems(const std::vector<std::string> &deviceIds, const std::vector<Rule2> &rules,
              const ScheduleProblems &schedules, ProblemList &out)
{
    for (const std::string &id : deviceIds)
        if (!device(id))
            out.push_back("非対応の本体: " + id);
    if (rules.empty())
        out.push_back("決まりがありません");
    else if (rules.size() > 24)
        out.push_back("決まりは 24 個まで");
    if (schedules.count() > 7)
        out.push_back("予定は 7 個まで");
    out.append(schedules.problems());

    const std::set<std::int64_t> allowedActs = allowed(deviceIds);
    // The narrower face range applies only when the ring is the sole device.
    const bool ringOnly = deviceIds.size() == 1 && deviceIds.front() == "ring";
    for (std::size_t n = 0; n < rules.size(); ++n)
        ruleProblems(out, "決まり " + std::to_string(n + 1) + ": ", rules[n], schedules.count(), allowedActs,
                     ringOnly);
}

std::vector<std::string> problems(const std::vector<std::string> &deviceIds,
                                  const std::vector<Rule2> &rules,
                                  const std::vector<Sched> &schedules)
{
    ProblemList out;
    // The schedules are checked in full first, because each rule's schedule event needs their
    // count.
    problems(deviceIds, rules, ScheduleProblems::of(schedules), out);
    return out.take();
}

} // namespace Qm
