/*
 * Places the four meshes of a goal around its position, steps them together and draws them as
 * translucent lines. The goal's own flag lets Update skip all four once none moves; a hit on a
 * mesh, or SetNeedUpdate, raises it again.
 */
#include "game/ai/KineticGoal.h"
#include <GLES/gl.h>

CKineticGoal::CKineticGoal(int goalIndex, const M3DXVector3* position) : m_nGoalIndex(goalIndex) {
    const M3DXVector3 p = position ? *position : M3DXVector3();
    // The offsets match the meshes' 33-unit steps: 13 steps make 429, the height from -33 to 396
    // and about the depth of 428; 41 steps make 1353, about the width of 1352.
    m_pTop = new CKineticGoal_Top(this, M3DXVector3(p.x - 214, p.y + 396, p.z - 676));
    m_pBack = new CKineticGoal_Back(this, M3DXVector3(p.x + 214, p.y - 33, p.z - 676));
    m_pLeft = new CKineticGoal_LeftRight(this, M3DXVector3(p.x - 214, p.y - 33, p.z - 676), false);
    m_pRight = new CKineticGoal_LeftRight(this, M3DXVector3(p.x - 214, p.y - 33, p.z + 676), true);
}

CKineticGoal::~CKineticGoal() {
    delete m_pTop;
    delete m_pBack;
    delete m_pLeft;
    delete m_pRight;
}

int CKineticGoal::Update() {
    if (!m_bNeedUpdate) return 0;
    CKineticGoalNet* order[] = {m_pTop, m_pBack, m_pRight, m_pLeft};
    int moving = 0;
    for (CKineticGoalNet* n : order) {
        n->Update();
        // Counted after the step, so a net that settles in it is already left out.
        moving += n->NeedUpdate();
    }
    if (moving == 0) m_bNeedUpdate = 0;
    return moving;
}

bool CKineticGoal::NeedUpdate() const {
    return m_pTop->NeedUpdate() || m_pBack->NeedUpdate() || m_pLeft->NeedUpdate() || m_pRight->NeedUpdate();
}

void CKineticGoal::SetNeedUpdate() {
    CKineticGoalNet* nets[] = {m_pTop, m_pBack, m_pLeft, m_pRight};
    for (CKineticGoalNet* n : nets) n->SetNeedUpdate();
    // Both levels are needed: without this flag Update returns before it reaches the nets.
    m_bNeedUpdate = 1;
}

void CKineticGoal::Draw(CM3DDevice2* device) {
    // Blending and this colour are still set on return.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4x(0x10000, 0x10000, 0x10000, 42598);  // white at 0.65
    m_pTop->Draw(device);
    m_pRight->Draw(device);
    m_pLeft->Draw(device);
    m_pBack->Draw(device);
}

void CKineticGoal::DrawPostLine(CM3DDevice2*) {
    // Engine units are render units times 16, the 16.16 values OpenGL takes.
    const GLfixed s = m_nGoalIndex == 1 ? -1 : 1;
    const GLfixed lines[12] = {s * 142000, 7000, 10700,  s * 146000, 8000, 12600,
                               s * 142000, 7000, -10700, s * 146000, 8000, -12600};
    glLineWidthx(0x10000);
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glColor4x(0x10000, 0x10000, 0x10000, 0x10000);
    // OpenGL reads this local array during the draw call below, so the pointer must not be used
    // after the method returns.
    glVertexPointer(3, GL_FIXED, 0, lines);
    glDrawArrays(GL_LINES, 0, 4);
}
