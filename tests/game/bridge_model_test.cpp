// The rules of Logic level 9 on their own (no engine): choosing walkers, crossings and the clock,
// the race between the lamp's arrival and the clock's last tick, every schedule the level can play
// judged against a separately written rule, and the hint replayed to the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "source/puzzles/bridge/bridge_model.h"

namespace {

using bridge::BridgeModel;
using bridge::Change;
using bridge::Person;
using bridge::Side;
using Kind = Change::Kind;

constexpr Person B = Person::Bebe, A = Person::Atleta, C = Person::Chico, G = Person::Chica, P = Person::Pirata;

// Which of the two falls first in the frame where both are due.
enum class Order { TicksFirst, ArrivalFirst };

// Plays a whole crossing of whoever is chosen: GO, then the walk's ticks and the lamp's arrival in
// the given order (the last tick and the arrival share a frame), then the walkers' arrivals.
Change cross(BridgeModel& m, Order order = Order::TicksFirst) {
    const Change c = m.go();
    if (c.kind != Kind::Cross) return c;
    for (int i = 1; i < c.seconds; ++i) m.tick();
    if (order == Order::TicksFirst) {
        m.tick();
        m.lampArrived();
    } else {
        m.lampArrived();
        m.tick();
    }
    for (Person p : c.walkers) m.walkEnded(p);
    return c;
}

void choose(BridgeModel& m, std::initializer_list<Person> people) {
    for (Person p : people) ASSERT_EQ(m.tap(p).kind, Kind::Select);
}

TEST(BridgeModel, TapsChooseAndDropWalkers) {
    struct Case {
        const char* name;
        std::vector<Person> taps;      // played from the start
        Kind last;                     // what the last tap did
        std::optional<Person> slot0, slot1;
        std::optional<Person> dropped;  // of the last tap
    };
    const std::vector<Case> cases = {
        {"one", {C}, Kind::Select, C, std::nullopt, std::nullopt},
        {"two", {C, A}, Kind::Select, C, A, std::nullopt},
        {"a third replaces slot 0", {C, A, P}, Kind::Select, P, A, C},
        {"a fourth replaces slot 0 again", {C, A, P, B}, Kind::Select, B, A, P},
        {"a chosen one leaves", {C, A, C}, Kind::Deselect, std::nullopt, A, std::nullopt},
        {"the free slot 0 is filled first", {C, A, C, G}, Kind::Select, G, A, std::nullopt},
        {"slot 1 leaves", {C, A, A}, Kind::Deselect, C, std::nullopt, std::nullopt},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        BridgeModel m;
        Change c;
        for (Person p : k.taps) c = m.tap(p);
        EXPECT_EQ(c.kind, k.last);
        EXPECT_EQ(m.slot(0), k.slot0);
        EXPECT_EQ(m.slot(1), k.slot1);
        EXPECT_EQ(c.dropped, k.dropped);
        for (Person p : bridge::PEOPLE)
            EXPECT_EQ(m.isSelected(p), m.slot(0) == p || m.slot(1) == p);
    }
}

TEST(BridgeModel, CrossingMovesTheWalkersTheLampAndTheClock) {
    BridgeModel m;
    EXPECT_EQ(m.go().kind, Kind::NoSelection);
    choose(m, {G, B});
    EXPECT_EQ(m.getMaxTimeOfMove(), 12);

    const Change c = m.go();
    ASSERT_EQ(c.kind, Kind::Cross);
    EXPECT_EQ(c.seconds, 12);  // a pair walks at the slower one's pace
    EXPECT_EQ(c.to, Side::Right);
    EXPECT_EQ(c.walkers, (std::vector<Person>{B, G}));
    // The walkers and the lamp count as arrived from the start of the walk.
    EXPECT_EQ(m.lado(B), Side::Right);
    EXPECT_EQ(m.lado(G), Side::Right);
    EXPECT_FALSE(m.estaAntorchaEnIzquierda());
    EXPECT_TRUE(m.isAntorchaMoving());
    EXPECT_TRUE(m.isMoving(B));
    EXPECT_FALSE(m.isMoving(A));
    // During the walk: every tap is refused and GO does nothing.
    EXPECT_EQ(m.tap(A).kind, Kind::Refused);
    EXPECT_EQ(m.tap(B).kind, Kind::Refused);
    EXPECT_EQ(m.go().kind, Kind::None);

    for (int i = 1; i <= 12; ++i) {
        const bridge::Tick t = m.tick();
        EXPECT_TRUE(t.counted);
        EXPECT_EQ(t.segundos, 30 - i);
        EXPECT_FALSE(t.lostNow);
    }
    EXPECT_FALSE(m.tick().counted) << "a crossing of 12 s ticks 12 times";
    EXPECT_TRUE(m.lampArrived().isPlaying());
    m.walkEnded(B);
    m.walkEnded(G);
    EXPECT_FALSE(m.isSelected(B));
    EXPECT_FALSE(m.isSelected(G));
    EXPECT_TRUE(m.still());
    EXPECT_EQ(m.segundos(), 18);

    // Back on the left nobody may be chosen but the two with the lamp.
    EXPECT_EQ(m.tap(A).kind, Kind::None);
    EXPECT_EQ(m.tap(G).kind, Kind::Select);
    const Change back = cross(m);
    EXPECT_EQ(back.to, Side::Left);
    EXPECT_EQ(back.seconds, 6);  // alone at her own pace
    EXPECT_EQ(m.lado(G), Side::Left);
    EXPECT_EQ(m.segundos(), 12);
}

TEST(BridgeModel, ClockText) {
    const std::vector<std::pair<int, std::string>> cases = {
        {30, "00:30"}, {10, "00:10"}, {9, "00:09"}, {1, "00:01"}, {0, "00:00"}, {-1, "00:00"}};
    for (const auto& [s, text] : cases) EXPECT_EQ(BridgeModel::clockText(s), text) << s;
}

// The complete schedules closest to the limit: 29 s (the best) and 31 s (the next a player can
// walk; with these times no complete schedule takes exactly 30). Their last crossing brings
// everybody over, and its last tick and the lamp's arrival are delivered in either order: the
// result depends only on the seconds walked.
TEST(BridgeModel, LastTickAndArrivalInEitherOrderJudgeTheTotal) {
    using Crossing = std::vector<Person>;
    struct Case {
        int total;
        std::vector<Crossing> schedule;
        bool wins;
    };
    const std::vector<Case> cases = {
        {29, {{C, A}, {A}, {P, B}, {C}, {A, C}, {A}, {A, G}}, true},
        {31, {{B, A}, {A}, {A, C}, {A}, {G, P}, {C}, {A, C}}, false},
    };
    for (const Case& k : cases) {
        for (Order order : {Order::TicksFirst, Order::ArrivalFirst}) {
            SCOPED_TRACE(std::to_string(k.total) + (order == Order::TicksFirst ? " ticks first" : " arrival first"));
            BridgeModel m;
            int walked = 0;
            for (std::size_t i = 0; i < k.schedule.size(); ++i) {
                for (Person p : k.schedule[i]) ASSERT_EQ(m.tap(p).kind, Kind::Select);
                const bool last = i + 1 == k.schedule.size();
                const Change c = cross(m, last ? order : Order::TicksFirst);
                ASSERT_EQ(c.kind, Kind::Cross);
                walked += c.seconds;
                if (!last) {
                    ASSERT_TRUE(m.outcome().isPlaying()) << "crossing " << i;
                }
            }
            ASSERT_EQ(walked, k.total);
            if (k.wins) {
                EXPECT_EQ(m.outcome(), puzzle::Outcome::won(3));
                EXPECT_EQ(m.segundos(), 30 - k.total);
            } else {
                EXPECT_EQ(m.outcome(), puzzle::Outcome::lost("GAME_OVER_BRIDGE"));
            }
        }
    }
}

TEST(BridgeModel, TheClockMayReachZeroAndTheNextTickLoses) {
    // Baby and athlete over (18 left), the baby back (6), the girl over (0): no time left, but
    // nothing lost yet.
    BridgeModel m;
    choose(m, {B, A});
    cross(m);
    choose(m, {B});
    cross(m);
    choose(m, {G});
    cross(m);
    EXPECT_EQ(m.segundos(), 0);
    EXPECT_EQ(BridgeModel::clockText(m.segundos()), "00:00");
    EXPECT_TRUE(m.outcome().isPlaying());
    choose(m, {G});
    ASSERT_EQ(m.go().kind, Kind::Cross);
    EXPECT_TRUE(m.tick().lostNow);
}

TEST(BridgeModel, TimeRunsOutDuringTheWalk) {
    // The baby over and back (6 left), then the athlete twice over and back: 2 s left, with the
    // baby beside the lamp. Its 12 s walk loses on the third tick, while it is still on the bridge.
    BridgeModel k;
    for (auto g : {B, B, A, A, A, A}) {
        choose(k, {g});
        cross(k);
    }
    ASSERT_EQ(k.segundos(), 2);
    choose(k, {B});
    ASSERT_EQ(k.go().kind, Kind::Cross);
    EXPECT_FALSE(k.tick().lostNow);  // 00:01
    EXPECT_FALSE(k.tick().lostNow);  // 00:00
    const bridge::Tick third = k.tick();
    EXPECT_TRUE(third.lostNow);
    EXPECT_TRUE(k.isMoving(B)) << "lost while still on the bridge";
    EXPECT_EQ(k.outcome(), puzzle::Outcome::lost("GAME_OVER_BRIDGE"));
    for (int i = 0; i < 9; ++i) EXPECT_FALSE(k.tick().lostNow) << "the loss is reported once";
    EXPECT_TRUE(k.lampArrived().isLost());
    EXPECT_EQ(k.tap(A).kind, Kind::None) << "a decided level takes no taps";
    EXPECT_EQ(k.go().kind, Kind::None);
}

TEST(BridgeModel, TicksOutsideACrossingAreNotCounted) {
    BridgeModel m;
    EXPECT_FALSE(m.tick().counted);
    EXPECT_EQ(m.segundos(), 30);
    choose(m, {A});
    cross(m);
    EXPECT_FALSE(m.tick().counted);
    EXPECT_EQ(m.segundos(), 29);
}

// The rule the level is judged by, written apart from the model: the clock is 30 minus the sum of
// the crossings' times (each the slower walker's); it is lost as soon as that sum passes 30, and
// won when all five are over within it.
struct RuleState {
    std::array<Side, bridge::NUM_PEOPLE> lado{};
    bool lampLeft = true;
    int walked = 0;
    bool operator<(const RuleState& o) const {
        return std::tie(lado, lampLeft, walked) < std::tie(o.lado, o.lampLeft, o.walked);
    }
};

TEST(BridgeModel, EveryReachableScheduleAgreesWithTheRule) {
    std::map<RuleState, BridgeModel> seen;
    std::vector<RuleState> todo{RuleState{}};
    seen.emplace(RuleState{}, BridgeModel{});
    int wins = 0, losses = 0, best = 99;
    while (!todo.empty()) {
        const RuleState s = todo.back();
        todo.pop_back();
        const BridgeModel from = seen.at(s);
        const Side lampSide = s.lampLeft ? Side::Left : Side::Right;
        std::vector<Person> here;
        for (Person p : bridge::PEOPLE)
            if (s.lado[static_cast<std::size_t>(p)] == lampSide) here.push_back(p);
        std::vector<std::vector<Person>> groups;
        for (std::size_t i = 0; i < here.size(); ++i) {
            groups.push_back({here[i]});
            for (std::size_t j = i + 1; j < here.size(); ++j) groups.push_back({here[i], here[j]});
        }
        for (const auto& g : groups) {
            for (Order order : {Order::TicksFirst, Order::ArrivalFirst}) {
                BridgeModel m = from;
                for (Person p : g) ASSERT_EQ(m.tap(p).kind, Kind::Select);
                ASSERT_EQ(cross(m, order).kind, Kind::Cross);

                RuleState n = s;
                int t = 0;
                for (Person p : g) {
                    n.lado[static_cast<std::size_t>(p)] = s.lampLeft ? Side::Right : Side::Left;
                    t = std::max(t, BridgeModel::tiempo(p));
                }
                n.lampLeft = !s.lampLeft;
                n.walked = s.walked + t;
                const bool allOver = std::all_of(n.lado.begin(), n.lado.end(), [](Side x) { return x == Side::Right; });

                for (Person p : bridge::PEOPLE) ASSERT_EQ(m.lado(p), n.lado[static_cast<std::size_t>(p)]);
                ASSERT_EQ(m.estaAntorchaEnIzquierda(), n.lampLeft);
                ASSERT_EQ(m.segundos(), 30 - n.walked);
                if (n.walked > 30) {
                    ASSERT_EQ(m.outcome(), puzzle::Outcome::lost("GAME_OVER_BRIDGE"));
                    ++losses;
                } else if (allOver) {
                    ASSERT_TRUE(m.outcome().isWon());
                    ++wins;
                    best = std::min(best, n.walked);
                } else {
                    ASSERT_TRUE(m.outcome().isPlaying());
                    if (order == Order::TicksFirst && seen.emplace(n, m).second) todo.push_back(n);
                }
            }
        }
    }
    EXPECT_GT(wins, 0);
    EXPECT_GT(losses, 0);
    EXPECT_EQ(best, 29);
}

// The script replayed on a clock of one step per tick: every tap lands after the walk before it
// has ended, every tap is legal, and the level ends solved with one second left.
TEST(BridgeModel, HintSolvesWithOneSecondLeft) {
    BridgeModel m;
    const int tick = BridgeModel::HINT_TICK_SECONDS;
    int now = 0, walkEnds = 0;
    std::vector<int> clockAfterEachCrossing;
    for (const puzzle::HintStep& step : BridgeModel::hintScript()) {
        now += tick;
        if (step.isPause()) {
            // The runner waits one tick per tick of the pause.
            now += tick * (step.ticks - 1);
            continue;
        }
        ASSERT_GT(now, walkEnds) << "a step comes while people still walk";
        if (step.piece == bridge::GO_PIECE) {
            const Change c = cross(m);
            ASSERT_EQ(c.kind, Kind::Cross);
            walkEnds = now + c.seconds;
            clockAfterEachCrossing.push_back(m.segundos());
        } else {
            ASSERT_EQ(m.tap(static_cast<Person>(step.piece)).kind, Kind::Select) << step.piece;
        }
    }
    EXPECT_EQ(clockAfterEachCrossing, (std::vector<int>{27, 26, 14, 11, 5, 4, 1}));
    EXPECT_EQ(m.outcome(), puzzle::Outcome::won(3));
}

}  // namespace
