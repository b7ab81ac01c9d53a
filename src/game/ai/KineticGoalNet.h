// The four elastic string meshes of a goal (roof, back and the two sides), owned by CKineticGoal. A
// hit gives the node nearest the ball a velocity; each update relaxes the grid toward the average of
// the neighbours, with damping and, for roof and back, a small constant pull, until it settles. The
// vertex and line arrays are what Draw hands to OpenGL (16.16, render units times 16).
#pragma once
#include <cstdint>
#include "m3d/M3DXVector3.h"

class CKineticGoal;
class CM3DDevice2;

// One node: displacement, velocity and acceleration along the net's free axis.
struct KGVertices {
    float fDisp = 0, fVel = 0, fAcc = 0;
};

class CKineticGoalNet {
public:
    enum { CELL = 528, CELL_RENDER = 33 };  // node step: engine units, render units

    CKineticGoalNet(CKineticGoal* goal, const M3DXVector3& position, int rows, int columns);
    virtual ~CKineticGoalNet();
    CKineticGoalNet(const CKineticGoalNet&) = delete;
    CKineticGoalNet& operator=(const CKineticGoalNet&) = delete;

    // A hit (engine units, x mirrored for goal 1); outside the net's ranges it does nothing.
    virtual void SetHitPos(int a, int b, int c) = 0;
    // One relaxation step; nothing while settled.
    virtual void Update() = 0;
    // Every interior node's velocity becomes the average of its four neighbours', in one pass.
    void Smooth();
    void Draw(CM3DDevice2* device);
    bool NeedUpdate() const { return m_bNeedUpdate != 0; }
    void SetNeedUpdate() { m_bNeedUpdate = 1; }

    KGVertices& Node(int row, int column) { return m_pNodes[row * m_nColumns + column]; }
    const KGVertices& Node(int row, int column) const { return m_pNodes[row * m_nColumns + column]; }
    int Rows() const { return m_nRows; }
    int Columns() const { return m_nColumns; }
    // Rebuilds the vertices when they are due and thins the lines of a settled net (what Draw does
    // before it draws).
    void PrepareDraw();

    CKineticGoal* m_pGoal;
    M3DXVector3 m_vPos;  // render units
    int m_bNeedUpdate = 1;
    void* m_pSpare = nullptr;
    int m_nMotion = 0;  // the last update's motion measure
    KGVertices* m_pNodes;
    int32_t* m_pVertices;  // three per node
    uint16_t* m_pIndices;
    int m_nIndexCount = 0;

protected:
    // Starts the hit at (row, column) when both lie in 1..last; true when it did.
    bool Hit(int row, int lastRow, int column, int lastColumn, int strength, int smooth);
    // The x of a roof or side vertex: its depth, stretched with the back net's edge.
    int DepthX(int column, int backDisp) const;
    float Pull() const;
    virtual void RebuildVertices() = 0;
    // Roof and sides follow the back net's edge.
    virtual bool VerticesDue() const;
    // The settled line list: rows from..to as one segment each.
    void BuildLines(int thinFrom, int thinTo);
    virtual void Thin() { BuildLines(0, m_nRows - 1); }
    virtual int MirrorX() const;

    int m_nRows, m_nColumns;
    bool m_bFullLines = true;
    bool m_bVerticesBuilt = false;
};

class CKineticGoal_Top : public CKineticGoalNet {
public:
    CKineticGoal_Top(CKineticGoal* goal, const M3DXVector3& position) : CKineticGoalNet(goal, position, 42, 14) {}
    // (x, z, change of y).
    void SetHitPos(int x, int z, int dy) override;
    void Update() override;

protected:
    void RebuildVertices() override;
};

class CKineticGoal_Back : public CKineticGoalNet {
public:
    CKineticGoal_Back(CKineticGoal* goal, const M3DXVector3& position) : CKineticGoalNet(goal, position, 42, 14) {}
    // (y, z, change of x).
    void SetHitPos(int y, int z, int dx) override;
    void Update() override;
    // Forgets the last update's energy, so that a net put back by a replay frame settles afresh.
    void ClearMotion() { m_nEnergy = 0; }

protected:
    void RebuildVertices() override;
    bool VerticesDue() const override { return NeedUpdate(); }
    void Thin() override { BuildLines(11, 31); }
    // The back net is drawn mirrored in x for both goals.
    int MirrorX() const override { return 1; }

    int m_nEnergy = 0;
};

class CKineticGoal_LeftRight : public CKineticGoalNet {
public:
    // positiveZ: the side at +z (it follows the back net's row 41; the other its row 0).
    CKineticGoal_LeftRight(CKineticGoal* goal, const M3DXVector3& position, bool positiveZ)
        : CKineticGoalNet(goal, position, 14, 14), m_bPositiveZ(positiveZ) {}
    // (x, y, change of z).
    void SetHitPos(int x, int y, int dz) override;
    void Update() override;

protected:
    void RebuildVertices() override;

    bool m_bPositiveZ;
};
