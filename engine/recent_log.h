// A log of the most recent lines only, for tests that check what a store or cache did.
//
// A game runs for hours: a log that kept every line would grow for as long as it runs. This one
// keeps the last `keep` lines at least; once it holds twice that many, the older half goes, so
// adding a line costs little and the log never holds more than 2 x keep lines.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class RecentLog {
public:
    explicit RecentLog(std::size_t keep) : keep_(keep > 0 ? keep : 1) {}
    void add(std::string line) {
        if (lines_.size() >= 2 * keep_) {
            lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(lines_.size() - keep_));
        }
        lines_.push_back(std::move(line));
    }
    /// The lines kept, oldest first.
    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    /// Lines always kept (the log holds at most twice as many).
    std::size_t keep() const { return keep_; }

private:
    std::size_t keep_;
    std::vector<std::string> lines_;
};

}  // namespace engine
