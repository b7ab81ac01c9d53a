/*
 * Turns lines, strips and quads into plain line or triangle lists. The count function sizes the
 * destination and the conversion fills it, so the two must agree for each type and count.
 */
#include "m3d/M3DXPrimitive.h"

int M3DXConvertedIndexCount(int type, int count, bool lines) {
    if (count <= 0) return 0;
    if (!lines && (type == M3DPT_LINELIST || type == M3DPT_LINESTRIP)) return 0;
    switch (type) {
        case M3DPT_LINELIST: return count;
        case M3DPT_LINESTRIP: return count >= 2 ? 2 * (count - 1) : 0;
        case M3DPT_TRIANGLELIST: return count;
        // Each index after the second adds a triangle: 5 indices give 3 triangles, 9 indices.
        case M3DPT_TRIANGLESTRIP: return count >= 3 ? 3 * count - 6 : 0;
        // Dividing first drops an incomplete quad: 9 indices give 2 quads, 12 indices.
        case M3DPT_QUADLIST: return count / 4 * 6;
        // Only whole quads: an odd tail would name an index past the record.
        case M3DPT_QUADSTRIP: return count >= 4 ? (count - 2) / 2 * 6 : 0;
        default: return 0;
    }
}

int M3DXConvertIndices(int type, const uint16_t* s, int count, uint16_t* d, bool lines) {
    int n = 0;
    switch (type) {
        case M3DPT_LINELIST:
            if (!lines) return 0;
            for (int i = 0; i < count; ++i) d[n++] = s[i];
            break;
        case M3DPT_LINESTRIP:
            if (!lines) return 0;
            for (int i = 0; i + 1 < count; ++i) d[n++] = s[i], d[n++] = s[i + 1];
            break;
        case M3DPT_TRIANGLELIST:
            for (int i = 0; i < count; ++i) d[n++] = s[i];
            break;
        case M3DPT_TRIANGLESTRIP:
            // Every second triangle swaps its last two corners to keep the strip's winding: 0, 1,
            // 2, 3 becomes 0, 1, 2 and 1, 3, 2.
            for (int k = 0; k + 2 < count; ++k) {
                d[n++] = s[k];
                d[n++] = s[(k & 1) ? k + 2 : k + 1];
                d[n++] = s[(k & 1) ? k + 1 : k + 2];
            }
            break;
        case M3DPT_QUADLIST:
            for (int k = 0; k + 3 < count; k += 4) {
                d[n++] = s[k], d[n++] = s[k + 1], d[n++] = s[k + 2];
                d[n++] = s[k], d[n++] = s[k + 2], d[n++] = s[k + 3];
            }
            break;
        case M3DPT_QUADSTRIP:
            // Strip corners run in a zigzag, so 0, 1, 2, 3 is the quad 0, 1, 3, 2 and splits into
            // 0, 1, 3 and 0, 3, 2.
            for (int k = 0; k + 3 < count; k += 2) {
                d[n++] = s[k], d[n++] = s[k + 1], d[n++] = s[k + 3];
                d[n++] = s[k], d[n++] = s[k + 3], d[n++] = s[k + 2];
            }
            break;
        default: break;
    }
    return n;
}
