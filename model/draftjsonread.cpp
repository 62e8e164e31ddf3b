/*
 * Decodes a draft or control from a parsed JSON tree by wrapping the element as a TreeValue and
 * reading it with readRecord, the same field-table reading the streaming file reader uses.
 */
#include "model/draftjson.h"

#include "model/draftjsonread.h"

namespace DraftJson {
namespace {

template <typename Record, typename J>
std::optional<Record> decodeTree(const J &element, bool *lostData)
{
    TreeValue<J> value(element);
    bool lost = false;
    auto record = readRecord<Record>(value, lost);
    // The caller's flag is only ever raised, never cleared, so one flag can gather losses over
    // many elements.
    if (lostData && lost)
        *lostData = true;
    return record;
}

} // namespace

template <typename J>
std::optional<Draft> decodeDraft(const J &element, bool *lostData)
{
    return decodeTree<Draft>(element, lostData);
}

template <typename J>
std::optional<Control> decodeControl(const J &element, bool *lostData)
{
    return decodeTree<Control>(element, lostData);
}

// The templates are defined only here, so each JSON type the callers use needs its instantiation.
template std::optional<Draft> decodeDraft(const nlohmann::json &, bool *);
template std::optional<Draft> decodeDraft(const nlohmann::ordered_json &, bool *);
template std::optional<Control> decodeControl(const nlohmann::json &, bool *);
template std::optional<Control> decodeControl(const nlohmann::ordered_json &, bool *);

} // namespace DraftJson
