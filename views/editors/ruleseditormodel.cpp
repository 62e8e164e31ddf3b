/*
 * Exposes the rules editor to QML over the draft bound through DraftBinding. The summary
 * properties call the RulesEditor functions on the current draft each time they are read. The rule
 * and schedule rows live in two RowsModel instances that reread refreshes. reread runs on every
 * draftChanged but rebuilds only when target, devices, rules or schedules differ from the shown_
 * snapshot, and then emits contentChanged. Every Q_INVOKABLE edit goes through change, which hands
 * a lambda to DraftBinding::edit; the result reaches the rows only through that draftChanged round
 * trip.
 */
#include "views/editors/ruleseditormodel.h"

#include "device/qm.h"
#include "device/qmarg.h"
#include "device/qmproblems.h"
#include "views/editors/argeditor.h"
#include "views/editors/rulerow.h"
#include "views/editors/ruleseditor.h"
#include "views/editors/schedrow.h"

namespace {

QString text(const std::string &value) { return QString::fromStdString(value); }

// Each choice becomes a map with text and value keys, and the value goes as qlonglong so the full
// 64-bit number reaches QML.
QVariantList variants(const Choices &choices)
{
    QVariantList list;
    for (const Choice &choice : choices)
        list.push_back(QVariantMap{{"text", text(choice.text)}, {"value", static_cast<qlonglong>(choice.value)}});
    return list;
}

// Values go to QML as doubles when they fit an int poorly, so a stored extreme
// shows as it is instead of wrapping.
QVariant number(std::int64_t value)
{
    // Within the 32-bit range the value goes as a plain int; outside it, for example 5000000000,
    // it stays a qlonglong instead of being cut down to int.
    if (value >= INT32_MIN && value <= INT32_MAX)
        return static_cast<int>(value);
    return static_cast<qlonglong>(value);
}

// Role names of the rule RowsModel: the same 25 keys that ruleMap writes, so a field added to one
// needs adding to the other.
const QList<QByteArray> ruleRoles{
    "number",    "ev",          "evArg",       "cond",         "act",        "arg",         "events",
    "evArgKind", "evArgLabel",  "evArgWidth",  "evArgChoices", "actions",    "condText",    "argKind",
    "lightColour", "lightPattern", "lightDuration", "vibPattern", "vibCount", "timerNumber", "timerMinutes",
    "timerMinuteChoices", "faceCount", "marks", "outlined"};

// Role names of the schedule RowsModel: the same 13 keys that schedMap writes, kept in step the
// same way.
const QList<QByteArray> schedRoles{"number", "kind", "kindIndex", "daily", "h",    "m",
                                   "minutes", "days", "dayOn",    "min",  "intervals", "from", "to"};

// Flattens one RuleRow::View into the role map. Stored numbers pass through number(), choice lists
// through variants(), the arg kind becomes its name via ArgEditor::kindName, and the marks become
// a QStringList.
QVariantMap ruleMap(const RuleRow::View &row)
{
    QStringList marks;
    for (const std::string &mark : row.marks)
        marks.push_back(text(mark));
    return {{"number", number(row.number)},
            {"ev", number(row.rule.ev)},
            {"evArg", number(row.rule.evArg)},
            {"cond", number(row.rule.cond)},
            {"act", number(row.rule.act)},
            {"arg", number(row.rule.arg)},
            {"events", variants(row.events)},
            {"evArgKind", text(row.evArg.kind)},
            {"evArgLabel", text(row.evArg.label)},
            {"evArgWidth", row.evArg.width},
            {"evArgChoices", variants(row.evArg.choices)},
            {"actions", variants(row.actions)},
            {"condText", text(row.condText)},
            {"argKind", text(ArgEditor::kindName(row.argKind))},
            {"lightColour", number(row.light.colour)},
            {"lightPattern", number(row.light.pattern)},
            {"lightDuration", number(row.light.duration)},
            {"vibPattern", number(row.vib.pattern)},
            {"vibCount", number(row.vib.count)},
            {"timerNumber", number(row.timer.number)},
            {"timerMinutes", number(row.timer.minutes)},
            {"timerMinuteChoices", variants(row.timerMinutes)},
            {"faceCount", number(row.faceCount)},
            {"marks", marks},
            {"outlined", row.outlined}};
}

QVariantMap schedMap(const SchedRow::View &row)
{
    QVariantList dayOn;
    for (const bool on : row.dayOn)
        dayOn.push_back(on);
    const Sched &s = row.sched;
    // A kind string that SchedKind does not recognise gets -1, so the raw text still goes out
    // under kind while kindIndex matches neither entry 0 nor entry 1 of kinds().
    const int kindIndex = s.kind.known() ? static_cast<int>(*s.kind.known()) : -1;
    return {{"number", number(row.number)}, {"kind", text(s.kind.raw())},  {"kindIndex", kindIndex},
            {"daily", row.daily},           {"h", number(s.h)},      {"m", number(s.m)},
            {"minutes", variants(row.minutes)}, {"days", number(s.days)}, {"dayOn", dayOn},
            {"min", number(s.min)},         {"intervals", variants(row.intervals)},
            {"from", number(s.from)},       {"to", number(s.to)}};
}

// Builds a row key from the stored fields only, each followed by a comma. A rule with ev 1, evArg
// 0, cond 0, act 2 and arg 5 gives "1,0,0,2,5,", and a schedule key starts with its raw kind text.
// Position is not part of the key, so the same record at another index yields the same key, while
// any stored edit yields a different one.
template <typename Record>
QByteArray keyOf(const Record &record)
{
    QByteArray key;
    if constexpr (std::is_same_v<Record, Rule2>) {
        for (const std::int64_t field : {record.ev, record.evArg, record.cond, record.act, record.arg})
            key += QByteArray::number(static_cast<qlonglong>(field)) + ',';
    } else {
        key = QByteArray::fromStdString(record.kind.raw()) + ',';
        for (const std::int64_t field : {record.h, record.m, record.days, record.min, record.from, record.to})
            key += QByteArray::number(static_cast<qlonglong>(field)) + ',';
    }
    return key;
}

} // namespace

RulesEditorModel::RulesEditorModel(QObject *parent)
    : DraftBinding(parent), rules_(ruleRoles), schedules_(schedRoles)
{
    // The models start empty; rows appear with the first draftChanged that reread handles.
    connect(this, &DraftBinding::draftChanged, this, &RulesEditorModel::reread);
}

void RulesEditorModel::reread()
{
    // An empty static Draft stands in when no draft is bound, so Content and the allowed set are
    // built on one path. The loops below still add no rows because they test stored.
    static const Draft none;
    const Draft *stored = draft();
    const Draft &d = stored ? *stored : none;
    Content now{stored != nullptr, d.target, d.devices, d.rules2, d.schedules};
    // present is part of the snapshot, so unbinding a draft whose lists are empty still counts as
    // a change.
    if (now == shown_)
        return; // another field of the draft changed: nothing shown here
    shown_ = std::move(now);
    // Computed once from the devices and shared by every rule row.
    const std::set<std::int64_t> can = Qm::allowed(d.devices);

    std::vector<QByteArray> ruleKeys;
    std::vector<QVariantMap> ruleRows;
    for (std::size_t i = 0; stored && i < d.rules2.size(); ++i) {
        ruleKeys.push_back(keyOf(d.rules2[i]));
        ruleRows.push_back(ruleMap(RuleRow::view(d, i, can)));
    }
    // Keys and rows are passed as parallel vectors: row n goes under key n.
    rules_.update(ruleKeys, ruleRows);

    std::vector<QByteArray> schedKeys;
    std::vector<QVariantMap> schedRows;
    for (std::size_t i = 0; stored && i < d.schedules.size(); ++i) {
        schedKeys.push_back(keyOf(d.schedules[i]));
        schedRows.push_back(schedMap(SchedRow::view(d, i)));
    }
    schedules_.update(schedKeys, schedRows);
    // Emitted once, after both models are updated, so the summary properties are re-read together
    // with the new rows.
    emit contentChanged();
}

// Without a draft the list is empty rather than three chips that are all off.
QVariantList RulesEditorModel::chips() const
{
    QVariantList list;
    if (const Draft *d = draft())
        for (const RulesEditor::Chip &chip : RulesEditor::chips(*d))
            list.push_back(QVariantMap{{"id", text(chip.id)}, {"title", text(chip.title)}, {"on", chip.on}});
    return list;
}

QString RulesEditorModel::rulesTitle() const
{
    const Draft *d = draft();
    return d ? text(RulesEditor::rulesTitle(*d)) : QString();
}

QString RulesEditorModel::schedulesTitle() const
{
    const Draft *d = draft();
    return d ? text(RulesEditor::schedulesTitle(*d)) : QString();
}

bool RulesEditorModel::canAddRule() const
{
    const Draft *d = draft();
    return d && RulesEditor::canAddRule(*d);
}

bool RulesEditorModel::canAddSchedule() const
{
    const Draft *d = draft();
    return d && RulesEditor::canAddSchedule(*d);
}

QStringList RulesEditorModel::requirements() const
{
    QStringList list;
    if (const Draft *d = draft())
        for (const std::string &badge : RulesEditor::requirementBadges(*d))
            list.push_back(text(badge));
    return list;
}

QVariantList RulesEditorModel::conditions() const { return variants(RuleRow::conditions()); }

// Pairs each index with its name and hex colour from two parallel tables. The loop runs over
// lightColorName, so lightRGB must be at least as long.
QVariantList RulesEditorModel::lightColours() const
{
    QVariantList list;
    for (std::size_t n = 0; n < Qm::lightColorName.size(); ++n)
        list.push_back(QVariantMap{{"value", static_cast<int>(n)},
                                   {"name", text(std::string(Qm::lightColorName[n]))},
                                   {"hex", text(std::string(Qm::lightRGB[n]))}});
    return list;
}

QVariantList RulesEditorModel::lightPatterns() const { return variants(ArgEditor::lightPatterns()); }
QVariantList RulesEditorModel::lightDurations() const { return variants(ArgEditor::lightDurations()); }
QVariantList RulesEditorModel::vibPatterns() const { return variants(ArgEditor::vibPatterns()); }

QVariantList RulesEditorModel::faceNames() const
{
    QVariantList list;
    for (const std::string_view name : Qm::faceName)
        list.push_back(text(std::string(name)));
    return list;
}

QVariantList RulesEditorModel::timerNumbers() const { return variants(ArgEditor::timerNumbers()); }
QVariantList RulesEditorModel::timerStops() const { return variants(ArgEditor::timerStops()); }
QVariantList RulesEditorModel::quietChoices() const { return variants(ArgEditor::quietChoices()); }
QVariantList RulesEditorModel::notifyChoices() const { return variants(ArgEditor::notifyChoices()); }
QVariantList RulesEditorModel::modeChoices() const { return variants(ArgEditor::modeChoices()); }
QVariantList RulesEditorModel::kinds() const { return variants(SchedRow::kinds()); }
QVariantList RulesEditorModel::hours() const { return variants(SchedRow::hours()); }
QVariantList RulesEditorModel::windowHours() const { return variants(SchedRow::windowHours()); }

QStringList RulesEditorModel::dayNames() const
{
    QStringList list;
    for (const std::string_view name : SchedRow::dayName)
        list.push_back(text(std::string(name)));
    return list;
}

// A toggle always alters the device list, so the lambda reports true unconditionally.
void RulesEditorModel::toggleDevice(const QString &id)
{
    change([&](Draft &d) {
        RulesEditor::toggleDevice(d, id.toStdString());
        return true;
    });
}

// The RulesEditor add functions fit change as they are: they take the Draft and return false when
// the list is already at its limit.
void RulesEditorModel::addRule() { change(RulesEditor::addRule); }
void RulesEditorModel::addDaily() { change(RulesEditor::addDaily); }
void RulesEditorModel::addEvery() { change(RulesEditor::addEvery); }

// The row index and the value are copied into the lambda, which runs against the draft that edit
// supplies.
void RulesEditorModel::chooseEvent(int i, int ev) { change([=](Draft &d) { return RuleRow::chooseEvent(d, i, ev); }); }
void RulesEditorModel::chooseAction(int i, int act)
{
    change([=](Draft &d) { return RuleRow::chooseAction(d, i, act); });
}
void RulesEditorModel::setCond(int i, int cond) { change([=](Draft &d) { return RuleRow::setCond(d, i, cond); }); }
void RulesEditorModel::setEvArg(int i, int evArg)
{
    change([=](Draft &d) { return RuleRow::setEvArg(d, i, evArg); });
}
void RulesEditorModel::removeRule(int i) { change([=](Draft &d) { return RuleRow::remove(d, i); }); }

void RulesEditorModel::setLightColour(int i, int colour)
{
    change([=](Draft &d) { return RuleRow::changeArg(d, i, ArgEditor::withLightColour, colour); });
}

void RulesEditorModel::setLightPattern(int i, int pattern)
{
    change([=](Draft &d) { return RuleRow::changeArg(d, i, ArgEditor::withLightPattern, pattern); });
}

void RulesEditorModel::setLightDuration(int i, int duration)
{
    change([=](Draft &d) { return RuleRow::changeArg(d, i, ArgEditor::withLightDuration, duration); });
}

void RulesEditorModel::setVibPattern(int i, int pattern)
{
    change([=](Draft &d) { return RuleRow::changeArg(d, i, ArgEditor::withVibPattern, pattern); });
}

// The count is read from the arg as stored now and moved by delta before withVibCount writes it
// back: a stored count of 3 with delta -1 asks for 2. Any bound on the count is left to
// withVibCount.
void RulesEditorModel::stepVibCount(int i, int delta)
{
    change([=](Draft &d) {
        return RuleRow::changeArg(
            d, i,
            [](std::int64_t arg, std::int64_t by) {
                return ArgEditor::withVibCount(arg, Qm::VibArg::read(arg).count + by);
            },
            delta);
    });
}

void RulesEditorModel::setTimerNumber(int i, int number)
{
    change([=](Draft &d) { return RuleRow::changeArg(d, i, ArgEditor::withTimerNumber, number); });
}

void RulesEditorModel::setTimerMinutes(int i, int minutes)
{
    change([=](Draft &d) { return RuleRow::changeArg(d, i, ArgEditor::withTimerMinutes, minutes); });
}

// The sound value moves by delta, bounded by Qm::soundRange.low and Qm::soundRange.high, through
// ArgEditor::stepped.
void RulesEditorModel::stepSound(int i, int delta)
{
    change([=](Draft &d) {
        return RuleRow::changeArg(
            d, i,
            [](std::int64_t arg, std::int64_t by) {
                return ArgEditor::stepped(arg, by, Qm::soundRange.low, Qm::soundRange.high);
            },
            delta);
    });
}

// Steps the same way as stepSound, bounded by Qm::nfcStateRange.
void RulesEditorModel::stepNfcState(int i, int delta)
{
    change([=](Draft &d) {
        return RuleRow::changeArg(
            d, i,
            [](std::int64_t arg, std::int64_t by) {
                return ArgEditor::stepped(arg, by, Qm::nfcStateRange.low, Qm::nfcStateRange.high);
            },
            delta);
    });
}

void RulesEditorModel::setArg(int i, int arg) { change([=](Draft &d) { return RuleRow::setArg(d, i, arg); }); }

// Indexes 0 and 1 follow the order of SchedRow::kinds(): 0 is daily and 1 is every. Any other
// index returns before the draft is touched.
void RulesEditorModel::setKind(int i, int kindIndex)
{
    if (kindIndex != 0 && kindIndex != 1)
        return;
    change([=](Draft &d) { return SchedRow::setKind(d, i, kindIndex == 0 ? SchedKind::daily : SchedKind::every); });
}

// Schedule edits pass i as given; SchedRow rejects a negative or too large index without changing
// the draft.
void RulesEditorModel::setHour(int i, int h) { change([=](Draft &d) { return SchedRow::setHour(d, i, h); }); }
void RulesEditorModel::setMinute(int i, int m) { change([=](Draft &d) { return SchedRow::setMinute(d, i, m); }); }
void RulesEditorModel::toggleDay(int i, int n) { change([=](Draft &d) { return SchedRow::toggleDay(d, i, n); }); }
void RulesEditorModel::setInterval(int i, int min)
{
    change([=](Draft &d) { return SchedRow::setInterval(d, i, min); });
}
void RulesEditorModel::setFrom(int i, int from) { change([=](Draft &d) { return SchedRow::setFrom(d, i, from); }); }
void RulesEditorModel::setTo(int i, int to) { change([=](Draft &d) { return SchedRow::setTo(d, i, to); }); }
void RulesEditorModel::removeSchedule(int i) { change([=](Draft &d) { return SchedRow::remove(d, i); }); }
