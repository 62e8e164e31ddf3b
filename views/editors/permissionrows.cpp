#include "views/editors/permissionrows.h"

#include <utility>

namespace PermissionRows {

std::vector<Row> rowsFor(Target target)
{
    if (!target.isScriptExtension())
        return {};
    std::vector<Row> rows{
        {Field::network, "通信先", true, "api.example.com、…"},
        {Field::secrets, "鍵", true, "API_KEY、…"},
    };
    if (target == Target::glm)
        rows.push_back({Field::tools, "道具", true, "ffmpeg、…"});
    if (target == Target::tov) {
        rows.push_back({Field::speech, "声", false, "読み上げ (tov.say)"});
        rows.push_back({Field::ai, "AI", false, "端末の中 (tov.ask)"});
    }
    return rows;
}

const std::vector<std::string> *list(const Draft &draft, Field field)
{
    switch (field) {
    case Field::network:
        return &draft.network;
    case Field::secrets:
        return &draft.secrets;
    case Field::tools:
        return &draft.tools;
    case Field::speech:
    case Field::ai:
        break;
    }
    return nullptr;
}

std::vector<std::string> *list(Draft &draft, Field field)
{
    return const_cast<std::vector<std::string> *>(list(std::as_const(draft), field));
}

const bool *flag(const Draft &draft, Field field)
{
    switch (field) {
    case Field::speech:
        return &draft.speech;
    case Field::ai:
        return &draft.ai;
    case Field::network:
    case Field::secrets:
    case Field::tools:
        break;
    }
    return nullptr;
}

bool *flag(Draft &draft, Field field)
{
    return const_cast<bool *>(flag(std::as_const(draft), field));
}

} // namespace PermissionRows
