#pragma once
// The two importers of the new-draft menu: a configuration JSON file, and an
// extension folder or its zip archive. Each asks the given panels for the
// file, reads it and returns the draft for the caller to add; nothing when the
// panel was cancelled or the file gave no draft. A file that fails validation
// is reported on the store's status line as "読めません: " and its first
// problem.

#include "model/draft.h"
#include "store/filepanels.h"

#include <QString>

#include <optional>

namespace Templates {

std::optional<Draft> importCompose(FilePanels &panels);
std::optional<Draft> importOrbelext(FilePanels &panels);

//! The work after the panel, for a chosen path.
std::optional<Draft> importComposeFile(const QString &path);
std::optional<Draft> importOrbelextItem(const QString &path);

//! The extension folder inside an unpacked archive: the first entry named
//! "*.orbelext" in name order, depth first, never through a link.
std::optional<QString> findOrbelext(const QString &tree);

} // namespace Templates
