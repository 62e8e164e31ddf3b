// The drafts file read in pieces, one draft at a time, without its tree.

#include "model/draftjson.h"

#include "model/draftjsonread.h"
#include "support/jsonread.h"

#include <algorithm>

namespace DraftJson {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// Whether more of the file could make the element at the start of `text`
// readable: it is an object whose brackets, outside strings, do not close
// within `text`.
bool objectGoesOn(std::string_view text)
{
    return text.starts_with('{') && JsonRead::walkBracketDepths(text, [](int depth) { return depth != 0; });
}

// The drafts file read in pieces: the window holds the unread rest of the
// last piece and grows only while one draft is larger than it.
class Window {
public:
    Window(const ReadSome &read, size_t piece) : read_(read), piece_(piece) {}

    // The next byte past blanks, or -1 at the end of the file.
    int nextPastBlanks()
    {
        for (;;) {
            while (pos_ < end_ && isBlank(bytes_[pos_]))
                ++pos_;
            if (pos_ < end_)
                return static_cast<unsigned char>(bytes_[pos_]);
            if (!more())
                return -1;
        }
    }
    // At least `count` unread bytes, unless the file ends first.
    void want(size_t count)
    {
        while (end_ - pos_ < count && more()) {
        }
    }
    bool more()
    {
        if (ended_)
            return false;
        bytes_.erase(0, pos_);
        end_ -= pos_;
        pos_ = 0;
        // Room for at least half a piece: the window doubles while one draft fills it.
        if (bytes_.size() - end_ < std::max<size_t>(piece_ / 2, 1))
            bytes_.resize(std::max(bytes_.size() * 2, end_ + piece_));
        const std::ptrdiff_t n = read_(bytes_.data() + end_, bytes_.size() - end_);
        if (n <= 0) {
            ended_ = true;
            failed_ = n < 0;
            return false;
        }
        end_ += static_cast<size_t>(n);
        return true;
    }
    std::string_view unread() const { return std::string_view(bytes_.data() + pos_, end_ - pos_); }
    void advance(size_t count) { pos_ += count; }
    bool failed() const { return failed_; }

private:
    const ReadSome &read_;
    size_t piece_;
    std::string bytes_;
    size_t pos_ = 0;
    size_t end_ = 0;
    bool ended_ = false;
    bool failed_ = false;
};

// One element of the file's array, read from the window; a draft that goes
// on past the window is read again once more of the file is in it.
std::optional<Draft> nextDraft(Window &window, bool &lostData)
{
    if (window.nextPastBlanks() < 0)
        return std::nullopt;
    for (;;) {
        JsonCursor cursor(window.unread(), 1);
        bool lost = false;
        auto draft = readRecord<Draft>(cursor, lost);
        if (draft && !cursor.failed()) {
            window.advance(cursor.offset());
            lostData = lostData || lost;
            return draft;
        }
        if (!objectGoesOn(window.unread()) || !window.more())
            return std::nullopt;
    }
}

} // namespace

std::optional<FileContent> readFile(const ReadSome &read, std::uintmax_t sizeHint, size_t piece)
{
    // Room for the drafts up front (a written draft takes some 600 bytes), so
    // that the list is not moved while it grows: reserved memory that stays
    // unused is never touched.
    FileContent content;
    content.drafts.reserve(static_cast<size_t>(sizeHint / 512));
    Window window(read, std::max<size_t>(piece, 1));
    window.want(3);
    if (window.unread().starts_with("\xEF\xBB\xBF"))
        window.advance(3);
    if (window.nextPastBlanks() != '[')
        return std::nullopt;
    window.advance(1);
    if (window.nextPastBlanks() == ']') {
        window.advance(1);
    } else {
        for (;;) {
            auto draft = nextDraft(window, content.lostData);
            if (!draft)
                return std::nullopt; // the array decodes as a whole
            content.drafts.push_back(std::move(*draft));
            const int next = window.nextPastBlanks();
            if (next != ',' && next != ']')
                return std::nullopt;
            window.advance(1);
            if (next == ']')
                break;
        }
    }
    if (window.nextPastBlanks() != -1 || window.failed())
        return std::nullopt;
    return content;
}

std::optional<FileContent> readFile(std::string_view text)
{
    size_t at = 0;
    const ReadSome fromText = [&](char *buffer, size_t capacity) -> std::ptrdiff_t {
        const size_t count = std::min(capacity, text.size() - at);
        std::copy_n(text.data() + at, count, buffer);
        at += count;
        return static_cast<std::ptrdiff_t>(count);
    };
    return readFile(fromText, text.size());
}

} // namespace DraftJson
