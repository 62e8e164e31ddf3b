#pragma once
// The members of a configuration object that grow with the text but are read
// as records, not looked at as values: lists of texts ("devices", an
// extension's "secrets" and "tools", a choice's "options") and the "ext"
// section with its "controls". Each is taken from a parsed tree or straight
// from a JsonCursor; read from a cursor, no tree of the list is ever built (a
// list is counted before it is read, so that its records are allocated once),
// and what the reader does not look at is not kept: each control becomes a
// record as it comes.

#include "model/control.h"
#include "support/problemlist.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class JsonCursor;

namespace OrbelJSON {

//! A list whose every element is a text, else none (JsonValue::texts).
struct TextList {
    std::optional<std::vector<std::string>> texts;

    static TextList of(const nlohmann::json *member);
    //! The list at the cursor, read past it.
    static TextList read(JsonCursor &value);
};

//! The value at the cursor, read past it, as far as a reader of values of a
//! single type (a text, a number, a boolean) sees it: the tree down to
//! `levels` levels of lists and objects, where one deeper becomes an empty
//! one of its kind, which no such reader takes either.
nlohmann::json shallow(JsonCursor &value, int levels = 0);

//! The object at the cursor, read past it, as far as a reader of its members
//! `known` sees it: each shallow(), the others by name alone (null). Any other
//! value is shallow().
nlohmann::json section(JsonCursor &value, const std::set<std::string, std::less<>> &known);

//! An "ext" section's "controls": the controls of an array of objects (none
//! when an element is not one), and the problems of their unknown members.
//! A list of more than maxControls() objects is too many: read from a
//! cursor, none of it is kept.
class ControlsDigest {
public:
    //! The most controls a draft can hold: more would not fit in a drafts
    //! file (read up to SafeFile::kMaxBytes) at the fewest bytes it spends on one.
    static std::size_t maxControls();

    static ControlsDigest of(const nlohmann::json *member);
    static ControlsDigest read(JsonCursor &value);

    std::vector<Control> takeControls() { return std::move(controls_); }
    //! "部品 n: 非対応の項目 name" for each member a control may not have.
    const ProblemList &problems() const { return problems_; }
    bool tooMany() const { return tooMany_; }

private:
    // One control object; `options` read aside when it came from a cursor.
    void add(const nlohmann::json &element, std::optional<std::vector<std::string>> options);

    std::size_t count_ = 0;
    bool tooMany_ = false;
    std::vector<Control> controls_;
    ProblemList problems_;
};

//! What an "ext" section holds beside its single values: its "controls" and
//! the lists of texts among its permissions, by key.
struct ExtDigest {
    ControlsDigest controls;
    std::map<std::string, TextList, std::less<>> lists;

    //! The digest of a parsed section (nullptr, or no object: an empty one).
    static ExtDigest of(const nlohmann::json *section);
    //! The digest of the object at the cursor, read past it; `section` gets
    //! the members as the reader looks at them: null for an unknown member
    //! and for each list digested, shallow() for the others.
    static ExtDigest read(JsonCursor &value, nlohmann::json &section);
};

} // namespace OrbelJSON
