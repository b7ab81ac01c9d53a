/*
 * Links frames into a tree through first-child and sibling pointers and keeps each frame's meshes
 * in a list. The destructor frees only the frame's own containers, so a whole tree must go through
 * DeleteHierarchy.
 */
#include "m3d/M3DXFrame.h"
#include <cstring>
#include "m3d/M3DXMatrix.h"
#include "m3d/M3DXMeshContainer.h"

M3DXFrame::M3DXFrame() {
    std::memset(m_szName, 0, sizeof m_szName);
    M3DXMatrix_LoadIdentity(&m_Local);
    M3DXMatrix_LoadIdentity(&m_MeshTransform);
    M3DXMatrix_LoadIdentity(&m_Combined);
}

M3DXFrame::~M3DXFrame() {
    for (M3DXMeshContainer* c = m_pContainers; c;) {
        M3DXMeshContainer* next = c->m_pNext;
        delete c;
        c = next;
    }
}

void M3DXFrame::AddChild(M3DXFrame* child) {
    child->m_pParent = this;
    // Walks to the last link, so children keep the order they were added in.
    M3DXFrame** p = &m_pChild;
    while (*p) p = &(*p)->m_pSibling;
    *p = child;
}

void M3DXFrame::AddContainer(M3DXMeshContainer* container) {
    M3DXMeshContainer** p = &m_pContainers;
    while (*p) p = &(*p)->m_pNext;
    *p = container;
}

void M3DXFrame::DeleteHierarchy(M3DXFrame* frame) {
    // Siblings iteratively so that a long sibling list cannot exhaust the stack.
    while (frame) {
        // Read before the delete, which takes the link with it.
        M3DXFrame* next = frame->m_pSibling;
        DeleteHierarchy(frame->m_pChild);
        delete frame;
        frame = next;
    }
}
