/*
 * Runs two dialogs that share one request cycle: OnEnter enters the waiting state, makes sure a
 * download component exists and sends a named request, Update drives the component, and the
 * observer callbacks move the dialog to its next state through SetOnlineSubState. The checking
 * menu parses the version reply into the factory's m_nDBReply; the updating menu later reads the
 * size, team count and version from there, so it depends on the check having filled them.
 */
#include "game/menu_iphone/editor/EditorDatabaseMenus.h"
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>
#include "QuillmarLive/Online/Download/QMVarnetDownload.h"
#include "game/DataBaseUpdate.h"
#include "game/Game.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/editor/Editor.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/StringInGame.h"

using F = CMenuFactory;

namespace {

const int kDialogX = 110, kDialogY = 73, kTitleX = 125, kTitleY = 81, kPageW = 240;
const unsigned kInk = 0xFF005000u, kButtonInk = 0xFFFF8000u, kFill = 0xFFFF952Bu;
// Both tables are indexed by the checking menu's state, in the order WAITING, CURRENT, OFFERED,
// FAILED; kUpdateContent follows DOWNLOADING, INSTALLED, FAILED.
const int kCheckTitle[4] = {1364, 1364, 1615, 1364};
const int kCheckContent[4] = {1616, 1617, 1618, 1621};
const int kUpdateContent[3] = {1619, 1620, 1621};

}  // namespace

CEditorDBMenu::CEditorDBMenu(CMenuFactory* factory) : CMainMenu(factory) {
    m_bShowBack = 0;
    m_nCurItem = -1;
}

CEditorDBMenu::~CEditorDBMenu() { delete m_pDownload; }

void CEditorDBMenu::Update() {
    CMenu::Update();
    if (m_pDownload) m_pDownload->Update();
}

void CEditorDBMenu::DrawTitle(CGraphics* g) { CMenu::DrawTitle(g, TEXT_TITLE); }

// Both outputs are reset first, so an unreadable configuration leaves 0 and an empty token. If a
// key appears twice, the later value wins.
void CEditorDBMenu::ReadAccess(int& game, std::string& token) {
    game = 0;
    token.clear();
    std::vector<std::pair<std::string, std::string>> settings;
    if (!QMVarnetWebComponent::ReadConfig(settings, "CEditorDBMenu")) return;
    for (const auto& s : settings) {
        if (s.first == "DBGameNo") game = std::atoi(s.second.c_str());
        if (s.first == "DBToken") token = s.second;
    }
}

// Registers the observer only when the component is created, so a component kept from an earlier
// visit isn't registered again.
void CEditorDBMenu::EnsureDownload() {
    if (m_pDownload) return;
    m_pDownload = new QMVarnetDownload();
    m_pDownload->RegisterObserver(this);
}

// Needs EnsureDownload to have run, since the component is used without a null test.
int CEditorDBMenu::Request(const char* item) {
    int game = 0;
    std::string token;
    ReadAccess(game, token);
    // Without a token the component refuses the request at once.
    return m_pDownload->SendDownloadFile(game, token.empty() ? nullptr : token.c_str(), item);
}

void CEditorDBMenu::Cancel() {
    if (m_pDownload) m_pDownload->Cancel();
}

// State 0 is the waiting state of both menus, so the factory's lock is set exactly while a request
// is pending and released by any other state.
void CEditorDBMenu::Apply(int state, int subMode, int touchPage) {
    m_nState = state;
    if (m_pFactory) {
        m_pFactory->m_bLock = state == 0 ? 1 : 0;
        m_pFactory->m_nSubState = static_cast<unsigned char>(subMode);
    }
    m_nTouchPage = touchPage;
}

// Item and touch region are separate because a lone button sits in region 0 even where its item
// number is 1.
bool CEditorDBMenu::Lit(int item, int region) const { return m_nCurItem == item || (m_nTouchMask & (1u << region)); }

void CEditorDBMenu::DrawButton(CGraphics* g, int frame, int text, int x, int y, int tx, int ty, bool lit) {
    // Scaling is centred on the text position, so a lit button grows by a tenth around its label.
    if (lit) g->BeginScale(1.1f, 1.1f, tx, ty);
    Frame(g, F::SPRITE_COMMON, lit ? frame + 1 : frame, x, y);
    Text(g, 1, CFont::COLOR_KEEP, kButtonInk, text, tx, ty, ANCHOR_HCENTER | ANCHOR_VCENTER);
    if (lit) g->EndScale();
}

void CEditorDBMenu::DrawItems(CGraphics* g) {
    Frame(g, F::SPRITE_COMMON, FRAME_DIALOG, kDialogX, kDialogY);
    Text(g, 1, 0, 0, TitleText(), kTitleX, kTitleY, ANCHOR_LEFT | ANCHOR_TOP);
    DrawContent(g);
}

// ---- menu 115

bool CEditorDBCheckingMenu::ParseVersionReply(const char* text, int length, int out[3]) {
    // Five characters are the least that leave one digit for the version. For example, "20420017"
    // gives 2 new teams (if the maximum allows), size 42 and version 17.
    if (!text || length < 5) return false;
    for (int i = 0; i < length; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    long long version = 0;
    for (int i = 4; i < length; ++i) {
        version = version * 10 + (text[i] - '0');
        // Testing after every digit stops a long run of digits before it could overflow the 64-bit
        // sum.
        if (version > std::numeric_limits<int>::max()) return false;
    }
    const int teams = text[0] - '0';
    out[REPLY_NEW_TEAMS] = teams > DataBaseUpdate::MAX_NEW_TEAMS ? DataBaseUpdate::MAX_NEW_TEAMS : teams;
    out[REPLY_SIZE] = (text[1] - '0') * 100 + (text[2] - '0') * 10 + (text[3] - '0');
    out[REPLY_VERSION] = static_cast<int>(version);
    return true;
}

void CEditorDBCheckingMenu::OnEnter() {
    m_nItemCount = 2;
    m_nCurItem = -1;
    m_nFirstRow = 0;
    SetOnlineSubState(WAITING);
    EnsureDownload();
    // A refused request has already reported its failure, so WAITING is set again only on success;
    // setting it regardless would hide the FAILED state.
    if (Request("db_ver")) SetOnlineSubState(WAITING);
}

void CEditorDBCheckingMenu::OnExit() {
    // Clearing the pointer lets the next EnsureDownload build a new component and keeps the
    // destructor from deleting this one twice.
    delete m_pDownload;
    m_pDownload = nullptr;
}

void CEditorDBCheckingMenu::SetOnlineSubState(int state) {
    static const int kPage[4] = {1, 1, 0, 1};
    // The range test also guards the kPage index below.
    if (state < WAITING || state > FAILED) return;
    Apply(state, state, kPage[state]);
}

void CEditorDBCheckingMenu::OnRequestSuccess(int, char* text, int length) {
    int reply[3];
    if (!m_pFactory || !ParseVersionReply(text, length, reply)) {
        SetOnlineSubState(FAILED);
        return;
    }
    for (int i = 0; i < 3; ++i) m_pFactory->m_nDBReply[i] = reply[i];
    const CTournament* store = CTournament::GetTournament();
    // Without a store the installed version counts as 0, so any positive version is offered.
    const int installed = store ? store->GetDBVer() : 0;
    SetOnlineSubState(reply[REPLY_VERSION] > installed ? OFFERED : CURRENT);
}

void CEditorDBCheckingMenu::OnItemMoveDown() {
    CMainMenu::OnItemMoveDown();
    // The base class moves the selection first, so the test sees the new item. With a single
    // button, which is item 1, landing on item 0 stays silent.
    if (m_nState == OFFERED || ((m_nState == CURRENT || m_nState == FAILED) && m_nCurItem != 0)) PlaySfx(SOUND_MOVE);
}

void CEditorDBCheckingMenu::GoBack() {
    if (m_pFactory) m_pFactory->ChangeMenu(Editor::MENU_EDITOR, 0, 0);
}

void CEditorDBCheckingMenu::GoNext() {
    int next = -1;
    switch (m_nState) {
        case WAITING:
            if (m_nCurItem != 1) return;
            Cancel();
            // Leaving the waiting state releases the factory's lock before the menu changes.
            SetOnlineSubState(FAILED);
            next = Editor::MENU_EDITOR;
            break;
        case CURRENT:
        case FAILED:
            if (m_nCurItem != 1) return;
            next = Editor::MENU_EDITOR;
            break;
        case OFFERED:
            if (m_nCurItem != 0 && m_nCurItem != 1) return;
            // Item 0 declines and returns to the editor; item 1 goes on to the download.
            next = m_nCurItem == 0 ? Editor::MENU_EDITOR : Editor::MENU_DB_UPDATE;
            break;
        default: return;
    }
    Cancel();
    if (m_pFactory) m_pFactory->ChangeMenu(next, 0, 0);
}

// The mask keeps the index inside the four-entry table.
int CEditorDBCheckingMenu::TitleText() const { return kCheckTitle[m_nState & 3]; }

int CEditorDBCheckingMenu::ContentText() const { return kCheckContent[m_nState & 3]; }

void CEditorDBCheckingMenu::DrawContent(CGraphics* g) {
    Page(g, 0, CFont::COLOR_KEEP, kInk, StringInGame::GetText(ContentText()), kPageW, 245, 110,
         ANCHOR_HCENTER | ANCHOR_TOP);
    if (m_nState == OFFERED) {
        // Item 0 uses frame 18 and text 239 at x 155; item 1 uses frame 20 and text 238 at x 270.
        // Here item and touch region coincide.
        for (int i = 0; i < 2; ++i)
            DrawButton(g, FRAME_CHOICE + 2 * i, 239 - i, 155 + 115 * i, 183, 186 + 119 * i, 202, Lit(i, i));
    } else if (m_nState == WAITING) {
        DrawButton(g, FRAME_CANCEL, TEXT_CANCEL, 164, 188, 251, 201, Lit(1, 0));
    } else {
        DrawButton(g, FRAME_OK, TEXT_OK, 211, 183, 246, 201, Lit(1, 0));
    }
}

// ---- menu 116

void CEditorDBUpdatingMenu::OnEnter() {
    m_nItemCount = 1;
    m_nCurItem = -1;
    m_nFirstRow = 0;
    m_nProgress = 0;
    SetOnlineSubState(DOWNLOADING);
    EnsureDownload();
    // The component outlives OnExit, so data received on an earlier visit has to be dropped before
    // the new request.
    m_pDownload->ClearReceived();
    if (Request("res_db")) SetOnlineSubState(DOWNLOADING);
}

void CEditorDBUpdatingMenu::Update() {
    CEditorDBMenu::Update();
    if (m_nState == DOWNLOADING && m_pDownload && m_pFactory)
        m_nProgress = m_pDownload->CalcProgress(m_pFactory->m_nDBReply[REPLY_SIZE] * 1000.0f);
}

void CEditorDBUpdatingMenu::SetOnlineSubState(int state) {
    if (state < DOWNLOADING || state > FAILED) return;
    // Sub-modes 4 to 6 continue after the checking menu's 0 to 3, so the two dialogs never share a
    // value.
    Apply(state, 4 + state, 0);
}

void CEditorDBUpdatingMenu::OnRequestSuccess(int, char* data, int length) {
    const int* reply = m_pFactory ? m_pFactory->m_nDBReply : nullptr;
    // The size, team count and version from the check go to Install with the data; a missing
    // factory or a failed install ends in FAILED.
    const bool installed = reply && DataBaseUpdate::Install(m_pGame, data, length, reply[REPLY_SIZE],
                                                            reply[REPLY_NEW_TEAMS], reply[REPLY_VERSION]);
    SetOnlineSubState(installed ? INSTALLED : FAILED);
}

void CEditorDBUpdatingMenu::GoBack() {
    if (m_pFactory) m_pFactory->ChangeMenu(Editor::MENU_TITLE, 0, 0);
}

void CEditorDBUpdatingMenu::GoNext() {
    // While downloading, only the cancel button (item 0) leaves, and the lock is released first.
    // Once the download has ended, any press returns to the editor.
    if (m_nState == DOWNLOADING) {
        if (m_nCurItem != 0) return;
        Cancel();
        SetOnlineSubState(FAILED);
    }
    if (m_pFactory) m_pFactory->ChangeMenu(Editor::MENU_EDITOR, 0, 0);
}

int CEditorDBUpdatingMenu::ContentText() const { return kUpdateContent[m_nState >= 0 && m_nState <= 2 ? m_nState : 2]; }

int CEditorDBUpdatingMenu::FilledWidth() const {
    // The inner bar is 200 pixels wide, so 37 percent fills 74 and 100 percent fills it
    // completely. An installed pack shows a full bar whatever progress was last computed.
    if (m_nState == INSTALLED) return BAR_W - 4;
    const int p = m_nProgress < 0 ? 0 : m_nProgress > 100 ? 100 : m_nProgress;
    return p * 2;
}

void CEditorDBUpdatingMenu::DrawContent(CGraphics* g) {
    Page(g, 0, CFont::COLOR_KEEP, kInk, StringInGame::GetText(ContentText()), kPageW, 125, 108,
         ANCHOR_LEFT | ANCHOR_TOP);
    {
        CKeepColor keep(g);
        g->m_nColor = kInk;
        // The ink rectangle shows as a two-pixel border once the white one is laid inside it; the
        // fill then covers the white from the left.
        g->FillRect(BAR_X, BAR_Y, BAR_W, BAR_H);
        g->m_nColor = 0xFFFFFFFFu;
        g->FillRect(BAR_X + 2, BAR_Y + 2, BAR_W - 4, BAR_H - 4);
        g->m_nColor = kFill;
        if (FilledWidth() > 0) g->FillRect(BAR_X + 2, BAR_Y + 2, FilledWidth(), BAR_H - 4);
    }
    if (m_nState == DOWNLOADING)
        DrawButton(g, FRAME_CANCEL, TEXT_CANCEL, 164, 188, 251, 201, Lit(0, 0));
    else
        DrawButton(g, FRAME_OK, TEXT_OK, 211, 183, 246, 201, Lit(0, 0));
}
