/*
 * Maps each PermissionRows::Field to its entry in Permissions::fields by position and reaches the
 * draft member that entry points to. rowsFor filters a fixed table of rows through
 * Permissions::knownTo for the target and keeps the table order.
 */
#include "views/editors/permissionrows.h"

#include "model/permissionfields.h"

#include <tuple>
#include <type_traits>
#include <utility>

namespace PermissionRows {
namespace {

// The fields stand in the permissions' table order.
static_assert(std::tuple_size_v<std::remove_cvref_t<decltype(Permissions::fields)>> == 5);

// The permission of `field` in its table, given to `visit`.
template <typename Visit>
void visitPermission(Field field, Visit &&visit)
{
    // The enum value is used as the tuple index, which is why the enumerators must follow the
    // table order.
    visitField(Permissions::fields, static_cast<std::size_t>(field), visit);
}

template <typename T>
const T *member(const Draft &draft, Field field)
{
    const T *found = nullptr;
    visitPermission(field, [&](const auto &permission) {
        // Only a member of exactly type T is taken, so a bool field yields nullptr from list and a
        // list field yields nullptr from flag.
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(draft.*permission.member)>, T>)
            found = &(draft.*permission.member);
    });
    return found;
}

} // namespace

std::vector<Row> rowsFor(Target target)
{
    if (!target.isScriptExtension())
        return {};
    static const std::vector<Row> every{
        {Field::network, "通信先", true, "api.example.com、…"},
        {Field::secrets, "鍵", true, "API_KEY、…"},
        {Field::tools, "道具", true, "ffmpeg、…"},
        {Field::speech, "声", false, "読み上げ (tov.say)"},
        {Field::ai, "AI", false, "端末の中 (tov.ask)"},
    };
    // A host app shows only the permissions it knows.
    std::vector<Row> rows;
    for (const Row &row : every)
        visitPermission(row.field, [&](const auto &permission) {
            if (Permissions::knownTo(permission, target))
                rows.push_back(row);
        });
    return rows;
}

const std::vector<std::string> *list(const Draft &draft, Field field)
{
    return member<std::vector<std::string>>(draft, field);
}

std::vector<std::string> *list(Draft &draft, Field field)
{
    // The const overload does the lookup; the draft passed here is non-const, so writing through
    // the result is allowed.
    return const_cast<std::vector<std::string> *>(list(std::as_const(draft), field));
}

const bool *flag(const Draft &draft, Field field) { return member<bool>(draft, field); }

bool *flag(Draft &draft, Field field)
{
    return const_cast<bool *>(flag(std::as_const(draft), field));
}

} // namespace PermissionRows
