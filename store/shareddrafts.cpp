#include "store/shareddrafts.h"

#include <atomic>

SharedDrafts::SharedDrafts(std::vector<Draft> drafts)
{
    // The drafts stay where they are: each entry shares the one list they
    // came in (a large file's drafts are neither copied nor moved again).
    const auto taken = std::make_shared<const std::vector<Draft>>(std::move(drafts));
    chunks_.reserve((taken->size() + chunkSize - 1) / chunkSize);
    index_.reserve(taken->size());
    for (const Draft &draft : *taken) {
        if (size_ % chunkSize == 0) {
            chunks_.push_back(std::make_shared<Chunk>());
            chunks_.back()->reserve(chunkSize);
        }
        index_.emplace(draft.id, size_);
        chunks_.back()->push_back({std::shared_ptr<const Draft>(taken, &draft), unmeasured});
        ++size_;
    }
}

std::optional<std::size_t> SharedDrafts::indexOf(const QUuid &id) const
{
    const auto found = index_.find(id);
    if (found == index_.end())
        return std::nullopt;
    return found->second;
}

const Draft *SharedDrafts::find(const QUuid &id) const
{
    const auto at = indexOf(id);
    return at ? &(*this)[*at] : nullptr;
}

DraftSnapshot::Chunk &SharedDrafts::writable(std::size_t c)
{
    std::shared_ptr<Chunk> &chunk = chunks_[c];
    if (chunk.use_count() == 1) {
        // The writer thread may just have let go of its snapshot: what it
        // read of the chunk happened before that release, and so before
        // the change that follows.
        std::atomic_thread_fence(std::memory_order_acquire);
        return *chunk;
    }
    chunk = std::make_shared<Chunk>(*chunk);
    return *chunk;
}

void SharedDrafts::push_back(Draft draft, std::size_t fileBytes)
{
    if (size_ % chunkSize == 0) {
        chunks_.push_back(std::make_shared<Chunk>());
        chunks_.back()->reserve(chunkSize);
    }
    index_.emplace(draft.id, size_);
    writable(chunks_.size() - 1).push_back({std::make_shared<const Draft>(std::move(draft)), fileBytes});
    ++size_;
}

void SharedDrafts::replace(std::size_t i, Draft draft, std::size_t fileBytes)
{
    const bool sameId = draft.id == (*this)[i].id;
    writable(i / chunkSize)[i % chunkSize] = {std::make_shared<const Draft>(std::move(draft)), fileBytes};
    if (!sameId) {
        index_.clear();
        indexFrom(0);
    }
}

std::size_t SharedDrafts::eraseIf(const std::function<bool(const Draft &)> &remove)
{
    std::size_t first = 0;
    while (first < size_ && !remove((*this)[first]))
        ++first;
    if (first == size_)
        return 0;
    // What stands from `first` on is taken out and put back without the
    // removed drafts; the chunks before it stay shared with any snapshot.
    std::vector<Entry> rest;
    rest.reserve(size_ - first);
    for (std::size_t i = first; i < size_; ++i) {
        const Entry &e = entry(i);
        const auto indexed = index_.find(e.draft->id);
        if (indexed != index_.end() && indexed->second >= first)
            index_.erase(indexed);
        if (!remove(*e.draft))
            rest.push_back(e);
    }
    const std::size_t removed = size_ - first - rest.size();
    chunks_.resize((first + chunkSize - 1) / chunkSize);
    size_ = first;
    if (first % chunkSize != 0)
        writable(chunks_.size() - 1).resize(first % chunkSize);
    for (Entry &e : rest) {
        if (size_ % chunkSize == 0) {
            chunks_.push_back(std::make_shared<Chunk>());
            chunks_.back()->reserve(chunkSize);
        }
        writable(chunks_.size() - 1).push_back(std::move(e));
        ++size_;
    }
    indexFrom(first);
    return removed;
}

void SharedDrafts::indexFrom(std::size_t first)
{
    for (std::size_t i = first; i < size_; ++i)
        index_.emplace((*this)[i].id, i); // an earlier draft of the same id keeps its place
}
