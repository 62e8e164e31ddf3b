#include "views/editors/zuntchoices.h"

#include "model/builtins.h"

namespace {

template <typename Values, typename Value>
int find(const Values &values, std::string_view wanted, Value value)
{
    for (std::size_t i = 0; i < values.size(); ++i)
        if (value(values[i]) == wanted)
            return int(i);
    return -1;
}

std::string_view valueOf(const ZuntChoices::Choice &choice) { return choice.value; }

} // namespace

namespace ZuntChoices {

Card cardFor(std::string_view zuntKind)
{
    if (zuntKind == "ai")
        return Card::ai;
    if (zuntKind == "shortcut")
        return Card::shortcut;
    if (zuntKind == "builtin")
        return Card::builtin;
    return Card::script;
}

int kindIndex(std::string_view zuntKind) { return find(kinds, zuntKind, valueOf); }
int inputIndex(std::string_view zuntInput) { return find(inputs, zuntInput, valueOf); }
int builtinIndex(std::string_view builtin)
{
    return find(OrbelJSON::builtins, builtin, [](std::string_view v) { return v; });
}

} // namespace ZuntChoices
