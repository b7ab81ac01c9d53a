/*
 * Frees the arrays and resets pointers, counts and draw mode, so a repeated Release frees nothing.
 */
#include "m3d/M3DXDisplayList.h"

void CM3DXDisplayList::Release() {
    delete[] m_pIndices;
    delete[] m_pPositions;
    delete[] m_pTexCoords;
    m_pIndices = nullptr;
    m_pPositions = nullptr;
    m_pTexCoords = nullptr;
    m_nVertexCount = m_nIndexCount = m_nPrimitiveCount = 0;
    m_nDrawMode = 4;
}
