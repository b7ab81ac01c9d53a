/*
 * Fills the table so that entry a holds the pair for angle a.
 */
#include "m3d/M3DXSinCosTable.h"
#include "m3d/M3DXMath.h"

CM3DXSinCosTable::CM3DXSinCosTable() {
    for (int a = 0; a < ANGLES; ++a) m_Pair[a] = {FX_SinIdxByFloat(a), FX_CosIdxByFloat(a)};
}
