/*
 * Gives tests a game object whose resource manager reads the built packs, and helpers that load
 * records from them by name. SetUp points the global game pointer at the fixture's own game, and
 * the named loads depend on that, so the helpers work only between SetUp and TearDown. SampleTexts
 * adds the globals on top and takes them away before the base undoes its part.
 */
#include "SampleContent.h"
#include "host/Host.h"
#include "system/GraphicsT.h"
#include "system/MemoryStream.h"
#include "system/MutableImage.h"
#include "system/RgbImage.h"
#include "system/StringInGame.h"

extern CGame* g_pGameApp;

namespace kvtest {

void SampleContent::SetUp() {
    host::ResetConfig();
    host::GetConfig().resDir = KAVRIN_TEST_RES_DIR;
    // A failed ASSERT leaves SetUp at once, before the global pointer is set.
    ASSERT_EQ(m_Res.Open("res.pak"), 1) << "the sample content is not built";
    ASSERT_EQ(m_Db.Open("res_db.pak"), 1);
    m_Manager.AddResFile(&m_Res, 2);
    m_Manager.AddResFile(&m_Db, 2);
    m_Game.m_pResourceManager = &m_Manager;
    g_pGameApp = &m_Game;
}

void SampleContent::TearDown() {
    // The game object dies with the fixture, so the global pointer must not outlive the test.
    g_pGameApp = nullptr;
    m_Game.m_pResourceManager = nullptr;
    host::ResetConfig();
}

std::vector<uint8_t> SampleContent::Record(const std::string& name) {
    CMemoryStream s(name.c_str());
    std::vector<uint8_t> out(static_cast<size_t>(s.GetLength()));
    // An empty record has no buffer to read into, so the read is skipped.
    if (!out.empty()) s.Read(out.data(), static_cast<int>(out.size()));
    return out;
}

CM3DTexture2::Image SampleContent::Texture(const std::string& name) {
    const std::vector<uint8_t> file = Record(name);
    CM3DTexture2::Image im;
    EXPECT_TRUE(CM3DTexture2::Parse(file.data(), file.size(), false, im)) << name;
    return im;
}

void SampleTexts::SetUp() {
    SampleContent::SetUp();
    m_Global.reset(new CGlobal(&m_Game));
    SetGlobal(m_Global.get());
}

void SampleTexts::TearDown() {
    // The texts are freed while the globals and packs are still in place; the rest is undone in
    // the reverse order of SetUp.
    StringInGame::Free();
    SetGlobal(nullptr);
    m_Global.reset();
    SampleContent::TearDown();
}

std::vector<uint16_t> SampleContent::PictureAt(const char* name, int x, int y) {
    std::vector<uint16_t> px(256 * 256, 0);
    CMemoryStream s(name);
    CRgbImage image(s);
    // A row is 512 bytes: 256 pixels of 16 bits.
    CMutableImage canvas(256, 256, 512, 16, px.data());
    CGraphics16 g;
    g.SetImage(&canvas);
    g.DrawRegion(&image, 0, 0, image.GetWidth(), image.GetHeight(), TRANS_NONE, x, y, 0);
    g.SetImage(nullptr);
    return px;
}

}  // namespace kvtest
