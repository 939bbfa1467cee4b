// Helpers for the tests of the river-crossing models: positions written as text, a little event
// language for taps and animation ends, every position a level can reach, and the hint script
// replayed on the model against a clock with the scene's animation times.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "source/framework/puzzle_rules.h"
#include "source/puzzles/crossing/crossing_model.h"

namespace crossing_test {

using crossing::Change;
using crossing::CrossingModel;
using crossing::Place;
using crossing::Position;
using crossing::Refusal;
using crossing::Rules;

// A position written as one letter a piece (L left bank, B aboard, R right bank), then the
// carrier's side: "<" left, ">" right. "LLLLLL<" is the start of a six-piece level.
inline Position pos(const std::string& s) {
    Position p;
    for (std::size_t i = 0; i + 1 < s.size(); ++i)
        p.places.push_back(s[i] == 'L' ? Place::Left : s[i] == 'B' ? Place::Aboard : Place::Right);
    p.carrierOnLeft = s.back() == '<';
    return p;
}

inline std::string text(const Position& p) {
    std::string s;
    for (Place l : p.places) s += l == Place::Left ? 'L' : l == Place::Aboard ? 'B' : 'R';
    return s + (p.carrierOnLeft ? '<' : '>');
}

inline Change board(int piece, int seat) {
    Change c;
    c.kind = Change::Kind::Board;
    c.piece = piece;
    c.seat = seat;
    return c;
}
inline Change land(int piece, int seat, Place bank) {
    Change c;
    c.kind = Change::Kind::Land;
    c.piece = piece;
    c.seat = seat;
    c.bank = bank;
    return c;
}
inline Change cross(Place bank, std::vector<int> passengers) {
    Change c;
    c.kind = Change::Kind::Cross;
    c.bank = bank;
    c.passengers = std::move(passengers);
    return c;
}
inline Change refused(Refusal why) { return Change::refused(why); }

inline std::string describe(const Change& c) {
    std::ostringstream o;
    switch (c.kind) {
        case Change::Kind::Nothing: o << "nothing"; break;
        case Change::Kind::Refused: o << "refused(" << static_cast<int>(c.reason) << ")"; break;
        case Change::Kind::Board: o << "board(" << c.piece << " seat " << c.seat << ")"; break;
        case Change::Kind::Land:
            o << "land(" << c.piece << " seat " << c.seat << " bank " << static_cast<int>(c.bank) << ")";
            break;
        case Change::Kind::Cross:
            o << "cross(bank " << static_cast<int>(c.bank) << " with";
            for (int p : c.passengers) o << ' ' << p;
            o << ")";
            break;
    }
    return o.str();
}

inline std::string describe(const puzzle::Outcome& o) {
    if (o.isWon()) return "won(" + std::to_string(o.stars) + ")";
    if (o.isLost()) return "lost(" + o.lossText + ")";
    return "playing";
}

// Events, separated by spaces: "t3" taps piece 3, "c" taps the carrier, "j3" ends piece 3's
// jump, "a" is the carrier's arrival (its landings are the result), "J" ends every jump.
// Returns what the last tap or arrival did (an arrival's last landing, or nothing).
inline Change play(CrossingModel& m, const std::string& events) {
    Change last;
    std::istringstream in(events);
    std::string e;
    while (in >> e) {
        if (e[0] == 't') {
            last = m.tapPiece(std::stoi(e.substr(1)));
        } else if (e == "c") {
            last = m.tapCarrier();
        } else if (e[0] == 'j') {
            m.jumpEnded(std::stoi(e.substr(1)));
        } else if (e == "a") {
            std::vector<Change> landed = m.arrive();
            last = landed.empty() ? Change{} : landed.back();
        } else if (e == "J") {
            for (int p = 0; p < m.pieceCount(); ++p) m.jumpEnded(p);
        } else {
            ADD_FAILURE() << "unknown event " << e;
        }
    }
    return last;
}

// Every position at rest that play can reach from the start, each with the model's verdict.
// Lost and won positions are reached but not left (the level ends there).
inline std::map<Position, puzzle::Outcome> reachable(const Rules& rules) {
    std::map<Position, puzzle::Outcome> seen;
    std::deque<CrossingModel> todo;
    CrossingModel start(rules);
    seen.emplace(start.position(), start.outcome());
    todo.push_back(start);
    auto visit = [&](CrossingModel m) {
        EXPECT_TRUE(m.still());
        const auto [it, fresh] = seen.emplace(m.position(), m.outcome());
        // the verdict depends on the position alone, however it was reached
        EXPECT_EQ(it->second, m.outcome()) << text(m.position());
        if (fresh) todo.push_back(std::move(m));
    };
    while (!todo.empty()) {
        CrossingModel m = todo.front();
        todo.pop_front();
        if (!m.outcome().isPlaying()) continue;
        for (int p = 0; p < m.pieceCount(); ++p) {
            CrossingModel next = m;
            const Change c = next.tapPiece(p);
            if (c.kind == Change::Kind::Refused) continue;
            next.jumpEnded(p);
            visit(next);
        }
        CrossingModel next = m;
        if (next.tapCarrier().kind == Change::Kind::Refused) continue;
        for (const Change& c : next.arrive()) next.jumpEnded(c.piece);
        visit(next);
    }
    return seen;
}

// Plays a hint script on the model as the scene does: one step a tick of `tick` seconds (the
// first tick one period after the start), a jump lasting `jump` seconds and a crossing `crossing`
// seconds, an animation that ends in a tick's frame ending before that tick's step. Every tap
// must be taken, and every verdict on the way must be "playing" until the last arrival. Returns
// the verdict once everything has stopped.
inline puzzle::Outcome replayHint(CrossingModel& m, const puzzle::HintScript& script, int carrier,
                                  double tick = 2.0, double jump = 0.5, double crossing = 1.0) {
    std::vector<double> jumpEnd(static_cast<std::size_t>(m.pieceCount()), -1.0);
    double arrival = -1.0;
    auto startJump = [&](const Change& c, double at) {
        if (c.kind == Change::Kind::Board || c.kind == Change::Kind::Land)
            jumpEnd[static_cast<std::size_t>(c.piece)] = at + jump;
    };
    // runs every animation end up to `now`, in time order, judging after each
    auto runUntil = [&](double now) {
        for (;;) {
            double next = arrival;
            int who = -1;
            for (int p = 0; p < m.pieceCount(); ++p) {
                const double e = jumpEnd[static_cast<std::size_t>(p)];
                if (e >= 0 && (next < 0 || e < next)) {
                    next = e;
                    who = p;
                }
            }
            if (next < 0 || next > now + 1e-9) return;
            if (who >= 0) {
                jumpEnd[static_cast<std::size_t>(who)] = -1.0;
                m.jumpEnded(who);
            } else {
                arrival = -1.0;
                for (const Change& c : m.arrive()) startJump(c, next);
            }
            const puzzle::Outcome o = m.outcome();
            EXPECT_FALSE(o.isLost()) << "at " << next << " s: " << describe(o) << " in " << text(m.position());
        }
    };
    double now = 0.0;
    for (std::size_t i = 0; i < script.size(); ++i) {
        const puzzle::HintStep& step = script[i];
        if (step.isPause()) {
            now += tick * step.ticks;
            continue;
        }
        now += tick;
        runUntil(now);
        EXPECT_TRUE(m.outcome().isPlaying()) << "step " << i << " in " << text(m.position());
        const Change c = step.piece == carrier ? m.tapCarrier() : m.tapPiece(step.piece);
        EXPECT_NE(c.kind, Change::Kind::Refused) << "step " << i << " refused: " << describe(c) << " in "
                                                 << text(m.position());
        if (c.kind == Change::Kind::Cross) arrival = now + crossing;
        startJump(c, now);
    }
    runUntil(now + 1000.0);
    EXPECT_TRUE(m.still());
    return m.outcome();
}

// A table of taps for one level: from a position, the events played, the change the last of them
// makes and the position after it.
struct TapRow {
    const char* name;
    const char* start;
    const char* events;
    Change expected;
    const char* after;
};
template <class Model, std::size_t N>
void expectTaps(Model (*at)(const std::string&), const TapRow (&rows)[N]) {
    for (const TapRow& row : rows) {
        SCOPED_TRACE(row.name);
        Model m = at(row.start);
        const Change got = play(m, row.events);
        EXPECT_EQ(got, row.expected) << describe(got);
        EXPECT_EQ(text(m.position()), row.after);
    }
}

// A table of verdicts for one level: from a position, the events played and the outcome after.
struct VerdictRow {
    const char* name;
    const char* start;
    const char* events;
    puzzle::Outcome expected;
};
template <class Model, std::size_t N>
void expectVerdicts(Model (*at)(const std::string&), const VerdictRow (&rows)[N]) {
    for (const VerdictRow& row : rows) {
        SCOPED_TRACE(row.name);
        Model m = at(row.start);
        play(m, row.events);
        EXPECT_EQ(m.outcome(), row.expected) << describe(m.outcome());
    }
}

// Every position a level can reach, its verdict checked against `rule` (the level's rule written
// again in the test): exactly one won position and some lost ones. Returns the positions.
inline std::map<Position, puzzle::Outcome> expectEveryReachableClassified(
    const Rules& rules, const std::function<puzzle::Outcome(const Position&)>& rule) {
    const auto all = reachable(rules);
    int won = 0;
    int lost = 0;
    for (const auto& [position, outcome] : all) {
        EXPECT_EQ(outcome, rule(position)) << text(position) << ": " << describe(outcome);
        won += outcome.isWon();
        lost += outcome.isLost();
    }
    EXPECT_EQ(won, 1);
    EXPECT_GT(lost, 0);
    return all;
}

// A hint script taps only pieces and the carrier (`carrier`, the highest number) and has no
// pause; `crossings` is how many times it sends the carrier.
inline void expectHintTapsOnly(const puzzle::HintScript& script, int carrier, int crossings) {
    int sent = 0;
    for (const puzzle::HintStep& s : script) {
        ASSERT_FALSE(s.isPause());
        ASSERT_GE(s.piece, 0);
        ASSERT_LE(s.piece, carrier);
        sent += s.piece == carrier;
    }
    EXPECT_EQ(sent, crossings);
}

}  // namespace crossing_test
