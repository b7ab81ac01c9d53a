/*
 * Holds what the elastic meshes share: node storage, the start of a hit, and drawing as indexed
 * lines. A hit sets one node's velocity and wakes net and goal; the subclasses' Update moves the
 * nodes, and Draw refreshes vertices and line list before handing them to OpenGL.
 */
#include "game/ai/KineticGoalNet.h"
#include <GLES/gl.h>
#include "game/ai/KineticGoal.h"
#include "m3d/M3DDevice2.h"

CKineticGoalNet::CKineticGoalNet(CKineticGoal* goal, const M3DXVector3& position, int rows, int columns)
    : m_pGoal(goal), m_vPos(position), m_nRows(rows), m_nColumns(columns) {
    m_pNodes = new KGVertices[rows * columns];
    m_pVertices = new int32_t[rows * columns * 3]();
    // Room for the full list: every row segment, then every column segment.
    m_pIndices = new uint16_t[2 * (rows * (columns - 1) + columns * (rows - 1))];
    // An empty range, since no row is at or past rows, so the list starts with all segments.
    BuildLines(rows, -1);
}

CKineticGoalNet::~CKineticGoalNet() {
    delete[] m_pNodes;
    delete[] m_pVertices;
    delete[] m_pIndices;
}

float CKineticGoalNet::Pull() const { return m_pGoal && m_pGoal->m_nGoalIndex == 1 ? 0.1f : -0.1f; }

int CKineticGoalNet::MirrorX() const { return m_pGoal && m_pGoal->m_nGoalIndex == 1; }

bool CKineticGoalNet::Hit(int row, int lastRow, int column, int lastColumn, int strength, int smooth) {
    // Border nodes take no hit; Smooth does not write them either, as they lack a neighbour.
    if (row < 1 || row > lastRow || column < 1 || column > lastColumn) return false;
    Node(row, column).fVel = static_cast<float>(strength);
    for (int i = 0; i < smooth; ++i) Smooth();
    m_bNeedUpdate = 1;
    if (m_pGoal) m_pGoal->m_bNeedUpdate = 1;
    return true;
}

// Works in place, so later nodes use values already averaged. A lone 400 well inside a still net
// gives 100 to the nodes above and to the left, then 50 to itself.
void CKineticGoalNet::Smooth() {
    for (int i = 1; i < m_nRows - 1; ++i)
        for (int j = 1; j < m_nColumns - 1; ++j)
            Node(i, j).fVel =
                (Node(i - 1, j).fVel + Node(i + 1, j).fVel + Node(i, j - 1).fVel + Node(i, j + 1).fVel) / 4;
}

int CKineticGoalNet::DepthX(int column, int backDisp) const {
    const int s = m_pGoal && m_pGoal->m_nGoalIndex == 1 ? 1 : -1;
    // The stretch grows with the column, so column 0 stays put. For goal 0, column 7 and backDisp
    // -14: 7 + 231 = 238, times 16 is 3808.
    const int x = (column * backDisp * s / 14 + CELL_RENDER * column) * 16;
    return x > 0 ? x : 0;
}

bool CKineticGoalNet::VerticesDue() const { return NeedUpdate() || (m_pGoal && m_pGoal->m_pBack->NeedUpdate()); }

void CKineticGoalNet::BuildLines(int thinFrom, int thinTo) {
    int n = 0;
    const int cols = m_nColumns;
    for (int i = 0; i < m_nRows; ++i) {
        // A thinned row is one line between its end nodes; the columns below keep all their
        // segments.
        if (i >= thinFrom && i <= thinTo) {
            m_pIndices[n++] = static_cast<uint16_t>(i * cols);
            m_pIndices[n++] = static_cast<uint16_t>(i * cols + cols - 1);
            continue;
        }
        for (int j = 0; j + 1 < cols; ++j) {
            m_pIndices[n++] = static_cast<uint16_t>(i * cols + j);
            m_pIndices[n++] = static_cast<uint16_t>(i * cols + j + 1);
        }
    }
    for (int j = 0; j < cols; ++j)
        for (int i = 0; i + 1 < m_nRows; ++i) {
            m_pIndices[n++] = static_cast<uint16_t>(i * cols + j);
            m_pIndices[n++] = static_cast<uint16_t>((i + 1) * cols + j);
        }
    m_nIndexCount = n;
}

void CKineticGoalNet::PrepareDraw() {
    // The first test fills the zeroed array even if the net has settled before its first draw.
    if (!m_bVerticesBuilt || VerticesDue()) {
        RebuildVertices();
        m_bVerticesBuilt = true;
    }
    // The flag saves rebuilding the list each frame while the net rests.
    if (!NeedUpdate() && m_bFullLines) {
        Thin();
        m_bFullLines = false;
    }
}

void CKineticGoalNet::Draw(CM3DDevice2* device) {
    PrepareDraw();
    const bool mirrored = MirrorX() != 0;
    const bool goal1 = m_pGoal && m_pGoal->m_nGoalIndex == 1;
    if (device) {
        // The position is mirrored by goal but the scale by MirrorX, because the back net flips
        // for goal 0 too.
        device->PushAndTranslate(M3DXVector3(goal1 ? -m_vPos.x : m_vPos.x, m_vPos.y, m_vPos.z));
        device->PushAndScale(M3DXVector3(mirrored ? -4096 : 4096, 4096, 4096));
    }
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glLineWidthx(0x18000);
    glVertexPointer(3, GL_FIXED, 0, m_pVertices);
    glDrawElements(GL_LINES, m_nIndexCount, GL_UNSIGNED_SHORT, m_pIndices);
    glLineWidthx(0x10000);
    // Undoes both pushes above, translation and scale.
    if (device) device->PopMatrix(2);
}
