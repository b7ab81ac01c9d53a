/*
 * Loads a sprite's layout and palette images, paints its modules, frames and animations, and steps
 * the animation slots. Painting runs downwards: an animation step places a frame, a frame walks
 * its records, and each record paints a module or another frame, with mirror flags combined on the
 * way. The paint calls reach the graphics object only in PaintModule, which needs a current image.
 * Slots advance by paint calls, not by a clock, and a successful load of new sprite data resets
 * them.
 */
#include "system/ASprite.h"
#include <climits>
#include <string>
#include "osp/Log.h"
#include "system/GLImage.h"
#include "system/Graphics.h"
#include "system/IndexedImage.h"
#include "system/MemoryStream.h"

// Indexed by the low three flag bits; the value is the transform number handed to DrawRegion, so
// the order must follow the flag bits.
const unsigned char ASprite::s_FlagToTransform[8] = {0, 2, 1, 3, 5, 7, 4, 6};
// Indexed by palette number, the same one SelectPaletteImage takes: palette 1 of "ball" is read
// from "ball_Black.gtx".
const char* const ASprite::s_PaletteSuffix[PALETTE_COUNT] = {"", "_Black", "_red", "_green"};

namespace {
// The reader refuses frames that place themselves; this only bounds the stack.
const int kMaxFrameDepth = 64;
}  // namespace

ASprite::ASprite() {}

ASprite::ASprite(const char* name, int paletteCount, bool flip) {
    LoadSprite(name);
    LoadImage(name, paletteCount, flip);
}

// The caller keeps ownership of the image: it is not entered in m_pPalettes, the only images
// FreePalettes deletes. The last two arguments are ignored.
ASprite::ASprite(const char* name, CImage* image, int, bool) {
    LoadSprite(name);
    m_pImage = image;
}

ASprite::~ASprite() { FreePalettes(); }

// Clears m_pImage when it points at a palette about to be deleted, so it cannot dangle. An image
// set from outside stays current.
void ASprite::FreePalettes() {
    if (m_bOwnPalettes) {
        for (CImage* p : m_pPalettes) {
            if (p == m_pImage) m_pImage = nullptr;
            delete p;
        }
    }
    for (CImage*& p : m_pPalettes) p = nullptr;
    m_bOwnPalettes = false;
}

bool ASprite::LoadSprite(const char* name) {
    // Cleared before anything can fail, so a failed load does not leave the former sprite in
    // place.
    m_Data.Clear();
    if (!name) return false;
    std::string file = std::string(name) + ".bsprite";
    CMemoryStream stream(file.c_str());
    if (stream.GetLength() <= 0) {
        AppLogException("ASprite: %s not found", file.c_str());
        return false;
    }
    return LoadSpriteData(stream.GetBuffer(), static_cast<unsigned int>(stream.GetLength()), file.c_str());
}

bool ASprite::LoadSpriteData(const unsigned char* data, unsigned int size, const char* name) {
    std::string error;
    if (!m_Data.Parse(data, size, error)) {
        AppLogException("ASprite: %s: %s", name ? name : "(memory)", error.c_str());
        return false;
    }
    // The slots hold animation numbers of the previous data, so they restart once the new data has
    // parsed.
    for (AnimSlot& s : m_Slots) s = AnimSlot();
    return true;
}

void ASprite::LoadImage(const char* name, int paletteCount, bool flip) {
    FreePalettes();
    m_pImage = nullptr;
    if (!name) return;
    // The suffix table and m_pPalettes end at PALETTE_COUNT.
    if (paletteCount > PALETTE_COUNT) paletteCount = PALETTE_COUNT;
    for (int i = 0; i < paletteCount; ++i) {
        std::string file = std::string(name) + s_PaletteSuffix[i] + ".gtx";
        CMemoryStream stream(file.c_str());
        if (stream.GetLength() == 0) {
            AppLogException("ASprite: palette image %s not found", file.c_str());
            // A missing image leaves its entry null, which SelectPaletteImage refuses; the other
            // palettes still load. If palette 0 is missing, nothing paints until another image is
            // chosen.
            continue;
        }
        m_pPalettes[i] = new CGLImage(stream, flip);
    }
    m_bOwnPalettes = true;
    m_pImage = m_pPalettes[0];
}

// Makes the first colour of palette 0 the image's colour key, or 0 when it has no palette. With
// keyed false the image's flags stay as they are. Loaded palettes are kept and can be selected
// again.
void ASprite::SetImage(CIndexedImage* image, bool keyed) {
    m_pImage = image;
    if (image && keyed) {
        const unsigned short* palette = image->GetPalette(0);
        image->m_nFlags |= CImage::FLAG_KEYED;
        image->m_nColorKey = palette ? palette[0] : 0;
    }
}

void ASprite::SetImage(CImage* image) { m_pImage = image; }

// The insets are stored in the image, so they affect whoever else draws it and do not follow a
// switch to another palette.
void ASprite::FixSprite(float left, float top, float right, float bottom) {
    if (!m_pImage) return;
    m_pImage->m_fInsetLeft = left;
    m_pImage->m_fInsetTop = top;
    m_pImage->m_fInsetRight = right;
    m_pImage->m_fInsetBottom = bottom;
}

bool ASprite::SelectPaletteImage(int c) {
    if (c < 0 || c >= PALETTE_COUNT || !m_pPalettes[c]) return false;
    m_pImage = m_pPalettes[c];
    return true;
}

// Queries. A number the sprite does not hold gives 0.

int ASprite::GetModuleWidth(int m) const { return m >= 0 && m < GetModuleCount() ? m_Data.modules[m].w : 0; }

int ASprite::GetModuleHeight(int m) const { return m >= 0 && m < GetModuleCount() ? m_Data.modules[m].h & 0xFF : 0; }

int ASprite::GetFrameWidth(int f) const { return f >= 0 && f < GetFrameCount() ? m_Data.frames[f].rectW : 0; }

int ASprite::GetFrameHeight(int f) const { return f >= 0 && f < GetFrameCount() ? m_Data.frames[f].rectH : 0; }

const BSprite::FModule* ASprite::FModuleAt(int f, int i) const {
    if (f < 0 || f >= GetFrameCount() || i < 0) return nullptr;
    // A frame's i-th record may lie past its own count (the fonts' frame 0 reaches every glyph this
    // way), but never past the block.
    size_t k = static_cast<size_t>(m_Data.frames[f].first) + static_cast<size_t>(i);
    return k < m_Data.fmodules.size() ? &m_Data.fmodules[k] : nullptr;
}

int ASprite::GetFrameModuleWidth(int f, int i) const {
    const BSprite::FModule* fm = FModuleAt(f, i);
    return fm ? GetModuleWidth(fm->number & 0xFF) : 0;
}

int ASprite::GetFrameModuleHeight(int f, int i) const {
    const BSprite::FModule* fm = FModuleAt(f, i);
    return fm ? GetModuleHeight(fm->number & 0xFF) : 0;
}

int ASprite::GetFrameModuleX(int f, int i) const {
    const BSprite::FModule* fm = FModuleAt(f, i);
    return fm ? fm->x : 0;
}

int ASprite::GetFrameModuleY(int f, int i) const {
    const BSprite::FModule* fm = FModuleAt(f, i);
    return fm ? fm->y : 0;
}

int ASprite::GetAFrames(int a) const { return a >= 0 && a < GetAnimCount() ? m_Data.anims[a].count : 0; }

int ASprite::GetFModules(int f) const { return f >= 0 && f < GetFrameCount() ? m_Data.frames[f].count : 0; }

int ASprite::GetFrameCollisionLeft(int f) const { return f >= 0 && f < GetFrameCount() ? m_Data.frames[f].colLeft : 0; }

int ASprite::GetFrameCollisionTop(int f) const { return f >= 0 && f < GetFrameCount() ? m_Data.frames[f].colTop : 0; }

int ASprite::GetFrameCollisionRight(int f) const {
    return f >= 0 && f < GetFrameCount() ? m_Data.frames[f].colRight : 0;
}

int ASprite::GetFrameCollisionBottom(int f) const {
    return f >= 0 && f < GetFrameCount() ? m_Data.frames[f].colBottom : 0;
}

int ASprite::GetCurrentAnimation(int slot) const { return slot >= 0 && slot < ANIM_SLOTS ? m_Slots[slot].anim : 0; }

// Goes from slot to animation step to frame: with first = 20 and aframe = 3 it returns the frame
// of aframes[23]. The 0 for a bad slot or animation looks the same as frame 0.
int ASprite::GetCurrentAnimationFrame(int slot) const {
    if (slot < 0 || slot >= ANIM_SLOTS) return 0;
    const AnimSlot& s = m_Slots[slot];
    if (s.anim < 0 || s.anim >= GetAnimCount() || s.aframe >= m_Data.anims[s.anim].count) return 0;
    return m_Data.aframes[m_Data.anims[s.anim].first + s.aframe].frame;
}

// Painting. Numbers the sprite does not hold paint nothing.

void ASprite::PaintModule(CGraphics* g, int m, int x, int y, int flags) {
    if (!g || !m_pImage || m < 0 || m >= GetModuleCount()) return;
    const BSprite::Module& mod = m_Data.modules[m];
    if (mod.w == 0 || mod.h == 0) return;
    g->DrawRegion(m_pImage, mod.x, mod.y, mod.w, mod.h, s_FlagToTransform[flags & 7], x, y,
                  static_cast<unsigned int>(m_nCurrentPalette));
}

void ASprite::PaintFModule(CGraphics* g, int f, int i, int x, int y, int flags, int ox, int oy) {
    PaintFModuleAt(g, f, i, x, y, flags, ox, oy, 0);
}

void ASprite::PaintFModuleAt(CGraphics* g, int f, int i, int x, int y, int flags, int ox, int oy, int depth) {
    const BSprite::FModule* fm = FModuleAt(f, i);
    if (!fm) return;
    x += (flags & FLAG_MIRROR_H) ? -fm->x : fm->x;
    y += (flags & FLAG_MIRROR_V) ? -fm->y : fm->y;
    // XOR lets a mirrored record inside a mirrored frame cancel out, so its picture is drawn
    // unmirrored.
    int combined = flags ^ (fm->flags & BSprite::FM_TRANSFORM);
    // A placed frame needs no size correction: it receives the combined flags and mirrors its own
    // records about its origin.
    if (fm->PlacesFrame()) {
        PaintFrameAt(g, fm->number, x, y, combined, ox, oy, depth + 1);
        return;
    }
    // A mirrored frame mirrors about its origin.
    if (flags & FLAG_MIRROR_H) x -= GetModuleWidth(fm->number);
    // Uses the stored height because GetModuleHeight keeps only the low byte. The correction works
    // as for the width: origin 100, record x 10 and width 16 normally cover 110 to 126, and
    // mirrored start at 100 - 10 - 16 = 74, covering 74 to 90.
    if (flags & FLAG_MIRROR_V) y -= m_Data.modules[fm->number].h;
    PaintModule(g, fm->number, x, y, combined);
}

void ASprite::PaintFrame(CGraphics* g, int f, int x, int y, int flags, int ox, int oy) {
    PaintFrameAt(g, f, x, y, flags, ox, oy, 0);
}

void ASprite::PaintFrameAt(CGraphics* g, int f, int x, int y, int flags, int ox, int oy, int depth) {
    if (f < 0 || f >= GetFrameCount() || depth > kMaxFrameDepth) return;
    int n = m_Data.frames[f].count;
    for (int i = 0; i < n; ++i) PaintFModuleAt(g, f, i, x, y, flags, ox, oy, depth);
}

// Subtracts the origin ox, oy and adds the step's own offset, whose sign turns under mirroring: x
// = 100, ox = 8, af.x = 5 paints at 97, or at 87 when mirrored. Below this call ox and oy are only
// passed along and move nothing.
void ASprite::PaintAFrame(CGraphics* g, int a, int i, int x, int y, int flags, int ox, int oy) {
    if (a < 0 || a >= GetAnimCount() || i < 0 || i >= m_Data.anims[a].count) return;
    const BSprite::AFrame& af = m_Data.aframes[m_Data.anims[a].first + i];
    int dx = (flags & FLAG_MIRROR_H) ? ox + af.x : ox - af.x;
    int dy = (flags & FLAG_MIRROR_V) ? oy + af.y : oy - af.y;
    PaintFrame(g, af.frame, x - dx, y - dy, flags ^ (af.flags & BSprite::FM_TRANSFORM), dx, dy);
}

// Animation slots.

void ASprite::SetCurrentAnimation(int slot, int a, bool loop) {
    if (slot < 0 || slot >= ANIM_SLOTS) return;
    AnimSlot& s = m_Slots[slot];
    s.anim = a;
    s.aframe = 0;
    s.tick = 0;
    s.loop = loop;
}

// Paints first and advances afterwards, so the returned step is the one the next call will paint.
// A duration counts paints: 3 shows the step three times, while 0 and 1 both show it once.
int ASprite::PaintAndUpdateCurrentAnimation(CGraphics* g, int slot, int x, int y, int flags, int ox, int oy) {
    if (slot < 0 || slot >= ANIM_SLOTS) return 0;
    AnimSlot& s = m_Slots[slot];
    if (s.anim < 0 || s.anim >= GetAnimCount() || m_Data.anims[s.anim].count == 0) return s.aframe;
    const BSprite::Anim& anim = m_Data.anims[s.anim];
    if (s.aframe >= anim.count) s.aframe = anim.count - 1;
    PaintAFrame(g, s.anim, s.aframe, x, y, flags, ox, oy);

    // A finished slot keeps counting for as long as it is painted; stopping at INT_MAX avoids
    // overflow.
    if (s.tick < INT_MAX) s.tick++;
    if (s.tick >= m_Data.aframes[anim.first + s.aframe].duration) {
        if (s.aframe + 1 < anim.count) {
            s.aframe++;
            s.tick = 0;
        } else if (s.loop) {
            s.aframe = 0;
            s.tick = 0;
        }
        // A non-looping slot stays on its last frame while the tick keeps counting.
    }
    return s.aframe;
}

// The last step must also have been shown for its full duration: steps of 2 and 3 are done after
// the fifth paint. A looping slot is never done, while an unknown slot, or a non-looping one with
// an unknown or empty animation, counts as done, so a caller waiting on it does not wait forever.
bool ASprite::IsAnimationDone(int slot) const {
    if (slot < 0 || slot >= ANIM_SLOTS) return true;
    const AnimSlot& s = m_Slots[slot];
    if (s.loop) return false;
    if (s.anim < 0 || s.anim >= GetAnimCount() || m_Data.anims[s.anim].count == 0) return true;
    const BSprite::Anim& anim = m_Data.anims[s.anim];
    if (s.aframe < anim.count - 1) return false;
    return s.tick >= m_Data.aframes[anim.first + anim.count - 1].duration;
}
