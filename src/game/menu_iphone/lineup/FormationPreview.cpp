/*
 * Draws a team's formation as markers on a small or big pitch, and holds the helpers that the team
 * screens use to ask about match, career and session. A paint first stores the pitch rectangle in
 * the global data, then turns each player's formation spot into a depth and a side, has them
 * mapped to a global result point and draws a marker there. The rectangle and that point are
 * shared state, so the court must be set before a point is converted, and the result must be read
 * before the next conversion. Formation changes go through one function that treats a running
 * match differently from the menus.
 */
#include "game/menu_iphone/lineup/FormationPreview.h"
#include <algorithm>
#include <cstring>
#include "Online/Multiplayer/Common/GameNetwork.h"
#include "Wireless/MPM3State.h"
#include "Wireless/MPM3State_SubMain.h"
#include "Wireless/MultiPlayerManager3.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/Device.h"
#include "game/ai/TeamManager.h"
#include "game/menu_iphone/Menu.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/lineup/LineUpRules.h"
#include "system/ASprite.h"
#include "system/Graphics.h"

// The near line sits 5 above the bottom edge, so the depth range spans height - 5. The conversion
// below reads only y and w of the two lines; the horizontal middle comes from the court's own x
// and width.
void convCourtpos(int x, int y, int width, int height) {
    CGlobal* g = GetGlobal();
    if (!g) return;
    g->m_nCourtX = x;
    g->m_nCourtY = y;
    g->m_nCourtW = width;
    g->m_nCourtH = height;
    g->m_FarLine = {x + 30, y, width};
    g->m_NearLine = {x, y + height - 5, width};
}

// Depth is scaled onto the span between the lines, and side onto the width interpolated at that
// depth. With a court at (0, 0), 200 wide and 105 high, the span is 100: depth 264 gives d = 50,
// side 168 gives o = 100, and the result is (150, 50).
void convFormationPos(int, int a, int b) {
    CGlobal* g = GetGlobal();
    if (!g) return;
    const int span = g->m_NearLine.y - g->m_FarLine.y;
    const int d = a * span * 2 / 1056;
    // A court too small for its lines has no depth: every point is on the far line at the near width.
    const int m = span != 0 ? (d * g->m_NearLine.w + g->m_FarLine.w * (span - d)) / span : g->m_NearLine.w;
    const int o = b * m * 2 / 672;
    g->m_nResultX = g->m_nCourtX + g->m_nCourtW / 2 + (o >> 1);
    g->m_nResultY = g->m_FarLine.y + d;
}

void ApplyTeamFormation(CGame* game, CTeam* team, int formation) {
    if (!team) return;
    if (!game || game->GetCurrenGameState() != CGameState::GS_MATCH) {
        team->LoadFormationInfo(formation);
        return;
    }
    // Loading overwrites the players' status, so all of it is copied first and put back by index
    // afterwards; what loading sets outside m_Status stays changed.
    _PlayerStatus kept[CTeam::PLAYER_COUNT];
    for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) kept[i] = team->m_Players[i].m_Status;
    team->LoadFormationInfo(formation);
    for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) team->m_Players[i].m_Status = kept[i];
}

void EnsureChosenTeams(CMenuFactory* factory) {
    // A flag index of 0 in the user's team slot counts as no team chosen; with any other value the
    // existing choice is left alone.
    if (!factory || factory->m_TeamValues[CMenuFactory::TEAM_MINE].team.m_nFlagIndex != 0) return;
    CAIManager* ai = factory->m_pGame ? factory->m_pGame->GetAIManager() : nullptr;
    CDevice* device = ai ? ai->GetDevice() : nullptr;
    if (!device) return;
    const _NewMatchInfo& m = device->m_NewMatchInfo;
    factory->SetMatchInfo(m.nTeamID[0], m.nTeamID[1]);
    if (CTeamManager* tm = ai->GetTeamManager())
        for (int side = 0; side < 2; ++side) tm->m_Team[side].LoadFormationInfo(m.nFormation[side]);
}

bool InMatchMenus(const CMenuFactory* factory) {
    return factory && factory->m_nPurpose == CMenuFactory::PURPOSE_IN_MATCH;
}

bool InSinglePlayerCareer() {
    CTournament* store = CTournament::GetTournament();
    return store && store->IsInTournament() && store->GetCurTourType() == CL_BECOME_LEGEND;
}

bool IsSessionTeamLeader() {
    CMultiPlayerManager3* mp = CMultiPlayerManager3::GetMultiPlayerManager3();
    // A lobby match has one user a side: each leads his own.
    if (!mp || CGameNetwork::m_iNetworkMode == 3) return true;
    const CMPM3State* state = mp->GetState();
    // A manager without a state gives false, while no manager at all gives true above.
    return state && state->IsTeamLeader();
}

void PublishSessionLineUp() {
    CMultiPlayerManager3* mp = CMultiPlayerManager3::GetMultiPlayerManager3();
    auto* talk = mp ? mp->GetStateAs<CMPM3State_SubMain>() : nullptr;
    if (talk && (talk->IsTeamLeader() || talk->ParentControlBothSide())) talk->RefreshFromLineUp();
}

void FormationName(int n, char* out, int size) {
    if (!out || size <= 0) return;
    out[0] = 0;
    CGame* game = GameApp();
    CAIManager* ai = game ? game->GetAIManager() : nullptr;
    const _TeamFormationInfo* f = ai && ai->GetDevice() ? ai->GetDevice()->GetTeamFormationInfo(n) : nullptr;
    if (!f) return;
    // The record holds four characters; a formation of three lines ends with a character that is none.
    const int8_t* c = &f->Entry[0].x;
    int length = 0;
    for (int i = 0; i < 4 && c[i] >= '0' && c[i] <= '9'; ++i) {
        // Both size checks keep a byte for the terminator. Three digits need 10 bytes ("4 - 4 - 2"
        // is 9 characters) and four digits need 14.
        if (i > 0 && length + 3 < size) {
            std::memcpy(out + length, " - ", 3);
            length += 3;
        }
        if (length + 1 < size) out[length++] = static_cast<char>(c[i]);
    }
    out[length] = 0;
}

CFormationPreview::CFormationPreview(CMenuFactory* factory) : m_pFactory(factory) {
    CAIManager* ai = factory && factory->m_pGame ? factory->m_pGame->GetAIManager() : nullptr;
    m_pTeamManager = ai ? ai->GetTeamManager() : nullptr;
}

void CFormationPreview::SelectFormation(int n) {
    CTeam* team = m_pControlTeam;
    if (!team && m_pTeamManager) {
        const int purpose = m_pFactory ? m_pFactory->m_nPurpose : static_cast<int>(CMenuFactory::PURPOSE_NONE);
        // Purposes 51 to 53 view a club's offer, whose squad is read from team 0 whatever side the
        // user has. A team that is still null is ignored by ApplyTeamFormation.
        const bool offer = purpose >= 51 && purpose <= 53;
        team = m_pTeamManager->GetTeam(offer ? 0 : CMenu::GetTeamIDInCurrentState());
    }
    ApplyTeamFormation(m_pFactory ? m_pFactory->m_pGame : nullptr, team, n);
}

bool CFormationPreview::InLineUpMenu() const {
    const int menu = m_pFactory ? m_pFactory->m_nCurMenu : -1;
    return menu == CMenuFactory::MENU_FORMATION || menu == CMenuFactory::MENU_SELECT_KICK_PLAYER || menu == 69 ||
           menu == 70 || menu == 103;
}

void CFormationPreview::Paint(CGraphics* g, int x, int y, int highlight, bool big, int c) {
    if (!m_pControlTeam || !g) return;
    m_pSprite = m_pFactory ? m_pFactory->GetCommonSprite() : nullptr;
    const int pitch = big ? FRAME_PITCH_BIG : FRAME_PITCH_SMALL;
    // The frame size becomes the court size below, so the markers follow the pitch picture that
    // was chosen.
    m_nFrameW = m_pSprite ? m_pSprite->GetFrameWidth(pitch) : 0;
    m_nFrameH = m_pSprite ? m_pSprite->GetFrameHeight(pitch) : 0;
    if (m_pSprite) {
        if (big) {
            m_pSprite->PaintFrame(g, FRAME_PITCH_BIG, x + 6, y + 9, 0, 0, 0);
            const int frames = m_pSprite->GetAFrames(ANIM_ARROW);
            // Each arrow frame lasts three paints in a cycle of 15: counter 7 gives step 2. The
            // last modulo keeps the index valid if the animation has fewer than five frames.
            if (frames > 0)
                m_pSprite->PaintAFrame(g, ANIM_ARROW, (m_nCounter % 15) / 3 % frames, x + 19, y - c / 2 + 60, 0, 0, 0);
        } else {
            m_pSprite->PaintFrame(g, FRAME_PITCH_SMALL, x + 7, y + 8, 0, 0, 0);
        }
    }
    g->m_nColor = (g->m_nColor & 0xFF000000u) | LINE_COLOUR;
    if (big)
        g->FillRect(271, 245, 158, 2);
    else
        g->FillRect(208, 250, 94, 2);
    g->m_nColor = 0xFFFFFFFFu;
    convCourtpos(x, y, m_nFrameW + 4, m_nFrameH);
    const CGlobal* global = GetGlobal();
    for (int i = 0; i < CTeam::PLAYER_COUNT && global; ++i) {
        const CPlayer& p = m_pControlTeam->m_Players[i];
        // Skipping leaves i untouched, so the highlight still matches the line-up position when a
        // banned player is left out.
        if (!big && LineUpRules::IsBanned(*m_pControlTeam, m_pControlTeam->GetSquadMember(i))) continue;
        const int ox = big ? 0 : p.m_nOffsetX, oy = big ? 0 : p.m_nOffsetZ;
        // The halving is an integer division, so two neighbouring spot values share one depth row
        // 32 units apart from the next. Without an offset, spot -16 gives 512, spots 0 and 1 both
        // give 256, and spot 16 gives 0, the far line.
        const int depth = 512 - ((p.m_FormationSpot[0] + ox + 16) / 2) * 32;
        const int side = (p.m_FormationSpot[1] + oy) * 32;
        convFormationPos(0, depth, side);
        // The lower bound of y + 8 keeps markers of the foremost row from rising over the pitch's
        // top edge.
        PaintPlayer(g, global->m_nResultX - 5, std::max(global->m_nResultY + 3, y + 8), p.m_nFormationLine,
                    i == highlight, big);
    }
    m_nCounter++;
}

// The frame argument is the player's formation line, added to a base frame that depends on the
// view. The big view ignores the highlight.
void CFormationPreview::PaintPlayer(CGraphics* g, int x, int y, int frame, bool highlighted, bool big) {
    ASprite* s = m_pSprite ? m_pSprite : (m_pFactory ? m_pFactory->GetCommonSprite() : nullptr);
    if (!s || !g) return;
    if (big) {
        s->PaintFrame(g, frame + FRAME_MARKER, x, y, 0, 0, 0);
        return;
    }
    const bool lineUp = InLineUpMenu();
    if (highlighted) {
        // The animation is set only when another one occupies the slot; setting it at each paint
        // would keep restarting it, since the paint call itself advances it.
        if (s->GetCurrentAnimation(SLOT_HIGHLIGHT) != ANIM_HIGHLIGHT)
            s->SetCurrentAnimation(SLOT_HIGHLIGHT, ANIM_HIGHLIGHT, true);
        if (lineUp)
            s->PaintAndUpdateCurrentAnimation(g, SLOT_HIGHLIGHT, x, std::min(y, static_cast<int>(MARKER_Y_LIMIT)), 0, 0,
                                              0);
        else
            s->PaintAndUpdateCurrentAnimation(g, SLOT_HIGHLIGHT, x + 2, y, 0, 0, 0);
    } else if (lineUp) {
        s->PaintFrame(g, frame + FRAME_MARKER_LINEUP, x + 1, std::min(y + 2, static_cast<int>(MARKER_Y_LIMIT)), 0, 0,
                      0);
    } else {
        const int f = frame + FRAME_MARKER == 51 ? 63 : frame + FRAME_MARKER;
        s->PaintFrame(g, f, x + 2, y + 2, 0, 0, 0);
    }
}
