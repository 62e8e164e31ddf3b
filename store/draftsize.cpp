/*
 * Sizes the drafts file draft by draft: of() measures one draft's encoded text, ofAll() sums
 * those, file() and drafts() convert between a file size and its drafts' texts, and refusal()
 * compares the size before and after a change.
 */
#include "store/draftsize.h"

#include "model/draftjson.h"
#include "store/draftsfolder.h"
#include "support/jsonwriter.h"

namespace DraftSize {

std::size_t of(const Draft &draft)
{
    try {
        // A file of one draft is that draft's text inside the two brackets, so taking 2 off leaves
        // the text alone.
        return DraftJson::writeFile(1, [&draft](std::size_t) -> const Draft & { return draft; }).size() - 2;
    } catch (const Json::NotWritable &) {
        return 0; // the save says why it cannot write it
    }
}

std::size_t ofAll(const std::vector<Draft> &drafts)
{
    std::size_t sum = 0;
    for (const Draft &d : drafts)
        sum += of(d);
    return sum;
}

// Three drafts of 10, 20 and 30 bytes give 2 + 60 + 2 commas = 64; no drafts gives the bare 2
// brackets.
std::size_t file(std::size_t count, std::size_t draftBytes) { return 2 + draftBytes + (count > 0 ? count - 1 : 0); }

std::size_t drafts(std::size_t count, std::size_t fileBytes)
{
    const std::size_t frame = file(count, 0);
    return fileBytes > frame ? fileBytes - frame : 0;
}

std::optional<std::string> refusal(std::size_t before, std::size_t after)
{
    // A change that does not grow the file passes even past the limit, so an oversized file can
    // still shrink.
    if (after <= DraftsFolder::maxChangeBytes || after <= before)
        return std::nullopt;
    return "drafts.json が " + std::to_string(DraftsFolder::maxChangeBytes / (1024 * 1024))
           + " MiB を超えてしまうので、この変更はしません";
}

} // namespace DraftSize
