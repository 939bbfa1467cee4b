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

private:
    Model work_;
    std::size_t limit_;
};

}  // namespace puzzle
