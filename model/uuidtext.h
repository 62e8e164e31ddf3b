#pragma once
// UUIDs as the files of this system write them: 36 characters, upper-case
// hexadecimal in groups of 8-4-4-4-12 joined by hyphens.

#include <QUuid>

#include <optional>
#include <string>
#include <string_view>

//! The canonical text of an id, upper-case with hyphens and no braces.
std::string uuidText(const QUuid &id);

//! Reads the canonical form (either case); anything else, braces included, gives nothing.
std::optional<QUuid> parseUuid(std::string_view text);
