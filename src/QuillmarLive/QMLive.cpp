/*
 * Runs the community service as a stack of screens: the first Update builds graphics, fonts,
 * sprites and texts and pushes the login screen, and later ones advance whichever screen is on top
 * and hand it the touch event. Paint draws that same top screen. Popped screens are parked and
 * deleted at the start of a later Update, so code still running inside them stays valid. An empty
 * stack ends the service: Update raises the terminate flag and Paint tells the game to leave. The
 * global host pointer lets the free text lookup reach the string manager.
 */
#include "QuillmarLive/QMLive.h"
#include <cstdio>
#include <cstring>
#include "QuillmarLive/Online/Common/Win32Socket.h"
#include "QuillmarLive/Online/Common/XP_API.h"
#include "QuillmarLive/QMLiveState/QMLiveStateChatInvitation.h"
#include "QuillmarLive/QMLiveState/QMLiveStateDisconnect.h"
#include "QuillmarLive/QMLiveState/QMLiveStateLogin.h"
#include "QuillmarLive/System/QMLiveFont.h"
#include "QuillmarLive/System/StringManager.h"
#include "bada/Kavrin.h"
#include "game/Game.h"
#include "game/Global.h"
#include "osp/Log.h"
#include "system/ASprite.h"
#include "system/Display.h"
#include "system/GLImage.h"
#include "system/GraphicsGL.h"
#include "system/ResFile.h"
#include "system/ResourceManager.h"
#include "system/Touchpad.h"

extern bool g_bMousePressed;

CQMLive* g_pQMLiveInstance = nullptr;
CGLImage* g_pAvatarImage = nullptr;

// Indexed by the SPRITE_ constants, so the order must match theirs; a name has at most 19
// characters plus its terminating zero.
const char CQMLive::k_sprites_name[SPRITE_COUNT][20] = {"BG1", "menu", "flag", "textbox", "evaluate"};
// Entry i belongs to the font named i + 1: the -6 at index 7 is applied to "font8".
const int CQMLive::szFontCharSpace[FONT_COUNT] = {-6, 0, -5, 1, 0, 0, 0, -6, 0, -5, 0, 0, 0, 0};
// Turns a service language index into the server's number. The last two cross over: index 4 gives
// 4, but index 5 gives 3.
const int CQMLive::SERVICE_LANG_MAP[6] = {0, 0, 1, 2, 4, 3};
// Shares its index with SERVICE_LANG_MAP. "EN" stands at both 0 and 1, so a search from the front
// never returns 1.
const char* const CQMLive::LANG_FOR_SERVER[6] = {"EN", "EN", "DE", "FR", "IT", "ES"};
const char* const CQMLive::kFontPack = "QML_font.pak";
const char* const CQMLive::kResourcePack = "QML_res.pak";
const char* const CQMLive::kStringPack = "QML_str.pak";

// Only the language argument is used. Graphics, packs and fonts wait for Initialize, so the
// accessors return null and the drawing calls do nothing until then.
CQMLive::CQMLive(void*, void*, void*, int language, char*, bool) : m_nLanguage(language) {
    m_nScreenWidth = CGame::kScreenSize[0][0];
    m_nScreenHeight = CGame::kScreenSize[0][1];
    m_Camera.Init(this, false);
    g_pQMLiveInstance = this;
    CQMLiveFont::s_nLanguage = language;
    CWin32Socket::Startup();
}

CQMLive::~CQMLive() {
    delete g_pAvatarImage;
    g_pAvatarImage = nullptr;
    // The screens first: the last one ends the shared components and logs the chat out.
    for (QMLiveState*& s : m_pRetired) {
        delete s;
        s = nullptr;
    }
    // Slots go from the top down, so a screen is deleted before the ones it was opened over.
    for (int i = STACK_SLOTS - 1; i >= 0; --i) {
        delete m_pStack[i];
        m_pStack[i] = nullptr;
    }
    // If the overlay was on the stack or retired, it is already deleted by now; this line relies
    // on its destructor having nulled the member, or it would be deleted twice.
    delete m_pInvitation;  // clears m_pInvitation itself
    delete m_pDisconnect;
    m_pDisconnect = nullptr;
    // The pack leaves the manager before either is deleted. The pointer is null here when the
    // resource pack did not open.
    if (m_pResourceManager && m_pResFile) m_pResourceManager->RemoveResFile(m_pResFile);
    delete m_pResFile;
    delete m_pResourceManager;
    delete m_pDisplay;
    delete m_pGraphics;
    for (CQMLiveFont*& f : m_pFonts) {
        delete f;
        f = nullptr;
    }
    delete m_pTouchpad;
    delete m_pStringManager;
    for (ASprite*& s : m_pSprites) {
        delete s;
        s = nullptr;
    }
    CWin32Socket::Clearup();
    // Cleared only if it still points here, so a host created later keeps its registration.
    if (g_pQMLiveInstance == this) g_pQMLiveInstance = nullptr;
}

void CQMLive::SetupScreen() {
    m_nScreenWidth = CGame::kScreenSize[0][0];
    m_nScreenHeight = CGame::kScreenSize[0][1];
    m_Camera.Init(this, false);
    m_Renderer.InvertAspect(this, nullptr);
    m_Renderer.InvertAspect(this, nullptr);
}

// Opens a pack of the content into the first free of the service's three slots; null when it does not
// open.
static CResFile* OpenPack(CResourceManager* manager, const char* name, CResFile* into = nullptr) {
    // Without into, the caller owns the returned pack and must remove it from the manager before
    // deleting it. With into, ownership stays with the caller even on failure.
    CResFile* pack = into ? into : new CResFile();
    if (!pack->Open(name)) {
        AppLogException("CQMLive: %s does not open", name);
        if (!into) delete pack;
        return nullptr;
    }
    manager->AddResFile(pack, CQMLive::PACK_SLOTS);
    return pack;
}

void CQMLive::LoadFonts() {
    for (int i = 0; i < FONT_COUNT; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "font%d", i + 1);
        if (!m_pFonts[i]) m_pFonts[i] = new CQMLiveFont();
        m_pFonts[i]->Load(name, nullptr);
        m_pFonts[i]->SetCharSpacing(szFontCharSpace[i]);
    }
}

// The null checks let existing objects be reused, but each call pushes another login screen. The
// packs must be open before what is loaded from them.
void CQMLive::Initialize() {
    XP_DEBUG_INIT();
    const unsigned int start = GetTickCounts();
    // The data folder: the platform makes it with the first file written into it.
    if (!m_pDisplay) m_pDisplay = new CDisplay();
    m_pDisplay->InitializeScreen();
    if (!m_pGraphics) m_pGraphics = new CGraphicsGL();
    SetupScreen();

    if (!m_pResourceManager) m_pResourceManager = new CResourceManager();
    if (!m_pResFile) m_pResFile = new CResFile();
    if (OpenPack(m_pResourceManager, kFontPack, m_pResFile)) {
        LoadFonts();
        // The same CResFile object opens the resource pack next, so the font pack is first taken
        // out of the manager and closed.
        m_pResourceManager->RemoveResFile(m_pResFile);
        m_pResFile->Close();
    } else {
        LoadFonts();  // empty fonts: the screens still have something to call
    }
    if (!OpenPack(m_pResourceManager, kResourcePack, m_pResFile)) {
        delete m_pResFile;
        m_pResFile = nullptr;
    }

    if (!m_pTouchpad) m_pTouchpad = new CTouchpad();
    for (int i = 0; i < SPRITE_COUNT; ++i)
        if (!m_pSprites[i]) m_pSprites[i] = new ASprite(k_sprites_name[i], 1, false);

    if (!m_pStringManager) m_pStringManager = new StringManager();
    // The string pack is needed only while load() runs, unlike the resource pack, which stays
    // registered until the destructor.
    if (CResFile* strings = OpenPack(m_pResourceManager, kStringPack)) {
        m_pStringManager->load();
        m_pResourceManager->RemoveResFile(strings);
        delete strings;
    }
    AppLog("CQMLive: ready in %u ms", GetTickCounts() - start);
    PushQMLiveState(new QMLiveStateLogin(this));
}

signed char CQMLive::Update() {
    // The graphics object doubles as the mark that Initialize has run.
    if (!m_pGraphics) Initialize();
    // Stays STATE_NONE when the service is not shown; the top screen still gets its HandleEvent
    // call.
    _event e = {0, _event::STATE_NONE, 0, 0};
    CGame* game = GameApp();
    if (game && game->m_bOnlineShown && m_pTouchpad) {
        m_pTouchpad->Update(static_cast<float>(g_mouseX), static_cast<float>(g_mouseY), g_bMousePressed);
        m_pTouchpad->SetTouchEvent(e);
    }
    if (m_bPendingPop) {
        for (QMLiveState*& s : m_pRetired) {
            delete s;
            s = nullptr;
        }
        m_bPendingPop = 0;
        // Checked after the deletions, because the overlay may have been among them. A surviving
        // overlay is given the new top screen, which is null if the stack is now empty.
        if (m_pInvitation) m_pInvitation->SetLastState(GetCurState());
    }
    QMLiveState* current = GetCurState();
    if (!current) {
        m_bTerminate = 1;
        XP_DEBUG_FINALIZE();
        return m_bTerminate;
    }
    // The overlay waits until the screen is not busy; it goes on the stack once, however many
    // screens come over it.
    if (m_pInvitation && current->State() != QMLiveState::STATE_CHAT_INVITATION && !current->IsProcess() &&
        !InStack(m_pInvitation)) {
        QMLiveStateChatInvitation* overlay = m_pInvitation;
        // A refused push deletes the overlay, so it is touched again only on success.
        if (PushQMLiveState(overlay)) {
            overlay->CancelRequest();
            overlay->RegisterOnlineObject();
        }
    }
    if (m_pDisconnect && GetCurState()->State() != QMLiveState::STATE_DISCONNECT) {
        QMLiveStateDisconnect* screen = m_pDisconnect;
        // Cleared before the push, which takes ownership and may delete the screen; a pointer left
        // here would be deleted again by the destructor.
        m_pDisconnect = nullptr;
        PushQMLiveState(screen);
    }
    if (QMLiveState* s = GetCurState()) s->UpdateAnimation();
    // The top is fetched again because UpdateAnimation may have pushed or popped; the event then
    // goes to the new top screen.
    if (QMLiveState* s = GetCurState()) s->HandleEvent(e);
    return m_bTerminate;
}

void CQMLive::Paint() {
    if (!m_pGraphics) return;
    m_pGraphics->BeginDraw2D(SCREEN_HEIGHT, SCREEN_WIDTH);
    m_pGraphics->ResetClip();
    // Read once, before painting: if a screen pops the last entry while it paints, the exit waits
    // for the next Paint.
    QMLiveState* current = GetCurState();
    if (current) current->Paint();
    m_pGraphics->EndDraw2D(true);
    // Last: leaving the service may delete this host.
    if (!current)
        if (CGame* game = GameApp()) game->ExitQuillmarLive();
}

bool CQMLive::InStack(const QMLiveState* s) const {
    // Slot 0 is never filled, since a push increments m_nTop first; m_nTop == 0 therefore means
    // empty.
    for (int i = 1; i <= m_nTop; ++i)
        if (m_pStack[i] == s) return true;
    return false;
}

// Takes ownership of any non-null screen, even when it returns false. With 20 slots and slot 0
// unused, 19 screens fit; the push made at m_nTop == 19 is refused.
bool CQMLive::PushQMLiveState(QMLiveState* s) {
    if (!s) return false;
    if (m_nTop + 1 >= STACK_SLOTS) {
        std::printf("Too more game state! Push failed!\n");
        AppLogException("Too more game state! Push failed!");
        // The stack stays as it was; the refused screen is ours to delete, and the current screen
        // gets the replies again.
        delete s;
        if (QMLiveState* current = GetCurState()) current->RegisterOnlineObject();
        return false;
    }
    m_pStack[++m_nTop] = s;
    return true;
}

// The screen underneath drops its pending request and registers for replies again; SwitchState
// follows only if asked for. Popping the last screen also returns true, and the next Update then
// finds an empty stack and terminates.
bool CQMLive::PopQMLiveState(bool switchState) {
    if (m_nTop <= 0) return false;
    // Deleted at the start of the next Update, so a screen may pop itself from its own handlers.
    for (QMLiveState*& slot : m_pRetired) {
        if (slot) continue;
        slot = m_pStack[m_nTop];
        break;
    }
    m_pStack[m_nTop--] = nullptr;
    m_bPendingPop = 1;
    if (QMLiveState* current = GetCurState()) {
        current->CancelRequest();
        current->RegisterOnlineObject();
        if (switchState) current->SwitchState();
    }
    return true;
}

QMLiveState* CQMLive::GetCurState() { return m_nTop > 0 && m_nTop < STACK_SLOTS ? m_pStack[m_nTop] : nullptr; }

// Takes ownership. The first pending screen wins and a later one is deleted at once, so callers
// must not use the pointer afterwards. Null just clears the member and deletes nothing.
void CQMLive::SetPendingDisconnect(QMLiveStateDisconnect* screen) {
    if (m_pDisconnect && screen) {
        delete screen;
        return;
    }
    m_pDisconnect = screen;
}

void CQMLive::ClearScreen() {
    if (!m_pGraphics) return;
    // The clip is widened first, or the fill would stop at whatever clip a screen had set. Both
    // the full clip and the fill colour remain set afterwards.
    m_pGraphics->SetClip(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    m_pGraphics->m_nColor = 0xFF000000u;
    m_pGraphics->FillRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
}

CQMLiveFont* CQMLive::GetFont(int index) { return index >= 0 && index < FONT_COUNT ? m_pFonts[index] : nullptr; }

CGraphics* CQMLive::GetGraphics() { return m_pGraphics; }

ASprite* CQMLive::GetASprite(int index) { return index >= 0 && index < SPRITE_COUNT ? m_pSprites[index] : nullptr; }

void CQMLive::DrawButton(_TouchRect r) {
    if (!m_pGraphics) return;
    m_pGraphics->m_nColor = 0xFF0000FFu;
    m_pGraphics->FillRect(r.x, r.y, r.width, r.height);
}

void CQMLive::DrawImage(CImage* image, int x, int y, int anchor) {
    if (m_pGraphics && image) m_pGraphics->DrawImage(image, x, y, anchor);
}

// An index outside 0 to 5 falls back to 0, the number used for "EN".
int CQMLive::getLang() const { return m_nLanguage >= 0 && m_nLanguage < 6 ? SERVICE_LANG_MAP[m_nLanguage] : 0; }

QMLiveState* CQMLive::GetChatState() {
    for (int i = 0; i <= m_nTop && i < STACK_SLOTS; ++i)
        if (m_pStack[i] && m_pStack[i]->State() == QMLiveState::STATE_CHAT) return m_pStack[i];
    return nullptr;
}

// Returns "?" instead of null while there is no host or its string manager is not yet created, so
// callers can use the result directly.
const char* GetString(int id, int lang) {
    if (!g_pQMLiveInstance || !g_pQMLiveInstance->GetStringManager()) return "?";
    return g_pQMLiveInstance->GetStringManager()->getString(id, lang);
}

// The result is an index for LANG_FOR_SERVER, not the server's number: "ES" gives 5, which getLang
// would map to 3. A null or unknown code gives 0, the same as "EN", and the comparison is
// case-sensitive.
int getLangIndexFromServer(const char* code) {
    for (int i = 0; code && i < 6; ++i)
        if (!std::strcmp(CQMLive::LANG_FOR_SERVER[i], code)) return i;
    return 0;
}

// No effect on this device: the screen keeps its one landscape orientation.
void qmlSetOrientation(int) {}
// No effect on this device: the application's icon has no badge.
void changeIconBadgeNumber(int) {}
// No effect on this device: there is no web browser to hand a link to.
void QMLGoToLink(const char*) {}
