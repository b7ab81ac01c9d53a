// The per-frame cost of display lists: building the quads a match frame rebuilds (shadows, markers,
// boards) and drawing them with a ball and a goal cage through the device on the headless surface.
#include <GLES/gl.h>
#include <benchmark/benchmark.h>
#include <vector>
#include "M3dfWriter.h"
#include "host/Host.h"
#include "m3d/M3DDevice2.h"
#include "m3d/M3DXLoader.h"
#include "m3d/M3DXMesh.h"
#include "system/MemoryStream.h"

namespace {

// 10-byte vertices (x, y, z, u, v) of n quads side by side.
std::vector<int16_t> Quads(int n) {
    // Quads start 40 apart and are 30 wide, which leaves gaps of 10: q = 0 spans x -2000 to -1970,
    // q = 1 spans -1960 to -1930. Positions must fit 16 bits, which holds up to q = 868.
    std::vector<int16_t> v;
    for (int q = 0; q < n; ++q) {
        const int16_t x = static_cast<int16_t>(q * 40 - 2000);
        const int16_t corners[4][5] = {{x, 0, -20, 0, 0},
                                       {static_cast<int16_t>(x + 30), 0, -20, 4096, 0},
                                       {static_cast<int16_t>(x + 30), 0, 20, 4096, 4096},
                                       {x, 0, 20, 0, 4096}};
        // The four corners are appended in order round the quad, five values each, so a quad adds
        // 20 values or 40 bytes.
        for (auto& c : corners) v.insert(v.end(), c, c + 5);
    }
    return v;
}

// A frame's lists: 23 player shadows and markers, 20 boards of 8 quads, 11 pitch bands of 16.
struct FrameLists {
    // Lists of one kind are built from the same vertex array, and the quad count handed to
    // BuildPrimitive must match the array's size. The index ranges 0-22, 23-42 and 43-53 fill all
    // 54 lists, 23 + 160 + 176 = 359 quads in a frame.
    std::vector<int16_t> one = Quads(1), board = Quads(8), band = Quads(16);
    CM3DXDisplayList lists[54];
    void Build(CM3DDevice2& dev) {
        for (int i = 0; i < 23; ++i) dev.BuildPrimitive(&lists[i], 7, 0, 1, M3DFVF_XYZ_TEX1, one.data());
        for (int i = 23; i < 43; ++i) dev.BuildPrimitive(&lists[i], 7, 0, 8, M3DFVF_XYZ_TEX1, board.data());
        for (int i = 43; i < 54; ++i) dev.BuildPrimitive(&lists[i], 7, 0, 16, M3DFVF_XYZ_TEX1, band.data());
    }
};

// The same 54 list objects are built again in each iteration, so after the first one the time is
// that of rebuilding lists already filled, as a running match does.
void BM_BuildFrameLists(benchmark::State& state) {
    CM3DDevice2 dev(nullptr);
    FrameLists f;
    for (auto _ : state) {
        f.Build(dev);
        benchmark::DoNotOptimize(f.lists[53].m_pIndices);
    }
}
BENCHMARK(BM_BuildFrameLists);

// Builds a mesh file in memory and reads it back through the game's loader. The shape is a
// slightly uneven sheet of 13 by 17 vertices, not a closed ball. The caller owns the mesh and
// deletes it.
CM3DXMesh* SphereMesh() {
    kvtools::M3dfMesh m;
    m.flags = M3DFVF_XYZ_TEX1;
    const int rows = 12, cols = 16;
    for (int i = 0; i <= rows; ++i)
        for (int j = 0; j <= cols; ++j) {
            kvtools::M3dfVertex v;
            v.x = j * 4, v.y = i * 4, v.z = (i * j) % 7;
            v.u = static_cast<uint16_t>(j * 64), v.v = static_cast<uint16_t>(i * 85);
            m.vertices.push_back(v);
        }
    int count = 0;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            // A row holds cols + 1 = 17 vertices, so the vertex below a is a + 17. For i = 1, j =
            // 2 the quad is 19, 20, 37, 36. All 192 quads give a count of 768 indices.
            const uint16_t a = static_cast<uint16_t>(i * (cols + 1) + j);
            for (uint16_t k : {a, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(a + cols + 2),
                               static_cast<uint16_t>(a + cols + 1)})
                m.indices.push_back(k);
            count += 4;
        }
    kvtools::M3dfMaterial mat;
    mat.texture = "Football0.gtx";
    mat.records = {{7, count}};
    m.materials.push_back(mat);
    std::vector<uint8_t> bytes = kvtools::M3dfMeshFile(kvtools::M3dfFileInfo(), m);
    CMemoryStream s(bytes.data(), static_cast<int>(bytes.size()));
    CM3DXMesh* mesh = new CM3DXMesh();
    M3DXLoadMeshFromStream(s, nullptr, nullptr, mesh);
    return mesh;
}

void BM_DrawFrameLists(benchmark::State& state) {
    if (!host::MakeDrawingSurface()) {
        state.SkipWithError("no OpenGL ES surface");
        return;
    }
    CM3DDevice2 dev(nullptr);
    FrameLists f;
    // Built once outside the loop, so that only drawing is timed here.
    f.Build(dev);
    CM3DXMesh* ball = SphereMesh();
    glViewport(0, 0, 480, 800);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // glOrthox takes 16.16 fixed point, where 65536 is 1.0: the view spans -3000 to 3000 in x and
    // y.
    glOrthox(-3000 * 65536, 3000 * 65536, -3000 * 65536, 3000 * 65536, -65536, 65536);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (auto& l : f.lists) dev.DrawDisplayList(&l);
        dev.PushAndTranslate(M3DXVector3(10, 20, 0));
        ball->DrawDisplayList();
        dev.PopMatrix(1);
        // Waits for the drawing to finish, so that its cost falls inside the iteration that issued
        // it.
        glFinish();
    }
    delete ball;
}
BENCHMARK(BM_DrawFrameLists)->Unit(benchmark::kMicrosecond);

}  // namespace
