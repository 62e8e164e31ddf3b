#include "model/draftjson.h"

#include "model/uuidtext.h"
#include "support/jsonnumber.h"
#include "support/jsonread.h"
#include "support/jsonwriter.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>

namespace DraftJson {
namespace {

constexpr std::string_view draftKeys[]{
    "id", "target", "name", "symbol", "color", "beta", "version", "updated",
    "devices", "rules2", "schedules", "rules", "zuntKind", "builtin", "zuntInput",
    "prompt", "shortcut", "script", "controls", "network", "secrets", "tools",
    "speech", "ai"};
constexpr std::string_view controlKeys[]{
    "id", "type", "label", "key", "run", "min", "max", "value", "options"};
constexpr std::string_view ruleKeys[]{"ev", "evArg", "cond", "act", "arg"};
constexpr std::string_view schedKeys[]{
    "kind", "h", "m", "days", "min", "from", "to"};

using TextFields = std::initializer_list<std::pair<const char *, std::string *>>;
using NumberFields = std::initializer_list<std::pair<const char *, double *>>;

void requireFinite(double number)
{
    if (!std::isfinite(number))
        throw Json::NotWritable("a draft holds a number that is not finite");
}

template <typename J, size_t N>
bool hasOnlyKeys(const J &object, const std::string_view (&keys)[N])
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (std::string_view key : keys)
            known = known || it.key() == key;
        if (!known)
            return false;
    }
    return true;
}

// Readers of one JSON value as one field type; nothing when the type differs.

template <typename J>
std::optional<double> readNumber(const J &value)
{
    if (!value.is_number())
        return std::nullopt;
    const double number = value.template get<double>();
    if (!std::isfinite(number))
        return std::nullopt;
    return number;
}

template <typename J>
std::optional<std::string> readText(const J &value)
{
    if (!value.is_string())
        return std::nullopt;
    return value.template get<std::string>();
}

template <typename J>
std::optional<bool> readBool(const J &value)
{
    if (!value.is_boolean())
        return std::nullopt;
    return value.template get<bool>();
}

template <typename J>
std::optional<QUuid> readUuid(const J &value)
{
    if (!value.is_string())
        return std::nullopt;
    return parseUuid(value.template get_ref<const std::string &>());
}

// A list decodes as a whole: one element that fails empties it.
template <typename J, typename ReadElement>
auto readList(const J &value, ReadElement readElement)
    -> std::optional<std::vector<typename decltype(readElement(value))::value_type>>
{
    using Element = typename decltype(readElement(value))::value_type;
    if (!value.is_array())
        return std::nullopt;
    std::vector<Element> list;
    list.reserve(value.size());
    for (const auto &element : value) {
        auto decoded = readElement(element);
        if (!decoded)
            return std::nullopt;
        list.push_back(std::move(*decoded));
    }
    return list;
}

template <typename J>
std::optional<std::vector<std::string>> readTexts(const J &value)
{
    return readList(value, [](const J &element) { return readText(element); });
}

template <typename J>
std::optional<std::vector<std::int64_t>> readIntegers(const J &value)
{
    return readList(value, [](const J &element) { return JsonNumber::strictInt(element); });
}

template <typename J>
std::optional<Rule2> readRule(const J &value, bool &lostData)
{
    auto rule = Rule2::fromJson(value);
    lostData = lostData || (rule && !hasOnlyKeys(value, ruleKeys));
    return rule;
}

template <typename J>
std::optional<Sched> readSched(const J &value, bool &lostData)
{
    auto sched = Sched::fromJson(value);
    lostData = lostData || (sched && !hasOnlyKeys(value, schedKeys));
    return sched;
}

// Reads one tolerant field: a missing or null key keeps the default silently,
// a value of the wrong type keeps it and counts as lost data.
template <typename J, typename Field, typename Read>
bool readField(const J *value, Field &field, bool &lostData, Read read)
{
    if (!value || value->is_null())
        return false;
    if (auto read_ = read(*value)) {
        field = std::move(*read_);
        return true;
    }
    lostData = true;
    return false;
}

// Every draft starts as a copy of one made once: a made draft draws a random
// id and reads the clock, which only a draft whose file lacks them needs.
const Draft &prototypeDraft()
{
    static const Draft prototype;
    return prototype;
}

// The fields of one draft from a lookup of its members by key (a parsed
// object, or the members the streaming reader collected): the one tolerant
// reading both paths share. `lost` comes in true when the element had keys
// the draft does not know.
template <typename J, typename Find>
std::optional<Draft> decodeFields(Find find, bool lost, bool *lostData)
{
    const J *targetValue = find("target");
    if (!targetValue || !targetValue->is_string())
        return std::nullopt;
    const auto target = Target::fromRaw(targetValue->template get_ref<const std::string &>());
    if (!target)
        return std::nullopt;

    Draft draft = prototypeDraft();
    draft.target = *target;
    const auto texts = [](const J &v) { return readTexts(v); };
    const auto text = [](const J &v) { return readText(v); };
    const auto boolean = [](const J &v) { return readBool(v); };

    if (!readField(find("id"), draft.id, lost, [](const J &v) { return readUuid(v); }))
        draft.id = QUuid::createUuid();
    readField(find("name"), draft.name, lost, text);
    readField(find("symbol"), draft.symbol, lost, text);
    readField(find("color"), draft.color, lost, text);
    readField(find("beta"), draft.beta, lost, boolean);
    readField(find("version"), draft.version, lost, [](const J &v) { return JsonNumber::strictInt(v); });
    if (!readField(find("updated"), draft.updated, lost, [](const J &v) { return readNumber(v); }))
        draft.updated = momentNow();
    readField(find("devices"), draft.devices, lost, texts);
    readField(find("rules2"), draft.rules2, lost, [&lost](const J &v) {
        return readList(v, [&lost](const J &e) { return readRule(e, lost); });
    });
    readField(find("schedules"), draft.schedules, lost, [&lost](const J &v) {
        return readList(v, [&lost](const J &e) { return readSched(e, lost); });
    });
    readField(find("rules"), draft.rules, lost, [](const J &v) {
        return readList(v, [](const J &e) { return readIntegers(e); });
    });
    readField(find("zuntKind"), draft.zuntKind, lost, text);
    readField(find("builtin"), draft.builtin, lost, [](const J &v) -> std::optional<std::optional<std::string>> {
        if (auto read = readText(v))
            return std::optional<std::string>(std::move(*read));
        return std::nullopt;
    });
    readField(find("zuntInput"), draft.zuntInput, lost, text);
    readField(find("prompt"), draft.prompt, lost, text);
    readField(find("shortcut"), draft.shortcut, lost, text);
    readField(find("script"), draft.script, lost, text);
    readField(find("controls"), draft.controls, lost, [&lost](const J &v) {
        return readList(v, [&lost](const J &e) { return decodeControl(e, &lost); });
    });
    readField(find("network"), draft.network, lost, texts);
    readField(find("secrets"), draft.secrets, lost, texts);
    readField(find("tools"), draft.tools, lost, texts);
    readField(find("speech"), draft.speech, lost, boolean);
    readField(find("ai"), draft.ai, lost, boolean);

    if (lostData && lost)
        *lostData = true;
    return draft;
}

} // namespace

nlohmann::ordered_json encode(const Control &control)
{
    requireFinite(control.min);
    requireFinite(control.max);
    requireFinite(control.value);
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object["id"] = uuidText(control.id);
    object["type"] = control.type;
    object["label"] = control.label;
    object["key"] = control.key;
    object["run"] = control.run;
    object["min"] = control.min;
    object["max"] = control.max;
    object["value"] = control.value;
    object["options"] = control.options;
    return object;
}

nlohmann::ordered_json encode(const Draft &draft)
{
    requireFinite(draft.updated);
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object["id"] = uuidText(draft.id);
    object["target"] = std::string(draft.target.raw());
    object["name"] = draft.name;
    object["symbol"] = draft.symbol;
    object["color"] = draft.color;
    object["beta"] = draft.beta;
    object["version"] = draft.version;
    object["updated"] = draft.updated;
    object["devices"] = draft.devices;
    object["rules2"] = draft.rules2;
    object["schedules"] = draft.schedules;
    object["rules"] = draft.rules;
    object["zuntKind"] = draft.zuntKind;
    if (draft.builtin)
        object["builtin"] = *draft.builtin;
    object["zuntInput"] = draft.zuntInput;
    object["prompt"] = draft.prompt;
    object["shortcut"] = draft.shortcut;
    object["script"] = draft.script;
    auto &controls = object["controls"] = nlohmann::ordered_json::array();
    for (const Control &control : draft.controls)
        controls.push_back(encode(control));
    object["network"] = draft.network;
    object["secrets"] = draft.secrets;
    object["tools"] = draft.tools;
    object["speech"] = draft.speech;
    object["ai"] = draft.ai;
    return object;
}

template <typename J>
std::optional<Control> decodeControl(const J &element, bool *lostData)
{
    if (!element.is_object())
        return std::nullopt;
    Control control;
    const auto field = [&](const char *key) -> const J * {
        const auto it = element.find(key);
        return it == element.end() ? nullptr : &*it;
    };
    const J *id = field("id");
    const J *options = field("options");
    std::optional<QUuid> idValue = id ? readUuid(*id) : std::nullopt;
    std::optional<std::vector<std::string>> optionList = options ? readTexts(*options) : std::nullopt;
    if (!idValue || !optionList)
        return std::nullopt;
    control.id = *idValue;
    control.options = std::move(*optionList);
    const J *type = field("type");
    std::optional<std::string> typeText = type ? readText(*type) : std::nullopt;
    if (!typeText)
        return std::nullopt;
    control.type = std::move(*typeText);
    for (auto [key, text] : TextFields{{"label", &control.label}, {"key", &control.key}, {"run", &control.run}}) {
        const J *value = field(key);
        auto read = value ? readText(*value) : std::nullopt;
        if (!read)
            return std::nullopt;
        *text = std::move(*read);
    }
    for (auto [key, number] : NumberFields{{"min", &control.min}, {"max", &control.max},
                               {"value", &control.value}}) {
        const J *value = field(key);
        auto read = value ? readNumber(*value) : std::nullopt;
        if (!read)
            return std::nullopt;
        *number = *read;
    }
    if (lostData && !hasOnlyKeys(element, controlKeys))
        *lostData = true;
    return control;
}

template <typename J>
std::optional<Draft> decodeDraft(const J &element, bool *lostData)
{
    if (!element.is_object())
        return std::nullopt;
    const auto find = [&](const char *key) -> const J * {
        const auto it = element.find(key);
        return it == element.end() ? nullptr : &*it;
    };
    return decodeFields<J>(find, !hasOnlyKeys(element, draftKeys), lostData);
}

template std::optional<Draft> decodeDraft(const nlohmann::json &, bool *);
template std::optional<Draft> decodeDraft(const nlohmann::ordered_json &, bool *);
template std::optional<Control> decodeControl(const nlohmann::json &, bool *);
template std::optional<Control> decodeControl(const nlohmann::ordered_json &, bool *);

namespace {

// The drafts file written straight from the drafts, without a tree: the same
// text Json::write gives for encode(), member by member.
class FileWriter {
public:
    explicit FileWriter(std::string &out) : out_(out) {}

    void draft(const Draft &d)
    {
        requireFinite(d.updated);
        out_ += '{';
        key("id", true);
        text(uuidText(d.id));
        key("target");
        text(d.target.raw());
        key("name");
        text(d.name);
        key("symbol");
        text(d.symbol);
        key("color");
        text(d.color);
        key("beta");
        boolean(d.beta);
        key("version");
        integer(d.version);
        key("updated");
        number(d.updated);
        key("devices");
        texts(d.devices);
        key("rules2");
        list(d.rules2, [this](const Rule2 &r) {
            integers({{"ev", r.ev}, {"evArg", r.evArg}, {"cond", r.cond}, {"act", r.act}, {"arg", r.arg}}, nullptr);
        });
        key("schedules");
        list(d.schedules, [this](const Sched &sc) {
            integers({{"h", sc.h}, {"m", sc.m}, {"days", sc.days}, {"min", sc.min}, {"from", sc.from}, {"to", sc.to}},
                     &sc.kind.raw());
        });
        key("rules");
        list(d.rules, [this](const std::vector<std::int64_t> &rule) {
            list(rule, [this](std::int64_t n) { integer(n); });
        });
        key("zuntKind");
        text(d.zuntKind.raw());
        if (d.builtin) {
            key("builtin");
            text(*d.builtin);
        }
        key("zuntInput");
        text(d.zuntInput.raw());
        key("prompt");
        text(d.prompt);
        key("shortcut");
        text(d.shortcut);
        key("script");
        text(d.script);
        key("controls");
        list(d.controls, [this](const Control &c) { control(c); });
        key("network");
        texts(d.network);
        key("secrets");
        texts(d.secrets);
        key("tools");
        texts(d.tools);
        key("speech");
        boolean(d.speech);
        key("ai");
        boolean(d.ai);
        out_ += '}';
    }

private:
    void control(const Control &c)
    {
        requireFinite(c.min);
        requireFinite(c.max);
        requireFinite(c.value);
        out_ += '{';
        key("id", true);
        text(uuidText(c.id));
        key("type");
        text(c.type.raw());
        key("label");
        text(c.label);
        key("key");
        text(c.key);
        key("run");
        text(c.run);
        key("min");
        number(c.min);
        key("max");
        number(c.max);
        key("value");
        number(c.value);
        key("options");
        texts(c.options);
        out_ += '}';
    }

    // Keys are plain ASCII names, written as they stand.
    void key(const char *name, bool first = false)
    {
        if (!first)
            out_ += ',';
        out_ += '"';
        out_ += name;
        out_ += "\":";
    }
    void text(std::string_view value) { Json::appendText(out_, value); }
    void boolean(bool value) { out_ += value ? "true" : "false"; }
    void integer(std::int64_t value) { out_ += std::to_string(value); }
    void number(double value) { out_ += Json::numberText(value); }
    void texts(const std::vector<std::string> &values)
    {
        list(values, [this](const std::string &value) { text(value); });
    }
    // An object of whole numbers, with a leading "kind" text when given.
    void integers(std::initializer_list<std::pair<const char *, std::int64_t>> members, const std::string *kind)
    {
        out_ += '{';
        bool first = true;
        if (kind) {
            key("kind", true);
            text(*kind);
            first = false;
        }
        for (const auto &[name, value] : members) {
            key(name, first);
            integer(value);
            first = false;
        }
        out_ += '}';
    }
    template <typename List, typename Write>
    void list(const List &values, Write write)
    {
        out_ += '[';
        bool first = true;
        for (const auto &value : values) {
            if (!first)
                out_ += ',';
            first = false;
            write(value);
        }
        out_ += ']';
    }

    std::string &out_;
};

int memberIndex(std::string_view name)
{
    for (size_t i = 0; i < std::size(draftKeys); ++i)
        if (draftKeys[i] == name)
            return static_cast<int>(i);
    return -1;
}

template <typename Members>
std::optional<Draft> draftFromMembers(const Members &members, bool unknownKey, bool *lostData)
{
    const auto find = [&](const char *name) -> const nlohmann::json * {
        const auto &member = members[static_cast<size_t>(memberIndex(name))];
        return member ? &*member : nullptr;
    };
    return decodeFields<nlohmann::json>(find, unknownKey, lostData);
}

// The drafts file read straight into drafts: one event at a time, with only
// the members of the draft being read held as small parsed values, so that no
// tree of the whole file is built. Each draft is then read by decodeFields,
// as a parsed element is.
class FileReader : public nlohmann::json_sax<nlohmann::json> {
public:
    using json = nlohmann::json;

    explicit FileReader(size_t expectedDrafts) { content_.drafts.reserve(expectedDrafts); }

    std::optional<FileContent> take()
    {
        if (!complete_)
            return std::nullopt;
        return std::move(content_);
    }

    bool null() override { return scalar(json(nullptr)); }
    bool boolean(bool value) override { return scalar(json(value)); }
    bool number_integer(number_integer_t value) override { return scalar(json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return scalar(json(value)); }
    bool number_float(number_float_t value, const string_t &) override { return scalar(json(value)); }
    bool string(string_t &value) override { return scalar(json(std::move(value))); }
    bool binary(binary_t &) override { return false; }

    bool start_array(std::size_t) override
    {
        if (depth_ == 0) {
            depth_ = 1;
            return true;
        }
        if (depth_ == 1)
            return false; // an element that is no object
        return open(json::array());
    }
    bool end_array() override
    {
        if (depth_ == 1) {
            depth_ = 0;
            complete_ = true;
            return true;
        }
        return close();
    }
    bool start_object(std::size_t) override
    {
        if (depth_ == 0)
            return false; // the file is no array
        if (depth_ == 1) {
            depth_ = 2;
            for (auto &member : members_)
                member.reset();
            unknownKey_ = false;
            return true;
        }
        return open(json::object());
    }
    bool key(string_t &name) override
    {
        if (depth_ == 2 && building_.empty()) {
            member_ = memberIndex(name);
            unknownKey_ = unknownKey_ || member_ < 0;
            return true;
        }
        if (!building_.empty() && building_.back()->is_object())
            pendingKey_ = std::move(name);
        return true;
    }
    bool end_object() override
    {
        if (depth_ == 2 && building_.empty()) {
            depth_ = 1;
            auto draft = draftFromMembers(members_, unknownKey_, &content_.lostData);
            if (!draft)
                return false; // the array decodes as a whole
            content_.drafts.push_back(std::move(*draft));
            return true;
        }
        return close();
    }
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) override { return false; }

private:
    // A value at the draft's level is a member (the last of one name counts,
    // as in a parsed object); deeper ones go into the member being built.
    bool scalar(json value)
    {
        if (depth_ < 2)
            return false;
        if (building_.empty()) {
            if (depth_ == 2 && member_ >= 0)
                members_[static_cast<size_t>(member_)] = std::move(value);
            return true;
        }
        place(std::move(value));
        return true;
    }
    bool open(json container)
    {
        if (building_.empty()) {
            root_ = std::move(container);
            building_.push_back(&root_);
        } else {
            building_.push_back(place(std::move(container)));
        }
        return true;
    }
    bool close()
    {
        building_.pop_back();
        if (building_.empty() && member_ >= 0)
            members_[static_cast<size_t>(member_)] = std::move(root_);
        return true;
    }
    json *place(json value)
    {
        json &parent = *building_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        json &slot = parent[pendingKey_];
        slot = std::move(value);
        return &slot;
    }

    int depth_ = 0; // 1 inside the file's array, 2 inside a draft
    bool complete_ = false;
    std::array<std::optional<json>, std::size(draftKeys)> members_;
    int member_ = -1;
    bool unknownKey_ = false;
    json root_;
    std::vector<json *> building_;
    std::string pendingKey_;
    FileContent content_;
};

} // namespace

std::string writeFile(const std::vector<Draft> &drafts)
{
    std::string out;
    out.reserve(drafts.size() * 640);
    FileWriter writer(out);
    out += '[';
    for (size_t i = 0; i < drafts.size(); ++i) {
        if (i)
            out += ',';
        writer.draft(drafts[i]);
    }
    out += ']';
    return out;
}

std::optional<FileContent> readFile(std::string_view text)
{
    if (!JsonRead::nestsWithinLimit(text))
        return std::nullopt;
    // Room for the drafts up front (a written draft takes some 600 bytes), so
    // that the list is not moved while it grows: reserved memory that stays
    // unused is never touched.
    FileReader reader(text.size() / 512);
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &reader))
        return std::nullopt;
    return reader.take();
}

} // namespace DraftJson
