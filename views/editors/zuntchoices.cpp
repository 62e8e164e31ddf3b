/*
 * Turns a draft's stored kind, input and built-in name into picker indices, giving -1 for values
 * no picker offers, and chooses the card for a kind, falling back to the script card.
 */
#include "views/editors/zuntchoices.h"

#include "model/builtins.h"

#include <algorithm>

namespace ZuntChoices {

ZuntKind cardFor(const Draft::Kind &kind)
{
    return kind.known().value_or(ZuntKind::script);
}

int kindIndex(const Draft::Kind &kind)
{
    return kind.known() ? int(*kind.known()) : -1;
}

int inputIndex(const Draft::Input &input)
{
    return input.known() ? int(*input.known()) : -1;
}

int builtinIndex(const std::optional<std::string> &builtin)
{
    if (!builtin)
        return -1;
    const auto it = std::find(OrbelJSON::builtins.begin(), OrbelJSON::builtins.end(), *builtin);
    return it == OrbelJSON::builtins.end() ? -1 : int(it - OrbelJSON::builtins.begin());
}

} // namespace ZuntChoices
