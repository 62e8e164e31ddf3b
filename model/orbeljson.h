#pragma once
// Orbel configuration JSON, format "orbel.compose": one object per Orbel. The
// strict reader validates an object and builds a draft from it or lists its
// problems; the lenient builder takes defaults for whatever is missing; the
// writer turns a draft back into configuration. Extension folders (a manifest
// "manifest.json" in the format "orbels.extension" and its script) read back
// into drafts, and carry a "composer" stamp: a SHA-256 sum over the manifest
// and the script that marks the folder as checked by this application.
//
// Reading ends in the draft check of the store, which lives above this
// library; the callers pass it in as a DraftCheck.

#include "device/qmjson.h"
#include "device/qmproblems.h"
#include "model/builtins.h"
#include "model/controljson.h"
#include "model/draft.h"
#include "model/permissionfields.h"
#include "model/rulelistdigest.h"
#include "support/problemlist.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class JsonCursor;

namespace OrbelJSON {

//! The problems of the draft check over a draft that passed the reader's own checks.
using DraftCheck = std::function<ProblemList(const Draft &)>;
//! The same as the streaming reader calls it: the draft holds only the first
//! of its schedules (SchedulesDigest), and `schedules` all of them, checked.
using StreamCheck = std::function<ProblemList(const Draft &, const Qm::ScheduleProblems &schedules)>;

//! A draft exactly when `problems` is empty.
struct Read {
    std::optional<Draft> draft;
    std::vector<std::string> problems;
};

//! The keys of a record's field table, as a set.
template <typename Record>
std::set<std::string, std::less<>> fieldKeySet()
{
    std::set<std::string, std::less<>> keys;
    for (std::string_view key : fieldKeys(JsonRecord<Record>::fields))
        keys.emplace(key);
    return keys;
}

//! The most problems one object reports (then "ほか n 件の問題").
constexpr std::size_t kMaxProblems = ProblemList::maxKept;

// The members each level of a configuration object may have; a rule and a
// schedule are the device records' fields.
inline const std::set<std::string, std::less<>> topKeys{
    "format", "v", "id", "target", "name", "symbol", "color", "beta", "version",
    "devices", "rules", "schedules", "zunt", "ext"};
inline const std::set<std::string, std::less<>> ruleKeys = fieldKeySet<Rule2>();
inline const std::set<std::string, std::less<>> schedKeys = fieldKeySet<Sched>();
inline const std::set<std::string, std::less<>> zuntKeys{"kind", "input", "prompt", "shortcut", "script", "builtin"};
//! "controls", the permissions and "script".
inline const std::set<std::string, std::less<>> extKeys = [] {
    std::set<std::string, std::less<>> keys{"controls", "script"};
    keys.insert(Permissions::keys.begin(), Permissions::keys.end());
    return keys;
}();
inline const std::set<std::string, std::less<>> &controlKeys = ControlJson::configKeys();

//! The item colours, in the palette's order.
inline const std::vector<std::string> colors{"pink", "red", "orange", "green", "blue", "purple", "gray"};

//! Whether the object carries its rules in the v2 form.
bool isV2(const nlohmann::json &object);

//! A draft from any object with a valid "target", defaults for everything
//! missing or mistyped; nothing when the target is missing or unknown.
std::optional<Draft> loose(const nlohmann::json &object);

//! The strict reader: every problem of the object in a fixed order, then those
//! of `check` over the built draft, at most kMaxProblems of them.
Read read(const nlohmann::json &object, const DraftCheck &check);

//! What a streamed reading keeps beside the draft.
struct Keeping {
    //! Every member's value in `members`; otherwise only what the reader
    //! looks at, and no tree of the lists it reads as records ("devices",
    //! "ext" with its "controls" and lists): an unknown member's value is
    //! null there, and a list or object where the reader takes one text,
    //! number or boolean is an empty one.
    bool everyMember = true;
    //! How many schedules the draft keeps (every one is checked).
    std::size_t schedules = SchedulesDigest::keptFromACursor;
};

//! The strict reader over the value a cursor stands before, read past it
//! member by member: the "rules" and "schedules" arrays one element at a
//! time, each element parsed to a small tree and dropped once taken in, so
//! that the object's tree never stands in memory whole. Its `read` is what
//! read() gives over the value's parsed tree, but that its draft keeps only
//! the first `keeping.schedules` schedules; `members` holds every member but
//! "rules" and "schedules" (none when the value is no object), as `keeping`
//! says. Whether the text was JSON at all, the cursor tells (finish()).
struct StreamedRead {
    Read read;
    nlohmann::json members = nlohmann::json::object();
};
StreamedRead readStream(JsonCursor &cursor, const StreamCheck &check, const Keeping &keeping = {});

//! A reading whose last problems are still to come: those of a script the
//! draft check has the sandbox run elsewhere. close() adds them and only then
//! decides whether the draft comes back.
struct OpenRead {
    std::optional<Draft> draft; //!< as built, whatever the problems so far
    ProblemList problems;
    nlohmann::json members = nlohmann::json::object(); //!< as StreamedRead's (readStreamOpen only)
};
//! readStream without its end: the same reading, left open.
OpenRead readStreamOpen(JsonCursor &cursor, const StreamCheck &check, const Keeping &keeping = {});
//! The Read of an open reading once `last` is added to its problems.
Read close(OpenRead open, const std::vector<std::string> &last = {});

//! The strict reader over a whole text that must be one JSON object, read as
//! readStreamOpen() reads it, keeping the first `schedules` schedules (every
//! one by default) and of the members only what it looks at; nothing when
//! the text is not one JSON object (as JsonRead::parse() judges it).
std::optional<OpenRead> readTextOpen(std::string_view text, const StreamCheck &check,
                                     std::size_t schedules = SIZE_MAX);
//! The same, closed, with a check that finds every schedule in the draft.
std::optional<Read> readText(std::string_view text, const DraftCheck &check);

//! The configuration text of a draft: pretty-printed, keys sorted; "{}" when
//! the draft cannot be written (a control number that is not finite).
std::string encode(const Draft &draft);
//! encode(), or nothing as soon as the text passes `limit` bytes: no more
//! than that is ever written.
std::optional<std::string> encodeWithin(const Draft &draft, std::size_t limit);

//! Reads an extension folder back into a draft, validated by `read`.
Read fromOrbelext(const std::filesystem::path &folder, const DraftCheck &check);

//! The folder's checksum (64 lowercase hexadecimal digits); nothing when the
//! manifest cannot be read or written back.
std::optional<std::string> sum(const std::filesystem::path &folder);

//! Stamps a folder that reads back without problems: its manifest gets a fresh
//! "composer" object and is replaced atomically. Returns the problems, empty on success.
std::vector<std::string> stamp(const std::filesystem::path &folder, const DraftCheck &check);

//! Whether the manifest's "composer" stamp holds the folder's current sum.
bool stamped(const std::filesystem::path &folder);

} // namespace OrbelJSON
