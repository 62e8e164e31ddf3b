#pragma once
// How large the drafts file is, counted draft by draft, so that the store can
// refuse a change that would take the file past its size before it makes it
// (DraftsFolder::maxChangeBytes): the file is its drafts' texts, a comma
// between two of them and the brackets around them all.

#include "model/draft.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace DraftSize {

//! The size of one draft's text in the drafts file (0 when it cannot be written at all).
std::size_t of(const Draft &draft);
//! The sum of of() over the drafts.
std::size_t ofAll(const std::vector<Draft> &drafts);
//! The drafts file of `count` drafts whose texts take `draftBytes` together.
std::size_t file(std::size_t count, std::size_t draftBytes);
//! The drafts' texts of a drafts file of `fileBytes` holding `count` drafts.
std::size_t drafts(std::size_t count, std::size_t fileBytes);
//! The report refusing a change that takes the file from `before` to `after`
//! bytes: only a change that makes it larger, and past the size.
std::optional<std::string> refusal(std::size_t before, std::size_t after);

} // namespace DraftSize
