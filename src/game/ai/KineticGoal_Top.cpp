/*
 * Steps the roof net: the end rows and column 0 stay put, the inner nodes swing, and column 13
 * moves as a free edge. RebuildVertices fits the depth to the back net's column 13, row by row.
 */
#include <initializer_list>
#include "game/ai/KineticGoal.h"
#include "game/ai/KineticGoalNet.h"

void CKineticGoal_Top::SetHitPos(int x, int z, int dy) {
    const int c = dy > 512 ? 512 : (dy < -512 ? -512 : dy);
    Hit(z / CELL + 21, 40, (x - 135168) / CELL, 12, c, 2);
}

void CKineticGoal_Top::Update() {
    if (!m_bNeedUpdate) return;
    const float g = Pull();
    for (int i = 1; i <= 40; ++i)
        for (int j = 1; j <= 12; ++j) Node(i, j).fDisp += Node(i, j).fVel;
    int motion = 0;
    for (int i = 1; i <= 40; ++i)
        for (int j = 1; j <= 12; ++j) {
            KGVertices& n = Node(i, j);
            const float avg =
                (Node(i - 1, j).fDisp + Node(i + 1, j).fDisp + Node(i, j - 1).fDisp + Node(i, j + 1).fDisp) / 4;
            n.fAcc = (avg - n.fDisp) - g;
            n.fVel = (n.fVel + n.fAcc) * 0.75f;
            motion |= static_cast<int>(n.fVel);
        }
    // The free edge behind the goal line.
    for (int i = 1; i <= 40; ++i) {
        KGVertices& n = Node(i, 13);
        n.fDisp += n.fVel;
        // The node's own displacement stands in for the fourth neighbour: three neighbours at 4
        // around a node at 0 average 12 / 4 = 3.
        n.fAcc = ((Node(i - 1, 13).fDisp + Node(i + 1, 13).fDisp + Node(i, 12).fDisp + n.fDisp) / 4 - n.fDisp) - g;
        n.fVel = (n.fVel + n.fAcc) * 0.75f;
    }
    // Zeroed after the loop, these three nodes have no velocity to move by in the next step.
    for (int i : {10, 21, 31}) Node(i, 13).fVel = Node(i, 13).fAcc = 0;
    // The cast drops fractions, so speeds below 1 count as rest; two such steps running are
    // needed.
    if (motion == 0 && m_nMotion == 0) m_bNeedUpdate = 0;
    m_nMotion = motion;
}

void CKineticGoal_Top::RebuildVertices() {
    for (int i = 0; i < m_nRows; ++i) {
        const int edge = static_cast<int>(m_pGoal->m_pBack->Node(i, 13).fDisp);
        for (int j = 0; j < m_nColumns; ++j) {
            int32_t* v = &m_pVertices[3 * (i * m_nColumns + j)];
            v[0] = DepthX(j, edge);
            v[1] = static_cast<int32_t>(Node(i, j).fDisp * 16);
            v[2] = CELL * i;
        }
    }
}
