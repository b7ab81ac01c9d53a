// One goal's net: roof, back and the two sides. The ball hits it (FootBall_Capture), the animation
// manager updates it every live frame until it settles and draws it after the stadium. Goal 0 stands
// at +x; goal 1 is drawn mirrored in x. Built and destroyed with the animation sets (per match).
#pragma once
#include "game/ai/KineticGoalNet.h"

class CKineticGoal {
public:
    CKineticGoal(int goalIndex, const M3DXVector3* position);
    ~CKineticGoal();
    CKineticGoal(const CKineticGoal&) = delete;
    CKineticGoal& operator=(const CKineticGoal&) = delete;

    // Updates the moving sub-nets: how many still move (0 settles the goal).
    int Update();
    bool NeedUpdate() const;
    // Marks every sub-net moving (a hit does that for its own net).
    void SetNeedUpdate();
    void Draw(CM3DDevice2* device);
    void DrawPostLine(CM3DDevice2* device);

    CKineticGoal_Top* m_pTop;
    CKineticGoal_Back* m_pBack;
    CKineticGoal_LeftRight* m_pLeft;   // at -z
    CKineticGoal_LeftRight* m_pRight;  // at +z
    int m_nGoalIndex;
    int m_bNeedUpdate = 1;
};
