// The sample content's shared images load through the packs in a running game.
#include <gtest/gtest.h>
#include "HeadlessGame.h"
#include "system/GLImage.h"
#include "system/ImageFileManager.h"

TEST(SampleImages, FontAndFlagShadowLoadFromThePacks) {
    int fontW = -1, shadowW = -1;
    unsigned fontTexture = 0, shadowTexture = 0;
    kvtest::RunOptions o;
    o.frames = 2;
    o.onFrame = [&](int frame) {
        if (frame != 2 || !CImageFileManager::m_stImageFileManager) return;
        CGLImage* font = CImageFileManager::m_stImageFileManager->GetImage(IMAGE_FILE_FONT);
        CGLImage* shadow = CImageFileManager::m_stImageFileManager->GetImage(IMAGE_FILE_ALPHA_FLAG);
        fontW = font->m_nWidth, fontTexture = font->GetTexture();
        shadowW = shadow->m_nWidth, shadowTexture = shadow->GetTexture();
        CImageFileManager::m_stImageFileManager->ReleaseImage();
    };
    kvtest::RunGame(o);
    EXPECT_EQ(fontW, 1024);  // the atlas of the service's fourteen fonts
    EXPECT_NE(fontTexture, 0u);
    EXPECT_GE(shadowW, 255);  // the shadow's region reaches x = 255
    EXPECT_NE(shadowTexture, 0u);
}
