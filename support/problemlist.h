#pragma once
// The problems of one item as they are found: the first maxKept are kept and
// the rest only counted, so that an item with millions of faults holds no
// more than a page of them. Every check that can meet huge inputs (the
// configuration reader, the draft check, the device program's check) fills
// one, so that no list of problems grows with the input.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class ProblemList {
public:
    //! The most problems one item reports; past it, one last line says how many more.
    static constexpr std::size_t maxKept = 100;

    ProblemList() = default;
    //! The problems of a list that was not bounded yet, kept as push_back keeps them.
    ProblemList(const std::vector<std::string> &problems) { append(problems); }

    void push_back(std::string problem)
    {
        if (kept_.size() < maxKept)
            kept_.push_back(std::move(problem));
        else
            ++more_;
    }
    void append(const std::vector<std::string> &problems)
    {
        for (const std::string &problem : problems)
            push_back(problem);
    }
    //! Another list's problems after these. Its first maxKept were kept,
    //! and no more of them can be shown here, so its count carries over whole.
    void append(const ProblemList &other)
    {
        append(other.kept_);
        more_ += other.more_;
    }
    bool empty() const { return kept_.empty(); }
    //! The kept problems, then one line saying how many more there were.
    std::vector<std::string> take()
    {
        if (more_ > 0)
            kept_.push_back("ほか " + std::to_string(more_) + " 件の問題");
        more_ = 0;
        return std::move(kept_);
    }

private:
    std::vector<std::string> kept_;
    std::size_t more_ = 0;
};
