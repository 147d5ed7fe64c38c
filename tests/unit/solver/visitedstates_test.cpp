#include "solver/visitedstates.h"

#include <gtest/gtest.h>

#include <array>

namespace varnex {
namespace {

using State = std::array<uint8_t, 5>;

TEST(VisitedStates, StatesAreKeptWhole)
{
    VisitedStates v(5);
    const State a{1, 2, 3, 4, 5}, b{1, 2, 3, 4, 6};
    EXPECT_EQ(v.find(a.data()).left, -1);
    v.store(a.data(), 3, 7);
    EXPECT_EQ(v.find(a.data()).left, 3);
    EXPECT_EQ(v.find(a.data()).excluded, 7);
    // One byte apart: another state.
    EXPECT_EQ(v.find(b.data()).left, -1);
}

TEST(VisitedStates, OnlyAStrongerProofReplaces)
{
    VisitedStates v(5);
    const State a{9, 8, 7, 6, 5};
    v.store(a.data(), 4, 2);
    v.store(a.data(), 3, -1);   // fewer turns: kept as it was
    EXPECT_EQ(v.find(a.data()).left, 4);
    EXPECT_EQ(v.find(a.data()).excluded, 2);
    v.store(a.data(), 4, -1);   // the same turns without an exception
    EXPECT_EQ(v.find(a.data()).left, 4);
    EXPECT_EQ(v.find(a.data()).excluded, -1);
    v.store(a.data(), 4, 5);    // an exception again: weaker
    EXPECT_EQ(v.find(a.data()).excluded, -1);
    v.store(a.data(), 6, 5);    // more turns
    EXPECT_EQ(v.find(a.data()).left, 6);
    EXPECT_EQ(v.find(a.data()).excluded, 5);
    EXPECT_EQ(v.size(), 1u);
}

TEST(VisitedStates, EveryStateSurvivesGrowing)
{
    // Far more states than the first table holds, many with equal hashes'
    // low bits apart from one byte.
    VisitedStates v(5);
    for (int i = 0; i < 20000; ++i) {
        const State s{uint8_t(i), uint8_t(i >> 8), 0, uint8_t(i % 7), 1};
        v.store(s.data(), 1 + i % 9, i % 18);
    }
    EXPECT_EQ(v.size(), 20000u);
    for (int i = 0; i < 20000; ++i) {
        const State s{uint8_t(i), uint8_t(i >> 8), 0, uint8_t(i % 7), 1};
        ASSERT_EQ(v.find(s.data()).left, 1 + i % 9) << i;
        ASSERT_EQ(v.find(s.data()).excluded, i % 18) << i;
    }
}

TEST(VisitedStates, AFullTableStaysBoundedAndKeepsStrongProofs)
{
    // States of 54 bytes: the table stops growing at its memory limit, and
    // a proof of more turns still finds room among weaker ones.
    std::array<uint8_t, 54> s{};
    VisitedStates v(int(s.size()));
    for (int i = 0; i < 600000; ++i) {
        s[0] = uint8_t(i);
        s[1] = uint8_t(i >> 8);
        s[2] = uint8_t(i >> 16);
        v.store(s.data(), 1, -1);
    }
    EXPECT_LE(v.size(), size_t(1) << 19);
    for (int i = 0; i < 100; ++i) {
        s[53] = uint8_t(1 + i);
        v.store(s.data(), 5, -1);
        ASSERT_EQ(v.find(s.data()).left, 5) << i;
    }
}

} // namespace
} // namespace varnex
