#pragma once
// The rows of the extension editor's permissions card: which permission
// fields a target's extensions have, and how each is edited.

#include "model/draft.h"
#include "model/target.h"

#include <string>
#include <string_view>
#include <vector>

namespace PermissionRows {

//! In the order of the permissions' table (model/permissionfields.h).
enum class Field { network, secrets, tools, speech, ai };

struct Row {
    Field field;
    std::string_view label; //!< the text before the control
    bool isList;            //!< a list text field, else an on/off toggle
    std::string_view hint;  //!< the list field's placeholder, or the toggle's title
};

//! The rows a target's extension shows, in order: 通信先 and 鍵 for every
//! script extension, 道具 for glm only, 声 and AI for tov only; none for
//! targets that are not script extensions.
std::vector<Row> rowsFor(Target target);

//! The list a list row edits; nullptr for a toggle's field.
std::vector<std::string> *list(Draft &draft, Field field);
const std::vector<std::string> *list(const Draft &draft, Field field);
//! The flag a toggle row edits; nullptr for a list's field.
bool *flag(Draft &draft, Field field);
const bool *flag(const Draft &draft, Field field);

} // namespace PermissionRows
