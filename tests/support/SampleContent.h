// The built sample content for tests that check it: the packs "res.pak" and "res_db.pak" of the build
// opened into a resource manager of a stand-in game object, so that named loads (memory streams,
// textures, meshes, sprites) find their records as they do in the game.
#pragma once
#include <gtest/gtest.h>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "game/Game.h"
#include "game/Global.h"
#include "m3d/M3DTexture2.h"
#include "system/ResFile.h"
#include "system/ResourceManager.h"

namespace kvtest {

class SampleContent : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The whole record; empty when the packs do not hold it.
    static std::vector<uint8_t> Record(const std::string& name);
    // The record read as a 3D texture (a test failure when it does not parse).
    static CM3DTexture2::Image Texture(const std::string& name);
    // The picture alone on a 256 x 256 5-6-5 canvas at (x, y): what a player's composed texture shows
    // where that picture lies.
    static std::vector<uint16_t> PictureAt(const char* name, int x, int y);

    CGame m_Game;
    CResourceManager m_Manager;
    CResFile m_Res, m_Db;
};

// The sample content with the game's globals set, for tests that read its texts through StringInGame.
class SampleTexts : public SampleContent {
protected:
    void SetUp() override;
    void TearDown() override;
    std::unique_ptr<CGlobal> m_Global;
};

}  // namespace kvtest
