/*
 * Draws one player's profile and, for the user's own, lets the signature be typed and sent.
 * s_nPlayerIndex, set before entry, picks the profile, and only -1, the own one, can be edited.
 * Requests are answered later: OnEnter and GoNext start them, and Update watches the shared state
 * in COnlineState, asks for the profile again once a signature is stored and refills the box when
 * it arrives. Touches, editing and sending are held back while a request runs.
 */
#include "game/menu_iphone/online/MPPlayerProfileMenu.h"
#include <cstdio>
#include <cstring>
#include "Online/OnlineState.h"
#include "Online/ProfileManager.h"
#include "QuillmarLive/QMLive.h"
#include "QuillmarLive/QMLiveState/QMLiveState.h"
#include "game/Game.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/ui/CustomEditBox.h"
#include "system/ASprite.h"
#include "system/Font.h"
#include "system/GLImage.h"
#include "system/Graphics.h"

namespace {
const unsigned kWhite = 0xFFFFFFFFu, kGrey = 0xFFB0B0B0u, kPanel = 0xC0000000u;
}  // namespace

int CMPPlayerProfileMenu::s_nPlayerIndex = -1;

// Covers a menu destroyed while still open; after OnExit both pointers are null and the deletes do
// nothing.
CMPPlayerProfileMenu::~CMPPlayerProfileMenu() {
    delete m_pEditBox;
    delete m_pPicture;
}

// Null when there is no game or no online state, so each caller tests the result before using it.
CProfileManager* CMPPlayerProfileMenu::Profiles() const {
    return m_pGame && m_pGame->m_pOnlineState ? m_pGame->m_pOnlineState->GetProfileManager() : nullptr;
}

bool CMPPlayerProfileMenu::Busy() { return COnlineState::m_nProcessState == COnlineState::PROCESS_BUSY; }

void CMPPlayerProfileMenu::FormatWinPercent(const PlayerProfileData& p, int group, char* out, int size) {
    const int percent = CPlayerProfile::WinPercent(p, group);
    // A negative percentage stands for no games played, which must not read as 0%.
    if (percent < 0)
        std::snprintf(out, static_cast<size_t>(size), "--%%");
    else
        std::snprintf(out, static_cast<size_t>(size), "%d%%", percent);
}

void CMPPlayerProfileMenu::FillBox() {
    CProfileManager* profiles = Profiles();
    const PlayerProfileData* p = profiles ? profiles->GetProfile(s_nPlayerIndex) : nullptr;
    if (m_pEditBox) m_pEditBox->SetValue(p ? p->szSignature : "");
}

void CMPPlayerProfileMenu::OnEnter() {
    SetupBackground();
    // From the online main menu it is always the user's own profile.
    if (m_pFactory && m_pFactory->m_nPrevMenu == BACK_MENU) s_nPlayerIndex = -1;
    m_nItemCount = 1;
    m_nCurItem = 0;
    m_nFrame = 0;
    m_bReload = false;
    // Next sends the signature, so its button appears on the own profile alone.
    m_bShowNext = s_nPlayerIndex == -1 ? 1 : 0;
    // A second entry without an exit between them would otherwise leak the first box.
    delete m_pEditBox;
    m_pEditBox = new CCustomEditBox(BOX_X, BOX_Y, BOX_W, BOX_H);
    // The profile already at hand fills the box at once. This has to follow the choice of
    // s_nPlayerIndex above, which decides whose signature is taken.
    FillBox();
    if (CProfileManager* profiles = Profiles()) profiles->SendGetMyProfile();
}

void CMPPlayerProfileMenu::OnExit() {
    if (m_pEditBox) m_pEditBox->SetActive(false);
    delete m_pEditBox;
    m_pEditBox = nullptr;
    delete m_pPicture;
    m_pPicture = nullptr;
    // Forgetting the name makes DrawItems load the picture again on the next visit; with the old
    // name kept, it would see no change and leave the picture null.
    m_szPictureName[0] = 0;
    // Update may have set the lock while the keyboard was open, and after the exit it no longer
    // runs here to release it.
    if (m_pFactory) m_pFactory->m_bLock = 0;
}

void CMPPlayerProfileMenu::Update() {
    ++m_nFrame;
    if (!Busy()) {
        // A signature request has ended. Its state is cleared so that this happens once, and the
        // reload is left to the flag.
        if (COnlineState::m_nState == CProfileManager::STATE_SIGNATURE && COnlineState::m_nProcessState == 0) {
            COnlineState::m_nState = 0;
            m_bReload = true;
        }
        if (m_bReload) {
            CProfileManager* profiles = Profiles();
            // The flag falls only when the request was accepted; a refused one is tried again on
            // the next frame.
            if (profiles && profiles->SendGetMyProfile()) m_bReload = false;
        } else if (COnlineState::m_nState == CProfileManager::STATE_OWN_PROFILE && COnlineState::m_nProcessState == 0 &&
                   !CCustomControl::s_bIsEditMode) {
            // The profile arrived: the box shows its signature.
            COnlineState::m_nState = 0;
            // During typing this branch is skipped and the state stays set, so an arriving profile
            // cannot replace the text under the user's fingers.
            FillBox();
        }
    }
    CMenu::Update();
    // No command-bar touch may cut into the typing.
    if (m_pFactory) m_pFactory->m_bLock = CCustomControl::s_bIsEditMode ? 1 : 0;
}

void CMPPlayerProfileMenu::UpdateTouchpad() {
    if (Busy()) return;
    CMenu::UpdateTouchpad();
}

void CMPPlayerProfileMenu::OnItemMoveDown() {
    if (Busy() || s_nPlayerIndex != -1 || !m_pEditBox) return;
    m_pEditBox->SetActive(true);
}

void CMPPlayerProfileMenu::GoNext() {
    if (Busy() || CCustomControl::s_bIsEditMode || s_nPlayerIndex != -1) return;
    if (m_pEditBox) m_pEditBox->SetActive(false);
    CProfileManager* profiles = Profiles();
    // This only starts the sending. Update notices its end and then fetches the profile anew.
    if (profiles && m_pEditBox) profiles->SetSignature(m_pEditBox->GetValue());
}

void CMPPlayerProfileMenu::GoBack() {
    if (CCustomControl::s_bIsEditMode) return;
    if (m_pEditBox) m_pEditBox->SetActive(false);
    if (CProfileManager* profiles = Profiles()) profiles->SendGetMyProfile();
    m_pFactory->ChangeMenu(BACK_MENU, 0, 0);
}

void CMPPlayerProfileMenu::DrawItems(CGraphics* g) {
    CProfileManager* profiles = Profiles();
    const PlayerProfileData* p = profiles ? profiles->GetProfile(s_nPlayerIndex) : nullptr;
    if (!p) return;
    Text(g, 1, CFont::COLOR_KEEP, kGrey, TEXT_HEADING, BOX_X, 48, ANCHOR_LEFT | ANCHOR_VCENTER);
    // The signature's box, and its text unless the keyboard shows it.
    const bool own = s_nPlayerIndex == -1;
    CMenuFactory::FillRoundRect(g, BOX_X, BOX_Y, BOX_W, BOX_H, own ? 0xFFC0C0C0u : kPanel);
    // The box is preferred to the profile, so text typed but not yet sent is shown too.
    const char* signature = m_pEditBox ? m_pEditBox->GetValue() : p->szSignature;
    // Keeps a long signature 4 pixels inside the box on either side; the clip must be reset before
    // the rest is drawn.
    g->SetClip(BOX_X + 4, BOX_Y, BOX_W - 8, BOX_H);
    if (*signature)
        Text(g, 1, CFont::COLOR_KEEP, own ? 0xFF202020u : kWhite, signature, BOX_X + 8, BOX_Y + BOX_H / 2,
             ANCHOR_LEFT | ANCHOR_VCENTER);
    else
        Text(g, 1, CFont::COLOR_KEEP, 0xFF707070u, TEXT_NO_SIGNATURE, BOX_X + 8, BOX_Y + BOX_H / 2,
             ANCHOR_LEFT | ANCHOR_VCENTER);
    g->ResetClip();

    CMenuFactory::FillRoundRect(g, BOX_X, 108, BOX_W, 146, kPanel);
    // The picture from the service's own files; a name that could leave their folder was dropped.
    if (std::strcmp(m_szPictureName, p->szPicture) != 0) {
        delete m_pPicture;
        m_pPicture = p->szPicture[0] ? QMLiveState::LoadPicFromLocal(p->szPicture) : nullptr;
        // The name is remembered even when the loading gave null, so a missing picture is not
        // looked for on every frame. It has to fit the buffer, for a cut copy would never compare
        // equal.
        std::snprintf(m_szPictureName, sizeof m_szPictureName, "%s", p->szPicture);
    }
    if (m_pPicture && m_pPicture->HasPixels()) {
        // Any picture size is brought to 64 x 64: one 128 wide and 32 high is scaled by 0.5 and 2.
        g->BeginScale(64.0f / m_pPicture->GetWidth(), 64.0f / m_pPicture->GetHeight(), 72, 118);
        CKeepColor keep(g);
        g->m_nColor = kWhite;
        g->DrawImage(m_pPicture, 72, 118, 0);
        g->EndScale();
    }
    // The name scrolls when it is wider than its place.
    int nameX = 150;
    if (CFont* font = Font(2)) {
        font->UpdateStringSize(p->szName, false);
        const int over = font->GetStringWidth() - 180;
        if (over > 0) {
            // The name rests at its start, moves a pixel a frame, rests at its end and jumps back.
            // With 50 pixels too many the cycle is 110 frames: step runs from -30 to 79 and is
            // held between 0 and 50.
            const int step = m_nFrame % (over + 60) - 30;
            nameX -= step < 0 ? 0 : (step > over ? over : step);
        }
    }
    // The width of 180 is the one taken off the string width above; the two must change together.
    g->SetClip(150, 112, 180, 30);
    Text(g, 2, CFont::COLOR_KEEP, kWhite, p->szName, nameX, 126, ANCHOR_LEFT | ANCHOR_VCENTER);
    g->ResetClip();
    if (m_pGame && m_pGame->m_pQMLive)
        if (ASprite* flags = m_pGame->m_pQMLive->GetASprite(CQMLive::SPRITE_FLAG))
            flags->PaintFrame(g, QMLiveState::CountryToIndex(p->szCode), 350, 116, 0, 0, 0);
    Text(g, 0, CFont::COLOR_KEEP, kGrey, p->szText, 150, 152, ANCHOR_LEFT | ANCHOR_VCENTER);

    char percent[16];
    FormatWinPercent(*p, TOTAL_GROUP, percent, sizeof percent);
    char rating[16], rank[16];
    // Ratings are stored relative to 1000: a stored 250 is shown as 1250, as in the ranking list.
    std::snprintf(rating, sizeof rating, "%d", p->nRating + 1000);
    std::snprintf(rank, sizeof rank, "%d", p->nRank);
    // Labels and values are paired by index, in columns centred at 120, 240 and 360.
    const int labels[3] = {TEXT_RATING, TEXT_RANK, TEXT_WIN_RATE};
    const char* values[3] = {rating, rank, percent};
    for (int i = 0; i < 3; ++i) {
        const int x = 120 + i * 120;
        Text(g, 0, CFont::COLOR_KEEP, kGrey, labels[i], x, 180, ANCHOR_HCENTER | ANCHOR_VCENTER);
        Text(g, 1, CFont::COLOR_KEEP, kWhite, values[i], x, 200, ANCHOR_HCENTER | ANCHOR_VCENTER);
    }
    // All-time games, wins, draws and losses, then goals for and against.
    const int* total = p->nCounters[TOTAL_GROUP];
    char text[64];
    std::snprintf(text, sizeof text, "%d / %d / %d / %d", total[PlayerProfileData::GAMES],
                  total[PlayerProfileData::WINS], total[PlayerProfileData::DRAWS], total[PlayerProfileData::LOSSES]);
    Text(g, 0, CFont::COLOR_KEEP, kWhite, text, 180, 232, ANCHOR_HCENTER | ANCHOR_VCENTER);
    std::snprintf(text, sizeof text, "%d : %d", total[PlayerProfileData::GOALS_FOR],
                  total[PlayerProfileData::GOALS_AGAINST]);
    Text(g, 0, CFont::COLOR_KEEP, kWhite, text, 360, 232, ANCHOR_HCENTER | ANCHOR_VCENTER);
}
