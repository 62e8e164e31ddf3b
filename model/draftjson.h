#pragma once
// The JSON coding of drafts and controls, and the drafts file (a compact JSON
// array of drafts). Encoding writes every field in field order (an absent
// `builtin` is left out), ids as upper-case UUID texts and `updated` as
// seconds since 2001-01-01 with its fraction. Decoding a draft is tolerant
// field by field: only "target" is required; any other key that is missing or
// of the wrong type takes the field's default, and a list with one unreadable
// element takes the empty list as a whole. Decoding a control is strict.
// The keys and their order are the field tables of model/draftfields.h.

#include "model/draft.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace DraftJson {

//! One object, keys in field order. Throws Json::NotWritable when `updated`
//! or a control number is not finite: such a draft cannot be written at all.
nlohmann::ordered_json encode(const Draft &draft);
nlohmann::ordered_json encode(const Control &control);

//! Decodes one drafts-file element; nothing when it is not an object or its
//! "target" is missing or not a raw value. `lostData`, when given, is set to
//! true if the element held anything the draft does not keep: a value that
//! fell back to its default, a list emptied for one bad element, an unknown key.
template <typename JsonValue>
std::optional<Draft> decodeDraft(const JsonValue &element, bool *lostData = nullptr);

//! All nine keys with their types, else nothing.
template <typename JsonValue>
std::optional<Control> decodeControl(const JsonValue &element, bool *lostData = nullptr);

//! The drafts file's text. Throws Json::NotWritable as `encode` does.
std::string writeFile(const std::vector<Draft> &drafts);
//! The same for drafts kept elsewhere: `count` of them, the i-th from `draftAt(i)`.
std::string writeFile(std::size_t count, const std::function<const Draft &(std::size_t)> &draftAt);
//! One draft's text as writeFile writes it, between the file's commas.
//! Throws Json::NotWritable as `encode` does.
std::string writeElement(const Draft &draft);

struct FileContent {
    std::vector<Draft> drafts;
    bool lostData = false; //!< writing `drafts` back would not keep everything the file held
};

//! Reads the drafts file's text: nothing when it is not a JSON array or any
//! one element fails to decode (the array decodes as a whole).
std::optional<FileContent> readFile(std::string_view text);

//! Fills `buffer` with up to `capacity` next bytes of a file: their count, 0
//! at its end, or -1 when reading failed.
using ReadSome = std::function<std::ptrdiff_t(char *buffer, std::size_t capacity)>;

//! readFile of a file read in pieces of about `piece` bytes, holding only the
//! unread rest of a piece and the draft being read (a larger draft grows the
//! piece); `sizeHint` is the file's size, which sizes the list up front.
std::optional<FileContent> readFile(const ReadSome &read, std::uintmax_t sizeHint, std::size_t piece = 256 * 1024);

} // namespace DraftJson
