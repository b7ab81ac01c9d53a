// A sprite: modules cut from a texture, frames of modules and timed animations of frames, read from a
// .bsprite file with up to four palette images, painted through CGraphics with flips and quarter
// turns. Menus, the match display and the fonts own sprites; 13 animation slots let one shared sprite
// drive several independent animations.
#pragma once
#include "system/BSprite.h"

class CGraphics;
class CImage;
class CIndexedImage;

class ASprite {
public:
    enum { PALETTE_COUNT = 4, ANIM_SLOTS = 13 };
    // Transform flags of the painting operations.
    enum { FLAG_MIRROR_H = 1, FLAG_MIRROR_V = 2, FLAG_ROTATE = 4 };
    // Painting flags (bit 0 horizontal, 1 vertical, 2 quarter turn) to the transform of DrawRegion.
    static const unsigned char s_FlagToTransform[8];
    static const char* const s_PaletteSuffix[PALETTE_COUNT];

    ASprite();
    ASprite(const char* name, int paletteCount, bool flip);
    // Draws from image, which the sprite neither owns nor deletes.
    ASprite(const char* name, CImage* image, int, bool);
    ~ASprite();

    // Reads name + ".bsprite"; a missing or bad file leaves an empty sprite and logs why.
    bool LoadSprite(const char* name);
    // Loads palette images 0..paletteCount-1 (name + suffix + ".gtx"), replacing owned ones.
    void LoadImage(const char* name, int paletteCount, bool flip);
    // Reads the records from memory (what LoadSprite does after reading the file).
    bool LoadSpriteData(const unsigned char* data, unsigned int size, const char* name);
    void SetImage(CIndexedImage* image, bool keyed);
    // Draws from image from now on (not owned).
    void SetImage(CImage* image);
    void FixSprite(float left, float top, float right, float bottom);

    // Chooses palette image c as the current image when it exists; false otherwise.
    bool SelectPaletteImage(int c);
    CImage* GetPaletteImage(int i) const { return i >= 0 && i < PALETTE_COUNT ? m_pPalettes[i] : nullptr; }
    CImage* GetCurrentImage() const { return m_pImage; }
    void SetCurrentPalette(int p) { m_nCurrentPalette = p; }
    int GetCurrentPalette() const { return m_nCurrentPalette; }
    const BSprite& GetData() const { return m_Data; }

    int GetModuleCount() const { return static_cast<int>(m_Data.modules.size()); }
    int GetFrameCount() const { return static_cast<int>(m_Data.frames.size()); }
    int GetAnimCount() const { return static_cast<int>(m_Data.anims.size()); }
    int GetModuleWidth(int m) const;
    int GetModuleHeight(int m) const;
    int GetFrameWidth(int f) const;
    int GetFrameHeight(int f) const;
    int GetFrameModuleWidth(int f, int i) const;
    int GetFrameModuleHeight(int f, int i) const;
    int GetFrameModuleX(int f, int i) const;
    int GetFrameModuleY(int f, int i) const;
    int GetAFrames(int a) const;
    int GetFModules(int f) const;
    int GetFrameCollisionLeft(int f) const;
    int GetFrameCollisionTop(int f) const;
    int GetFrameCollisionRight(int f) const;
    int GetFrameCollisionBottom(int f) const;
    int GetCurrentAnimation(int slot = 0) const;
    int GetCurrentAnimationFrame(int slot = 0) const;

    void PaintModule(CGraphics* g, int m, int x, int y, int flags);
    void PaintFModule(CGraphics* g, int f, int i, int x, int y, int flags, int ox, int oy);
    void PaintFrame(CGraphics* g, int f, int x, int y, int flags, int ox, int oy);
    void PaintAFrame(CGraphics* g, int a, int i, int x, int y, int flags, int ox, int oy);

    void SetCurrentAnimation(int slot, int a, bool loop);
    void SetCurrentAnimation(int a, bool loop) { SetCurrentAnimation(0, a, loop); }
    // Paints the slot's animation frame, then advances it; returns the slot's animation frame index.
    int PaintAndUpdateCurrentAnimation(CGraphics* g, int slot, int x, int y, int flags, int ox, int oy);
    int PaintAndUpdateCurrentAnimation(CGraphics* g, int x, int y, int flags, int ox, int oy) {
        return PaintAndUpdateCurrentAnimation(g, 0, x, y, flags, ox, oy);
    }
    bool IsAnimationDone(int slot) const;
    bool IsAnimationDone() const { return IsAnimationDone(0); }

private:
    struct AnimSlot {
        int anim = 0;
        int aframe = 0;  // index within the animation
        int tick = 0;
        bool loop = false;
    };

    const BSprite::FModule* FModuleAt(int f, int i) const;
    void PaintFrameAt(CGraphics* g, int f, int x, int y, int flags, int ox, int oy, int depth);
    void PaintFModuleAt(CGraphics* g, int f, int i, int x, int y, int flags, int ox, int oy, int depth);
    void FreePalettes();

    BSprite m_Data;
    CImage* m_pPalettes[PALETTE_COUNT] = {};
    CImage* m_pImage = nullptr;  // the image drawn
    int m_nCurrentPalette = 0;   // palette argument of DrawRegion
    bool m_bOwnPalettes = false;
    AnimSlot m_Slots[ANIM_SLOTS];

    ASprite(const ASprite&) = delete;
    ASprite& operator=(const ASprite&) = delete;
};
