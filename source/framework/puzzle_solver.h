// puzzle::Solver: breadth-first search over the positions of a Logic level, on its rules model
// (any model that speaks puzzle::LevelRules). No engine here: the scenes ask it whether the player can
// still win (the dead-end notice), the tests ask it for the fewest moves and for every position
// the level can reach, and the benchmark measures it.
//
// Decisions
// - The search keeps a working copy of the model and moves it from position to position with
//   restore() and playMove(): the solver plays exactly the moves the scene plays.
// - A won or lost position ends its branch: nothing is played on from a decided level.
// - The search stops after `limit` positions and then answers Unknown. A dead end is only ever
//   told on a definite NoWin, never on a search cut short.
// - DeadEnds explores a level once from its start and works out, backwards from the won
//   positions, how far every reachable position is from a win; after that each question is a
//   look-up, cheap enough for the frame after a move. A level too large to explore (the
//   elevators) falls back to a bounded forward search from the position asked about.
#pragma once

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

#include "source/framework/puzzle_rules.h"

namespace puzzle {

template <class Model>
class Solver {
public:
    using Position = typename Model::Position;
    using Move = typename Model::Move;

    static constexpr int NO_WIN = -1;   ///< no sequence of moves wins from here
    static constexpr int UNKNOWN = -2;  ///< the search met its limit first
    static constexpr std::size_t DEFAULT_LIMIT = 2000000;

    /// Every position reachable from a start, and the moves between them (by index).
    struct Graph {
        std::vector<Position> positions;      ///< positions[0] is the start
        std::vector<Outcome> outcomes;        ///< per position
        std::vector<std::vector<int>> next;   ///< per position: the positions its moves lead to
        std::vector<int> depth;               ///< per position: the fewest moves from the start
    };

    explicit Solver(Model model, std::size_t limit = DEFAULT_LIMIT) : work_(std::move(model)), limit_(limit) {}

    /// The fewest moves that win from `from`; NO_WIN or UNKNOWN.
    int fewestMovesToWin(const Position& from) {
        std::map<Position, int> seen{{from, 0}};
        std::vector<Position> frontier{from};
        for (int depth = 0; !frontier.empty(); ++depth) {
            std::vector<Position> following;
            for (const Position& p : frontier) {
                const Outcome o = outcomeOf(p);
                if (o.isWon()) return depth;
                if (!o.isPlaying()) continue;
                for (Position& q : successors(p)) {
                    if (!seen.emplace(q, depth + 1).second) continue;
                    if (seen.size() > limit_) return UNKNOWN;
                    following.push_back(std::move(q));
                }
            }
            frontier = std::move(following);
        }
        return NO_WIN;
    }

    /// True when no sequence of moves wins from `from` (a search cut short is not a dead end).
    bool isDeadEnd(const Position& from) { return fewestMovesToWin(from) == NO_WIN; }

    /// The whole reachable graph from `from` (empty past the limit).
    Graph explore(const Position& from) {
        Graph g;
        std::map<Position, int> index{{from, 0}};
        g.positions.push_back(from);
        g.depth.push_back(0);
        for (std::size_t i = 0; i < g.positions.size(); ++i) {
            const Position p = g.positions[i];
            const Outcome o = outcomeOf(p);
            g.outcomes.push_back(o);
            g.next.emplace_back();
            if (!o.isPlaying()) continue;
            for (Position& q : successors(p)) {
                auto [it, fresh] = index.emplace(q, static_cast<int>(g.positions.size()));
                if (fresh) {
                    if (g.positions.size() >= limit_) return {};
                    g.positions.push_back(std::move(q));
                    g.depth.push_back(g.depth[i] + 1);
                }
                g.next[i].push_back(it->second);
            }
        }
        return g;
    }

    /// The positions one move away from `from`, in the order of legalMoves().
    std::vector<Position> successors(const Position& from) {
        work_.restore(from);
        const std::vector<Move> moves = work_.legalMoves();
        std::vector<Position> out;
        out.reserve(moves.size());
        for (const Move& m : moves) {
            work_.restore(from);
            work_.playMove(m);
            out.push_back(work_.position());
        }
        return out;
    }

    Outcome outcomeOf(const Position& p) {
        work_.restore(p);
        return work_.outcome();
    }

    /// For every position of the graph, the fewest moves to a win, or NO_WIN: breadth-first
    /// backwards from the won positions along the graph's moves.
    static std::vector<int> distancesToWin(const Graph& g) {
        const std::size_t n = g.positions.size();
        std::vector<std::vector<int>> into(n);
        for (std::size_t i = 0; i < n; ++i)
            for (int j : g.next[i]) into[static_cast<std::size_t>(j)].push_back(static_cast<int>(i));
        std::vector<int> dist(n, NO_WIN);
        std::vector<int> frontier;
        for (std::size_t i = 0; i < n; ++i)
            if (g.outcomes[i].isWon()) {
                dist[i] = 0;
                frontier.push_back(static_cast<int>(i));
            }
        for (std::size_t head = 0; head < frontier.size(); ++head) {
            const std::size_t j = static_cast<std::size_t>(frontier[head]);
            for (int i : into[j]) {
                const std::size_t k = static_cast<std::size_t>(i);
                if (dist[k] != NO_WIN || !g.outcomes[k].isPlaying()) continue;
                dist[k] = dist[j] + 1;
                frontier.push_back(i);
            }
        }
        return dist;
    }

private:
    Model work_;
    std::size_t limit_;
};

template <class Model>
class DeadEnds {
public:
    using Position = typename Model::Position;
    static constexpr std::size_t FALLBACK_LIMIT = 20000;

    /// Explores the level from `start` (at most `limit` positions); a position outside what was
    /// explored gets a forward search of at most `fallbackLimit` positions.
    explicit DeadEnds(const Model& start, std::size_t limit = Solver<Model>::DEFAULT_LIMIT,
                      std::size_t fallbackLimit = FALLBACK_LIMIT)
        : fallback_(start, fallbackLimit) {
        Solver<Model> solver(start, limit);
        graph_ = solver.explore(start.position());
        dist_ = Solver<Model>::distancesToWin(graph_);
        for (std::size_t i = 0; i < graph_.positions.size(); ++i) index_.emplace(graph_.positions[i], i);
    }

    /// The fewest moves that win from `p`: NO_WIN, or UNKNOWN when the level was too large to
    /// explore and the bounded search did not decide.
    int fewestMovesToWin(const Position& p) {
        const auto it = index_.find(p);
        if (it != index_.end()) return dist_[it->second];
        return fallback_.fewestMovesToWin(p);
    }
    /// True only when no sequence of moves wins from `p`.
    bool isDeadEnd(const Position& p) { return fewestMovesToWin(p) == Solver<Model>::NO_WIN; }

    /// What was explored (empty for a level too large).
    const typename Solver<Model>::Graph& graph() const { return graph_; }
    const std::vector<int>& distances() const { return dist_; }

private:
    typename Solver<Model>::Graph graph_;
    std::vector<int> dist_;
    std::map<Position, std::size_t> index_;
    Solver<Model> fallback_;
};

}  // namespace puzzle
