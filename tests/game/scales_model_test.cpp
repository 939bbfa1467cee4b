// The rules of Logic level 13 on their own (no engine): places on the pans, the game's moves of
// the odd weight, the pick and the direction, and the weighing plan of the text hint played
// against the game for every start.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "source/puzzles/scales/scales_model.h"

namespace {

using scales::AdversaryMove;
using scales::Pan;
using scales::Pick;
using scales::Release;
using scales::ScalesModel;
using scales::Tilt;
using scales::Weighing;

scales::Draw fixedDraw(unsigned value) {
    return [value] { return value; };
}

// Clears the pans and puts the given cakes on them.
void setPans(ScalesModel& m, const std::vector<int>& left, const std::vector<int>& right) {
    for (int c = 0; c < scales::NUM_CAKES; ++c)
        if (m.pan(c) != Pan::None) m.release(c, Pan::None);
    for (int c : left) ASSERT_EQ(m.release(c, Pan::Left).kind, Release::Kind::Placed);
    for (int c : right) ASSERT_EQ(m.release(c, Pan::Right).kind, Release::Kind::Placed);
}

Weighing weighNow(ScalesModel& m, const scales::Draw& draw) {
    const Weighing w = m.weigh(draw);
    m.weighingEnded();
    return w;
}

// What the scale shows if `odd` is the cake of 99 (written apart from the model).
Tilt expected(int odd, const std::vector<int>& left, const std::vector<int>& right) {
    int l = 0, r = 0;
    for (int c : left) l += c == odd ? 99 : 100;
    for (int c : right) r += c == odd ? 99 : 100;
    return l == r ? Tilt::Balanced : l > r ? Tilt::LeftDown : Tilt::RightDown;
}

TEST(ScalesModel, PansTakeTheLowestFreePlaceAndAFullPanDropsTheCake) {
    ScalesModel m(4);
    for (int c = 0; c < 5; ++c) {
        const Release r = m.release(c, Pan::Left);
        EXPECT_EQ(r.kind, Release::Kind::Placed);
        EXPECT_EQ(r.slot, c);
    }
    EXPECT_EQ(m.freeSlots(Pan::Left), 0);
    EXPECT_EQ(m.lowestFreeSlot(Pan::Left), -1);
    EXPECT_EQ(m.release(5, Pan::Left).kind, Release::Kind::Fell);
    EXPECT_EQ(m.pan(5), Pan::None);

    // Cake 2 lifted and dropped back onto its own pan takes the lowest free place: its own.
    EXPECT_EQ(m.release(2, Pan::Left).slot, 2);
    // Cake 1 moved to the right pan frees place 1; cake 3 moved back in takes it.
    EXPECT_EQ(m.release(1, Pan::Right).slot, 0);
    EXPECT_EQ(m.release(3, Pan::None).kind, Release::Kind::Stays);
    EXPECT_EQ(m.lowestFreeSlot(Pan::Left), 1);
    EXPECT_EQ(m.release(6, Pan::Left).slot, 1);
    EXPECT_EQ(m.cakesOn(Pan::Left), (std::vector<int>{0, 2, 4, 6}));
    EXPECT_EQ(m.cakesOn(Pan::Right), (std::vector<int>{1}));
}

TEST(ScalesModel, TheGameMovesTheOddWeightOnlyWhereItsRulesSay) {
    struct Case {
        const char* what;
        int odd;
        std::vector<int> left, right;
        unsigned draw;
        AdversaryMove move;
        int oddAfter;
        Tilt tilt;
    };
    const Case cases[] = {
        {"1 v 1, odd on a pan: to the off-pan cake r mod 7", 0, {0}, {1}, 9, AdversaryMove::OffThePans, 4, Tilt::Balanced},
        {"2 v 2, odd on the right", 3, {0, 1}, {2, 3}, 4, AdversaryMove::OffThePans, 8, Tilt::Balanced},
        {"1 v 1, odd off: untouched", 7, {0}, {1}, 3, AdversaryMove::None, 7, Tilt::Balanced},
        {"4 v 4, odd off: onto the pans, r mod 8", 8, {0, 1, 2, 3}, {4, 5, 6, 7}, 13, AdversaryMove::OntoThePans, 5, Tilt::LeftDown},
        {"4 v 4, odd on: untouched", 2, {0, 1, 2, 3}, {4, 5, 6, 7}, 0, AdversaryMove::None, 2, Tilt::RightDown},
        {"3 v 3 is never touched", 0, {0, 1, 2}, {3, 4, 5}, 1, AdversaryMove::None, 0, Tilt::RightDown},
        {"3 v 2: the fuller pan goes down", 3, {0, 1, 2}, {3, 4}, 5, AdversaryMove::None, 3, Tilt::LeftDown},
        {"empty pans count and balance", 5, {}, {}, 2, AdversaryMove::None, 5, Tilt::Balanced},
    };
    for (const Case& c : cases) {
        ScalesModel m(c.odd);
        setPans(m, c.left, c.right);
        const Weighing w = m.weigh(fixedDraw(c.draw));
        EXPECT_TRUE(w.done) << c.what;
        EXPECT_EQ(w.move, c.move) << c.what;
        EXPECT_EQ(w.oddBefore, c.odd) << c.what;
        EXPECT_EQ(w.oddAfter, c.oddAfter) << c.what;
        EXPECT_EQ(m.oddCake(), c.oddAfter) << c.what;
        EXPECT_EQ(w.tilt, c.tilt) << c.what;
        EXPECT_EQ(w.weighingsLeft, 2) << c.what;
    }
}

TEST(ScalesModel, TheSecondWeighingMovesTheOddWeightToTheFirstUnprovenCake) {
    struct Case {
        const char* what;
        std::vector<int> left, right;
        AdversaryMove move;
        int oddAfter;
    };
    // First weighing 0 1 2 against 3 4 5 with the odd cake at 7: balanced, 0..5 proven good.
    const Case cases[] = {
        {"proven against one unproven", {0}, {8}, AdversaryMove::FirstUnproven, 6},
        {"the mirror", {6, 2}, {3}, AdversaryMove::FirstUnproven, 6},
        {"two proven against one proven and one unproven", {0, 1}, {2, 7}, AdversaryMove::FirstUnproven, 6},
        {"unproven against unproven", {6}, {7}, AdversaryMove::None, 7},
        {"proven against two unproven", {0}, {6, 8}, AdversaryMove::None, 7},
        {"proven against proven", {0}, {1}, AdversaryMove::None, 7},
    };
    for (const Case& c : cases) {
        ScalesModel m(7);
        setPans(m, {0, 1, 2}, {3, 4, 5});
        ASSERT_EQ(weighNow(m, fixedDraw(0)).tilt, Tilt::Balanced);
        for (int k = 0; k < 6; ++k) ASSERT_TRUE(m.provenGood(k));
        setPans(m, c.left, c.right);
        const Weighing w = m.weigh(fixedDraw(0));
        EXPECT_EQ(w.move, c.move) << c.what;
        EXPECT_EQ(w.oddAfter, c.oddAfter) << c.what;
        EXPECT_EQ(w.tilt, expected(c.oddAfter, c.left, c.right)) << c.what;
    }
    // The third weighing is never touched.
    ScalesModel m(7);
    setPans(m, {0, 1, 2}, {3, 4, 5});
    weighNow(m, fixedDraw(0));
    setPans(m, {6}, {7});
    weighNow(m, fixedDraw(0));
    setPans(m, {0}, {8});
    EXPECT_EQ(m.weigh(fixedDraw(0)).move, AdversaryMove::None);
    EXPECT_EQ(m.oddCake(), 7);
}

// The game's moves never contradict a weighing already shown: after every weighing, the odd
// cake is one that explains all the tilts seen so far. Every first weighing that fits on the
// pans, from every odd cake, followed by random second and third weighings.
TEST(ScalesModel, TheOddCakeAlwaysFitsEveryWeighingShown) {
    std::mt19937 rng(17);
    auto randomDraw = [&rng] { return static_cast<unsigned>(rng()); };
    int moved = 0, plays = 0;
    for (int code = 0; code < 19683; ++code) {
        std::vector<int> left, right;
        for (int c = 0, k = code; c < scales::NUM_CAKES; ++c, k /= 3) {
            if (k % 3 == 1) left.push_back(c);
            if (k % 3 == 2) right.push_back(c);
        }
        if (left.size() > 5 || right.size() > 5) continue;
        for (int odd = 0; odd < scales::NUM_CAKES; odd += (code % 7 == 0 ? 1 : 4)) {
            ScalesModel m(odd);
            std::vector<std::pair<std::vector<int>, std::vector<int>>> shown;
            std::vector<Tilt> tilts;
            for (int round = 0; round < scales::WEIGHINGS; ++round) {
                if (round > 0) {
                    left.clear();
                    right.clear();
                    for (int c = 0; c < scales::NUM_CAKES; ++c) {
                        const unsigned r = rng() % 5;
                        if (r == 0 && left.size() < 5) left.push_back(c);
                        if (r == 1 && right.size() < 5) right.push_back(c);
                    }
                }
                setPans(m, left, right);
                const Weighing w = weighNow(m, randomDraw);
                moved += w.move != AdversaryMove::None ? 1 : 0;
                shown.emplace_back(left, right);
                tilts.push_back(w.tilt);
                int odds = 0;
                for (int c = 0; c < scales::NUM_CAKES; ++c) odds += m.weight(c) == scales::ODD_WEIGHT ? 1 : 0;
                ASSERT_EQ(odds, 1) << "the odd weight is moved, never added or removed";
                for (std::size_t i = 0; i < shown.size(); ++i)
                    ASSERT_EQ(expected(m.oddCake(), shown[i].first, shown[i].second), tilts[i])
                        << "weighing " << i + 1 << " contradicted after weighing " << round + 1;
            }
            ++plays;
        }
    }
    EXPECT_GT(plays, 10000);
    EXPECT_GT(moved, 1000) << "the game's moves were exercised";
}

// The plan of the text hint: three against three; then one against one among the three that
// hold the odd cake; a third weighing puts an unweighed suspect on the scale. It finds the cake
// and wins whatever the start and the draws.
TEST(ScalesModel, TheHintsWeighingPlanAlwaysWins) {
    for (int odd = 0; odd < scales::NUM_CAKES; ++odd)
        for (unsigned draw : {0u, 1u, 2u, 5u, 11u, 12345u}) {
            ScalesModel m(odd);
            const auto d = fixedDraw(draw);
            setPans(m, {0, 1, 2}, {3, 4, 5});
            const Tilt first = weighNow(m, d).tilt;
            std::vector<int> three = first == Tilt::Balanced ? std::vector<int>{6, 7, 8}
                                     : first == Tilt::LeftDown ? std::vector<int>{3, 4, 5}  // the side that went up
                                                               : std::vector<int>{0, 1, 2};
            setPans(m, {three[0]}, {three[1]});
            const Tilt second = weighNow(m, d).tilt;
            const int suspect = second == Tilt::Balanced ? three[2] : second == Tilt::LeftDown ? three[1] : three[0];
            if (!m.weighed(suspect))
                setPans(m, {suspect}, {suspect == 0 ? 1 : 0});
            weighNow(m, d);
            ASSERT_TRUE(m.weighingsOver());
            ASSERT_EQ(m.release(suspect, Pan::None).kind, Release::Kind::Picked);
            ASSERT_EQ(m.pick(suspect), Pick::Right) << "odd " << odd << " draw " << draw;
            EXPECT_EQ(m.answer(false), puzzle::Outcome::won(3));
        }
}

TEST(ScalesModel, PickingAndTheDirectionDecideTheLevel) {
    struct Case {
        const char* what;
        bool weighOdd;   // the odd cake (6) was on the scale
        int picked;
        bool heavier;
        puzzle::Outcome outcome;
    };
    const Case cases[] = {
        {"weighed, lighter", true, 6, false, puzzle::Outcome::won(3)},
        {"weighed, heavier: the odd cake is lighter", true, 6, true, puzzle::Outcome::lost("BALANZAS_LIGHTER")},
        {"never weighed, heavier", false, 6, true, puzzle::Outcome::lost("BALANZAS_NEVER_WEIGHED")},
        {"never weighed, lighter: a guess", false, 6, false, puzzle::Outcome::lost("BALANZAS_NEVER_WEIGHED")},
        {"the wrong cake", true, 2, false, puzzle::Outcome::lost("BALANZAS_WRONG")},
    };
    for (const Case& c : cases) {
        ScalesModel m(6);
        for (int round = 0; round < 3; ++round) {
            // 3 against 3 is never changed; the odd cake is on the right pan or off the pans.
            setPans(m, {0, 1, 2}, c.weighOdd ? std::vector<int>{3, 4, 6} : std::vector<int>{3, 4, 5});
            EXPECT_EQ(m.pick(6), Pick::Ignored) << "no pick before the weighings are over";
            ASSERT_TRUE(m.weigh(fixedDraw(0)).done);
            EXPECT_FALSE(m.mayLift(0)) << "cakes stay put while the scale moves";
            EXPECT_FALSE(m.weigh(fixedDraw(0)).done) << "no second press during a weighing";
            m.weighingEnded();
        }
        EXPECT_FALSE(m.weigh(fixedDraw(0)).done) << "three weighings only";
        EXPECT_EQ(m.oddCake(), 6);
        const Pick p = m.pick(c.picked);
        if (c.picked != 6) {
            EXPECT_EQ(p, Pick::Wrong);
            EXPECT_EQ(m.outcome(), c.outcome) << c.what;
            continue;
        }
        EXPECT_EQ(p, Pick::Right);
        EXPECT_TRUE(m.choosingDirection());
        EXPECT_EQ(m.release(3, Pan::Left).kind, Release::Kind::Ignored) << "drops do nothing while choosing";
        EXPECT_EQ(m.pick(6), Pick::Ignored);
        EXPECT_EQ(m.answer(c.heavier), c.outcome) << c.what;
        EXPECT_EQ(m.answer(!c.heavier), c.outcome) << "answered once";
    }
}

TEST(ScalesModel, TheStartingOddCakeIsTheDrawModuloNine) {
    for (unsigned r : {0u, 8u, 9u, 40u, 4000000000u})
        EXPECT_EQ(ScalesModel::drawn(fixedDraw(r)).oddCake(), static_cast<int>(r % 9));
}

}  // namespace
