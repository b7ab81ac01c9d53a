/*
 * Steps a side net whose border nodes stay put while the inner 12 by 12 swing along z.
 * RebuildVertices takes the depth from the back net's end row, so the back net's displacements
 * have to be current by then.
 */
#include <cmath>
#include "game/ai/KineticGoal.h"
#include "game/ai/KineticGoalNet.h"

void CKineticGoal_LeftRight::SetHitPos(int x, int y, int dz) {
    const int c = dz > 4096 ? 4096 : (dz < -4096 ? -4096 : dz);
    Hit((y + 1056) / CELL, 12, (x - 135168) / CELL, 12, c, 5);
}

void CKineticGoal_LeftRight::Update() {
    if (!m_bNeedUpdate) return;
    for (int i = 1; i <= 12; ++i)
        for (int j = 1; j <= 12; ++j) Node(i, j).fDisp += Node(i, j).fVel;
    int motion = 0;
    for (int i = 1; i <= 12; ++i)
        for (int j = 1; j <= 12; ++j) {
            KGVertices& n = Node(i, j);
            const float sum = Node(i - 1, j).fDisp + Node(i + 1, j).fDisp + Node(i, j - 1).fDisp + Node(i, j + 1).fDisp;
            // This is 65536 * (average - fDisp): neighbours summing to 4 around a node at 0 give
            // 65536.
            n.fAcc = sum * 16384 - n.fDisp * 65536;
            n.fVel = (n.fAcc + n.fVel * 65535) * 0.96875f / 65535;
            motion |= std::abs(static_cast<int>(n.fVel));
        }
    // Stops when no speed, cut to a whole number, exceeded 3 in this step or the last; a 4 would
    // set a higher bit.
    if ((motion | m_nMotion) <= 3) m_bNeedUpdate = 0;
    m_nMotion = motion;
}

void CKineticGoal_LeftRight::RebuildVertices() {
    const int edgeRow = m_bPositiveZ ? 41 : 0;
    for (int i = 0; i < m_nRows; ++i) {
        const int edge = static_cast<int>(m_pGoal->m_pBack->Node(edgeRow, i).fDisp);
        for (int j = 0; j < m_nColumns; ++j) {
            int32_t* v = &m_pVertices[3 * (i * m_nColumns + j)];
            v[0] = DepthX(j, edge);
            v[1] = CELL * i;
            v[2] = static_cast<int32_t>(Node(i, j).fDisp * 16);
        }
    }
}
