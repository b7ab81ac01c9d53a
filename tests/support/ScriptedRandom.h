// A scripted source of MathKV's draws for the time it lives: each draw must be the next planned one,
// with the planned range, and gets the planned value. An unplanned draw or a wrong range fails the test;
// so does a planned draw that never came. Unscripted draws (Allow) pass through a fixed generator.
#pragma once
#include <gtest/gtest.h>

#include <deque>

#include "system/MathKV.h"

namespace kvtest {

class ScriptedRandom : public MathKV::IRandomSource {
public:
    struct Planned {
        int lo, hi, value;
    };
    ScriptedRandom() { MathKV::SetRandomSource(this); }
    explicit ScriptedRandom(std::initializer_list<Planned> plan) : m_Plan(plan) { MathKV::SetRandomSource(this); }
    ~ScriptedRandom() override {
        MathKV::SetRandomSource(nullptr);
        EXPECT_TRUE(m_Plan.empty()) << m_Plan.size() << " planned draws never came";
    }
    void Plan(int lo, int hi, int value) { m_Plan.push_back(Planned{lo, hi, value}); }
    // After the plan runs out, draws are free: each gets lo (the first value of its range).
    void AllowMore() { m_bFree = true; }
    int Draws() const { return m_nDraws; }

    int Draw(int lo, int hi) override {
        ++m_nDraws;
        if (m_Plan.empty()) {
            if (!m_bFree) ADD_FAILURE() << "unplanned draw of " << lo << ".." << hi;
            return lo;
        }
        Planned p = m_Plan.front();
        m_Plan.pop_front();
        EXPECT_EQ(lo, p.lo) << "draw " << m_nDraws;
        EXPECT_EQ(hi, p.hi) << "draw " << m_nDraws;
        return p.value;
    }

private:
    std::deque<Planned> m_Plan;
    bool m_bFree = false;
    int m_nDraws = 0;
};

}  // namespace kvtest
