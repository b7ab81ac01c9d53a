/*
 * Collects text in four edit boxes and hands it, with the replay held by the animation manager, to
 * the game's upload manager. OnEnter builds the boxes and OnExit deletes them. What the screen
 * shows is worked out, not stored: a busy manager means progress, m_bStarted without a busy
 * manager means a result, and otherwise the form is drawn. The input handlers test the same
 * conditions, so one press can send the form, leave a result or do nothing.
 */
#include "game/menu_iphone/online/UploadReplayMenu.h"
#include <cstdio>
#include "Online/YoutubeManager.h"
#include "game/Game.h"
#include "game/ai/AIManager.h"
#include "game/ai/AnimationManager.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/ui/CustomEditBox.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/StringInGame.h"

namespace {
const unsigned kWhite = 0xFFFFFFFFu, kInk = 0xFF202020u;
}  // namespace

CUploadReplayMenu::~CUploadReplayMenu() {
    // OnExit sets the pointers to null after deleting, so a normal exit followed by destruction
    // does not free a box twice.
    for (CCustomEditBox* box : m_pBoxes) delete box;
}

CYoutubeManager* CUploadReplayMenu::Uploads() const { return m_pGame ? m_pGame->GetYoutubeManager() : nullptr; }

const _ReplayInHalfMatch* CUploadReplayMenu::Replay() const {
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    return ai && ai->m_pAnimationManager ? ai->m_pAnimationManager->GetSavedReplayBuffer() : nullptr;
}

bool CUploadReplayMenu::Uploading() const {
    CYoutubeManager* uploads = Uploads();
    return uploads && uploads->IsBusy();
}

void CUploadReplayMenu::OnEnter() {
    SetupBackground();
    m_nItemCount = BOXES;
    // With -1 no box is highlighted, and the first move down gives (-1 + 1) % 4 = 0, the first
    // box.
    m_nCurItem = -1;
    m_nFrame = 0;
    m_bDone = false;
    m_bStarted = false;
    const char* presets[BOXES] = {"", "", StringInGame::GetText(TEXT_TITLE_PRESET),
                                  StringInGame::GetText(TEXT_DESCRIPTION_PRESET)};
    for (int i = 0; i < BOXES; ++i) {
        // Entering again without an exit in between would otherwise leak the earlier boxes; on the
        // first entry the pointers are null and delete does nothing.
        delete m_pBoxes[i];
        m_pBoxes[i] = new CCustomEditBox(BOX_X, BoxY(i), BOX_W, BOX_H);
        m_pBoxes[i]->SetValue(presets[i] ? presets[i] : "");
    }
    m_pBoxes[1]->m_bPassword = 1;
}

void CUploadReplayMenu::OnExit() {
    for (CCustomEditBox*& box : m_pBoxes) {
        // Editing is ended while the box still exists.
        if (box) box->SetActive(false);
        delete box;
        box = nullptr;
    }
    // Update sets this lock while a box is typed into, so leaving has to release it for the menu
    // that follows.
    if (m_pFactory) m_pFactory->m_bLock = 0;
}

void CUploadReplayMenu::Update() {
    ++m_nFrame;
    // The keys show only while no box is typed into and nothing is sent.
    const bool typing = CCustomControl::s_bIsEditMode;
    m_bShowBack = m_bShowNext = typing || Uploading() ? 0 : 1;
    CMenu::Update();
    if (m_pFactory) m_pFactory->m_bLock = typing ? 1 : 0;
}

void CUploadReplayMenu::OnItemMoveDown() {
    if (CCustomControl::s_bIsEditMode || Uploading() || ShowingResult()) return;
    m_nCurItem = (m_nCurItem + 1) % BOXES;
    if (m_pBoxes[m_nCurItem]) m_pBoxes[m_nCurItem]->SetActive(true);
}

void CUploadReplayMenu::Leave() {
    if (CYoutubeManager* uploads = Uploads()) uploads->ClearFailed();
    m_pFactory->ChangeMenu(BACK_MENU, 0, 0);
}

void CUploadReplayMenu::GoNext() {
    if (CCustomControl::s_bIsEditMode || Uploading()) return;
    if (ShowingResult()) return Leave();
    CYoutubeManager* uploads = Uploads();
    if (!uploads) return;
    for (CCustomEditBox* box : m_pBoxes)
        if (box) box->SetActive(false);
    // Cleared before its address is passed on, so a result written during the call is not wiped
    // afterwards.
    m_bDone = false;
    m_bStarted = true;
    uploads->UploadReplay(m_pBoxes[0]->GetValue(), m_pBoxes[1]->GetValue(), m_pBoxes[2]->GetValue(),
                          m_pBoxes[3]->GetValue(), Replay(), &m_bDone);
}

void CUploadReplayMenu::GoBack() {
    if (CCustomControl::s_bIsEditMode || Uploading()) return;
    Leave();
}

void CUploadReplayMenu::DrawItems(CGraphics* g) {
    CYoutubeManager* uploads = Uploads();
    if (Uploading()) {
        Text(g, 1, CFont::COLOR_KEEP, kWhite, TEXT_UPLOADING, 240, 130, ANCHOR_HCENTER | ANCHOR_VCENTER);
        char progress[16];
        std::snprintf(progress, sizeof progress, "%d%%", uploads ? uploads->GetProgress() : 0);
        Text(g, 2, CFont::COLOR_KEEP, kWhite, progress, 240, 160, ANCHOR_HCENTER | ANCHOR_VCENTER);
        return;
    }
    if (ShowingResult()) {
        const bool failed = uploads && uploads->IsFailed();
        // Failure is tested first, and its size case picks the more exact text. Without a failure
        // m_bDone alone tells a finished upload from one that ended without storing.
        const int text =
            failed ? (uploads->IsTooLarge() ? TEXT_TOO_LARGE : TEXT_FAILED) : (m_bDone ? TEXT_DONE : TEXT_NOT_DONE);
        CMenuFactory::FillRoundRect(g, 60, 110, 360, 60, 0xC0000000u);
        Page(g, 1, CFont::COLOR_KEEP, kWhite, StringInGame::GetText(text), 340, 240, 130, ANCHOR_HCENTER | ANCHOR_TOP);
        return;
    }
    for (int i = 0; i < BOXES; ++i) {
        const int y = BoxY(i);
        Text(g, 0, CFont::COLOR_KEEP, kWhite, TEXT_LABEL_FIRST + i, BOX_X - 6, y + BOX_H / 2,
             ANCHOR_RIGHT | ANCHOR_VCENTER);
        CMenuFactory::FillRoundRect(g, BOX_X, y, BOX_W, BOX_H, i == m_nCurItem ? 0xFFE8E8E8u : 0xFFC0C0C0u);
        if (!m_pBoxes[i]) continue;
        // A text wider than its box scrolls through it.
        const char* text = m_pBoxes[i]->GetText();
        int x = BOX_X + 8;
        if (CFont* font = Font(1)) {
            font->UpdateStringSize(text, false);
            const int over = font->GetStringWidth() - (BOX_W - 16);
            if (over > 0) {
                // One cycle lasts over + 60 frames. With over = 40, step runs from -30 to 69: the
                // text rests at its start for 30 frames, slides left 40 pixels, then rests at its
                // end until the cycle restarts.
                const int step = m_nFrame % (over + 60) - 30;
                x -= step < 0 ? 0 : (step > over ? over : step);
            }
        }
        // The clip keeps the sliding text inside the box; it must be reset before the next label,
        // which lies left of the box.
        g->SetClip(BOX_X + 4, y, BOX_W - 8, BOX_H);
        Text(g, 1, CFont::COLOR_KEEP, kInk, text, x, y + BOX_H / 2, ANCHOR_LEFT | ANCHOR_VCENTER);
        g->ResetClip();
    }
}
