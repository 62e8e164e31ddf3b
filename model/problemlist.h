#pragma once
// The problems of one configuration object as they are found: the first
// kMaxProblems are kept and the rest only counted, so that an object with
// millions of faults holds no more than a page of them.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace OrbelJSON {

//! The most problems one object reports; past it, one last line says how many more.
constexpr std::size_t kMaxProblems = 100;

class ProblemList {
public:
    void push_back(std::string problem)
    {
        if (kept_.size() < kMaxProblems)
            kept_.push_back(std::move(problem));
        else
            ++more_;
    }
    void append(const std::vector<std::string> &problems)
    {
        for (const std::string &problem : problems)
            push_back(problem);
    }
    //! Another list's problems after these. Its first kMaxProblems were kept,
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

} // namespace OrbelJSON
