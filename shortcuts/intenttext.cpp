/*
 * Turns an action's text into a draft and a draft back into text, with both directions bounded.
 * Reading refuses texts past kMaxOrbelBytes, editable() counts the records a text would keep
 * before building any tree, and written() gives up once the encoding passes kMaxResultBytes.
 */
#include "shortcuts/intenttext.h"

#include "model/orbeljson.h"
#include "support/jsonread.h"

namespace Shortcuts {

std::optional<nlohmann::json> orbelObject(std::string_view text)
{
    if (text.size() > kMaxOrbelBytes)
        return std::nullopt;
    auto parsed = JsonRead::parse(text);
    if (!parsed || !parsed->is_object())
        return std::nullopt;
    return parsed;
}

std::optional<Draft> draft(std::string_view text)
{
    const auto object = orbelObject(text);
    return object ? OrbelJSON::loose(*object) : std::nullopt;
}

std::variant<Draft, IntentResult> editable(std::string_view text, const EarlyFailure &early)
{
    if (text.size() <= kMaxOrbelBytes) {
        const KeptRecords kept = keptRecords(text);
        if (early)
            if (auto failed = early(kept))
                return std::move(*failed);
        // A text whose kept records alone would pass the result limit fails here without being
        // parsed.
        if (keptRecordsPass(kept, kMaxResultBytes))
            return IntentResult::beyondLimit();
    }
    if (auto d = draft(text))
        return std::move(*d);
    return IntentResult::failed(std::string(kNotAnOrbel));
}

IntentResult written(const Draft &d)
{
    if (auto text = OrbelJSON::encodeWithin(d, kMaxResultBytes))
        return IntentResult::done(std::move(*text));
    return IntentResult::beyondLimit();
}

} // namespace Shortcuts
