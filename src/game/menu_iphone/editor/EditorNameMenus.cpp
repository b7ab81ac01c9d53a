/*
 * The editor's question screens: typing a new name, refusing a bad one, and confirming the reset
 * of all edits. The rename screen takes its task from the factory's purpose, fills an edit box
 * with the current name and copies the typing back each frame. OK checks that name, then stores
 * and saves it and sets a "renamed" purpose for the screen that shows the result. A refused name
 * leaves the purpose alone, so the refusal screen can show the matching rule and lead back to the
 * same rename. The reset question keeps no state beyond its chosen item.
 */
#include "game/menu_iphone/editor/EditorNameMenus.h"
#include <cstdio>
#include <cstring>
#include "game/Game.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/editor/Editor.h"
#include "game/menu_iphone/editor/NameCheck.h"
#include "game/ui/CustomEditBox.h"
#include "system/ASprite.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/StringInGame.h"

using namespace Editor;
using F = CMenuFactory;

namespace {

const unsigned kInk = 0xFF004000u;

// The page of a rule's text: its width and x (the German player rule stands a little further right).
struct RulePlace {
    int width, x;
};

RulePlace PlaceOfRule(int purpose, int language) {
    if (purpose == RENAME_ABBR) return {245, 242};
    if (purpose == RENAME_PLAYER && language == 2) return {247, 246};
    return {247, 243};
}

}  // namespace

// ---- 73: the rename ----

CTransferRenPlayerMenu::CTransferRenPlayerMenu(CMenuFactory* factory) : CMenu(factory) {}

// Covers a menu destroyed without OnExit. After OnExit the pointer is null and the delete does
// nothing.
CTransferRenPlayerMenu::~CTransferRenPlayerMenu() { delete m_pEditBox; }

// GoNext also uses the 0 as its test that the purpose is a rename at all.
int CTransferRenPlayerMenu::RuleText(int purpose) {
    switch (purpose) {
        case RENAME_PLAYER: return TEXT_RULE_PLAYER;
        case RENAME_TEAM: return TEXT_RULE_TEAM;
        case RENAME_ABBR: return TEXT_RULE_ABBR;
        default: return 0;
    }
}

int CTransferRenPlayerMenu::TitleText(int purpose) {
    switch (purpose) {
        case RENAME_PLAYER: return 1459;
        case RENAME_TEAM: return 1460;
        case RENAME_ABBR: return 1461;
        default: return 0;
    }
}

// A player is held as a team and a position in it, so the store must first turn these into a
// member index. Without a store the player's name is empty, while team names are read straight
// from the database. Team numbers are narrowed to 8 bits, so they must stay within 0 to 255.
const char* CTransferRenPlayerMenu::CurrentName() const {
    CMenuFactory* f = m_pFactory;
    CTournament* store = CTournament::GetTournament();
    if (!f) return "";
    switch (f->m_nPurpose) {
        case RENAME_PLAYER:
            return store ? CDataBase::GetPlayerName(store->GetTeamMemberIndex(f->m_nRenameTeam, f->m_nRenamePlayer))
                         : "";
        case RENAME_TEAM: return CDataBase::GetTeamName(static_cast<uint8_t>(f->m_nRename1Team));
        case RENAME_ABBR: return CDataBase::GetTeamAbbrName(static_cast<uint8_t>(f->m_nRename2Team));
        default: return "";
    }
}

void CTransferRenPlayerMenu::OnEnter() {
    const int purpose = m_pFactory ? m_pFactory->m_nPurpose : -1;
    m_nTitle = TitleText(purpose);
    m_bShowBack = m_bShowNext = 1;
    m_nItemCount = 1;
    m_nCurItem = -1;
    m_nFrame = 0;
    const bool japanese = m_pGame && m_pGame->GetLanguageIndex() == CFont::LANGUAGE_JAPANESE;
    // A team's Japanese name cannot be typed on the keyboard: the box starts empty instead.
    const char* name = japanese && purpose != RENAME_PLAYER ? "" : CurrentName();
    // Cuts a long name to the buffer with its end mark, and a null name becomes an empty one.
    std::snprintf(m_szName, sizeof m_szName, "%s", name ? name : "");
    // Entering again without an OnExit in between would otherwise leak the old box.
    delete m_pEditBox;
    m_pEditBox = new CCustomEditBox(BOX_X, BOX_Y, BOX_W, BOX_H);
    m_pEditBox->SetValue(m_szName);
}

// The box is closed before it goes, and the pointer is cleared because Update and the destructor
// look at it. The factory's lock is released here too, since Update, which sets it during typing,
// no longer runs for this screen.
void CTransferRenPlayerMenu::OnExit() {
    if (m_pEditBox) m_pEditBox->SetActive(false);
    delete m_pEditBox;
    m_pEditBox = nullptr;
    if (m_pFactory) m_pFactory->m_bLock = 0;
}

void CTransferRenPlayerMenu::Update() {
    CMenu::Update();
    ++m_nFrame;
    // Taken every frame, because DrawItems draws m_szName and not the box's own value.
    if (m_pEditBox) NameCheck::TakeTyped(m_szName, m_pEditBox->GetValue());
    // No menu change may cut into the typing.
    if (m_pFactory) m_pFactory->m_bLock = CCustomControl::s_bIsEditMode ? 1 : 0;
}

// The base moves the cursor first. The box then opens if the cursor landed on item 0, the screen's
// single item, and closes otherwise.
void CTransferRenPlayerMenu::OnItemMoveDown() {
    CMenu::OnItemMoveDown();
    if (m_pEditBox) m_pEditBox->SetActive(m_nCurItem == 0);
}

// Moving up does not move the cursor: it leaves for the reset question.
void CTransferRenPlayerMenu::OnItemMoveUp() {
    if (m_pFactory) m_pFactory->ChangeMenu(MENU_RESET, 0, 0);
}

// Ignored while the keyboard is in use. The box is closed and read once more, so the check sees
// the final text and not that of the last frame.
void CTransferRenPlayerMenu::GoNext() {
    CMenuFactory* f = m_pFactory;
    if (!f || CCustomControl::s_bIsEditMode) return;
    if (m_pEditBox) {
        m_pEditBox->SetActive(false);
        NameCheck::TakeTyped(m_szName, m_pEditBox->GetValue());
    }
    const int purpose = f->m_nPurpose;
    // Any purpose that is neither a player nor a team rename falls to the abbreviation here and in
    // the last branch below. The RuleText test stops purposes that are no rename, so it must stay
    // ahead of the store calls.
    const NameCheck::Kind kind = purpose == RENAME_PLAYER ? NameCheck::PLAYER_NAME
                                 : purpose == RENAME_TEAM ? NameCheck::TEAM_NAME
                                                          : NameCheck::ABBREVIATION;
    CTournament* store = CTournament::GetTournament();
    if (!RuleText(purpose) || !store) return;
    // The purpose stays as it is for the refusal screen. The refused text is not kept: coming
    // back, OnEnter fills the box with the stored name again.
    if (!NameCheck::IsValid(kind, m_szName)) {
        f->ChangeMenu(MENU_REFUSED, 0, 0);
        return;
    }
    // Each branch renames, saves, sets the purpose and only then changes menu. For PLAYER_RENAMED
    // the player screen shows m_nRenameTeam with a next button and no way back.
    if (purpose == RENAME_PLAYER) {
        store->RenamePlayer(f->m_nRenameTeam, f->m_nRenamePlayer, m_szName);
        store->Save();
        f->m_nPurpose = PLAYER_RENAMED;
        f->ChangeMenu(MENU_PLAYERS, 0, 0);
    } else if (purpose == RENAME_TEAM) {
        store->RenameTeam(f->m_nRename1Team, m_szName);
        store->Save();
        f->m_nPurpose = TEAM_RENAMED;
        f->ChangeMenu(MENU_PICKER, 0, 0);
    } else {
        store->RenameTeamAbbr(f->m_nRename2Team, m_szName);
        store->Save();
        f->m_nPurpose = ABBR_RENAMED;
        f->ChangeMenu(MENU_PICKER, 0, 0);
    }
}

// Leaves without storing the typed text. The purpose is kept, so the player list or the picker
// opens for the same rename.
void CTransferRenPlayerMenu::GoBack() {
    CMenuFactory* f = m_pFactory;
    if (!f || CCustomControl::s_bIsEditMode) return;
    if (m_pEditBox) m_pEditBox->SetActive(false);
    if (f->m_nPurpose == RENAME_PLAYER)
        f->ChangeMenu(MENU_PLAYERS, 0, 0);
    else if (f->m_nPurpose == RENAME_TEAM || f->m_nPurpose == RENAME_ABBR)
        f->ChangeMenu(MENU_PICKER, 0, 0);
}

void CTransferRenPlayerMenu::DrawTitle(CGraphics* g) { CMenu::DrawTitle(g, 1430); }

void CTransferRenPlayerMenu::DrawItems(CGraphics* g) {
    const int purpose = m_pFactory ? m_pFactory->m_nPurpose : -1;
    Frame(g, F::SPRITE_COMMON, 69, 110, 50);
    if (m_nTitle) Text(g, 1, 0, 0, m_nTitle, 124, 58, ANCHOR_LEFT | ANCHOR_TOP);
    const int n = m_nFrame;
    {
        CKeepColor keep(g);
        // The name's box pulses over 32 frames. d runs from -16 to 15 and its size is added to the
        // green byte in steps of 3. At d = -16 that is 0x80 + 48 = 0xB0, which the OR with 0xC0
        // turns into 0xF0, and at d = 0 it is 0xC0. Red, blue and alpha do not change.
        const int d = n % 32 - 16;
        g->m_nColor = static_cast<unsigned>((d < 0 ? -d : d) * 768 + 0x8000) | 0xFFC0C0C0u;
        F::FillRoundRect(g, 115, 92, 257, 35, g->m_nColor);
        g->m_nColor = 0xFFC0C0C0u;
        F::FillRoundRect(g, 115, 172, 257, 35, g->m_nColor);
    }
    Text(g, 2, CFont::COLOR_KEEP, kInk, m_szName, 243, 102, ANCHOR_HCENTER | ANCHOR_TOP);
    // With no rename purpose the lower box stays empty.
    if (const int rule = RuleText(purpose)) {
        const RulePlace place = PlaceOfRule(purpose, m_pGame ? m_pGame->GetLanguageIndex() : 0);
        // In the lower box: our font's two lines would cross its edge at the rule's usual 150.
        Page(g, 1, CFont::COLOR_KEEP, kInk, StringInGame::GetText(rule), place.width, place.x, 176,
             ANCHOR_HCENTER | ANCHOR_TOP);
    }
}

// ---- 77: a name refused ----

CTransferRenIllegalPopupMenu::CTransferRenIllegalPopupMenu(CMenuFactory* factory) : CMenu(factory) {}

void CTransferRenIllegalPopupMenu::OnEnter() {
    m_nItemCount = 1;
    m_nCurItem = -1;
    m_bShowNext = 0;
    // Back leads somewhere only in the step that came from the player list; elsewhere it would do
    // nothing, so it is not shown.
    m_bShowBack = m_pFactory && m_pFactory->m_nEditorStep == 5 ? 1 : 0;
}

// The purpose was not touched, so the rename screen opens for the same name.
void CTransferRenIllegalPopupMenu::GoNext() {
    if (m_pFactory) m_pFactory->ChangeMenu(MENU_RENAME, 0, 0);
}

// Tests the step again, so that a back arriving without its button still does nothing in the other
// steps.
void CTransferRenIllegalPopupMenu::GoBack() {
    if (m_pFactory && m_pFactory->m_nEditorStep == 5) m_pFactory->ChangeMenu(MENU_PLAYERS, 0, 0);
}

void CTransferRenIllegalPopupMenu::DrawTitle(CGraphics* g) {
    const int step = m_pFactory ? m_pFactory->m_nEditorStep : 0;
    // Steps 5, 6 and 7 give the titles 1452, 1453 and 1454. Other steps have none.
    if (step >= 5 && step <= 7) CMenu::DrawTitle(g, 1452 + step - 5);
}

void CTransferRenIllegalPopupMenu::DrawItems(CGraphics* g) {
    const int purpose = m_pFactory ? m_pFactory->m_nPurpose : -1;
    Frame(g, F::SPRITE_INTERFACE, 40, 100, 70);
    // The same rule text as on the rename screen. The abbreviation's starts 15 lower in the panel.
    if (const int rule = CTransferRenPlayerMenu::RuleText(purpose))
        Page(g, 1, CFont::COLOR_KEEP, kInk, StringInGame::GetText(rule), 247, 112, purpose == RENAME_ABBR ? 122 : 107,
             ANCHOR_LEFT | ANCHOR_TOP);
    // The way back to the name: the box's own button.
    Frame(g, F::SPRITE_INTERFACE, m_nPressed == PRESSED_NEXT ? 12 : 11, 206, 166);
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFF8000u, TEXT_OK, 240, 188, ANCHOR_HCENTER | ANCHOR_VCENTER);
}

// ---- 76: undo every edit ----

CTransferResetMenu::CTransferResetMenu(CMenuFactory* factory) : CMenu(factory) {}

void CTransferResetMenu::OnEnter() {
    m_nItemCount = ITEMS;
    // The cursor starts on cancel, so going on without choosing undoes nothing. Both buttons of
    // the frame are hidden, as the two items are the answer.
    m_nCurItem = ITEM_CANCEL;
    m_bShowBack = m_bShowNext = 0;
}

// Anything but the confirm item counts as cancel.
void CTransferResetMenu::GoNext() {
    if (m_nCurItem != ITEM_CONFIRM) {
        GoBack();
        return;
    }
    // The five resets cover moved players, formations and the three kinds of names, and one save
    // after the last writes them together. Without a store nothing is reset, but the screen still
    // closes.
    if (CTournament* store = CTournament::GetTournament()) {
        store->ResetTeamPlayerInfo();
        store->ResetTeamFormation();
        store->ResetPlayerRename();
        store->ResetTeamRename();
        store->ResetTeamAbbrRename();
        store->Save();
    }
    // Both answers leave through GoBack, which also clears the step.
    GoBack();
}

void CTransferResetMenu::GoBack() {
    if (!m_pFactory) return;
    // The step only said where the question came from; the editor's screens read it as a task.
    m_pFactory->m_nEditorStep = 0;
    m_pFactory->ChangeMenu(MENU_EDITOR, 0, 0);
}

void CTransferResetMenu::DrawTitle(CGraphics* g) { CMenu::DrawTitle(g, TEXT_TITLE); }

void CTransferResetMenu::DrawItems(CGraphics* g) {
    Frame(g, F::SPRITE_COMMON, 107, 100, 70);
    Page(g, 2, CFont::COLOR_KEEP, 0xFF006000u, StringInGame::GetText(TEXT_QUESTION), 250, ScreenWidth() / 2 - 125,
         ScreenHeight() / 2 - 50, ANCHOR_LEFT | ANCHOR_TOP);
    Text(g, 1, CFont::COLOR_KEEP, 0xFFF6EED8u, TEXT_HEADING, 110, 90, ANCHOR_LEFT | ANCHOR_VCENTER);
    // Cancel stands on the left although it is item 1, and confirm, item 0, on the right. The
    // higher frame of each pair is the chosen look.
    Frame(g, F::SPRITE_INTERFACE, m_nCurItem == ITEM_CANCEL ? 10 : 9, 112, 190);
    Frame(g, F::SPRITE_INTERFACE, m_nCurItem == ITEM_CONFIRM ? 12 : 11, 292, 190);
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFF8000u, TEXT_NO, 142, 212, ANCHOR_HCENTER | ANCHOR_VCENTER);
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFF8000u, TEXT_YES, 326, 212, ANCHOR_HCENTER | ANCHOR_VCENTER);
}
