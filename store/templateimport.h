#pragma once
// The two importers of the new-draft menu: a configuration JSON file, and an
// extension folder or its zip archive. Each asks the store's panels for the
// file, reads it and returns the draft for the caller to add; nothing when the
// panel was cancelled or the file gave no draft. A file that fails validation
// is reported on the store's status line as "読めません: " and its first
// problem.

#include "model/draft.h"

#include <QString>

#include <optional>

class Composer;

namespace Templates {

std::optional<Draft> importCompose(Composer &store);
std::optional<Draft> importOrbelext(Composer &store);

//! The work after the panel, for a chosen path.
std::optional<Draft> importComposeFile(Composer &store, const QString &path);
std::optional<Draft> importOrbelextItem(Composer &store, const QString &path);

//! The extension folder inside an unpacked archive: the first entry named
//! "*.orbelext" in name order, depth first, never through a link.
std::optional<QString> findOrbelext(const QString &tree);

} // namespace Templates
