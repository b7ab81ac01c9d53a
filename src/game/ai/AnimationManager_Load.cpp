// The match renderer's resources: the staged loading with the key-frame cache, the kit textures
// composed on the software raster, and the releases. A file that is missing leaves its thing
// undrawn; it is logged once, when the match loads.
#include <cstdio>
#include <cstring>
#include <vector>
#include "game/ai/AnimationManager.h"
#include "game/ai/Device.h"
#include "game/ai/KineticGoal.h"
#include "game/ai/Player.h"
#include "game/ai/TeamManager.h"
#include "m3d/M3DDevice2.h"
#include "m3d/M3DFFormat.h"
#include "m3d/M3DTexture2.h"
#include "m3d/M3DTextureManager.h"
#include "m3d/M3DXAnimationController.h"
#include "m3d/M3DXAnimationSet.h"
#include "m3d/M3DXDisplayList.h"
#include "m3d/M3DXMesh.h"
#include "m3d/M3DXSkinMesh.h"
#include "osp/Log.h"
#include "system/ASprite.h"
#include "system/GraphicsT.h"
#include "system/IndexedImage.h"
#include "system/MathKV.h"
#include "system/MemoryStream.h"
#include "system/MutableImage.h"
#include "system/RgbImage.h"

namespace {

// The boots a kit shows: an unknown style wears the first.
int KitShoeOf(const CPlayer& player) {
    const int shoe = player.GetPlayerShooeStyle();
    return shoe < 0 || shoe > 4 ? 0 : shoe;
}

// The shirt number is the squad place + 1 (1 to 25; frame 0 of a style shows none).
int KitShirtOf(const CPlayer& player) {
    const CTeam* side = player.m_pMyTeam;
    // A player without a team gets -1 here, and so does not index past the 25 squad places:
    // anything outside 0 to 24 ends as shirt 0.
    const int member = side ? side->GetSquadMember(player.m_nPosIndex) : -1;
    return member >= 0 && member < 25 ? member + 1 : 0;
}

// Display lists are built on the CPU; no OpenGL call is made, so no device is needed.
CM3DDevice2& ListBuilder() {
    // One builder, made on first use, serves each quad in this file.
    static CM3DDevice2 s_Builder(nullptr);
    return s_Builder;
}

template <typename T>
void Free(T*& p) {
    // The pointer comes by reference so that the member itself becomes null. That lets a release
    // run twice, or on things that never loaded, because deleting null does nothing.
    delete p;
    p = nullptr;
}

#pragma pack(push, 1)
// The array goes to BuildPrimitive as raw memory with M3DFVF_XYZ_TEX1, so the order and width of
// the fields must agree with that format. Packed, one vertex takes 10 bytes.
struct TexturedVertex {
    int16_t x, y, z;
    uint16_t u, v;  // 4096 = 1.0
};
// The partner of M3DFVF_XYZ_DIFFUSE, 12 bytes packed. The pad field puts the 32-bit colour at
// offset 8.
struct ColouredVertex {
    int16_t x, y, z, pad;
    uint32_t colour;
};
#pragma pack(pop)

const char* const kPlayerMesh = "Player%d.smesh";
const char* const kHeadBone = "Bip01_Head";
const char* const kHandBone = "Bip01_R_Hand";
const uint16_t kKitBackground = 0x8410;  // mid grey where no part covers the kit

}  // namespace

// The pictures a kit is drawn from, loaded for one composition.
struct CAnimationManager::KitParts {
    // KitParts owns each picture below. A null entry means that the file could not be used, and
    // the composing then skips that part.
    CIndexedImage* pNumberImage = nullptr;
    ASprite* pNumbers = nullptr;
    CRgbImage* pSkin[3] = {};
    CRgbImage* pHair[4] = {};
    CRgbImage* pShoe[5] = {};
    CRgbImage* pKit[2] = {};
    CRgbImage* pKeeperKit[2] = {};
    int nNumberStyle[2] = {};

    ~KitParts() {
        // The sprite was made from pNumberImage, so it goes before the picture.
        delete pNumbers;
        delete pNumberImage;
        for (CRgbImage* i : pSkin) delete i;
        for (CRgbImage* i : pHair) delete i;
        for (CRgbImage* i : pShoe) delete i;
        for (CRgbImage* i : pKit) delete i;
        for (CRgbImage* i : pKeeperKit) delete i;
    }
    // A picture of the packs; null (logged) when it is missing or unreadable.
    template <typename Image>
    static Image* LoadAs(const char* name) {
        CMemoryStream s(name);
        // An empty stream never reaches the image constructor. A picture that decodes to zero
        // width or height is treated as missing too, so callers get either null or something with
        // an area to draw.
        Image* image = s.GetLength() > 0 ? new Image(s) : nullptr;
        s.Close();
        if (image && image->GetWidth() > 0 && image->GetHeight() > 0) return image;
        delete image;
        AppLogException("[AnimationManager] kit picture \"%s\" missing: left out of the kits", name);
        return nullptr;
    }
    static CRgbImage* Load(const char* name) { return LoadAs<CRgbImage>(name); }
    static CIndexedImage* LoadIndexed(const char* name) { return LoadAs<CIndexedImage>(name); }
};

// ---- loading what one draws with ----

CM3DTexture2* CAnimationManager::LoadTexture(const char* name) const {
    CM3DTexture2* t = new CM3DTexture2(name, true);
    // A zero m_nTexture after construction means that nothing was loaded. On success the caller
    // owns the texture and has to free it.
    if (t->m_nTexture) return t;
    delete t;
    AppLogException("[AnimationManager] texture \"%s\" missing: not drawn", name);
    return nullptr;
}

CM3DXMesh* CAnimationManager::LoadMesh(const char* name, CM3DTextureManager* textures) const {
    CM3DXMesh* m = new CM3DXMesh();
    // The cast picks the overload that takes a single texture; a bare nullptr would fit either
    // pointer type.
    const int r = textures ? m->Load(name, m_pM3DDevice, textures)
                           : m->Load(name, m_pM3DDevice, static_cast<CM3DTexture2*>(nullptr));
    // Load reports success with 0. A mesh without indices has nothing to draw and is handled as
    // missing.
    if (r == 0 && m->m_nIndexCount > 0) return m;
    delete m;
    AppLogException("[AnimationManager] mesh \"%s\" missing: not drawn", name);
    return nullptr;
}

CM3DXSkinMesh* CAnimationManager::LoadSkinMesh(const char* name) const {
    CM3DXSkinMesh* m = new CM3DXSkinMesh();
    // Both are required: a result of 0 and a root to the skeleton. Callers may therefore use a
    // non-null result without checking m_pRoot.
    if (m->Load(name, m_pM3DDevice, nullptr, 0) == 0 && m->m_pRoot) return m;
    delete m;
    AppLogException("[AnimationManager] skinned mesh \"%s\" missing: not drawn", name);
    return nullptr;
}

CM3DXAnimationController* CAnimationManager::LoadAnimation(const char* name) const {
    CM3DXAnimationController* c = new CM3DXAnimationController();
    // Success is non-zero here, the opposite of the mesh loaders above. The animation set is asked
    // for its period only after a successful load, and a period of 0 counts as missing.
    if (c->Load(name, 1) && c->GetAnimationSet(0)->GetPeriod() > 0) return c;
    delete c;
    AppLogException("[AnimationManager] animation \"%s\" missing: not drawn", name);
    return nullptr;
}

CM3DXDisplayList* CAnimationManager::BuildQuad(int x0, int z0, int x1, int z1, bool textured) const {
    // The quad lies flat at y = 0, with its corners listed in order around the edge from (x0, z0).
    // The corners are narrowed to 16 bits, so they must stay within -32768 to 32767. The caller
    // owns the list.
    CM3DXDisplayList* list = new CM3DXDisplayList();
    if (textured) {
        // The texture coordinates run from 0 to 4096 on both axes, so the whole picture is
        // stretched once over the quad whatever its size.
        const TexturedVertex v[4] = {{static_cast<int16_t>(x0), 0, static_cast<int16_t>(z0), 0, 0},
                                     {static_cast<int16_t>(x1), 0, static_cast<int16_t>(z0), 4096, 0},
                                     {static_cast<int16_t>(x1), 0, static_cast<int16_t>(z1), 4096, 4096},
                                     {static_cast<int16_t>(x0), 0, static_cast<int16_t>(z1), 0, 4096}};
        ListBuilder().BuildPrimitive(list, M3DPT_QUADLIST, 0, 1, M3DFVF_XYZ_TEX1, v);
    } else {
        const ColouredVertex v[4] = {{static_cast<int16_t>(x0), 0, static_cast<int16_t>(z0), 0, 31},
                                     {static_cast<int16_t>(x1), 0, static_cast<int16_t>(z0), 0, 31},
                                     {static_cast<int16_t>(x1), 0, static_cast<int16_t>(z1), 0, 31},
                                     {static_cast<int16_t>(x0), 0, static_cast<int16_t>(z1), 0, 31}};
        ListBuilder().BuildPrimitive(list, M3DPT_QUADLIST, 0, 1, M3DFVF_XYZ_DIFFUSE, v);
    }
    return list;
}

void CAnimationManager::SetRefereeCardType(int type) {
    // Type 0 hides the card, any other type shows it. The list is rebuilt in both cases, with the
    // colour that goes with the type.
    m_bCardShown = type != 0;
    m_nCardType = type;
    const uint32_t colour = type ? 1023 : 31;
    // Unlike the quads of BuildQuad this one stands upright: z is 0 and it spans 120 in x and 200
    // in y around its origin.
    const ColouredVertex v[4] = {
        {-60, 100, 0, 0, colour}, {60, 100, 0, 0, colour}, {60, -100, 0, 0, colour}, {-60, -100, 0, 0, colour}};
    // The list object is kept between calls and filled again. It is made anew only on the first
    // call or after ReleaseOwnResources has freed it.
    if (!m_pCardList) m_pCardList = new CM3DXDisplayList();
    ListBuilder().BuildPrimitive(m_pCardList, M3DPT_QUADLIST, 0, 1, M3DFVF_XYZ_DIFFUSE, v);
}

// ---- the staged loading ----

int CAnimationManager::LoadMeshAndTexture(CM3DTextureManager* textures) {
    // Each call does one stage and returns NOT_FINISHED, so the caller has to keep calling until
    // it gets 0. The stages must run in order from 0: most of them overwrite their pointers
    // without freeing the old ones and rely on the release in stage 0.
    const int step = m_nLoadStep;
    // The counter moves on before the work is done and stops at LAST_LOAD_STEP. From there each
    // call repeats the same stage, which the cache filling needs because it takes many calls.
    if (step < LAST_LOAD_STEP) m_nLoadStep++;
    switch (step) {
        case 0:
            ReleaseMeshAndTex();
            // ReleaseMeshAndTex has just set the step back to 0, undoing the increment above.
            // Without this line the next call would run stage 0 again, and loading would never get
            // further.
            m_nLoadStep = 1;
            StartNewReplayRecord();
            break;
        case 1: LoadPlayerMeshes(); break;
        case 2: break;
        case KIT_LOAD_STEP: BuildPlayerTexture(); break;
        case 4: {
            InitializeReferee();
            // The texture and the mesh are chosen by the same ball type, so they match. Without a
            // device both use type 0.
            const int ball = m_pDevice ? m_pDevice->m_NewMatchInfo.nBallType : 0;
            char name[32];
            std::snprintf(name, sizeof name, "Football%d.gtx", ball);
            m_pBallTexture = LoadTexture(name);
            m_pBallMesh = LoadMesh(BallMeshName(ball));
            break;
        }
        case 5: LoadSceneProps(textures); break;
        case 6: {
            for (CKineticGoal* g : m_pGoal)
                if (g) g->SetNeedUpdate();
            // There are two points for each end, at x = 8000 and x = -8000. They are opposite
            // corners of an upright rectangle: one at y 640, z -640, the other at y 0, z 640.
            const M3DXVector3 points[GOAL_POINTS] = {
                {8000, 640, -640}, {8000, 0, 640}, {-8000, 640, -640}, {-8000, 0, 640}};
            for (int i = 0; i < GOAL_POINTS; ++i) m_GoalPoint[i] = points[i];
            break;
        }
        default:
            // Progress counts 1024 for each action. The call that fills the last action still
            // returns NOT_FINISHED; the one after it resets the highlights and returns 0.
            if (m_nCacheProgress < CACHED_ACTIONS * 1024) {
                FillKeyFrameCache();
                return NOT_FINISHED;
            }
            ResetHighlights();
            return 0;
    }
    return NOT_FINISHED;
}

void CAnimationManager::LoadPlayerMeshes() {
    // This has to come before the loop below, which binds the new models to the same controller.
    if (m_pAnimController) {
        // A new match binds its models afresh: nothing of the last one stays bound.
        m_pAnimController->ResetMappedFrame();
        m_pAnimController->m_nBindingSlot = 0;
    }
    for (int k = 0; k < 2; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, kPlayerMesh, k);
        m_pPlayerMesh[k] = LoadSkinMesh(name);
        // A missing model leaves its entry null and the loop goes on, so the other one can still
        // load. Model 0 matters most here, since FillKeyFrameCache stores its key frames from that
        // one alone.
        if (!m_pPlayerMesh[k]) continue;
        m_pPlayerMesh[k]->SetupAnimationControllers(m_pAnimController);
        m_pPlayerMesh[k]->SetupPatch(kHeadBone, 1);
        m_pPlayerMesh[k]->SetupPatch_Card(kHandBone, 1);
    }
    for (int h = 0; h < 3; ++h) {
        char name[32];
        std::snprintf(name, sizeof name, "hair_%d.mesh", h);
        m_pHairMesh[h] = LoadMesh(name);
    }
}

void CAnimationManager::LoadSceneProps(CM3DTextureManager* textures) {
    const int stadium = m_pDevice ? m_pDevice->m_NewMatchInfo.nStadium : 0;
    const bool night = m_pDevice && m_pDevice->m_NewMatchInfo.nDayNight;
    m_pPlayerShadowList = BuildQuad(-240, -240, 240, 240, true);
    // Night matches and stadium 12 share one shadow picture; everything else takes the other.
    m_pPlayerShadowTexture = LoadTexture(night || stadium == 12 ? "PShadow0.gtx" : "PShadow1.gtx");
    m_pBallShadowList = BuildQuad(-60, -60, 60, 60, true);
    m_pBallShadowTexture = LoadTexture("BallShadow.gtx");
    // An untextured strip 16 wide and 10752 long, centred on its origin.
    m_pOffsideList = BuildQuad(-8, -5376, 8, 5376, false);

    m_pCornerFlagAnim = LoadAnimation("CornerFlag_0.anim");
    m_pCornerFlagPole = LoadMesh("CornerFlag_1.mesh", textures);
    m_pCornerFlagCloth = LoadSkinMesh("CornerFlag_0.smesh");
    // The cloth is bound only when both halves have loaded. If one is missing the other stays
    // loaded but unbound, and the release copes with either being null.
    if (m_pCornerFlagCloth && m_pCornerFlagAnim) m_pCornerFlagCloth->SetupAnimationControllers(m_pCornerFlagAnim);
    // This texture is looked up in the manager and not created here, so it is only borrowed.
    // ReleaseOwnResources sets the pointer to null and must not delete it.
    m_pCornerFlagTexture = textures ? textures->GetTextureFromName("CornerFlag.gtx") : nullptr;
    m_nCornerFlagTime = 0;
    InitializeTeamFlag(textures);

    m_pTraceAnim = LoadAnimation("trace.anim");
    m_pTraceMesh = LoadSkinMesh("trace.smesh");
    if (m_pTraceMesh && m_pTraceAnim) m_pTraceMesh->SetupAnimationControllers(m_pTraceAnim);
    m_pTraceTexture = LoadTexture("ta_trace.gtx");
    m_pTraceList = BuildQuad(-32, -72, 32, 72, true);
    // The keepers and the live count are reset together, so that the count agrees with the emptied
    // keepers when the match starts.
    for (SSlideTraceKeeper& k : m_TraceKeeper) k.Clear();
    m_nLiveTraces = 0;

    m_pRingList = BuildQuad(-200, -200, 200, 200, true);
    m_pRingTexture = LoadTexture("PlayerID1.gtx");
    // The arrow is not centred like the ring: it runs from x = 10 to x = 266, wholly to one side
    // of the origin.
    m_pArrowList = BuildQuad(10, -106, 266, 106, true);
    m_pArrowTexture = LoadTexture("PlayerDirArrow.gtx");
}

void CAnimationManager::InitializeTeamFlag(CM3DTextureManager* textures) {
    m_pTeamFlagAnim = LoadAnimation("TeamFlag.anim");
    m_pTeamFlagMesh = LoadSkinMesh("TeamFlag.smesh");
    if (m_pTeamFlagMesh && m_pTeamFlagAnim) m_pTeamFlagMesh->SetupAnimationControllers(m_pTeamFlagAnim);
    // Both palettes belong to the texture manager, like the corner flag texture. Only the two team
    // flag textures below are owned here.
    m_pFlagPalette[0] = textures ? textures->GetTextureFromName("forPal.gtx") : nullptr;
    m_pFlagPalette[1] = textures ? textures->GetTextureFromName("forPal2.gtx") : nullptr;
    m_nTeamFlagTime = 0;
    for (int team = 0; team < 2; ++team) {
        // Freeing first also sets the entry to null, so a failed load below leaves no flag and not
        // the one from before.
        Free(m_pTeamFlagTexture[team]);
        const int kit = GetTeamKitNumber(team);
        // Kit numbers 1 to 69 use tiles 0 to 68 of the flag sheet, and 70 upwards start again at
        // tile 0 of the cup sheet. For example, kit 12 is flag tile 11 and kit 73 is cup tile 3.
        const bool cup = kit > 69;
        int tile = cup ? kit - 70 : kit - 1;
        // A kit number of 0 or less would give a negative tile; it takes tile 129 of the flag
        // sheet.
        if (tile < 0) tile = 129;
        const char* sheet = cup ? "cup_all.gtx" : "flag_all.gtx";
        CMemoryStream s(sheet);
        // The texture starts out empty, and ReCreateTexture then fills it with the one tile from
        // the sheet. On failure the empty object is deleted and never stored.
        CM3DTexture2* t = new CM3DTexture2(nullptr, nullptr, 0, 0, 0, 0, GX_TEXFMT_NONE, "TeamFlag");
        if (s.GetLength() > 0 && t->ReCreateTexture(s, sheet, tile, 0, 0)) {
            m_pTeamFlagTexture[team] = t;
        } else {
            delete t;
            AppLogException("[AnimationManager] flag %d of \"%s\" missing: not drawn", tile, sheet);
        }
        s.Close();
    }
}

void CAnimationManager::FillKeyFrameCache() {
    // Each call handles two actions, which spreads the work over many calls. With p = 2048 the
    // loop covers actions 2 and 3, and progress becomes 4096.
    const int p = m_nCacheProgress;
    // The end is capped at CACHED_ACTIONS, so an odd count does not read past the table: with 5
    // actions and p = 4096 the end would be 6, is cut to 5, and only action 4 is done.
    const int end = (p + 2048) >> 10 < CACHED_ACTIONS ? (p + 2048) >> 10 : static_cast<int>(CACHED_ACTIONS);
    CM3DXSkinMesh* cached = m_pPlayerMesh[0];
    // Without model 0 the loop does nothing, but the progress below still advances. Loading
    // therefore finishes even when the model is missing.
    for (int action = p >> 10; action < end && cached; ++action) {
        CM3DXAnimationSet* set = m_AnimationSetInfo[action].pSet;
        const int period = m_AnimationSetInfo[action].nPeriod;
        if (!set) continue;
        // One key frame is stored for every 1024 units of time, starting at 0. A period of 2500
        // gives frames at 0, 1024 and 2048. The set is moved to each time before the frame is
        // cached under that action and time.
        for (int t = 0; t < period; t += 1024) {
            set->SetTime(t);
            cached->CacheKeyFrame(action, t);
        }
    }
    m_nCacheProgress = p + 2048;
}

// ---- kit textures ----

int CAnimationManager::GetTeamKitNumber(int team) const {
    // Kit numbers start at 1 while team IDs start one lower. Without a device, or for a team other
    // than 0 and 1, the team index stands in for the ID.
    if (m_pDevice && team >= 0 && team < 2) return m_pDevice->m_NewMatchInfo.nTeamID[team] + 1;
    return team + 1;
}

int CAnimationManager::GetTeamKitVariant(int team) const {
    // Any non-zero kit setting counts as variant 1, so the result is usable as an offset from the
    // letter A and as a two-way choice.
    return m_pDevice && team >= 0 && team < 2 && m_pDevice->m_NewMatchInfo.nKit[team] != 0 ? 1 : 0;
}

void CAnimationManager::GetPlayerStripName(int team, char* out, int size) const {
    if (!out || size <= 0) return;
    // Team ID 6 with variant 1 gives "Texture\Texture_007_B.gtx". A name that does not fit is cut
    // to the size and still ends with a zero.
    std::snprintf(out, static_cast<size_t>(size), "Texture\\Texture_%03d_%c.gtx", GetTeamKitNumber(team),
                  'A' + GetTeamKitVariant(team));
}

int CAnimationManager::GetNumberStyle(int team) const {
    CMemoryStream s("PlayerNumber.bin");
    // The style byte of kit n is at offset n + 3, so kit 1 reads byte 4. The same byte is used for
    // both variants, and NumberStyleOf picks by the variant passed with it.
    const int at = GetTeamKitNumber(team) + 3;
    int style = 0;
    if (s.GetLength() > at)
        style = NumberStyleOf(s.GetBuffer()[at], GetTeamKitVariant(team));
    else
        AppLogException("[AnimationManager] \"PlayerNumber.bin\" has no style for kit %d: style 0",
                        GetTeamKitNumber(team));
    s.Close();
    return style;
}

void CAnimationManager::ChooseKeeperKits() {
    // Without a device there are no settings to read or keep, and m_nKeeperKit stays as it was.
    if (!m_pDevice) return;
    _NewMatchInfo& info = m_pDevice->m_NewMatchInfo;
    // The settings are read as unsigned 16-bit values, so a stored -1 comes out as 65535. The
    // single test against KEEPER_KITS then catches negative and too large values alike.
    uint16_t* setting[2] = {reinterpret_cast<uint16_t*>(&info.nUnset0), reinterpret_cast<uint16_t*>(&info.nUnset1)};
    bool drawn = false;
    for (int team = 0; team < 2; ++team) {
        const int given = *setting[team];
        // An unset index, or one outside the five kits (a damaged replay), is drawn.
        if (given < KEEPER_KITS) {
            m_nKeeperKit[team] = given;
            continue;
        }
        // Once something is drawn, both indices are written back to the match info below. The next
        // call finds them in range and keeps them, which matters because BuildPlayerTexture and
        // LoadKitParts both call this method.
        drawn = true;
        int kit = MathKV::ScreenRandom(0, KEEPER_KITS - 1);
        // Only team 1 draws again, because team 0 is settled first. The tries are limited so that
        // the loop must end.
        for (int tries = 0; team == 1 && kit == m_nKeeperKit[0] && tries < 64; ++tries)
            kit = MathKV::ScreenRandom(0, KEEPER_KITS - 1);
        // If 64 tries still gave the same kit, the next one is taken, wrapping round: with five
        // kits, 4 becomes 0.
        if (team == 1 && kit == m_nKeeperKit[0]) kit = (kit + 1) % KEEPER_KITS;
        m_nKeeperKit[team] = kit;
    }
    // So that replays and highlights show the same kits.
    if (drawn)
        for (int team = 0; team < 2; ++team) *setting[team] = static_cast<uint16_t>(m_nKeeperKit[team]);
}

void CAnimationManager::LoadKitParts() {
    // A set left from an earlier composition is deleted first, since the pointer is overwritten on
    // the next line.
    FreeKitParts();
    KitParts& parts = *(m_pKitParts = new KitParts());
    char name[64];
    parts.pNumberImage = KitParts::LoadIndexed("number_10.gtx");
    if (parts.pNumberImage) {
        parts.pNumbers = new ASprite("number_10", parts.pNumberImage, 0, false);
        // Palette entry 0 is the digits' background.
        parts.pNumbers->SetImage(parts.pNumberImage, true);
    }
    // The styles are read once for each team here, so that composing a player does not open the
    // file again.
    for (int team = 0; team < 2; ++team) parts.nNumberStyle[team] = GetNumberStyle(team);
    for (int n = 1; n <= 3; ++n) {
        std::snprintf(name, sizeof name, "%s%d%s", "Texture\\Texture_SkinHair", n, ".gtx");
        // The skin and shoe files count from 1 and the arrays from 0, hence the n - 1. The hair
        // files already count from 0.
        parts.pSkin[n - 1] = KitParts::Load(name);
    }
    for (int n = 0; n <= 3; ++n) {
        std::snprintf(name, sizeof name, "%s%d%s", "Texture_SkinHair_", n, ".gtx");
        parts.pHair[n] = KitParts::Load(name);
    }
    for (int n = 1; n <= 5; ++n) {
        std::snprintf(name, sizeof name, "Texture\\Texture_Shoe%d.gtx", n);
        parts.pShoe[n - 1] = KitParts::Load(name);
    }
    // The keeper kits must be settled before the loop below, which makes the file names from them:
    // kit 2 loads "Texture\Texture_gk_C.gtx".
    ChooseKeeperKits();
    for (int team = 0; team < 2; ++team) {
        GetPlayerStripName(team, name, sizeof name);
        parts.pKit[team] = KitParts::Load(name);
        std::snprintf(name, sizeof name, "Texture\\Texture_gk_%c.gtx", 'A' + m_nKeeperKit[team]);
        parts.pKeeperKit[team] = KitParts::Load(name);
    }
}

void CAnimationManager::FreeKitParts() {
    delete m_pKitParts;
    m_pKitParts = nullptr;
}

CAnimationManager::KitLook CAnimationManager::KitLookOf(const CPlayer& player, int team) const {
    // A look holds whatever decides the picture of one player, and BuildPlayerTexture compares
    // looks to see if it can skip the work. If ComposePlayerTexture comes to depend on something
    // new, it must be added here, or old textures are kept. The number style needs no field
    // because it follows from the kit number and variant. A player without a data base gets 0 for
    // the three abilities, as in the composing.
    const _PlayerDataBase* r = player.m_pDataBase;
    return {GetTeamKitNumber(team),     GetTeamKitVariant(team),     GetKeeperKit(team),
            r ? r->m_nAbilities[9] : 0, r ? r->m_nAbilities[10] : 0, r ? r->m_nAbilities[11] : 0,
            KitShoeOf(player),          player.IsGK() ? 1 : 0,       KitShirtOf(player)};
}

void CAnimationManager::BuildPlayerTexture() {
    // The keeper kits first: the looks compared below depend on them (a second choice keeps them).
    ChooseKeeperKits();
    KitLook looks[PLAYER_COUNT] = {};
    // Without a team manager there are no looks to compare, so the early return is not taken.
    bool unchanged = m_pTeamManager != nullptr;
    if (m_pTeamManager)
        for (int team = 0; team < 2; ++team)
            for (int slot = 0; slot < 11; ++slot) {
                // The textures and looks are stored flat, 11 for each team: slot 3 of team 1 is
                // entry 14.
                const int i = team * 11 + slot;
                const CPlayer& p = m_pTeamManager->m_Team[team].m_Players[slot];
                // The look is worked out even after a difference was found, since all 22 are
                // stored when the kits are drawn again.
                looks[i] = KitLookOf(p, team);
                // The texture must exist, the player must still be wearing that very one, and the
                // look must be the same. One player who fails this causes all the kits to be drawn
                // again.
                unchanged = unchanged && m_pKitTexture[i] && p.m_Anim.pKitTexture == m_pKitTexture[i] &&
                            looks[i] == m_KitLook[i];
            }
    // Loading the pictures and drawing 22 kits again would give the same textures.
    if (unchanged) return;
    for (CM3DTexture2*& t : m_pKitTexture) Free(t);
    LoadKitParts();
    // One buffer serves all the players in turn. ComposePlayerTexture paints the whole of it with
    // the background first, so nothing of the player before shows through.
    std::vector<uint16_t> pixels(KIT_SIZE * KIT_SIZE);
    if (m_pTeamManager)
        for (int team = 0; team < 2; ++team)
            for (int slot = 0; slot < 11; ++slot) {
                const int i = team * 11 + slot;
                CPlayer& p = m_pTeamManager->m_Team[team].m_Players[slot];
                ComposePlayerTexture(p, team, pixels.data());
                CM3DTexture2*& t = m_pKitTexture[i];
                t = new CM3DTexture2(pixels.data(), KIT_SIZE, KIT_SIZE, "Player.gtx");
                // The player only borrows the texture; m_pKitTexture owns it. Whoever frees it has
                // to replace or clear this pointer as well.
                p.m_Anim.pKitTexture = t;
                m_KitLook[i] = looks[i];
            }
    // The source pictures are needed only while composing and are dropped as soon as the last kit
    // is done.
    FreeKitParts();
}

void CAnimationManager::ComposePlayerTexture(const CPlayer& player, int team, uint16_t* pixels) const {
    // The fill comes before the checks, so an early return still leaves a defined picture of plain
    // background.
    for (int i = 0; i < KIT_SIZE * KIT_SIZE; ++i) pixels[i] = kKitBackground;
    const KitParts* parts = m_pKitParts;
    if (!parts || team < 0 || team > 1) return;
    // The target draws straight into the caller's buffer, which must hold KIT_SIZE * KIT_SIZE
    // pixels. A row is KIT_SIZE * 2 bytes at 16 bits a pixel.
    CMutableImage target(KIT_SIZE, KIT_SIZE, KIT_SIZE * 2, 16, pixels);
    CGraphics16 g;
    g.SetImage(&target);
    auto draw = [&g](CRgbImage* image, int x, int y) {
        if (image) g.DrawRegion(image, 0, 0, image->GetWidth(), image->GetHeight(), TRANS_NONE, x, y, 0);
    };
    const _PlayerDataBase* r = player.m_pDataBase;
    const int skin = r ? r->m_nAbilities[9] : 0;
    const int hair = r ? r->m_nAbilities[10] : 0;
    const int hairStyle = r ? r->m_nAbilities[11] : 0;
    // The order of drawing matters: hair goes to the same place as skin and must come after it to
    // lie on top. A skin of 3 or more, or a hair of 4 or more, has no picture and is left out, and
    // hair style 2 draws no hair at all.
    if (skin < 3) draw(parts->pSkin[skin], 180, 49);
    if (hair < 4 && hairStyle != 2) draw(parts->pHair[hair], 180, 49);
    draw(parts->pShoe[KitShoeOf(player)], 180, 0);
    draw(player.IsGK() ? parts->pKeeperKit[team] : parts->pKit[team], 0, 0);
    if (ASprite* numbers = parts->pNumbers) {
        // Each style has 26 frames, the blank one and the numbers 1 to 25. Shirt 10 in style 2 is
        // frame 10 + 52 = 62.
        const int frame = KitShirtOf(player) + 26 * parts->nNumberStyle[team];
        if (frame < numbers->GetFrameCount()) {
            const BSprite::Frame& f = numbers->GetData().frames[frame];
            // The offsets centre the frame's rectangle on (144, 106), whatever the size of the
            // digits. With rectX 2 and rectW 20 the frame is painted at x = 132, so its rectangle
            // runs from 134 to 154.
            numbers->PaintFrame(&g, frame, 144 - f.rectX - f.rectW / 2, 106 - f.rectY - f.rectH / 2, 0, 0, 0);
        }
    }
    g.SetImage(nullptr);
}

// ---- releases ----

void CAnimationManager::ReleaseMeshAndTex() {
    // This call does the freeing and does not touch the team manager; the loop below then clears
    // the players' borrowed pointers.
    ReleaseOwnResources();
    // The players no longer wear the textures just freed.
    if (m_pTeamManager)
        for (CTeam& team : m_pTeamManager->m_Team)
            for (CPlayer& p : team.m_Players) p.m_Anim.pKitTexture = nullptr;
}

void CAnimationManager::ReleaseOwnResources() {
    // Both counters go back to the start, so the next LoadMeshAndTexture begins at stage 0 and the
    // cache is filled again for the new models.
    m_nLoadStep = 0;
    m_nCacheProgress = 0;
    if (m_pAnimController) {
        // Nothing stays bound to the models about to go.
        m_pAnimController->ResetMappedFrame();
        m_pAnimController->m_nBindingSlot = 0;
    }
    for (CM3DXSkinMesh*& m : m_pPlayerMesh) Free(m);
    for (CM3DXMesh*& m : m_pHairMesh) Free(m);
    Free(m_pRefereeTexture);
    Free(m_pCardList);
    Free(m_pBallTexture);
    Free(m_pBallMesh);
    Free(m_pPlayerShadowList);
    Free(m_pBallShadowList);
    Free(m_pPlayerShadowTexture);
    Free(m_pBallShadowTexture);
    Free(m_pOffsideList);
    // The cloth goes before the animation it was bound to, and the team flag and trace meshes
    // below follow the same order.
    Free(m_pCornerFlagCloth);
    Free(m_pCornerFlagPole);
    Free(m_pCornerFlagAnim);
    m_pCornerFlagTexture = nullptr;
    Free(m_pTeamFlagMesh);
    Free(m_pTeamFlagAnim);
    for (CM3DTexture2*& t : m_pTeamFlagTexture) Free(t);
    // The palettes are borrowed from the texture manager, so they are forgotten and not deleted.
    m_pFlagPalette[0] = m_pFlagPalette[1] = nullptr;
    Free(m_pTraceMesh);
    Free(m_pTraceAnim);
    Free(m_pTraceTexture);
    Free(m_pTraceList);
    Free(m_pRingList);
    Free(m_pRingTexture);
    Free(m_pArrowList);
    Free(m_pArrowTexture);
    // The null entries left here also make BuildPlayerTexture draw all the kits again, even if no
    // look has changed.
    for (CM3DTexture2*& t : m_pKitTexture) Free(t);
}
