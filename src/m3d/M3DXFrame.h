// A named frame of a skinned model's hierarchy: local, mesh and combined transforms (20.12), links to
// parent, sibling and first child, its meshes and the format-2 interpolator bound to it. Built by the
// M3DF hierarchy reader; posed by key-frame animation; owned by the skinned mesh.
#pragma once
#include "m3d/M3DXMath.h"

class M3DXMeshContainer;
class CM3DXKeyFrameInterpolatorSet;

class M3DXFrame {
public:
    M3DXFrame();
    // Deletes this frame's containers (not its children or siblings).
    virtual ~M3DXFrame();
    M3DXFrame(const M3DXFrame&) = delete;
    M3DXFrame& operator=(const M3DXFrame&) = delete;

    void AddChild(M3DXFrame* child);
    void AddContainer(M3DXMeshContainer* container);
    // Deletes a whole hierarchy: children, then siblings, then the frame.
    static void DeleteHierarchy(M3DXFrame* frame);

    char m_szName[64];
    MtxFx44 m_Local;          // overwritten by the bound animation
    MtxFx44 m_MeshTransform;  // placement of the frame's meshes (rigid drawing)
    MtxFx44 m_Combined;       // local times the parent's combined matrix after an update
    M3DXFrame* m_pParent = nullptr;
    M3DXFrame* m_pSibling = nullptr;
    M3DXFrame* m_pChild = nullptr;
    M3DXMeshContainer* m_pContainers = nullptr;  // owned
    CM3DXKeyFrameInterpolatorSet* m_pInterpolator = nullptr;
};
