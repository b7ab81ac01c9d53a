// The community service's screen host: its own packs, fonts, sprites and texts, a stack of screens of
// which the top one runs once a frame, and the service's files in the user's data folder. The game
// creates it when the user enters the service, calls Update and Paint every frame while it is shown
// and deletes it when the user leaves (CGame::InitializeQuillmarLive, UnInitializeQuillmarLive).
#pragma once
#include "QuillmarLive/QMLiveStateHandler.h"
#include "gles/GL3DCamera.h"
#include "gles/GlRenderer.h"

class CResFile;
class CResourceManager;
class CDisplay;
class CGraphicsGL;
class CTouchpad;
class CGLImage;
class StringManager;
class QMLiveState;
class QMLiveStateChatInvitation;
class QMLiveStateDisconnect;

class CQMLive : public QMLiveStateHandler {
public:
    enum { SPRITE_COUNT = 5, FONT_COUNT = 14, STACK_SLOTS = 20, PACK_SLOTS = 3 };
    enum { SPRITE_BG = 0, SPRITE_MENU = 1, SPRITE_FLAG = 2, SPRITE_TEXTBOX = 3, SPRITE_EVALUATE = 4 };
    static const char k_sprites_name[SPRITE_COUNT][20];
    static const int szFontCharSpace[FONT_COUNT];
    static const int SERVICE_LANG_MAP[6];
    static const char* const LANG_FOR_SERVER[6];
    static const char* const kFontPack;
    static const char* const kResourcePack;
    static const char* const kStringPack;
    // The service's folder in the user's data folder, and its two files of its own.
    static const char* const kDataFolder;
    static const char* const kProfileFile;
    static const char* const kTrophyFile;

    CQMLive(void*, void*, void*, int language, char*, bool);
    ~CQMLive() override;

    void Initialize();
    // One frame of input and screens; the terminate flag, after which the game leaves the service.
    signed char Update();
    void Paint();

    // QMLiveStateHandler.
    bool PushQMLiveState(QMLiveState* s) override;
    bool PopQMLiveState(bool switchState) override;
    QMLiveState* GetCurState() override;
    void TerminateGame() override { m_bTerminate = 1; }
    void ClearScreen() override;
    CQMLiveFont* GetFont(int index) override;
    CGraphics* GetGraphics() override;
    ASprite* GetASprite(int index) override;
    void DrawButton(_TouchRect r) override;
    void DrawImage(CImage* image, int x, int y, int anchor) override;

    // The server's number of the service language.
    int getLang() const;
    // The first screen of the stack that is the chat screen; null when none is.
    QMLiveState* GetChatState();
    int GetStackTop() const { return m_nTop; }
    QMLiveState* GetStackSlot(int i) const { return i >= 0 && i < STACK_SLOTS ? m_pStack[i] : nullptr; }
    StringManager* GetStringManager() const { return m_pStringManager; }
    QMLiveStateChatInvitation* GetInvitation() const { return m_pInvitation; }
    void SetInvitation(QMLiveStateChatInvitation* overlay) { m_pInvitation = overlay; }
    QMLiveStateDisconnect* GetPendingDisconnect() const { return m_pDisconnect; }
    // The disconnect screen that the next Update shows; a second one while one is pending is dropped.
    void SetPendingDisconnect(QMLiveStateDisconnect* screen);
    unsigned char HasPendingPop() const { return m_bPendingPop; }

    // The service's files (the remembered login, the trophies earned offline).
    static bool SaveUserInfo(bool remember, const char* user, const char* password, int timeStamp);
    // remember, when given, gets the remember flag of the file.
    static bool ReadUserInfo(char* user, int userSize, char* password, int passwordSize, int* timeStamp,
                             bool* remember = nullptr);
    static bool NotifyTrophy(int index);
    // The caller frees the array (TROPHY_SLOTS bytes); null unless the record belongs to account.
    static unsigned char* LoadTrophyData(int account);
    static bool BindTrophyAccount(int account);
    static int ReadTrophyAccount();
    // Whether the phone holds a trophy record at all (a file with its header).
    static bool HasTrophyRecord();
    // Where a service file of this name lives, as the portability layer names it ("QMLive_Data/NAME");
    // false, with out empty, for a name that could leave the folder.
    static bool DataFileName(const char* name, char* out, int outSize);

    // The advertisement of the login chain.
    char m_szAdvTitle[128] = {}, m_szAdvDescription[128] = {}, m_szAdvLink[128] = {}, m_szAdvFileType[10] = {};
    int m_nAdvAttachment = 0, m_nAdvFileSize = 0, m_nAdvWidth = 0, m_nAdvHeight = 0, m_nAdvTimes = 0;

    int m_nLanguage;
    // The service's packs, searched by named streams after the game's (CMemoryStream).
    CResourceManager* m_pResourceManager = nullptr;

private:
    void SetupScreen();
    void LoadFonts();
    bool InStack(const QMLiveState* s) const;

    StringManager* m_pStringManager = nullptr;
    ASprite* m_pSprites[SPRITE_COUNT] = {};
    QMLiveStateChatInvitation* m_pInvitation = nullptr;
    QMLiveStateDisconnect* m_pDisconnect = nullptr;
    unsigned char m_bPendingPop = 0;
    signed char m_bTerminate = 0;
    CResFile* m_pResFile = nullptr;
    CDisplay* m_pDisplay = nullptr;
    GlRenderer m_Renderer;
    GL3DCamera m_Camera;
    int m_nScreenWidth = 0, m_nScreenHeight = 0;
    CGraphicsGL* m_pGraphics = nullptr;
    CQMLiveFont* m_pFonts[FONT_COUNT] = {};
    CTouchpad* m_pTouchpad = nullptr;
    QMLiveState* m_pStack[STACK_SLOTS] = {};
    int m_nTop = 0;
    // Screens popped this frame, deleted at the start of the next Update.
    QMLiveState* m_pRetired[STACK_SLOTS] = {};

    CQMLive(const CQMLive&) = delete;
    CQMLive& operator=(const CQMLive&) = delete;
};

extern CQMLive* g_pQMLiveInstance;
// The logged-in user's avatar; the host's destructor deletes it.
extern CGLImage* g_pAvatarImage;
// A service text (StringManager::getString of the host's); lang -1 is the host's language.
const char* GetString(int id, int lang = -1);
// The first service language whose server code is code; 0 when none is.
int getLangIndexFromServer(const char* code);
// Platform hooks that do nothing on this device.
void qmlSetOrientation(int);
void changeIconBadgeNumber(int);
void QMLGoToLink(const char*);
