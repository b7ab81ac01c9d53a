/*
 * Shows the hero's walking model through the shared player preview. Enter loads the model, Build
 * packs his looks into m_Record and makes the texture, and the two draw methods read the height
 * back from that record, so Build has to run again after any change of looks.
 */
#include "game/menu_iphone/hero/HeroPreview.h"
#include "gles/GLTmatrix.h"

namespace {

const int kOne = 65536;  // 1.0 in the matrices' fixed point

// The hero's patches: style 1 wears mesh 2, style 3 mesh 0, the others none.
const signed char kHeroHair[4] = {-1, 2, -1, 0};

}  // namespace

// Linear between clamped ends: 180 cm gives 3248 + 25 * 1552 / 50 = 4024, and 205 cm reaches 4800.
int CHeroPreview::StyleHeight(int cm) {
    if (cm < 155) return 3248;
    if (cm > 205) return 4800;
    return 3248 + (cm - 155) * 1552 / 50;
}

// A narrower range than StyleHeight: 178 cm gives 3248 + 18 * 583 / 36 = 3539.
int CHeroPreview::CardHeight(int cm) {
    if (cm < 160) return 3248;
    if (cm > 196) return 3831;
    return 3248 + (cm - 160) * 583 / 36;
}

// The upper bounds are exclusive: 69 kg gives 9, 70 kg gives 10.
int CHeroPreview::WidthTenths(int kg) {
    if (kg < 50) return 8;
    if (kg < 70) return 9;
    if (kg < 90) return 10;
    if (kg < 110) return 11;
    if (kg < 130) return 12;
    return 13;
}

void CHeroPreview::Enter(CM3DDevice2* device) {
    for (int i = 0; i < 4; ++i) m_Preview.m_HairMeshOfStyle[i] = kHeroHair[i];
    m_Preview.Load(device, "act\\walk.anim", "Player2.smesh");
    m_Preview.Enter(0, 0);
}

void CHeroPreview::Exit() { m_Preview.Exit(); }

void CHeroPreview::Build(int heightCm, int weightKg, int skin, int hairColour, int hairStyleCode, int shoes) {
    m_Record = _PlayerDataBase();
    m_Record.m_nAbilities[9] = static_cast<uint8_t>(skin);
    m_Record.m_nAbilities[10] = static_cast<uint8_t>(hairColour);
    m_Record.m_nAbilities[11] = static_cast<uint8_t>(hairStyleCode);
    m_Record.m_nAbilities[12] = static_cast<uint8_t>(heightCm);
    m_Record.m_nAbilities[13] = static_cast<uint8_t>(weightKg);
    m_nWeight = weightKg;
    m_Preview.BuildPlayerTexture(&m_Record, false, shoes);
}

void CHeroPreview::DrawStyle(int angle) {
    GLTmatrix t, s, ry, rz;
    t.SetTranslate(-78643, -117965, -4 * kOne);  // (-1.2, -1.8, -4.0)
    // The product needs 64 bits: even the smallest factor, 23 * 65536 * 3248, is about 4.9
    // thousand million.
    const int scale = static_cast<int>(23LL * kOne * StyleHeight(m_Record.m_nAbilities[12]) / 4096);
    // Weight widens only the x axis; height scales all three.
    s.SetScale(scale * WidthTenths(m_nWeight) / 10, scale, scale);
    ry.SetRotateY(angle + 2250);
    rz.SetRotateZ(-50);
    m_Preview.DrawModel(&m_Record, t * s * (ry * rz), m_Preview.m_pAnimSet, m_Preview.WalkTime());
}

void CHeroPreview::DrawCard() {
    GLTmatrix t, s, rx, ry;
    t.SetTranslate(3277, -104858, -3 * kOne);  // (0.05, -1.6, -3.0)
    const int scale = static_cast<int>(17LL * kOne * CardHeight(m_Record.m_nAbilities[12]) / 4096);
    s.SetScale(scale, scale, scale);
    rx.SetRotateX(128);
    ry.SetRotateY(2112);
    m_Preview.DrawModel(&m_Record, t * s * (rx * ry), m_Preview.m_pAnimSet, m_Preview.WalkTime());
}
