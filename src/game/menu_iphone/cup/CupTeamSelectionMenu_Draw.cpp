// The picker's drawing: the carousel of flags, the column of areas, the chosen team's facts, the hint
// line and the kit.
#include <GLES/gl.h>
#include <cstdio>
#include "game/Game.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/TeamMatrix.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/cup/CupTeamSelectionMenu.h"
#include "game/menu_iphone/cup/CupTeamSelectionPurposes.h"
#include "game/menu_iphone/prepare/StripPreview.h"
#include "gles/GlRenderer.h"
#include "system/ASprite.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/StringInGame.h"

using namespace picker;

namespace {

// The strip's place and size (16.16) beside the big flag.
const int kStripPlace[4] = {30146, -34734, -131072, 720896};

}  // namespace

// Fills seven flag slots with the current team in the middle, slot 3, and three neighbours on each
// side. The smallest area has 8 teams, so no flag appears twice when the slots come from the area
// tables.
void CCupTeamSelectionMenu::DrawTeamPage(CGraphics* g) {
    const TeamValue& w = GetCurTeamValue();
    const int u = F::UnlockedTeams(), count = AreaCount(w.nArea, u);
    int teams[FLAGS_SHOWN];
    for (int i = 0; i < FLAGS_SHOWN; ++i) {
        if (m_pMatrix) {
            teams[i] = m_pMatrix->GetCurIndex(i - 3);
        } else {
            // Works on a copy, because UpdateTeamValueByArea writes index and id back and would
            // otherwise move the user's selection while drawing. With index 0 in an area of 8,
            // slot 0 shows index Wrap(-3, 8) = 5.
            TeamValue v = w;
            v.nIndex = Wrap(w.nIndex - 3 + i, count);
            UpdateTeamValueByArea(v, u);
            teams[i] = v.nTeamID;
        }
    }
    FlagPages::DrawCarousel(g, m_pFactory, m_pFlagShadow, m_Touch.m_nRowOffset, teams, nullptr);
    // Two ints of up to 11 characters, the slash and the closing zero fit exactly into 24.
    char counter[24];
    if (m_pMatrix) {
        std::snprintf(counter, sizeof counter, "%d/%d", m_pMatrix->GetCurCol(), m_pMatrix->GetColCount());
    } else {
        const int def = w.nArea >= 0 && w.nArea < PAGE0_AREAS ? kDefaultIndex[w.nArea] : 0;
        // Positions are counted from the area's default team, not from index 0. In area 0 the
        // default index 12 shows 1/32 and index 11 shows 32/32; an area without teams shows 0/0.
        std::snprintf(counter, sizeof counter, "%d/%d", count > 0 ? Wrap(w.nIndex - def, count) + 1 : 0, count);
    }
    Text(g, 1, 0, 0xFFFFFFFFu, counter, 450, 50, ANCHOR_HCENTER | ANCHOR_VCENTER);
}

void CCupTeamSelectionMenu::DrawTeamPageTitle(CGraphics* g) {
    const TeamValue& w = GetCurTeamValue();
    // With a single area the column stays still, whatever offset the touch state holds.
    const int offset = IsSingleArea() ? 0 : m_Touch.m_nColumnOffset;
    const int rows = m_pMatrix ? m_pMatrix->GetRowCount() : m_nAreaRows;
    const int first = PageFirstArea(), n = IsSingleArea() ? 1 : PageAreas();
    // One entry more than there are rows, at most seven, since slot 0 holds the area before the
    // current one. With 4 areas and the first one current, slots 0 and 4 both show the fourth, so
    // the column looks endless.
    const int shown = rows < FLAGS_SHOWN ? rows + 1 : FLAGS_SHOWN;
    int areas[FLAGS_SHOWN];
    for (int i = 0; i < shown; ++i) {
        // Row 1 is the current area, row 0 the one before it.
        if (rows <= 1 && i != 1)
            areas[i] = -1;
        else if (m_pMatrix)
            areas[i] = m_pMatrix->GetRowTitle(i - 1);
        else
            areas[i] = n <= 1 ? w.nArea : first + Wrap(w.nArea - first + i - 1, n);
    }
    FlagPages::DrawColumn(g, m_pFactory, offset, areas, shown);
    if (m_pMatrix)
        Text(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, m_pMatrix->GetRowId(), 55, 45, ANCHOR_LEFT | ANCHOR_VCENTER);
    else
        Text(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, 1045 + w.nArea, 55, 45, ANCHOR_LEFT | ANCHOR_VCENTER);
    // A single row gets no counter. Without a matrix the number is relative to the page, so area 5
    // on page 1 reads 1/9.
    if (rows > 1) {
        char counter[24];
        if (m_pMatrix)
            std::snprintf(counter, sizeof counter, "%d/%d", m_pMatrix->GetCurRow(), rows);
        else
            std::snprintf(counter, sizeof counter, "%d/%d", w.nArea - first + 1, rows);
        Text(g, 1, 0, 0xFFFFFFFFu, counter, 30, 230, ANCHOR_HCENTER | ANCHOR_VCENTER);
    }
}

// Stands in for the whole picker: while m_bOwnTeamMessage is set, DrawItems returns after this,
// Draw3D leaves out the kit and UpdateTouchTeamPage takes no touches.
void CCupTeamSelectionMenu::DrawMessage(CGraphics* g) {
    Frame(g, F::SPRITE_COMMON, 107, 110, 70);
    Page(g, 1, CFont::COLOR_KEEP, 0xFF1E5A2Au, StringInGame::GetText(TEXT_OWN_CLUB), 250, ScreenWidth() / 2,
         ScreenHeight() / 2 - 40, ANCHOR_HCENTER | ANCHOR_VCENTER);
    Frame(g, F::SPRITE_INTERFACE, 11, 296, 188);
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, TEXT_OK, 330, 210, ANCHOR_HCENTER | ANCHOR_VCENTER);
}

int CCupTeamSelectionMenu::HintText() const {
    switch (m_pFactory->m_nPurpose) {
        // Only the source and target steps can show a refusal; it takes the place of their hint
        // until m_nRefusal is 0 again.
        case P_EDIT_SOURCE: return m_nRefusal ? m_nRefusal : 1468;
        case P_EDIT_TARGET: return m_nRefusal ? m_nRefusal : 1469;
        case P_EDIT_LINEUP: return 1470;
        case P_EDIT_STRATEGY: return 1471;
        case P_EDIT_RENAME_PLAYER: return 1472;
        case P_EDIT_RENAME1: return 1473;
        case P_EDIT_RENAME2: return 1474;
        case P_EDIT_RENAMED1: return 1475;
        case P_EDIT_RENAMED2: return 1476;
        default: return 0;
    }
}

void CCupTeamSelectionMenu::DrawCommentary(CGraphics* g) {
    const int text = HintText();
    CFont* font = Font(1);
    if (!text || !font) return;
    const char* words = StringInGame::GetText(text);
    // The width read next belongs to the text measured last, so the measuring has to come first.
    font->UpdateStringSize(text);
    const int width = font->GetStringWidth();
    // Keeps a running line inside its 300 pixel window, x 131 to 431; the clip is reset at the end
    // so that later drawing is not cut.
    g->SetClip(131, 96, 300, 15);
    if (width < 300) {
        Text(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, words, 287, 103, ANCHOR_HCENTER | ANCHOR_VCENTER);
    } else {
        // Longer lines run leftwards from the right edge and start again once through.
        Text(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, words, 433 - m_nHintScroll, 103, ANCHOR_LEFT | ANCHOR_VCENTER);
        if (++m_nHintScroll > width + 300) m_nHintScroll = 0;
    }
    g->ResetClip();
}

void CCupTeamSelectionMenu::DrawItems(CGraphics* g) {
    if (m_bOwnTeamMessage) {
        DrawMessage(g);
        return;
    }
    // The page names appear only if the user may change the page. The current page's name stands
    // on the left and the other's on the right: on page 0 these are texts 1520 and 1521.
    if (!m_bNationalLock && !m_bClubLock) {
        if (ASprite* common = Sprite(F::SPRITE_COMMON)) {
            if (!common->IsAnimationDone(0)) {
                common->PaintAndUpdateCurrentAnimation(g, 0, 0, 0, 0, 0, 0);
            } else {
                Text(g, 1, CFont::COLOR_KEEP, 0xFF5C1F01u, 1520 + m_nPage, 290, 21, ANCHOR_HCENTER | ANCHOR_VCENTER);
                Text(g, 1, CFont::COLOR_KEEP, 0xFF8A6A40u, 1520 + (1 - m_nPage), 415, 21,
                     ANCHOR_HCENTER | ANCHOR_VCENTER);
            }
        }
    }
    DrawTeamPage(g);
    DrawTeamPageTitle(g);
    const TeamValue& w = GetCurTeamValue();
    const int team = ChosenTeam();
    // Negative and 0xFFFF both mean no team, and then flag, stars and names are left out.
    if (team >= 0 && team != 0xFFFF) {
        m_pFactory->DrawBigFlag(g, team, 210, 120, 0);
        const int stars = CDataBase::GetTeamStarRange(static_cast<uint16_t>(team));
        // Draws five stars in any case, the first ones with frame 26 and the rest with 28; a team
        // of 3 stars gets three and two.
        for (int i = 0; i < 5; ++i) Frame(g, F::SPRITE_INTERFACE, i < stars ? 26 : 28, 210 + 12 * i, 175);
        Text(g, 0, CFont::COLOR_KEEP, 0xFFFFFFFFu, CMenu::GetPassStyle(static_cast<unsigned short>(team)), 280, 172,
             ANCHOR_LEFT | ANCHOR_VCENTER);
        Text(g, 0, CFont::COLOR_KEEP, 0xFFFFFFFFu, CMenu::GetPlayingRegion(static_cast<unsigned short>(team)), 280, 183,
             ANCHOR_LEFT | ANCHOR_VCENTER);
        // The narrowing to 8 bits holds for ids from the area tables, the highest being 71 + 177 =
        // 248.
        m_pFactory->DrawScrollingName(g, CDataBase::GetTeamName(static_cast<uint8_t>(team)), 207, 153, 109, 15, 1,
                                      0xFFFFFFFFu, ANCHOR_LEFT, false, 0);
    }
    w.octagon.Paint(g, nullptr, 242, 242, 0xC0FF7200u);
    CMenu::DrawTitle(g, m_pFactory->m_nPurpose == P_LEGEND_NATION ? TEXT_TITLE_NATION : TEXT_TITLE);
    DrawCommentary(g);
}

// The place is fixed, so the graphics and position arguments are unused; Draw3D passes null and 0.
void CCupTeamSelectionMenu::RenderStrip(CGraphics*, CM3DTexture2* texture, int) {
    StripPreview::Render(m_pStripMesh, texture, kStripPlace[0], kStripPlace[1], kStripPlace[2], kStripPlace[3], 0);
}

void CCupTeamSelectionMenu::Draw3D() {
    if (!m_pGame || !m_pStripMesh || m_bOwnTeamMessage) return;
    // Clears the depth left by earlier drawing, which could otherwise hide parts of the kit.
    glClear(GL_DEPTH_BUFFER_BIT);
    GlRenderer* r = m_pGame->GetGLRender();
    r->PerspectiveCorrection(true);
    r->BeginRender();
    RenderStrip(nullptr, m_pStripTexture, 0);
    r->EndRender();
}
