#pragma once
// The store's list of drafts, made to be handed to the writer thread for
// nothing. The list is cut into chunks of shared drafts: a snapshot shares
// every chunk with the list, and a later change copies only the chunk it
// touches (a few hundred pointers), never the drafts, while a snapshot still
// holds it. A snapshot never changes. Beside each draft the list keeps the
// size of its text in the drafts file, as the store last measured it.
// Look-ups by id are constant time.
//
// The list itself lives on one thread (the store's); only snapshots cross.

#include "model/draft.h"

#include <QUuid>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

//! An unchanging list of drafts, read like a vector of them.
class DraftSnapshot {
protected:
    struct Entry {
        std::shared_ptr<const Draft> draft;
        std::size_t fileBytes;
    };
    using Chunk = std::vector<Entry>;

public:
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = Draft;
        using difference_type = std::ptrdiff_t;
        using pointer = const Draft *;
        using reference = const Draft &;

        const_iterator() = default;
        reference operator*() const { return (*list_)[index_]; }
        pointer operator->() const { return &(*list_)[index_]; }
        reference operator[](difference_type n) const { return (*list_)[index_ + static_cast<std::size_t>(n)]; }
        const_iterator &operator++() { ++index_; return *this; }
        const_iterator operator++(int) { const_iterator was = *this; ++index_; return was; }
        const_iterator &operator--() { --index_; return *this; }
        const_iterator operator--(int) { const_iterator was = *this; --index_; return was; }
        const_iterator &operator+=(difference_type n) { index_ += static_cast<std::size_t>(n); return *this; }
        const_iterator &operator-=(difference_type n) { index_ -= static_cast<std::size_t>(n); return *this; }
        friend const_iterator operator+(const_iterator at, difference_type n) { return at += n; }
        friend const_iterator operator+(difference_type n, const_iterator at) { return at += n; }
        friend const_iterator operator-(const_iterator at, difference_type n) { return at -= n; }
        friend difference_type operator-(const const_iterator &a, const const_iterator &b)
        {
            return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
        }
        friend bool operator==(const const_iterator &a, const const_iterator &b) { return a.index_ == b.index_; }
        friend auto operator<=>(const const_iterator &a, const const_iterator &b) { return a.index_ <=> b.index_; }

    private:
        friend class DraftSnapshot;
        const_iterator(const DraftSnapshot *list, std::size_t index) : list_(list), index_(index) {}
        const DraftSnapshot *list_ = nullptr;
        std::size_t index_ = 0;
    };
    using iterator = const_iterator;
    using value_type = Draft;
    using size_type = std::size_t;

    //! Drafts per chunk: what a change copies while a snapshot holds the chunk.
    static constexpr std::size_t chunkSize = 128;

    DraftSnapshot() = default;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const Draft &operator[](std::size_t i) const { return *entry(i).draft; }
    const Draft &front() const { return (*this)[0]; }
    const Draft &back() const { return (*this)[size_ - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }

    //! The draft at `i` as the list holds it: a draft never changes once in
    //! a list, so the same pointer is the same draft for as long as it is held.
    const std::shared_ptr<const Draft> &held(std::size_t i) const { return entry(i).draft; }

    //! A plain copy of every draft.
    std::vector<Draft> toVector() const { return {begin(), end()}; }
    operator std::vector<Draft>() const { return toVector(); }

    friend bool operator==(const DraftSnapshot &list, const std::vector<Draft> &drafts)
    {
        return list.size() == drafts.size() && std::equal(list.begin(), list.end(), drafts.begin());
    }
    friend bool operator==(const DraftSnapshot &a, const DraftSnapshot &b)
    {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }

protected:
    const Entry &entry(std::size_t i) const { return (*chunks_[i / chunkSize])[i % chunkSize]; }

    std::vector<std::shared_ptr<Chunk>> chunks_;
    std::size_t size_ = 0;
};

//! The store's list: a DraftSnapshot that changes, with an index by id.
class SharedDrafts : public DraftSnapshot {
public:
    //! The file size of a draft nobody has measured yet.
    static constexpr std::size_t unmeasured = std::numeric_limits<std::size_t>::max();

    SharedDrafts() = default;
    //! Takes the drafts over, none of them measured. They stay in the one
    //! list given, which lives as long as one of them is in the list or a snapshot.
    explicit SharedDrafts(std::vector<Draft> drafts);

    //! The list as it is now, for another thread; later changes do not reach it.
    DraftSnapshot snapshot() const { return *this; }

    //! The position of the first draft with `id`.
    std::optional<std::size_t> indexOf(const QUuid &id) const;
    //! The first draft with `id`, or null.
    const Draft *find(const QUuid &id) const;
    //! What the store measured for the draft at `i` (or `unmeasured`).
    std::size_t fileBytesAt(std::size_t i) const { return entry(i).fileBytes; }

    void push_back(Draft draft, std::size_t fileBytes = unmeasured);
    //! Puts `draft` (of the same id) at `i`.
    void replace(std::size_t i, Draft draft, std::size_t fileBytes = unmeasured);
    //! Removes every draft `remove` picks; the rest keep their order. Returns how many went.
    std::size_t eraseIf(const std::function<bool(const Draft &)> &remove);

private:
    //! The chunk `c`, copied first when a snapshot shares it.
    Chunk &writable(std::size_t c);
    void indexFrom(std::size_t first);

    struct UuidHash {
        std::size_t operator()(const QUuid &id) const noexcept { return qHash(id); }
    };
    std::unordered_map<QUuid, std::size_t, UuidHash> index_;
};
