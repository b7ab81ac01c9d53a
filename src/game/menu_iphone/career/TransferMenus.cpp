/*
 * Runs the club career's transfer screens: releasing a player, putting another club's player on
 * the pending list, viewing that list and showing the outcomes. Each OnEnter gathers player ids
 * and gives them to EnterWith, which fills the list, closes any pop-up, reads the money and
 * prepares the preview. Moves of the selection end in SelectionMoved, which keeps the octagon,
 * m_Record and the model on the same player. On the release and purchase screens GoNext works in
 * two passes: the first tests the rules and opens a message or a confirmation, the second acts on
 * the answer. m_nCurItem means a list row or, under a pop-up, a button; m_nListRow keeps the row
 * meanwhile.
 */
#include "game/menu_iphone/career/TransferMenus.h"
#include <algorithm>
#include <cstdio>
#include <string>
#include "game/Game.h"
#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/MasterLeague.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/TeamManager.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/career/ComposeMainMenu.h"
#include "game/menu_iphone/career/MasterLeagueMenu.h"
#include "game/menu_iphone/cup/CupText.h"
#include "game/menu_iphone/lineup/LineUpMenu.h"
#include "game/menu_iphone/lineup/PlayerAbilities.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/StringInGame.h"
#include "system/Touchpad.h"

namespace {

using F = CMenuFactory;
using B = CMLTransferBaseMenu;
const unsigned kInk = 0xFF2A1A08u, kLabel = 0xFF1E5A2Au, kWhite = 0xFFFFFFFFu, kOrange = 0xFFFD8403u;
const int kPriceOffset = 146, kInfoX = 340;

}  // namespace

// Byte offsets into a player's record, one for each axis of the octagon. InitPlayerHexagon reads
// the record as raw bytes, so a change in that struct's layout changes what the octagon shows
// without any compile error.
const int CMLTransferBaseMenu::kOctagonPositions[COctagon::AXES] = {18, 13, 15, 17, 16, 14, 20, 19};

// ---- the rules of a move ----

int B::ReleaseRefusal(int leftMoney, int price, int squadSize) {
    // Money is signed: a budget run into the red refuses every move.
    if (leftMoney <= price / 2) return MESSAGE_MONEY;
    // The limit itself is refused: a squad of exactly SQUAD_MIN can't lose another player. Money
    // is tested first, so a move that breaks both rules reports the money.
    if (squadSize <= SQUAD_MIN) return MESSAGE_SQUAD;
    return MESSAGE_NONE;
}

// The price must be strictly below the money left: 500 against 500 is refused, 499 passes.
// shownSquad is the selling club's list without its pending players, so a club of 20 with 2
// already pending is judged as 18.
int B::PurchaseRefusal(int leftMoney, int price, int shownSquad, bool pendingFull) {
    if (price >= leftMoney) return MESSAGE_MONEY;
    if (shownSquad <= SQUAD_MIN) return MESSAGE_SQUAD;
    if (pendingFull) return MESSAGE_LIST_FULL;
    return MESSAGE_NONE;
}

// ---- the base ----

int B::Load() {
    m_Preview.Load(m_pDevice);
    return 1;
}

// Ids without player information are left out, so m_Players can be shorter than ids. The list
// holds copies, which is why a change to the squad needs it filled again.
void B::SetPlayers(const std::vector<uint16_t>& ids) {
    m_Players.clear();
    for (uint16_t id : ids)
        if (const CPlayerInfo* p = CDataBase::GetPlayerInfo(id)) m_Players.push_back(*p);
}

// Copies the three amounts for drawing and for the refusal rules, so it has to run again after
// each move. Without a career they are all 0.
void B::RefreshMoney() {
    CMasterLeague* ml = CTournament::GetMasterLeague();
    m_nBudget = ml ? ml->GetBudget() : 0;
    m_nUsed = ml ? ml->GetUsedMoney() : 0;
    m_nLeft = ml ? ml->GetLeftMoney() : 0;
}

// Index into m_Players of the player being shown, or -1 for an empty list. Under a pop-up the row
// comes from m_nListRow, because m_nCurItem is then a button.
int B::Selected() const {
    if (m_Players.empty()) return -1;
    const int shown = m_bConfirm || m_bMessage ? m_nListRow : m_nCurItem;
    // A negative row is read as row 10 of the view, and the result is held to the last player:
    // with m_nFirst 3 and 8 players, 13 becomes 7.
    const int row = shown < 0 ? 10 : shown;
    return std::min(m_nFirst + row, static_cast<int>(m_Players.size()) - 1);
}

// Brings the view and the row back into the list after it has shrunk. For a view of 10 rows
// starting at 5, going from 15 players to 14 moves the start to 4. An empty list ends with both at
// 0.
void B::KeepInside() {
    const int size = static_cast<int>(m_Players.size());
    const int visible = m_bScrolls ? VisibleRows() : std::max(size, 1);
    m_nFirst = std::max(0, std::min(m_nFirst, size - visible));
    if (m_nCurItem >= 0 && m_nFirst + m_nCurItem >= size) m_nCurItem = std::max(size - 1 - m_nFirst, 0);
}

// Has to follow any change of the selected player or of the list, since the drawing uses the
// octagon values and m_Record prepared here and does not load them itself.
void B::SelectionMoved() {
    m_nNameScroll = 0;
    InitPlayerHexagon();
    BuildPlayerTexture();
}

// The list, the row and the pop-up flags are set before SelectionMoved, which reads them all
// through Selected, and the preview is entered before a texture is built for it. A subclass that
// wants other buttons must change them after this call.
void B::EnterWith(int team, const std::vector<uint16_t>& ids) {
    SetupBackground();
    m_nTeam = team;
    SetPlayers(ids);
    m_nFirst = 0;
    m_nCurItem = 0;
    m_nPage = 0;
    m_nFrame = 0;
    m_bConfirm = m_bMessage = false;
    m_nMessage = MESSAGE_NONE;
    m_Drag.Reset();
    m_nTouchPage = TOUCH_LIST;
    m_bShowNext = m_bShowBack = 1;
    m_nItemCount = VisibleRows();
    RefreshMoney();
    m_Preview.Enter(team, 0);
    SelectionMoved();
}

void B::OnExit() {
    m_Preview.Exit();
    m_pFactory->SetCurrentAnimation(F::SPRITE_COMMON, 1, 0, false);
}

void B::OnItemMoveUp() {
    if (m_bConfirm || m_bMessage) {
        m_nCurItem = POPUP_OK;
        return;
    }
    if (m_Players.empty()) return;
    // The row moves inside the view first; only at the top row does the view itself scroll, with
    // the row staying where it is. At the very top nothing changes, and the preview is not built
    // again.
    if (m_nCurItem > 0)
        --m_nCurItem;
    else if (m_bScrolls && m_nFirst > 0)
        --m_nFirst;
    else
        return;
    SelectionMoved();
}

void B::OnItemMoveDown() {
    // Over a pop-up the rows are its buttons.
    if (m_bConfirm || m_bMessage) {
        m_nCurItem = std::max(0, std::min(m_nCurItem + 1, static_cast<int>(POPUP_CANCEL)));
        return;
    }
    if (m_Players.empty()) return;
    const int size = static_cast<int>(m_Players.size());
    const int visible = m_bScrolls ? VisibleRows() : size;
    // Two limits apply, the height of the view and the end of a list shorter than it. Once the row
    // is at the bottom of the view, a scrolling list advances m_nFirst until its last player is
    // visible.
    if (m_nCurItem + 1 < visible && m_nFirst + m_nCurItem + 1 < size)
        ++m_nCurItem;
    else if (m_bScrolls && m_nFirst + visible < size)
        ++m_nFirst;
    else
        return;
    SelectionMoved();
}

void B::OpenMessage(int kind) {
    // The row is saved before m_nCurItem is given to the buttons; in the other order the selected
    // player would be lost.
    m_nListRow = m_nCurItem;
    m_nCurItem = POPUP_OK;
    m_bMessage = true;
    m_nMessage = kind;
    m_bShowBack = 0;
    m_bShowNext = 0;
    m_nTouchPage = TOUCH_POPUP;
}

void B::OpenConfirmation() {
    m_nListRow = m_nCurItem;
    m_nCurItem = POPUP_OK;
    m_bConfirm = true;
    m_bShowBack = m_bShowNext = 0;
    m_nTouchPage = TOUCH_POPUP;
}

void B::ClosePopup() {
    // The flags are tested before they are cleared, so a call with no pop-up open leaves the row
    // alone and does not bring back an old m_nListRow.
    if (m_bConfirm || m_bMessage) m_nCurItem = m_nListRow;
    m_bConfirm = m_bMessage = false;
    m_nMessage = MESSAGE_NONE;
    m_bShowBack = m_bShowNext = 1;
    m_nTouchPage = TOUCH_LIST;
    m_nPressed = PRESSED_NONE;
}

// With no player selected the values stay 0, so the octagon is emptied and does not keep the last
// player's shape.
void B::InitPlayerHexagon() {
    int values[COctagon::AXES] = {};
    const int p = Selected();
    if (p >= 0) {
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&m_Players[static_cast<size_t>(p)].m_Record);
        for (int i = 0; i < COctagon::AXES; ++i) values[i] = bytes[kOctagonPositions[i]];
    }
    m_Octagon.Init(values);
}

void B::BuildPlayerTexture() {
    const int p = Selected();
    // Cleared before the test for an empty list, so that no earlier player's record remains in it.
    m_Record = {};
    if (p < 0) return;
    CDataBase::LoadPlayerDataBase(m_Players[static_cast<size_t>(p)].GetID(), &m_Record);
    m_Preview.BuildPlayerTexture(&m_Record, (m_Record.m_nPosFlags & 1) != 0, F::GetPlayerShooeStyle(&m_Record));
}

void B::UpdateTouchpad() {
    CMenu::UpdateTouchpad();
    CTouchpad* tp = m_pGame ? m_pGame->GetTouchpad() : nullptr;
    // While a pop-up is open the list can't be dragged: the move handlers would then change the
    // button and not the player.
    if (!tp || m_bConfirm || m_bMessage) return;
    const int step = m_Drag.Update(tp, 11, 39, 172, 212);
    if (step < 0) OnItemMoveUp();
    if (step > 0) OnItemMoveDown();
    if (step == 0) return;
    m_bShowNext = 1;
    PlaySfx(783);
}

// ---- drawing ----

void B::DrawBG(CGraphics* g) {
    CMenu::DrawBG(g);
    // Both the frame count and the preview's animation advance here, so they run at the rate at
    // which the background is drawn.
    ++m_nFrame;
    m_Preview.Step();
}

void B::Draw3D() {
    // The model belongs to page 0 only; the other pages use the info panel for ability figures. It
    // is also left out under the confirmation and when the list is empty.
    if (m_nPage == 0 && !m_bConfirm && Selected() >= 0) m_Preview.DrawPlayer(&m_Record);
}

void B::DrawPlayer(CGraphics*) { Draw3D(); }

void B::DrawPlayerAbility(CGraphics* g, int value, const char* label, int x, int y, int width) {
    if (label) {
        // The clip cuts a long label at 84 pixels so that it can't run into the number, which is
        // centred at x + width.
        g->SetClip(x, y - 2, 84, 14);
        Text(g, 0, CFont::COLOR_KEEP, kLabel, label, x, y, ANCHOR_LEFT | ANCHOR_TOP);
        g->ResetClip();
    }
    char digits[4];
    // Held between 0 and 99 so that two digits and the terminator fit the four characters; 7
    // prints as 07. The colour is chosen from the value as given.
    std::snprintf(digits, sizeof digits, "%02d", std::clamp(value, 0, 99));
    Text(g, 0, CFont::COLOR_KEEP, PlayerAbilities::Colour(value), digits, x + width, y, ANCHOR_HCENTER | ANCHOR_TOP);
}

// player indexes m_Players, while most figures come from m_Record. The two agree because
// SelectionMoved loads the record of the same Selected player.
void B::DrawPlayerInfo(CGraphics* g, int player) {
    if (player < 0) return;
    const _PlayerDataBase& r = m_Record;
    if (m_nPage != 0) {
        // Page 1 lists the abilities from 0 up to PAGE_1 and any other page those from PAGE_1 up
        // to COUNT. Subtracting first starts each page again at the top line, 72.
        const int first = m_nPage == 1 ? 0 : PlayerAbilities::PAGE_1;
        const int last = m_nPage == 1 ? PlayerAbilities::PAGE_1 : PlayerAbilities::COUNT;
        for (int k = first; k < last; ++k)
            DrawPlayerAbility(g, PlayerAbilities::Derived(r, k), StringInGame::GetText(PlayerAbilities::LABEL_TEXT + k),
                              kInfoX, 72 + 12 * (k - first), 110);
        return;
    }
    const CPlayerInfo& p = m_Players[static_cast<size_t>(player)];
    const int team = p.m_nTeamID;
    Text(g, 0, CFont::COLOR_KEEP, kInk, team < 256 ? CDataBase::GetTeamName(static_cast<uint8_t>(team)) : "", kInfoX,
         62, ANCHOR_LEFT | ANCHOR_TOP);
    const int y0 = 168, step = 11;
    char text[48];
    auto row = [&](int k, int label, const char* value) {
        Text(g, 0, CFont::COLOR_KEEP, kLabel, label, kInfoX, y0 + step * k, ANCHOR_LEFT | ANCHOR_TOP);
        Text(g, 0, CFont::COLOR_KEEP, kInk, value, 462, y0 + step * k, ANCHOR_RIGHT | ANCHOR_TOP);
    };
    std::snprintf(text, sizeof text, "%d", p.Age());
    row(0, 114, text);
    CupText::NumberAndText(m_pGame, text, sizeof text, r.m_nAbilities[12], CLineUpMenu::TEXT_CM);
    row(1, 115, text);
    CupText::NumberAndText(m_pGame, text, sizeof text, r.m_nAbilities[13], CLineUpMenu::TEXT_KG);
    row(2, 116, text);
    row(3, CLineUpMenu::TEXT_STYLE,
        r.m_nValue2 < 5 ? StringInGame::GetText(CLineUpMenu::TEXT_STYLES + r.m_nValue2) : "");
    const std::string positions = CLineUpMenu::PositionsText(r.m_nPosFlags);
    Text(g, 0, CFont::COLOR_KEEP, kLabel, CLineUpMenu::TEXT_POSITIONS, kInfoX, y0 + step * 4, ANCHOR_LEFT | ANCHOR_TOP);
    // A player can have several positions, so the text is kept to 70 pixels from 395. Being
    // anchored on the right, a long one loses its beginning and not its end.
    g->SetClip(395, y0 + step * 4, 70, step);
    Text(g, 0, CFont::COLOR_KEEP, kInk, positions.c_str(), 462, y0 + step * 4, ANCHOR_RIGHT | ANCHOR_TOP);
    g->ResetClip();
    // 0 means the right foot, 1 the left, and any other value both.
    const int foot = r.m_nValue1 == 0   ? CLineUpMenu::TEXT_RIGHT
                     : r.m_nValue1 == 1 ? CLineUpMenu::TEXT_LEFT
                                        : CLineUpMenu::TEXT_BOTH;
    row(5, CLineUpMenu::TEXT_FOOT, StringInGame::GetText(foot));
}

void B::DrawPlayerList(CGraphics* g, int x, int y) {
    Frame(g, F::SPRITE_COMMON, 3, x, y);
    if (ListHeader() >= 0)
        Text(g, 1, CFont::COLOR_KEEP, kOrange, ListHeader(), 255, 140, ANCHOR_HCENTER | ANCHOR_VCENTER);
    const int size = static_cast<int>(m_Players.size());
    const int visible = m_bScrolls ? VisibleRows() : std::min(size, static_cast<int>(ROWS_WIDE));
    for (int i = 0; i < visible && m_nFirst + i < size; ++i) {
        const CPlayerInfo& p = m_Players[static_cast<size_t>(m_nFirst + i)];
        const int ry = y + ROW_H * i;
        // The highlight stays on the player the pop-up is about, as m_nCurItem then moves between
        // the buttons.
        const bool selected = i == (m_bConfirm || m_bMessage ? m_nListRow : m_nCurItem);
        if (selected) Frame(g, F::SPRITE_COMMON, 57, x + 1, ry);
        const int flag = p.m_Record.GetPosFlags();
        const int pos = CTeamManager::GetPosTextIndex(flag, 1);
        if (pos >= 0)
            Text(g, 0, CFont::COLOR_KEEP, CLineUpMenu::PositionColour(flag), pos, x + 4, ry + 10,
                 ANCHOR_LEFT | ANCHOR_VCENTER);
        // The selected name scrolls inside NameWidth() so that it can be read in full; the others
        // are just cut at that width, which keeps them clear of the price.
        const char* name = CDataBase::GetPlayerName(p.GetID());
        if (selected)
            m_pFactory->DrawScrollingName(g, name, x + 32, ry + 3, NameWidth(), 15, 0, kWhite, ANCHOR_LEFT | ANCHOR_TOP,
                                          false, 0);
        else {
            g->SetClip(x + 32, ry, NameWidth(), ROW_H);
            Text(g, 0, CFont::COLOR_KEEP, 0xFFB8C8D8u, name, x + 32, ry + 10, ANCHOR_LEFT | ANCHOR_VCENTER);
            g->ResetClip();
        }
        char price[16];
        std::snprintf(price, sizeof price, "%d", CMasterLeague::GetPlayerPrice(p.GetID()));
        Text(g, 0, CFont::COLOR_KEEP, kWhite, price, x + kPriceOffset, ry + 10, ANCHOR_RIGHT | ANCHOR_VCENTER);
        Frame(g, F::SPRITE_CAREER, 132, x + kPriceOffset + 2, ry + 4);
        // Called for each row drawn with the row's place in the view, not its index in the list;
        // an override adds m_nFirst itself.
        DrawRowMark(g, i, x, ry);
    }
}

void B::DrawPopup(CGraphics* g) {
    Frame(g, F::SPRITE_COMMON, 103, 90, 50);
    const int cx = ScreenWidth() / 2;
    auto button = [&](int x, int text) {
        F::FillRoundRect(g, x, 163, 64, 34, 0xF0142C4Cu);
        Text(g, 1, CFont::COLOR_KEEP, kOrange, text, x + 32, 180, ANCHOR_HCENTER | ANCHOR_VCENTER);
    };
    // The confirmation has two buttons and returns early; what follows is the message, with a
    // single one.
    if (m_bConfirm) {
        Page(g, 1, CFont::COLOR_KEEP, kInk, StringInGame::GetText(1865), 270, cx, ScreenHeight() / 2 - 60,
             ANCHOR_HCENTER | ANCHOR_TOP);
        Page(g, 1, CFont::COLOR_KEEP, kInk, StringInGame::GetText(1421), 270, cx, ScreenHeight() / 2 - 10,
             ANCHOR_HCENTER | ANCHOR_TOP);
        button(306, 238);
        button(111, 239);
        return;
    }
    // Indexed by the message kind. Entry 0 only fills the place of no message, and the range test
    // below keeps it from being drawn.
    static const int kMessages[4] = {0, 1422, 1423, 1424};
    Text(g, 1, CFont::COLOR_KEEP, kWhite, 1196, cx, 66, ANCHOR_HCENTER | ANCHOR_VCENTER);
    Page(g, 1, CFont::COLOR_KEEP, kInk, StringInGame::GetText(1865), 270, cx, 92, ANCHOR_HCENTER | ANCHOR_TOP);
    if (m_nMessage >= 1 && m_nMessage <= 3)
        Page(g, 1, CFont::COLOR_KEEP, kInk, StringInGame::GetText(kMessages[m_nMessage]), 270, cx, 116,
             ANCHOR_HCENTER | ANCHOR_TOP);
    button(208, 303);
}

void B::DrawItems(CGraphics* g) {
    DrawPlayerList(g, LIST_X, LIST_Y);
    static const int kMoneyText[3] = {1860, 1861, 1862};
    const int money[3] = {m_nBudget, m_nUsed, m_nLeft};
    for (int i = 0; i < 3; ++i) {
        Text(g, 1, CFont::COLOR_KEEP, kWhite, kMoneyText[i], 195, 160 + 20 * i, ANCHOR_LEFT | ANCHOR_VCENTER);
        char value[16];
        std::snprintf(value, sizeof value, "%d", money[i]);
        // Amounts are signed, and one below 0 is drawn in its own colour.
        Text(g, 1, CFont::COLOR_KEEP, money[i] < 0 ? 0xFFFF6060u : kWhite, value, 315, 160 + 20 * i,
             ANCHOR_RIGHT | ANCHOR_VCENTER);
    }
    const int player = Selected();
    if (player >= 0) m_Octagon.Paint(g, nullptr, 214, 85, 0x80FF0000u);
    Frame(g, F::SPRITE_CAREER, 108, 330, 40);
    Frame(g, F::SPRITE_CAREER, 53, 335, 43);
    Frame(g, F::SPRITE_CAREER, 54, 440, 43);
    const bool japanese = m_pGame && m_pGame->GetLanguageIndex() == CFont::LANGUAGE_JAPANESE;
    Text(g, 0, CFont::COLOR_KEEP, kInk, 1196, 400, japanese ? 44 : 46, ANCHOR_HCENTER | ANCHOR_TOP);
    DrawPlayerInfo(g, player);
    // Last, so that the pop-up covers the list and the player's details.
    if (m_bConfirm || m_bMessage) DrawPopup(g);
}

// ---- release (83) ----

void CMasterLeagueReleaseMenu::OnEnter() {
    CMasterLeague* ml = CTournament::GetMasterLeague();
    const int team = ml ? ml->GetMyTeamId() : -1;
    std::vector<uint16_t> ids;
    if (team >= 0) CDataBase::GetTeamPlayIDs(team, ids);
    EnterWith(team, ids);
}

void CMasterLeagueReleaseMenu::GoBack() {
    // A message is closed only through GoNext. Under the confirmation going back means cancelling,
    // and only from the plain list does it leave the screen.
    if (m_bMessage) return;
    if (m_bConfirm) {
        ClosePopup();
        return;
    }
    m_pFactory->ChangeMenu(HUB, 0, 0);
}

void CMasterLeagueReleaseMenu::GoNext() {
    if (m_bMessage) {
        ClosePopup();
        return;
    }
    if (m_bConfirm) {
        if (m_nCurItem == POPUP_CANCEL) {
            GoBack();
            return;
        }
        CMasterLeague* ml = CTournament::GetMasterLeague();
        const int p = Selected();
        // Closing the pop-up returns m_nCurItem to the list row, which KeepInside and
        // SelectionMoved below work on. With the button's number still in it they would select the
        // wrong player.
        ClosePopup();
        if (ml && p >= 0) ml->ReleasePlayer(m_Players[static_cast<size_t>(p)].GetID());
        RefreshMoney();
        std::vector<uint16_t> ids;
        // The squad is read again from the database, so the list shows the result of the release
        // whether or not the player really left. KeepInside must follow, as the list may now be
        // shorter.
        CDataBase::GetTeamPlayIDs(m_nTeam, ids);
        SetPlayers(ids);
        KeepInside();
        SelectionMoved();
        return;
    }
    const int p = Selected();
    if (p < 0) return;
    // The rules are tested before the question is asked, with the whole squad's size and the money
    // read by the last RefreshMoney.
    const int refusal =
        ReleaseRefusal(m_nLeft, CMasterLeague::GetPlayerPrice(m_Players[static_cast<size_t>(p)].GetID()),
                       static_cast<int>(m_Players.size()));
    if (refusal != MESSAGE_NONE)
        OpenMessage(refusal);
    else
        OpenConfirmation();
}

// ---- purchase (100) ----

void CMasterLeagueTeamValueMenu::OnEnter() {
    // The club whose players are offered comes from the factory's TEAM_MINE slot, so the slot must
    // hold it before this menu opens.
    const int team = m_pFactory->m_TeamValues[F::TEAM_MINE].nTeamID;
    CMasterLeague* ml = CTournament::GetMasterLeague();
    std::vector<uint16_t> squad, shown;
    CDataBase::GetTeamPlayIDs(team, squad);
    // Players already on the pending list are not offered twice.
    for (uint16_t id : squad)
        if (!ml || !ml->IsInTodoTransfer(id)) shown.push_back(id);
    EnterWith(team, shown);
}

void CMasterLeagueTeamValueMenu::GoBack() {
    if (m_bMessage) return;
    if (m_bConfirm) {
        ClosePopup();
        return;
    }
    m_pFactory->ChangeMenu(PICKER, 0, 0);
}

void CMasterLeagueTeamValueMenu::GoNext() {
    if (m_bMessage) {
        ClosePopup();
        return;
    }
    CMasterLeague* ml = CTournament::GetMasterLeague();
    const int p = Selected();
    if (m_bConfirm) {
        if (m_nCurItem == POPUP_CANCEL) {
            GoBack();
            return;
        }
        ClosePopup();
        // The player leaves the list only if the career accepted him as pending, which is the same
        // rule OnEnter applies when it builds the list. The squad itself is not read again.
        if (ml && p >= 0 && ml->AddTodoTransfer(m_Players[static_cast<size_t>(p)].GetID()))
            m_Players.erase(m_Players.begin() + p);
        RefreshMoney();
        KeepInside();
        SelectionMoved();
        return;
    }
    if (p < 0) return;
    // The size passed is that of the list, which has no pending players in it, so every purchase
    // agreed on here brings the club nearer to SQUAD_MIN.
    const int refusal =
        PurchaseRefusal(m_nLeft, CMasterLeague::GetPlayerPrice(m_Players[static_cast<size_t>(p)].GetID()),
                        static_cast<int>(m_Players.size()), ml && ml->IsTodoTransferTeamFull());
    if (refusal != MESSAGE_NONE)
        OpenMessage(refusal);
    else
        OpenConfirmation();
}

// ---- pending purchases (101) ----

void CMasterLeagueTransferInfoMenu::OnEnter() {
    m_bScrolls = false;
    CMasterLeague* ml = CTournament::GetMasterLeague();
    // Without a career the screen opens with team -1 and an empty list, and Selected then gives -1
    // everywhere.
    EnterWith(ml ? ml->GetMyTeamId() : -1, ml ? ml->GetTodoTransfers() : std::vector<uint16_t>());
}

void CMasterLeagueTransferInfoMenu::GoBack() { m_pFactory->ChangeMenu(HUB, 0, 0); }

// ---- the outcomes (102) ----

void CMasterLeagueTransResultMenu::OnEnter() {
    m_bScrolls = false;
    CMasterLeague* ml = CTournament::GetMasterLeague();
    std::vector<uint16_t> ids;
    m_Success.clear();
    if (ml)
        for (const CMasterLeague::TransferItem& t : ml->GetTransferResults()) {
            ids.push_back(t.m_nPlayerID);
            m_Success.push_back(t.m_bSuccess != 0);
        }
    EnterWith(ml ? ml->GetMyTeamId() : -1, ids);
    // After EnterWith, which turns both buttons on: the outcomes can only be left forward, through
    // GoNext.
    m_bShowBack = 0;
}

void CMasterLeagueTransResultMenu::InitNewMatchInfo() {
    CComposeMainMenu::InitNewMatchInfo(m_pGame, m_pFactory, CTournament::GetComposeRuler());
}

void CMasterLeagueTransResultMenu::GoNext() {
    CMasterLeague* ml = CTournament::GetMasterLeague();
    if (!ml) return;
    // The purchases were carried out by the season's last day: its end comes next, not a day past it.
    if (ml->IsSeasonOver()) {
        m_pFactory->ChangeMenu(
            ml->GetResultInfos().empty() ? CMasterLeagueMenu::SUMMARY : CMasterLeagueMenu::SEASON_TROPHIES, 0, 0);
        return;
    }
    // A day with the user's own match leads to the choice of kits, and the match has to be
    // prepared before that menu opens. A day with only other clubs' matches moves the career on a
    // round and returns to the hub; with no match at all it just returns.
    if (ml->HasMatch() && ml->HasMyMatch()) {
        InitNewMatchInfo();
        m_pFactory->ChangeMenu(KITS, 0, 0);
        return;
    }
    if (ml->HasMatch()) ml->GotoNextRound();
    m_pFactory->ChangeMenu(HUB, 0, 0);
}

// Marks how a purchase ended, using frame 180 for success and 181 for failure. The column is fixed
// at 118, so the x passed in is ignored, and rows beyond the outcomes get no mark.
void CMasterLeagueTransResultMenu::DrawRowMark(CGraphics* g, int row, int, int y) {
    const size_t i = static_cast<size_t>(m_nFirst + row);
    if (i < m_Success.size()) Frame(g, F::SPRITE_CAREER, m_Success[i] ? 180 : 181, 118, y + 1);
}
