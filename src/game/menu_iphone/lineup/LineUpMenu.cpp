/*
 * Shows one side's squad as a list in line-up order beside the details of the player under the
 * cursor. A line-up position goes through the factory's m_nOrder to a squad member, and that
 * member number indexes the records, cards, injuries and morale; mixing the two numbers gives the
 * wrong player. EnterSquad takes the team, the order and the records, and LoadSlotRoles needs the
 * team it found. Cursor moves then rebuild the chart and the player texture, while the draw
 * methods read the stored state and advance the scroll and blink counters.
 */
#include "game/menu_iphone/lineup/LineUpMenu.h"
#include <GLES/gl.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include "game/CheatCode.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/DataBaseFormat.h"
#include "game/ai/CupAndLeague/IMatchRuler.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/Device.h"
#include "game/ai/TeamManager.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/lineup/FormationPreview.h"
#include "game/menu_iphone/lineup/LineUpRules.h"
#include "game/menu_iphone/lineup/PlayerAbilities.h"
#include "gles/GlRenderer.h"
#include "system/ASprite.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/StringInGame.h"
#include "system/Touchpad.h"

using F = CMenuFactory;

// Indexed by PositionClass, so the order must follow its results 0 to 3; the top byte is opaque
// alpha and the rest red, green, blue.
const unsigned CLineUpMenu::kPositionColour[4] = {0xFF333300u, 0xFF0096FFu, 0xFF00FF00u, 0xFFFF0000u};

namespace {

// The right panel's words: dark green, and the labels in brown.
const unsigned kInk = 0xFF1E5A2Au, kLabel = 0xFF8A5A10u;

// The colour class of a detailed position: 0 keeper, 1 defence, 2 midfield, 3 attack.
int PositionClass(int flag) {
    // The masks are tried in order and whatever matches none of them ends as attack. A base flag
    // of 0x40 misses bit 0 and 0x403E, then meets 0x3C0 and gives 2; 0x4000 is caught by 0x403E
    // and gives 1.
    const int base = CTeamManager::GetBasePosFlagFromDetailPos(flag);
    if (base & 1) return 0;
    if (base & 0x403E) return 1;
    if (base & 0x3C0) return 2;
    return 3;
}

// The four bytes of a record's short text, ended.
void ShortText(const _PlayerDataBase& r, char (&out)[sizeof r.m_szShort + 1]) {
    // The array reference fixes the buffer at one byte more than the field, so there is room for
    // the end mark and a buffer of another size does not compile.
    std::memcpy(out, r.m_szShort, sizeof r.m_szShort);
    out[sizeof r.m_szShort] = 0;
}

}  // namespace

unsigned CLineUpMenu::PositionColour(int flag) { return kPositionColour[PositionClass(flag)]; }

std::string CLineUpMenu::PositionsText(int flags) {
    int bits[16];
    const int n = CTeamManager::GetPosNumberFromDetailPos(flags, bits);
    std::string positions;
    for (int i = 0; i < n; ++i) {
        const int t = CTeamManager::GetPosTextIndex(bits[i], 1);
        // Bits whose text index falls outside 4 to 21 are passed over before the space is added,
        // so they leave no gap between names.
        if (t < 4 || t > 21) continue;
        if (!positions.empty()) positions += " ";
        positions += StringInGame::GetText(t);
    }
    return positions;
}

CLineUpMenu::CLineUpMenu(CMenuFactory* factory) : CMenu(factory) {}

int CLineUpMenu::Load() {
    m_Preview.Load(m_pDevice);
    return 1;
}

void CLineUpMenu::OnExit() { m_Preview.Exit(); }

// ---- what the menus read ----

bool CLineUpMenu::InMatch() const { return InMatchMenus(m_pFactory); }

// Null without a game or an AI manager. EnterSquad then uses kit 0 and, outside a match with no
// database team shown, leaves the factory's order as it is.
CDevice* CLineUpMenu::Device() const {
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    return ai ? ai->GetDevice() : nullptr;
}

CTeamManager* CLineUpMenu::Teams() const {
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    return ai ? ai->GetTeamManager() : nullptr;
}

// A league answers false even inside a tournament. Outside a match nobody then shows as banned or
// booked, and Morale falls back to the team's fatigue state.
bool CLineUpMenu::InRulerCompetition() const {
    CTournament* store = CTournament::GetTournament();
    return store && store->IsInTournament() && store->GetCurTourType() != CL_KV_LEAGUE &&
           CTournament::GetCurTournament();
}

bool CLineUpMenu::InCareer() const { return InSinglePlayerCareer(); }

bool CLineUpMenu::IsTeamLeader() const { return IsSessionTeamLeader(); }

int CLineUpMenu::VisibleRows() const {
    return m_pGame && m_pGame->GetCurrentDisplayMode() != 0 ? static_cast<int>(ROWS_SMALL) : static_cast<int>(ROWS);
}

// The gate for arrays indexed by member: a position outside 0 to 25, or an order entry outside
// that range, gives -1. With m_nOrder[3] at 17, position 3 gives member 17, whom the list numbers
// 18.
int CLineUpMenu::MemberAt(int p) const {
    if (p < 0 || p >= SQUAD || !m_pFactory) return -1;
    const int m = m_pFactory->m_nOrder[p];
    return m >= 0 && m < SQUAD ? m : -1;
}

const _PlayerDataBase* CLineUpMenu::RecordAt(int p) const {
    const int m = MemberAt(p);
    return m >= 0 && m_bRecord[m] ? &m_Players[m] : nullptr;
}

// With the list scrolled to 4 and the cursor on row 6, the result is position 10.
int CLineUpMenu::CursorPosition() const { return m_nCursor < 0 ? PITCH - 1 : m_nListTop + m_nCursor; }

// A match asks the live team, so a sending-off counts at once; outside one the ruler's list taken
// at entry decides. That list can be empty or shorter than the squad, hence the size test.
bool CLineUpMenu::IsPlayerReded(int p) const {
    const int m = MemberAt(p);
    if (m < 0) return false;
    if (InMatch()) return m_pTeam && LineUpRules::IsBanned(*m_pTeam, m);
    return InRulerCompetition() && m < static_cast<int>(m_RulerCards.size()) && m_RulerCards[m].m_nRed;
}

bool CLineUpMenu::IsPlayerYellowed(int p) const {
    const int m = MemberAt(p);
    if (m < 0) return false;
    // In a match exactly one yellow counts as booked, so none or two do not; the ruler's list
    // below counts any value other than zero.
    if (InMatch()) return m_pTeam && m_pTeam->m_Cards[m].nYellowCards == 1;
    return InRulerCompetition() && m < static_cast<int>(m_RulerCards.size()) && m_RulerCards[m].m_nYellow;
}

bool CLineUpMenu::IsPlayerInjured(int p) const {
    const int m = MemberAt(p);
    return m >= 0 && m_pTeam && m_pTeam->m_nInjury[m] != 0;
}

bool CLineUpMenu::IsBanPlayerInSeq() const {
    for (int p = 0; p < PITCH; ++p)
        if (IsPlayerReded(p)) return true;
    return false;
}

// The competition's morale wins here even during a match, unlike the card checks, which ask the
// match first. Without a source the middle value 2 stands.
int CLineUpMenu::Morale(int p) const {
    const int m = MemberAt(p);
    if (m < 0) return 2;
    int morale = 2;
    if (InRulerCompetition() && m < static_cast<int>(m_RulerMorale.size()))
        morale = m_RulerMorale[m].m_nMorale;
    else if (InMatch() && m_pTeam)
        morale = reinterpret_cast<const _PlayerCondition*>(m_pTeam->m_Condition[m])->nCondition;
    else if (m_pTeam)
        morale = m_pTeam->GetNewMatchFatigueStateByPlayerIndexInDB(m);
    // DrawPlayerList turns this into a frame number, so a value outside 0 to 4 would pick a frame
    // that is no morale icon.
    return std::clamp(morale, 0, 4);
}

int CLineUpMenu::Energy(int p) const {
    const int m = MemberAt(p);
    int energy = 100;
    if (m >= 0 && InMatch() && m_pTeam) {
        // The match comes first here, ahead of the competition's figures, so that fatigue gained
        // in play shows.
        const _PlayerCondition* c = reinterpret_cast<const _PlayerCondition*>(m_pTeam->m_Condition[m]);
        // The fatigue sum is cut to a whole number before it is subtracted: 12.7 sprint, 20 play
        // time and 5 carried make 37.7, cut to 37, which leaves 63.
        energy =
            100 - static_cast<int>(c->fSprintFatigue + static_cast<float>(c->nPlayTimeFatigue + c->nCarriedFatigue));
    } else if (m >= 0 && InRulerCompetition() && m < static_cast<int>(m_RulerMorale.size())) {
        // The ruler's figure is energy spent, not energy left: 30 is shown as 70.
        energy = 100 - m_RulerMorale[m].m_nEnergy;
    }
    // The floor is 1, so even an exhausted player does not show 0%.
    return std::clamp(energy, 1, 100);
}

// ---- entry ----

void CLineUpMenu::EnterSquad() {
    CTeamManager* tm = Teams();
    CDevice* device = Device();
    EnsureChosenTeams(m_pFactory);
    // In a session the side it gives this device.
    m_nSide = GetTeamIDInCurrentState();
    const TeamValue& value = m_pFactory->m_TeamValues[m_nSide];
    const int shown = ShownTeam();
    // A copy, so that loading a shown database team below does not overwrite the team chosen in
    // the factory.
    _TeamDataBase record = value.team;
    if (shown >= 0) CTeam::LoadTeamInfo(shown, &record);
    // m_nFlagIndex is one above the database number: 12 gives team 11. A shown team is already a
    // database number and is taken as it is.
    m_nTeamNumber = shown >= 0 ? shown : value.team.m_nFlagIndex - 1;
    m_nKit = device ? device->m_NewMatchInfo.nKit[m_nSide] : 0;
    m_pTeam = tm ? tm->GetTeam(m_nSide) : nullptr;
    m_pPitch = m_pFactory->GetFormationPreview();
    if (m_pPitch) m_pPitch->SetControlTeam(m_pTeam);
    // A record that claims more players than a squad holds still has 26.
    m_nSquadSize = std::min<int>(record.m_nSquadCount, SQUAD);
    IMatchRuler* ruler = InRulerCompetition() ? CTournament::GetCurTournament() : nullptr;
    // Both lists are replaced by empty ones when there is no ruler, so nothing from an earlier
    // competition stays behind.
    m_RulerCards = ruler ? ruler->GetMyPlayerCardsInjurInfo() : std::vector<PlayerCardsInjuryInfo>();
    m_RulerMorale = ruler ? ruler->GetMyMoraleEnergy() : std::vector<MoraleEnergy>();
    const bool inMatch = InMatch();
    for (int i = 0; i < SQUAD; ++i) {
        // Taken before the order is replaced below. Outside a match this is the copy that stays,
        // which keeps the side's order while a database team is shown.
        m_nOrderBackup[i] = m_pFactory->m_nOrder[i];
        // Clears the earlier entry's squad, since only members below m_nSquadSize are loaded
        // again.
        m_bRecord[i] = false;
        std::memset(&m_Players[i], 0, sizeof m_Players[i]);
        if (inMatch) {
            // The order column: what the line-up has asked of the next stoppage.
            if (m_pTeam) m_pFactory->m_nOrder[i] = m_pTeam->m_Squad[i].nPending;
            if (m_pTeam && i < m_nSquadSize) {
                // In a match the player records come from the team's own copies, not from the
                // database.
                m_Players[i] = m_pTeam->m_PlayerDataBase[i];
                m_bRecord[i] = true;
            }
        } else {
            // A shown team uses its stored order, members 0 to 25 in turn; otherwise the order
            // comes from the match set-up of this side.
            if (shown >= 0)
                m_pFactory->m_nOrder[i] = i;
            else if (device)
                m_pFactory->m_nOrder[i] = device->m_NewMatchInfo.Squad[m_nSide][i].nMember;
            // Here i is a member number, not a line-up position, so the records stay put when the
            // order changes. For team 250 and member 3 the first formula gives 3 + 21 * 250 =
            // 5253, which is then checked against HERO_ID.
            if (i < m_nSquadSize) {
                // A team number past the database's clubs would address players past the table:
                // such an id loads nothing and its row stays empty.
                const int id =
                    m_nTeamNumber > 248 ? i + 21 * m_nTeamNumber : CTeam::GetTeamMemberIndex(m_nTeamNumber, i);
                if (id >= 0 && id <= DataBaseFormat::HERO_ID) {
                    CTeam::LoadPlayerDataBase(id, &m_Players[i]);
                    m_bRecord[i] = true;
                }
            }
        }
        // In a match the copy is taken again, now from the pending order just loaded, so the
        // backup matches what the screen starts with.
        if (inMatch) m_nOrderBackup[i] = m_pFactory->m_nOrder[i];
    }
    // Comes last because it needs the team number and kit worked out above. The cursor, the list
    // top and the slot roles are not touched by this method.
    m_Preview.Enter(m_nTeamNumber, m_nKit);
}

void CLineUpMenu::LoadSlotRoles() {
    // Reads m_pTeam, so EnterSquad must have run. Without a team or a formation, slot 0 gets the
    // keeper bit and the other ten get no role.
    const _TeamFormationInfo* f = m_pTeam ? m_pTeam->GetFormation() : nullptr;
    if (f) {
        CTeamManager::GetPlyDetailPosFlagFromTeamFormation(m_nSlotRole, f);
    } else {
        std::fill(m_nSlotRole, m_nSlotRole + PITCH, 0);
        m_nSlotRole[0] = 1;
    }
}

void CLineUpMenu::InitPlayerHexagon() {
    const _PlayerDataBase* r = RecordAt(CursorPosition());
    int values[COctagon::AXES] = {};
    if (r) {
        // Maps chart corner to ability: corner 0 shows ability 5, corner 1 ability 0. The first
        // eight abilities each appear once, so a changed entry must be swapped with another. With
        // no record the chart gets zeros instead of keeping the last player.
        static const int kAxis[COctagon::AXES] = {5, 0, 4, 3, 2, 1, 7, 6};
        for (int i = 0; i < COctagon::AXES; ++i) values[i] = r->m_nAbilities[kAxis[i]];
    }
    m_Octagon.Init(values);
}

void CLineUpMenu::BuildPlayerTexture() {
    const int p = CursorPosition();
    const _PlayerDataBase* r = RecordAt(p);
    // On the pitch the slot decides and not the man: an outfield player put in the keeper's slot
    // is built as a keeper. On the bench his own position flags decide.
    const int role = p < PITCH ? m_nSlotRole[p] : (r ? r->m_nPosFlags : 0);
    m_Preview.BuildPlayerTexture(r, (role & 1) != 0);
}

// ---- the cursor ----

bool CLineUpMenu::MoveCursor(int dir) {
    // The window is no taller than the squad, and at least one row even for an empty squad.
    const int visible = std::min(VisibleRows(), std::max(m_nSquadSize, 1));
    int next = CursorPosition() + dir;
    // If the picked entry is the last one, stepping over it leaves the squad and the move is
    // refused below. Both refusals come before any state changes.
    if (m_bPicking && next == m_nPicked) next += dir;
    if (next < 0 || next >= m_nSquadSize) return false;
    if (!ListScrolls() && next >= visible) return false;
    if (next < m_nListTop) m_nListTop = next;
    // Scrolls just far enough to show the entry. With 18 players, 11 rows and top 0, moving down
    // from row 10 gives next 11 and top 1, so the cursor stays on row 10.
    if (next >= m_nListTop + visible) m_nListTop = next - visible + 1;
    m_nListTop = std::clamp(m_nListTop, 0, std::max(m_nSquadSize - visible, 0));
    // Worked out after the clamp, because the row is relative to the final top. CursorMoved reads
    // both, so it has to follow.
    m_nCursor = next - m_nListTop;
    CursorMoved();
    return true;
}

void CLineUpMenu::CursorMoved() {
    // The scroll counters measure into the previous player's texts; left alone, the new player's
    // would start partway through.
    if (m_pFactory) m_pFactory->m_nScrollPos[0] = 0;
    m_nPositionScroll = 0;
    m_nSkillScroll = 0;
    InitPlayerHexagon();
    BuildPlayerTexture();
}

// Adding PAGES - 1 rather than subtracting 1 keeps the remainder from going negative: page 0 gives
// 2 % 3, the last page.
void CLineUpMenu::OnItemMoveLeft() { m_nPage = (m_nPage + PAGES - 1) % PAGES; }

void CLineUpMenu::OnItemMoveRight() { m_nPage = (m_nPage + 1) % PAGES; }

// ---- touch ----

void CLineUpMenu::UpdateTouchpad() {
    CMenu::UpdateTouchpad();
    CTouchpad* tp = m_pGame ? m_pGame->GetTouchpad() : nullptr;
    if (!tp || m_nClickCount >= 0 || m_nMode != MODE_EDIT) return;
    const int x = tp->m_nX, y = tp->m_nY;
    if (tp->m_bDown) {
        if (!m_bDragging) {
            // Only the start of a drag must lie in the list area; once begun, the finger may leave
            // it.
            if (x < DRAG_X0 || x > DRAG_X1 || y < DRAG_Y0 || y > DRAG_Y1) return;
            m_bDragging = true;
            m_nDragY = y;
            // A touch at y 100 gives (100 - 40) / 19 = 3. The area starts two pixels above LIST_Y,
            // and there the division still gives row 0. Its lower end can give a row past the
            // window, which the release below refuses.
            m_nTapRow = (y - LIST_Y) / ROW_H;
            return;
        }
        const int dy = y - m_nDragY;
        // A move needs at least 14 pixels, and one update moves one entry at most. The start is
        // then reset to the finger, so a long, quick swipe does not jump several rows.
        if (dy > DRAG_STEP || dy < -DRAG_STEP) {
            // The finger pulls the list: down brings the entries above.
            if (dy > 0)
                OnItemMoveUp();
            else
                OnItemMoveDown();
            PlaySfx(783);
            m_nDragY = y;
            // Once the list has moved, lifting the finger no longer counts as a tap.
            m_nTapRow = -1;
            if (!InCareer()) m_bShowNext = m_bShowBack = 1;
        }
        return;
    }
    if (!m_bDragging) return;
    m_bDragging = false;
    if (m_nTapRow >= 0 && m_nTapRow < VisibleRows() && !TestCheat(CHEAT_CODE_0)) {
        // A tap passes on the line-up position, not the screen row, so the scrolled part is added.
        // The message counter starts only on the tap that turns the cheat on, since an active
        // cheat skips this block.
        CheatInput(m_nListTop + m_nTapRow);
        if (TestCheat(CHEAT_CODE_0)) m_nCheatCounter = CHEAT_FRAMES;
    }
    m_nTapRow = -1;
}

// ---- drawing ----

void CLineUpMenu::DrawBG(CGraphics* g) {
    CMenu::DrawBG(g);
    // The walking player's animation advances with each background draw, whichever page is shown.
    m_Preview.Step();
}

const char* CLineUpMenu::PlayerName(const _PlayerDataBase& r) const {
    if (m_pGame && m_pGame->GetLanguageIndex() == CGlobal::LANGUAGE_JAPANESE) {
        const CGlobal* gl = GetGlobal();
        const int id = r.m_nPlayerID;
        // The id must lie below both the loaded count and the table's size, and its entry must
        // exist; otherwise the record's own name serves. That pointer lies inside the record, so
        // it lasts only as long as the record does.
        if (gl && id < gl->m_nJPNameCount && id < CGlobal::JP_NAME_TABLE_SIZE && gl->m_pJPNameTable[id])
            return gl->m_pJPNameTable[id];
    }
    return r.m_szName;
}

void CLineUpMenu::DrawPlayerList(CGraphics* g, int x, int y) {
    ASprite* s = Sprite(F::SPRITE_COMMON);
    const int visible = VisibleRows();
    if (s) {
        s->PaintFrame(g, FRAME_LIST, x, y, 0, 0, 0);
        if (m_nListTop > 0) s->PaintFrame(g, FRAME_ARROW_UP, x + 72, y - 4, 0, 0, 0);
        if (m_nListTop + visible < m_nSquadSize)
            s->PaintFrame(g, FRAME_ARROW_DOWN, x + 72, y + ROW_H * visible - 8, 0, 0, 0);
    }
    const int anim = m_pFactory ? m_pFactory->m_nAnimFrame : 0;
    CFont* font = Font(0);
    for (int row = 0; row < visible; ++row) {
        const int p = m_nListTop + row;
        if (p >= m_nSquadSize) break;
        const int ry = y + ROW_H * row;
        const bool cursor = row == m_nCursor;
        if (s && p == m_nMarked) s->PaintFrame(g, FRAME_ROW, x, ry, 0, 0, 0);
        // Drawn after the marked row so the cursor covers it when both fall on one row. During a
        // pick the frame changes every 6 animation frames: 0 to 5 plain, 6 to 11 lit.
        if (s && cursor) s->PaintFrame(g, m_bPicking && (anim / 6) % 2 ? FRAME_ROW_LIT : FRAME_ROW, x, ry, 0, 0, 0);
        const int m = MemberAt(p);
        const _PlayerDataBase* r = RecordAt(p);
        if (!font || m < 0) continue;
        char number[12];
        std::snprintf(number, sizeof number, "%d", m + 1);
        Text(g, 0, CFont::COLOR_KEEP, cursor ? 0xFFFFFFFFu : 0xFFB8C8D8u, number, x + 3, ry + 10,
             ANCHOR_LEFT | ANCHOR_VCENTER);
        if (!r) continue;
        // A man on the pitch is labelled with the slot he fills, a substitute with his own
        // position.
        const int flag = p < PITCH ? m_nSlotRole[p] : r->m_nPosFlags;
        const int posText = CTeamManager::GetPosTextIndex(flag, 1);
        if (posText >= 0)
            Text(g, 0, CFont::COLOR_KEEP, PositionColour(flag), posText, x + 20, ry + 10, ANCHOR_LEFT | ANCHOR_VCENTER);
        const char* name = PlayerName(*r);
        font->UpdateStringSize(name, m_pGame && m_pGame->GetLanguageIndex() == CGlobal::LANGUAGE_JAPANESE);
        // Only the cursor's row scrolls a long name; other rows cut it at 61 pixels, which keeps
        // it off the status icon.
        if (cursor && font->GetStringWidth() > 60) {
            m_pFactory->DrawScrollingName(g, name, x + 43, ry + 3, 61, 15, 0, 0xFFFFFFFFu, ANCHOR_LEFT | ANCHOR_TOP,
                                          false, 0);
        } else {
            g->SetClip(x + 43, ry, 61, ROW_H);
            Text(g, 0, CFont::COLOR_KEEP, 0xFFFFFFFFu, name, x + 45, ry + 10, ANCHOR_LEFT | ANCHOR_VCENTER);
            g->ResetClip();
        }
        // Morale 4 gives frame 34 and morale 0 frame 38. One icon has to serve for everything, so
        // an injury hides a ban, a ban hides a booking, and each hides morale.
        int icon = FRAME_MORALE + 4 - Morale(p);
        if (IsPlayerInjured(p))
            icon = FRAME_INJURED;
        else if (IsPlayerReded(p))
            icon = FRAME_BANNED;
        else if (IsPlayerYellowed(p))
            icon = FRAME_BOOKED;
        if (s) s->PaintFrame(g, icon, x + 108, ry + 3, 0, 0, 0);
        char energy[12];
        std::snprintf(energy, sizeof energy, "%d%%", Energy(p));
        Text(g, 0, CFont::COLOR_KEEP, 0xFFFFFFFFu, energy, x + 158, ry + 10, ANCHOR_RIGHT | ANCHOR_VCENTER);
    }
    // Colour is shared state on the graphics object; white is put back so that later drawing is
    // not tinted.
    g->m_nColor = 0xFFFFFFFFu;
}

void CLineUpMenu::DrawPlayerAbility(CGraphics* g, int value, const char* label, int x, int y, int width) {
    CFont* font = Font(0);
    if (!font) return;
    if (label) {
        // A long label stops short of the values beside it.
        g->SetClip(x, y - 2, 84, 14);
        font->SetFontColor(1);
        font->DrawString(g, label, x, y, ANCHOR_LEFT | ANCHOR_TOP);
        g->ResetClip();
    }
    // Two digits: a value worked out past the scale shows at its end.
    const int v = std::clamp(value, 0, 99);
    font->SetFontColor(CFont::COLOR_KEEP);
    // The colour follows the unclamped value while the digits use the clamped one: 104 reads 99
    // but is coloured as 104.
    g->m_nColor = PlayerAbilities::Colour(value);
    // The digits are centred four pixels either side of x + width: 73 puts the 7 at x + width - 4
    // and the 3 at x + width + 4.
    font->DrawNumber(g, v / 10, x + width - 4, y, ANCHOR_HCENTER | ANCHOR_TOP);
    g->m_nColor = PlayerAbilities::Colour(value);
    font->DrawNumber(g, v % 10, x + width + 4, y, ANCHOR_HCENTER | ANCHOR_TOP);
    g->m_nColor = 0xFFFFFFFFu;
}

void CLineUpMenu::DrawPageHeader(CGraphics* g) {
    Frame(g, F::SPRITE_COMMON, FRAME_PAGE_HEADER, 348, 42);
    Frame(g, F::SPRITE_COMMON, FRAME_PAGE_LEFT, 334, 42);
    Frame(g, F::SPRITE_COMMON, FRAME_PAGE_RIGHT, 458, 42);
    char page[48];
    std::snprintf(page, sizeof page, "%s %d/%d", StringInGame::GetText(TEXT_PAGE), m_nPage + 1,
                  static_cast<int>(PAGES));
    Text(g, 0, CFont::COLOR_KEEP, 0xFF5C1F01u, page, 403, 51, ANCHOR_HCENTER | ANCHOR_VCENTER);
}

void CLineUpMenu::DrawInfoPage(CGraphics* g, const _PlayerDataBase& r) {
    Text(g, 0, CFont::COLOR_KEEP, kInk, CDataBase::GetTeamName(static_cast<uint8_t>(m_nTeamNumber)), 340, 65,
         ANCHOR_LEFT | ANCHOR_TOP);
    char text[64];
    char shortText[sizeof r.m_szShort + 1];
    ShortText(r, shortText);
    Text(g, 0, CFont::COLOR_KEEP, kInk, shortText, 465, 65, ANCHOR_RIGHT | ANCHOR_TOP);
    // The rows stand under the walking player.
    const int y0 = 172, step = 12;
    // Row k stands at 172 + 12 * k, so row 5 is at 232. Row 4, the positions, is written out
    // separately because its text may need to scroll.
    auto row = [&](int k, int label, const char* value) {
        Text(g, 0, CFont::COLOR_KEEP, kLabel, label, 340, y0 + step * k, ANCHOR_LEFT | ANCHOR_TOP);
        Text(g, 0, CFont::COLOR_KEEP, kInk, value, 465, y0 + step * k, ANCHOR_RIGHT | ANCHOR_TOP);
    };
    std::snprintf(text, sizeof text, "%d", r.m_nAge);
    row(0, TEXT_AGE, text);
    std::snprintf(text, sizeof text, "%d %s", r.m_nAbilities[12], StringInGame::GetText(TEXT_CM));
    row(1, TEXT_HEIGHT, text);
    std::snprintf(text, sizeof text, "%d %s", r.m_nAbilities[13], StringInGame::GetText(TEXT_KG));
    row(2, TEXT_WEIGHT, text);
    // A style past the styles' texts (a damaged record) shows none.
    row(3, TEXT_STYLE, r.m_nValue2 < STYLES ? StringInGame::GetText(TEXT_STYLES + r.m_nValue2) : "");
    const std::string positions = PositionsText(r.m_nPosFlags);
    Text(g, 0, CFont::COLOR_KEEP, kLabel, TEXT_POSITIONS, 340, y0 + step * 4, ANCHOR_LEFT | ANCHOR_TOP);
    if (CFont* font = Font(0)) {
        font->UpdateStringSize(positions.c_str(), false);
        const int w = font->GetStringWidth();
        g->SetClip(385, y0 + step * 4, 80, step);
        if (w <= 80) {
            Text(g, 0, CFont::COLOR_KEEP, kInk, positions.c_str(), 465, y0 + step * 4, ANCHOR_RIGHT | ANCHOR_TOP);
        } else {
            // The text starts at the right edge of the 80-pixel window and moves one pixel left
            // per draw. At 100 wide it has gone past the left edge after 180 draws, and the count
            // starts over.
            Text(g, 0, CFont::COLOR_KEEP, kInk, positions.c_str(), 465 - m_nPositionScroll, y0 + step * 4,
                 ANCHOR_LEFT | ANCHOR_TOP);
            if (++m_nPositionScroll > 80 + w) m_nPositionScroll = 0;
        }
        g->ResetClip();
    }
    row(5, TEXT_FOOT, StringInGame::GetText(r.m_nValue1 == 0 ? TEXT_RIGHT : r.m_nValue1 == 1 ? TEXT_LEFT : TEXT_BOTH));
}

void CLineUpMenu::DrawAbilityPage(CGraphics* g, int page) {
    const _PlayerDataBase* r = RecordAt(CursorPosition());
    if (!r) return;
    const _PlayerDataBase* marked = m_nMarked >= 0 ? RecordAt(m_nMarked) : nullptr;
    const int first = page == 1 ? 0 : PlayerAbilities::PAGE_1;
    const int last = page == 1 ? PlayerAbilities::PAGE_1 : PlayerAbilities::COUNT;
    for (int k = first; k < last; ++k) {
        const int y = 72 + 12 * (k - first);
        DrawPlayerAbility(g, PlayerAbilities::Shown(*r, k), StringInGame::GetText(PlayerAbilities::LABEL_TEXT + k), 340,
                          y, 115);
        // The marked player's value stands 25 pixels left of the cursor player's and has no label,
        // so the two can be compared on one line.
        if (marked) DrawPlayerAbility(g, PlayerAbilities::Shown(*marked, k), nullptr, 340, y, 90);
    }
    if (page != 2) return;
    g->m_nColor = 0xFFC9B483u;
    g->FillRect(300, 176, 160, 1);
    std::vector<int> skills;
    // The first eight skills come from m_nSkills and the ninth from m_nFlag; only a value of
    // exactly 1 lists the skill.
    for (int s = 0; s < SKILLS; ++s)
        if ((s < 8 ? r->m_nSkills[s] : r->m_nFlag) == 1) skills.push_back(TEXT_SKILLS + s);
    g->SetClip(300, 180, 160, 40);
    const int lines = static_cast<int>(skills.size());
    const int height = 12 * lines;
    // Up to two skills stand still. Five are 60 pixels high: the list starts low in the window,
    // rises one pixel every two draws and wraps after 100, when its last line has passed the top.
    const int offset = lines > 2 ? m_nSkillScroll / 2 % (height + 40) : 0;
    if (lines > 2) m_nSkillScroll++;
    for (int i = 0; i < lines; ++i)
        Text(g, 0, CFont::COLOR_KEEP, kInk, skills[i], 302, 182 + 12 * i - offset + (lines > 2 ? 28 : 0),
             ANCHOR_LEFT | ANCHOR_TOP);
    g->ResetClip();
    g->m_nColor = 0xFFFFFFFFu;
}

void CLineUpMenu::DrawRightPanel(CGraphics* g) {
    Frame(g, F::SPRITE_COMMON, FRAME_PANEL, 188, 40);
    m_Octagon.Paint(g, nullptr, 214, 82, 0x80FF0000u);
    const int p = CursorPosition();
    // The pitch marks a slot only for the starting eleven; a substitute passes -1.
    if (m_pPitch) m_pPitch->Paint(g, 200, 123, p < PITCH ? p : -1, false, 0);
    DrawPageHeader(g);
    const _PlayerDataBase* r = RecordAt(p);
    // An entry without a record still gets the panel, an empty chart, the pitch and the page
    // header.
    if (!r) return;
    if (m_nPage == 0)
        DrawInfoPage(g, *r);
    else
        DrawAbilityPage(g, m_nPage);
}

void CLineUpMenu::DrawCheatMessage(CGraphics* g) {
    if (m_nCheatCounter <= 0) return;
    // Blinks in runs of ten draws, visible while the counter's tens are even: hidden from 199 to
    // 190, shown from 189 to 180. It counts draws, not time.
    if ((m_nCheatCounter / 10) % 2 == 0)
        Text(g, 2, CFont::COLOR_KEEP, 0xFFFD8403u, TEXT_CHEAT, 170, 150, ANCHOR_HCENTER | ANCHOR_VCENTER);
    m_nCheatCounter--;
}

void CLineUpMenu::DrawItems(CGraphics* g) {
    // Raised before the list is drawn, because the pulsing cursor row reads it.
    if (m_pFactory) m_pFactory->m_nAnimFrame++;
    DrawPlayerList(g, LIST_X, LIST_Y);
    DrawRightPanel(g);
    // Drawn last so that the message lies over the list and the panel.
    DrawCheatMessage(g);
}

void CLineUpMenu::DrawPlayer() {
    // The player belongs to the information page alone; the ability pages use the same space for
    // their rows. He is also held back outside edit mode and during the ban warning.
    if (m_nPage != 0 || m_nMode != MODE_EDIT || m_bBanWarning) return;
    m_Preview.DrawPlayer(RecordAt(CursorPosition()));
}

void CLineUpMenu::Draw3D() {
    if (!m_pGame) return;
    GlRenderer* r = m_pGame->GetGLRender();
    r->PerspectiveCorrection(true);
    r->BeginRender();
    // DrawPlayer may return without drawing, so its tests stay inside it and BeginRender still
    // meets its EndRender.
    DrawPlayer();
    r->EndRender();
}
