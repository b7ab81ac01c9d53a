// The flags and small side services of the menus: the two flag sheets and the shadow under every flag,
// the area of a team, the two sides of a competition match, scrolling names, a player's boots.
#include <cstdio>
#include "game/Game.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/BecomeLegend.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/DataBaseFormat.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/CupAndLeague/_PlayerDataBase.h"
#include "game/ai/TeamManager.h"
#include "game/menu_iphone/MenuFactory.h"
#include "osp/Log.h"
#include "system/ASprite.h"
#include "system/Font.h"
#include "system/GLImage.h"
#include "system/Graphics.h"
#include "system/ImageFileManager.h"
#include "system/MemoryStream.h"

namespace {

// The areas of the flag pages: the first flag index and the number of teams. Team id t is flag t.
struct FlagGroup {
    int first, count;
};
// clang-format off
const FlagGroup kFlagIndexGroups[14] = {
    {1, 32}, {33, 8}, {41, 10}, {51, 10}, {61, 9}, {70, 20}, {90, 20},
    {110, 20}, {130, 20}, {150, 18}, {168, 16}, {184, 20}, {204, 20}, {224, 23},
};
// clang-format on
const int kAreaCount = 14;
const int kUnlockArea = 4;     // the unlocked teams are shown at its end
const int kUnlockShift = 177;  // computed ids above 68 in that area are the unlocked 246 to 248
const int kFirstUnlocked = 246, kLastUnlocked = 248;
const int kSelectFrameAnim[7] = {2, 12, 8, 6, 12, 2, 2};  // by language index

const int kFlagCupFirst = 69;  // flags from here are on the cup sheet
const int kNoTeamCell = 129;   // the undetermined team's cell
const int kFlagW = 47, kFlagH = 32, kCellW = 48, kCellH = 33;

}  // namespace

int CMenuFactory::UnlockedTeams() {
    const CTournament* store = CTournament::GetTournament();
    const int u = store ? store->IsNewTeamUnlock() : 0;
    // A stored count above the three teams there are counts as three.
    return u < 0 ? 0 : u > 3 ? 3 : u;
}

void CMenuFactory::LoadFlags() {
    static const char* const kSheets[2] = {"flag_all.gtx", "cup_all.gtx"};
    for (int i = 0; i < 2; ++i) {
        if (m_pFlagImages[i]) continue;
        CMemoryStream* stream = new CMemoryStream(kSheets[i]);
        // The sheets keep their top row first, as the match's flag textures read them.
        m_pFlagImages[i] = new CGLImage(*stream, true);
        stream->Close();
        delete stream;
    }
    if (!m_pShadowImage && CImageFileManager::m_stImageFileManager)
        m_pShadowImage = CImageFileManager::m_stImageFileManager->GetImage(IMAGE_FILE_ALPHA_FLAG);
    if (!m_pSprites[SPRITE_FLAG_SHADOW][1]) {
        m_pSprites[SPRITE_FLAG_SHADOW][1] = new ASprite("flag_select", 1, true);
        UpdateSelectFrameAnimation();
    }
}

void CMenuFactory::UpdateSelectFrameAnimation() {
    ASprite* s = m_pSprites[SPRITE_FLAG_SHADOW][1];
    if (!s) return;
    const int language = m_pGame ? m_pGame->GetLanguageIndex() : 0;
    s->SetCurrentAnimation(1, 0, true);
    s->SetCurrentAnimation(2, kSelectFrameAnim[language >= 0 && language < 7 ? language : 0], true);
}

void CMenuFactory::DrawFlag(CGraphics* g, int flag, int x, int y) {
    // Every team's flag, the three unlocked ones too, stands in its own cell of the sheets, where the
    // match's stand flags find it as well; index 250, the empty slot, is the cup sheet's empty cell.
    // The undetermined team's picture is the flag sheet's cell 129 (where the stands find it too): on
    // the cup sheet that cell is team 198's own flag.
    const int sheet = flag < kFlagCupFirst ? FLAG_SHEET : CUP_SHEET;
    int k = flag >= kFlagCupFirst ? flag - kFlagCupFirst : flag;
    if (k < 0) k = kNoTeamCell;
    const int column = k % 9, row = k / 9;
    CKeepColor keep(g);
    if (m_pShadowImage) g->DrawRegion(m_pShadowImage, 200, 5, 55, 42, TRANS_NONE, x - 2, y - 2, 0);
    if (CImage* image = m_pFlagImages[sheet])
        g->DrawRegion(image, kCellW * column + 1, kCellH * row + 1, kFlagW, kFlagH, TRANS_NONE, x, y, 0);
}

void CMenuFactory::DrawFlag(CGraphics* g, int area, int n, int x, int y, unsigned colour) {
    int flag = area < 0 || area >= kAreaCount ? -1 : kFlagIndexGroups[area].first + n - 1;
    if (UnlockedTeams() > 0 && area == kUnlockArea && flag > 68) flag += kUnlockShift;
    g->m_nColor = colour;
    DrawFlag(g, flag, x, y);
}

void CMenuFactory::DrawBigFlag(CGraphics* g, int flag, int x, int y, int anchor) {
    if (anchor & ANCHOR_VCENTER)
        y -= 10;
    else if (anchor & ANCHOR_BOTTOM)
        y -= 20;
    if (anchor & ANCHOR_HCENTER)
        x -= 14;
    else if (anchor & ANCHOR_RIGHT)
        x -= 29;
    DrawFlag(g, flag, x, y);
}

int CMenuFactory::GetAreaIndexByTeamID(int team, int& area, int& index) {
    int rest = team;
    for (int a = 0; a < kAreaCount && rest >= 0; ++a) {
        if (rest < kFlagIndexGroups[a].count) {
            area = a;
            index = rest;
            return area;
        }
        rest -= kFlagIndexGroups[a].count;
    }
    if (team >= kFirstUnlocked && team <= kLastUnlocked) {
        area = kUnlockArea;
        index = kFlagIndexGroups[kUnlockArea].count + team - kFirstUnlocked;
        return area;
    }
    AppLogException("CMenuFactory::GetAreaIndexByTeamID: team %d is in no area", team);
    area = 0;
    index = 0;
    return area;
}

void CMenuFactory::SetMatchInfo(int home, int away) {
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    const int teams[2] = {home, away};
    for (int side = 0; side < 2; ++side) {
        TeamValue& v = m_TeamValues[side];
        v.nTeamID = teams[side];
        // The match's loading takes its two sides from the chosen teams (one-based).
        m_nTeam[side] = teams[side] + 1;
        GetAreaIndexByTeamID(teams[side], v.nArea, v.nIndex);
        CTeam::LoadTeamInfo(teams[side], &v.team);
        if (ai && ai->GetTeamManager()) ai->GetTeamManager()->m_Team[side].LoadTeamAndPlayerStatisticInfo(teams[side]);
    }
    if (ai && ai->GetDevice())
        for (int side = 0; side < 2; ++side)
            ai->GetDevice()->m_NewMatchInfo.nFormation[side] = m_TeamValues[side].team.m_nFormation;
}

void CMenuFactory::DrawScrollingName(CGraphics* g, const char* text, int x, int y, int w, int h, int font,
                                     unsigned colour, int anchor, bool second, int dy) {
    CFont* f = m_pGame ? m_pGame->GetFont(font) : nullptr;
    if (!f || !text) return;
    g->m_nColor = 0xFFFFFFFFu;
    f->SetFontColor(CFont::COLOR_KEEP);
    g->m_nColor = colour;
    g->SetClip(x, y + dy, w, h);
    f->UpdateStringSize(text, m_pGame->GetLanguageIndex() == CFont::LANGUAGE_JAPANESE);
    const int width = f->GetStringWidth();
    if (width < w) {
        const int tx = anchor & ANCHOR_HCENTER ? x + w / 2 : anchor & ANCHOR_RIGHT ? x + w - 2 : x + 2;
        f->DrawString(g, text, tx, y + 2, anchor);
    } else {
        int& p = m_nScrollPos[second ? 1 : 0];
        f->DrawString(g, text, x + w - p, y + 2, ANCHOR_LEFT | ANCHOR_TOP);
        if (++p > w + width) p = 0;
    }
    g->ResetClip();
}

int CMenuFactory::GetPlayerShooeStyle(const _PlayerDataBase* r) {
    if (!r) return 0;
    CTournament* store = CTournament::GetTournament();
    if (r->m_nPlayerID == DataBaseFormat::HERO_ID && store && store->IsInTournament())
        if (CBecomeLegend* career = CTournament::GetBecomeLegend()) return career->GetHero().m_nShoes;
    auto ability = [r](int n) { return r->m_nAbilities[n - 1]; };
    auto skill = [r](int n) { return r->m_nSkills[n - 1] != 0; };
    if (ability(8) >= 90 || skill(2) || skill(5)) return 1;
    if (ability(1) >= 90 || ability(5) >= 90 || skill(1)) return 4;
    if (ability(7) >= 90 || ability(6) >= 90 || skill(6)) return 3;
    if (ability(4) >= 90 || ability(2) >= 90 || ability(3) >= 90 || skill(3) || skill(7) || skill(8)) return 2;
    return 0;
}

void CMenuFactory::ClearPlayerFormationOffset() {
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    if (!ai || !ai->GetTeamManager()) return;
    for (CTeam& team : ai->GetTeamManager()->m_Team)
        for (int i = 1; i < 11; ++i) {
            team.m_Players[i].m_nOffsetX = 0;
            team.m_Players[i].m_nOffsetZ = 0;
        }
}

void CMenuFactory::FillRoundRect(CGraphics* g, int x, int y, int w, int h, unsigned colour) {
    g->m_nColor = colour;
    g->FillRoundRect(x, y, w, h);
    g->m_nColor = 0xFFFFFFFFu;
}

void CMenuFactory::DrawRoundRect(CGraphics* g, int x, int y, int w, int h, int) { g->DrawRect(x, y, w, h); }
