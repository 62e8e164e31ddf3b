#include "model/draftjson.h"

#include "model/uuidtext.h"
#include "support/jsoncursor.h"
#include "support/jsonnumber.h"
#include "support/jsonread.h"
#include "support/jsonwriter.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <initializer_list>
#include <type_traits>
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

// The index of `name` in `keys`, or -1. The key after `previous` is tried
// first: the files this system writes keep the keys in order.
template <size_t N>
int indexOf(std::string_view name, const std::string_view (&keys)[N], int previous = -1)
{
    const auto next = static_cast<size_t>(previous + 1);
    if (next < N && keys[next] == name)
        return static_cast<int>(next);
    for (size_t i = 0; i < N; ++i)
        if (keys[i] == name)
            return static_cast<int>(i);
    return -1;
}

// A node of a parsed tree, read through the calls of JsonCursor, so that one
// tolerant reading serves a parsed element and the streamed drafts file.
template <typename J>
class TreeValue {
public:
    explicit TreeValue(const J &node) : node_(node) {}

    JsonCursor::Kind kind() const
    {
        using Kind = JsonCursor::Kind;
        if (node_.is_null())
            return Kind::Null;
        if (node_.is_boolean())
            return Kind::Boolean;
        if (node_.is_number())
            return Kind::Number;
        if (node_.is_string())
            return Kind::String;
        if (node_.is_array())
            return Kind::Array;
        return node_.is_object() ? Kind::Object : Kind::Nothing;
    }
    std::optional<bool> boolean() const
    {
        return node_.is_boolean() ? std::optional<bool>(node_.template get<bool>()) : std::nullopt;
    }
    std::optional<JsonNumber::Value> number() const { return JsonNumber::valueOf(node_); }
    std::optional<std::string_view> text() const
    {
        if (!node_.is_string())
            return std::nullopt;
        return std::string_view(node_.template get_ref<const std::string &>());
    }
    // The node itself, whatever kind of tree the streaming cursor would build.
    template <typename>
    const J &tree() const
    {
        return node_;
    }
    template <typename Each>
    bool elements(Each each) const
    {
        if (!node_.is_array())
            return false;
        for (const J &element : node_) {
            TreeValue value(element);
            each(value);
        }
        return true;
    }
    template <typename Each>
    bool members(Each each) const
    {
        if (!node_.is_object())
            return false;
        for (auto it = node_.begin(); it != node_.end(); ++it) {
            TreeValue value(*it);
            each(std::string_view(it.key()), value);
        }
        return true;
    }

private:
    const J &node_;
};

// Readers of one JSON value (a TreeValue or a JsonCursor) as one field type;
// nothing when the type differs.

template <typename V>
std::optional<double> readNumber(V &value)
{
    const auto number = value.number();
    if (!number || !std::isfinite(number->asDouble()))
        return std::nullopt;
    return number->asDouble();
}

template <typename V>
std::optional<std::int64_t> readInteger(V &value)
{
    const auto number = value.number();
    return number ? JsonNumber::strictInt(*number) : std::nullopt;
}

template <typename V>
std::optional<std::string> readText(V &value)
{
    const auto text = value.text();
    return text ? std::optional<std::string>(std::in_place, *text) : std::nullopt;
}

template <typename V>
std::optional<bool> readBool(V &value)
{
    return value.boolean();
}

template <typename V>
std::optional<QUuid> readUuid(V &value)
{
    const auto text = value.text();
    return text ? parseUuid(*text) : std::nullopt;
}

// A list decodes as a whole: one element that fails empties it.
template <typename V, typename ReadElement>
auto readList(V &value, ReadElement readElement)
    -> std::optional<std::vector<typename std::invoke_result_t<ReadElement, V &>::value_type>>
{
    std::vector<typename std::invoke_result_t<ReadElement, V &>::value_type> list;
    bool whole = true;
    const bool isArray = value.elements([&](V &element) {
        if (!whole)
            return;
        auto decoded = readElement(element);
        if (decoded)
            list.push_back(std::move(*decoded));
        else
            whole = false;
    });
    if (!isArray || !whole)
        return std::nullopt;
    return list;
}

template <typename V>
std::optional<std::vector<std::string>> readTexts(V &value)
{
    return readList(value, [](V &element) { return readText(element); });
}

// Rules and schedules decode as the device records do, from their small trees.
template <typename V>
std::optional<Rule2> readRule(V &value, bool &lostData)
{
    const auto &node = value.template tree<nlohmann::ordered_json>();
    auto rule = Rule2::fromJson(node);
    lostData = lostData || (rule && !hasOnlyKeys(node, ruleKeys));
    return rule;
}

template <typename V>
std::optional<Sched> readSched(V &value, bool &lostData)
{
    const auto &node = value.template tree<nlohmann::ordered_json>();
    auto sched = Sched::fromJson(node);
    lostData = lostData || (sched && !hasOnlyKeys(node, schedKeys));
    return sched;
}

// Reads one tolerant member into its field; a later member of the same key
// replaces an earlier one whole. Null keeps the default silently; a value of
// the wrong type keeps it and loses data. False when data was lost.
template <typename V, typename Field, typename Read>
bool readTolerant(V &value, Field &field, const std::type_identity_t<Field> &fallback, Read read)
{
    if (value.kind() != JsonCursor::Kind::Null) {
        if (auto read_ = read(value)) {
            field = std::move(*read_);
            return true;
        }
        field = fallback;
        return false;
    }
    field = fallback;
    return true;
}

// Every draft starts as a copy of one made once: a made draft draws a random
// id and reads the clock, which only a draft whose file lacks them needs.
const Draft &prototypeDraft()
{
    static const Draft prototype;
    return prototype;
}

const Control &prototypeControl()
{
    static const Control prototype;
    return prototype;
}

// All nine keys with their types, else nothing (the last of a repeated key counts).
template <typename V>
std::optional<Control> readControl(V &element, bool *lostData)
{
    static_assert(std::size(controlKeys) == 9, "the switch handles every key by its index");
    std::optional<QUuid> id;
    std::optional<std::string> type, label, key, run;
    std::optional<double> min, max, value;
    std::optional<std::vector<std::string>> options;
    bool unknownKey = false;
    int previous = -1;
    const bool isObject = element.members([&](std::string_view name, V &member) {
        previous = indexOf(name, controlKeys, previous);
        switch (previous) {
        case 0: id = readUuid(member); break;
        case 1: type = readText(member); break;
        case 2: label = readText(member); break;
        case 3: key = readText(member); break;
        case 4: run = readText(member); break;
        case 5: min = readNumber(member); break;
        case 6: max = readNumber(member); break;
        case 7: value = readNumber(member); break;
        case 8: options = readTexts(member); break;
        default: unknownKey = true; break;
        }
    });
    if (!isObject || !id || !type || !label || !key || !run || !min || !max || !value || !options)
        return std::nullopt;
    Control control = prototypeControl();
    control.id = *id;
    control.type = std::move(*type);
    control.label = std::move(*label);
    control.key = std::move(*key);
    control.run = std::move(*run);
    control.min = *min;
    control.max = *max;
    control.value = *value;
    control.options = std::move(*options);
    if (lostData && unknownKey)
        *lostData = true;
    return control;
}

// What a draft's members give besides its fields, settled once all are read.
struct DraftIdentity {
    std::optional<Target> target;
    std::optional<QUuid> id;
    std::optional<Moment> updated;
};

// One member of a draft, by its index in draftKeys. False when data was lost.
template <typename V>
bool readDraftMember(int index, V &value, Draft &d, DraftIdentity &identity)
{
    const Draft &p = prototypeDraft();
    const auto text = [](V &v) { return readText(v); };
    const auto texts = [](V &v) { return readTexts(v); };
    const auto boolean = [](V &v) { return readBool(v); };
    bool inner = false; // an element of a list that kept less than it held
    bool kept = true;
    switch (index) {
    case 0: kept = readTolerant(value, identity.id, std::nullopt, [](V &v) { return readUuid(v); }); break;
    case 1: {
        const auto raw = value.text();
        identity.target = raw ? Target::fromRaw(*raw) : std::nullopt;
        break;
    }
    case 2: kept = readTolerant(value, d.name, p.name, text); break;
    case 3: kept = readTolerant(value, d.symbol, p.symbol, text); break;
    case 4: kept = readTolerant(value, d.color, p.color, text); break;
    case 5: kept = readTolerant(value, d.beta, p.beta, boolean); break;
    case 6: kept = readTolerant(value, d.version, p.version, [](V &v) { return readInteger(v); }); break;
    case 7: kept = readTolerant(value, identity.updated, std::nullopt, [](V &v) { return readNumber(v); }); break;
    case 8: kept = readTolerant(value, d.devices, p.devices, texts); break;
    case 9:
        kept = readTolerant(value, d.rules2, p.rules2, [&inner](V &v) {
            return readList(v, [&inner](V &e) { return readRule(e, inner); });
        });
        break;
    case 10:
        kept = readTolerant(value, d.schedules, p.schedules, [&inner](V &v) {
            return readList(v, [&inner](V &e) { return readSched(e, inner); });
        });
        break;
    case 11:
        kept = readTolerant(value, d.rules, p.rules, [](V &v) {
            return readList(v, [](V &e) { return readList(e, [](V &n) { return readInteger(n); }); });
        });
        break;
    case 12: kept = readTolerant(value, d.zuntKind, p.zuntKind, text); break;
    case 13:
        kept = readTolerant(value, d.builtin, p.builtin, [](V &v) -> std::optional<std::optional<std::string>> {
            if (auto read = readText(v))
                return std::optional<std::string>(std::move(*read));
            return std::nullopt;
        });
        break;
    case 14: kept = readTolerant(value, d.zuntInput, p.zuntInput, text); break;
    case 15: kept = readTolerant(value, d.prompt, p.prompt, text); break;
    case 16: kept = readTolerant(value, d.shortcut, p.shortcut, text); break;
    case 17: kept = readTolerant(value, d.script, p.script, text); break;
    case 18:
        kept = readTolerant(value, d.controls, p.controls, [&inner](V &v) {
            return readList(v, [&inner](V &e) { return readControl(e, &inner); });
        });
        break;
    case 19: kept = readTolerant(value, d.network, p.network, texts); break;
    case 20: kept = readTolerant(value, d.secrets, p.secrets, texts); break;
    case 21: kept = readTolerant(value, d.tools, p.tools, texts); break;
    case 22: kept = readTolerant(value, d.speech, p.speech, boolean); break;
    case 23: kept = readTolerant(value, d.ai, p.ai, boolean); break;
    default: break;
    }
    return kept && !inner;
}

// One draft from the members of an object; nothing when it is no object or
// its "target" is missing or no raw value. `lostData` is set when the draft
// keeps less than the object held: an unknown key, or a member whose last
// occurrence did not fit its field.
template <typename V>
std::optional<Draft> readDraft(V &element, bool *lostData)
{
    static_assert(std::size(draftKeys) == 24, "readDraftMember handles every key by its index");
    Draft draft = prototypeDraft();
    DraftIdentity identity;
    std::bitset<std::size(draftKeys)> lost;
    bool unknownKey = false;
    int previous = -1;
    const bool isObject = element.members([&](std::string_view key, V &value) {
        const int index = indexOf(key, draftKeys, previous);
        previous = index;
        if (index < 0) {
            unknownKey = true;
            return;
        }
        lost[static_cast<size_t>(index)] = !readDraftMember(index, value, draft, identity);
    });
    if (!isObject || !identity.target)
        return std::nullopt;
    draft.target = *identity.target;
    draft.id = identity.id ? *identity.id : QUuid::createUuid();
    draft.updated = identity.updated ? *identity.updated : momentNow();
    if (lostData && (unknownKey || lost.any()))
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
    TreeValue<J> value(element);
    return readControl(value, lostData);
}

template <typename J>
std::optional<Draft> decodeDraft(const J &element, bool *lostData)
{
    TreeValue<J> value(element);
    return readDraft(value, lostData);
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

} // namespace

std::string writeFile(const std::vector<Draft> &drafts)
{
    return writeFile(drafts.size(), [&drafts](std::size_t i) -> const Draft & { return drafts[i]; });
}

std::string writeFile(std::size_t count, const std::function<const Draft &(std::size_t)> &draftAt)
{
    std::string out;
    out.reserve(count * 640);
    FileWriter writer(out);
    out += '[';
    for (size_t i = 0; i < count; ++i) {
        if (i)
            out += ',';
        writer.draft(draftAt(i));
    }
    out += ']';
    return out;
}

namespace {

bool isBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// Whether more of the file could make the element at the start of `text`
// readable: it is an object whose brackets, outside strings, do not close
// within `text`.
bool objectGoesOn(std::string_view text)
{
    return text.starts_with('{') && JsonRead::walkBracketDepths(text, [](int depth) { return depth != 0; });
}

// The drafts file read in pieces: the window holds the unread rest of the
// last piece and grows only while one draft is larger than it.
class Window {
public:
    Window(const ReadSome &read, size_t piece) : read_(read), piece_(piece) {}

    // The next byte past blanks, or -1 at the end of the file.
    int nextPastBlanks()
    {
        for (;;) {
            while (pos_ < end_ && isBlank(bytes_[pos_]))
                ++pos_;
            if (pos_ < end_)
                return static_cast<unsigned char>(bytes_[pos_]);
            if (!more())
                return -1;
        }
    }
    // At least `count` unread bytes, unless the file ends first.
    void want(size_t count)
    {
        while (end_ - pos_ < count && more()) {
        }
    }
    bool more()
    {
        if (ended_)
            return false;
        bytes_.erase(0, pos_);
        end_ -= pos_;
        pos_ = 0;
        // Room for at least half a piece: the window doubles while one draft fills it.
        if (bytes_.size() - end_ < std::max<size_t>(piece_ / 2, 1))
            bytes_.resize(std::max(bytes_.size() * 2, end_ + piece_));
        const std::ptrdiff_t n = read_(bytes_.data() + end_, bytes_.size() - end_);
        if (n <= 0) {
            ended_ = true;
            failed_ = n < 0;
            return false;
        }
        end_ += static_cast<size_t>(n);
        return true;
    }
    std::string_view unread() const { return std::string_view(bytes_.data() + pos_, end_ - pos_); }
    void advance(size_t count) { pos_ += count; }
    bool failed() const { return failed_; }

private:
    const ReadSome &read_;
    size_t piece_;
    std::string bytes_;
    size_t pos_ = 0;
    size_t end_ = 0;
    bool ended_ = false;
    bool failed_ = false;
};

// One element of the file's array, read from the window; a draft that goes
// on past the window is read again once more of the file is in it.
std::optional<Draft> nextDraft(Window &window, bool &lostData)
{
    if (window.nextPastBlanks() < 0)
        return std::nullopt;
    for (;;) {
        JsonCursor cursor(window.unread(), 1);
        bool lost = false;
        auto draft = readDraft(cursor, &lost);
        if (draft && !cursor.failed()) {
            window.advance(cursor.offset());
            lostData = lostData || lost;
            return draft;
        }
        if (!objectGoesOn(window.unread()) || !window.more())
            return std::nullopt;
    }
}

} // namespace

std::optional<FileContent> readFile(const ReadSome &read, std::uintmax_t sizeHint, size_t piece)
{
    // Room for the drafts up front (a written draft takes some 600 bytes), so
    // that the list is not moved while it grows: reserved memory that stays
    // unused is never touched.
    FileContent content;
    content.drafts.reserve(static_cast<size_t>(sizeHint / 512));
    Window window(read, std::max<size_t>(piece, 1));
    window.want(3);
    if (window.unread().starts_with("\xEF\xBB\xBF"))
        window.advance(3);
    if (window.nextPastBlanks() != '[')
        return std::nullopt;
    window.advance(1);
    if (window.nextPastBlanks() == ']') {
        window.advance(1);
    } else {
        for (;;) {
            auto draft = nextDraft(window, content.lostData);
            if (!draft)
                return std::nullopt; // the array decodes as a whole
            content.drafts.push_back(std::move(*draft));
            const int next = window.nextPastBlanks();
            if (next != ',' && next != ']')
                return std::nullopt;
            window.advance(1);
            if (next == ']')
                break;
        }
    }
    if (window.nextPastBlanks() != -1 || window.failed())
        return std::nullopt;
    return content;
}

std::optional<FileContent> readFile(std::string_view text)
{
    size_t at = 0;
    const ReadSome fromText = [&](char *buffer, size_t capacity) -> std::ptrdiff_t {
        const size_t count = std::min(capacity, text.size() - at);
        std::copy_n(text.data() + at, count, buffer);
        at += count;
        return static_cast<std::ptrdiff_t>(count);
    };
    return readFile(fromText, text.size());
}

} // namespace DraftJson
