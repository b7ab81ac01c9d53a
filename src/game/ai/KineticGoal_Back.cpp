/*
 * Moves the goal's back net as a grid of nodes, each with a displacement, a velocity and an
 * acceleration. SetHitPos turns a hit into a push on the grid, Update steps the nodes until they
 * settle, and RebuildVertices writes the displacements out as positions. The side and roof nets
 * also read these displacements when they build their own vertices.
 */
#include <cmath>
#include <initializer_list>
#include "game/ai/KineticGoal.h"
#include "game/ai/KineticGoalNet.h"

// Rows run along z and columns along y: z = 0 lands in row 21, y = -1056 in column 0.
void CKineticGoal_Back::SetHitPos(int y, int z, int dx) {
    const int c = dx > 1280 ? 1280 : (dx < -1280 ? -1280 : dx);
    Hit(z / CELL + 21, 40, (y + 1056) / CELL, 12, c, 5);
}

void CKineticGoal_Back::Update() {
    if (!m_bNeedUpdate) return;
    const float g = Pull();
    const int cols = m_nColumns, last = m_nRows - 1;
    KGVertices* run = m_pNodes;  // rows 1 to 40 are walked as one run
    // Nodes move before velocities are worked out, so the averages below do not mix old and new
    // positions. The four corners are left out.
    for (int i = 0; i <= last; ++i)
        for (int j = (i == 0 || i == last) ? 1 : 0; j < ((i == 0 || i == last) ? cols - 1 : cols); ++j)
            Node(i, j).fDisp += Node(i, j).fVel;
    for (int i = 1; i < last; ++i)
        for (int j = 0; j < cols; ++j) {
            const int k = i * cols + j;
            KGVertices& n = run[k];
            const float avg = (run[k - 1].fDisp + run[k + 1].fDisp + run[k - cols].fDisp + run[k + cols].fDisp) / 4;
            n.fAcc = (avg - n.fDisp) - g;
            n.fVel = (n.fVel + n.fAcc) * 0.96875f;
        }
    for (int i : {0, last})
        for (int j = 1; j < cols - 1; ++j) {
            KGVertices& n = Node(i, j);
            const float inner = Node(i == 0 ? 1 : last - 1, j).fDisp;
            const float avg = (Node(i, j - 1).fDisp + Node(i, j + 1).fDisp + inner) / 3;
            n.fAcc = (avg - n.fDisp) - g;
            n.fVel = (n.fVel + n.fAcc) * 0.96875f;
        }
    // The top edge once more as a free edge, as the roof's.
    for (int i = 1; i < last; ++i) {
        KGVertices& n = Node(i, 13);
        n.fDisp += n.fVel;
        n.fAcc = ((Node(i - 1, 13).fDisp + Node(i + 1, 13).fDisp + Node(i, 12).fDisp + n.fDisp) / 4 - n.fDisp) - g;
        n.fVel = (n.fVel + n.fAcc) * 0.75f;
    }
    for (int i : {0, last})
        for (int j : {0, cols - 1}) Node(i, j).fVel = Node(i, j).fAcc = 0;
    // The sums are taken once the top edge has had its second pass, so a net at rest sums to 0.
    float sumVel = 0, sumAcc = 0;
    for (int k = 0; k < m_nRows * cols; ++k) {
        sumVel += run[k].fVel;
        sumAcc += run[k].fAcc;
    }
    // Mean velocity over 42 by 14 nodes, times 16 as in the vertices: a sum of 147 gives 147 * 16
    // / 588 = 4, too much to stop.
    const float energy = std::fabs(sumVel * 16 / 42 / 14);
    if (energy < 3 && m_nEnergy == 0 && std::fabs(sumAcc) < 3) m_bNeedUpdate = 0;
    m_nEnergy = static_cast<int>(energy);
}

void CKineticGoal_Back::RebuildVertices() {
    for (int i = 0; i < m_nRows; ++i)
        for (int j = 0; j < m_nColumns; ++j) {
            int32_t* v = &m_pVertices[3 * (i * m_nColumns + j)];
            v[0] = static_cast<int32_t>(Node(i, j).fDisp * 16);
            v[1] = CELL * j;
            v[2] = CELL * i;
        }
}
