// The first and lowest service screen: log in (a remembered login signs in by itself), register after
// reading the terms, or ask for a forgotten password. A login starts the fixed chain of requests up to
// the chat login, after which the home screen goes over this one; the service ends when it is left.
#pragma once
#include <string>
#include "QuillmarLive/QMLiveState/QMLiveState.h"

struct TrophyInfo;

// The country registration sends: the phone's region, else the usual country of its language.
extern char g_country[3];

class QMLiveStateLogin : public QMLiveState {
public:
    // The screen's sprite frames, text ids and fonts.
    enum {
        REQUEST_REGISTER = 11,
        REQUEST_LOGIN = 15,
        REQUEST_RETRIEVE = 52,
        REQUEST_REPUTATION = 67,
        REQUEST_PHOTO = 70,
        REQUEST_FRIEND_COUNT = 73,
        REQUEST_MESSAGE_COUNT = 74,
        REQUEST_USER_INFO = 81,
        REQUEST_AWARD = 85,
        REQUEST_TROPHIES = 86,
        REQUEST_ADVERT = 88,
        REQUEST_TERMS = 98,
        REQUEST_ATTENTION = 99,
        REQUEST_AVATAR = 101,
    };
    enum {
        CODE_NO_NAME = 46,
        CODE_NO_PASSWORD = 47,
        CODE_NO_EMAIL = 54,
        CODE_BAD_EMAIL = 55,
        CODE_MISMATCH = 1000,
        CODE_BAD_CHARACTERS = 1003,
        CODE_NO_PASSWORDS = 1004,
    };
    enum {
        TEXT_BACK = 0,
        TEXT_USER = 4,
        TEXT_PASSWORD = 5,
        TEXT_LOGIN = 6,
        TEXT_FORGOT = 7,
        TEXT_FORGOT_HELP = 8,
        TEXT_NEW_USER = 10,
        TEXT_EMAIL = 11,
        TEXT_NEW_PASSWORD = 12,
        TEXT_CONFIRM = 13,
        TEXT_EMAIL_FLAG = 14,
        TEXT_REGISTER = 15,
        TEXT_ERROR = 22,
        TEXT_SEND = 42,
        TEXT_REMEMBER = 46,
        TEXT_YES = 163,
        TEXT_NO = 164,
        TEXT_NEW_PASSWORD_SENT = 186,
        TEXT_AGREE = 203,
        TEXT_REGISTERED = 205,
        TEXT_NOTICE = 240,
        GAME_TEXT_TITLE = 1806,
    };
    // The service's sprite 1.
    enum {
        FRAME_BACKGROUND = 0,
        FRAME_SMALL_FIELD = 7,
        FRAME_NO = 60,
        FRAME_YES = 61,
        FRAME_BANNER = 63,
        FRAME_SCROLL_BAR = 68,
        FRAME_FIELD = 130,
        FRAME_BOX = 131,
        FRAME_BOX_TICKED = 132,
        FRAME_CREATE = 134,
        FRAME_NO_DOWN = 161,
        FRAME_YES_DOWN = 162,
        FRAME_CREATE_DOWN = 178,
        FRAME_THUMB = 183,
        FRAME_BOX_DOWN = 194,
        FRAME_CONTINUE_DOWN = 239,
        FRAME_CONTINUE_AGREED = 240,
        FRAME_CONTINUE = 241,
    };
    // The game's menu sprites (slots of the menu factory) and fonts the login form is drawn with.
    enum { GAME_SPRITE_BACKGROUND = 6, GAME_SPRITE_BUTTONS = 8, GAME_SPRITE_PANELS = 11 };
    enum { GAME_FRAME_PANEL = 86, GAME_FRAME_TICK = 182, GAME_FRAME_BUTTON = 194, GAME_FRAME_BUTTON_DOWN = 195 };
    enum { GAME_FRAME_BACK = 9, GAME_FRAME_BACK_DOWN = 10, GAME_FONT_TEXT = 1, GAME_FONT_TITLE = 5 };
    enum { LABEL_FONT = 3, FIELD_FONT = 3, SMALL_FONT = 13, BODY_FONT = 6, BUTTON_FONT = 0 };
    enum { SCROLL_BAR_X = 420, SCROLL_BAR_Y = 25, SCROLL_BAR_SPAN = 198, MIN_BAR = 10, BAR_AREA = 37224 };
    enum {
        SUB_LOGIN = 1,
        SUB_REGISTER = 2,
        SUB_FORGOT = 3,
        SUB_BUSY = 4,
        SUB_TERMS = 5,
        SUB_MESSAGE = 6,
    };
    enum {
        ITEM_LOGIN = 256,
        ITEM_FORGOT = 257,
        ITEM_REGISTER = 258,
        ITEM_USER = 259,
        ITEM_PASSWORD = 260,
        ITEM_REMEMBER = 261,
        ITEM_CREATE = 512,
        ITEM_NEW_USER = 513,
        ITEM_EMAIL = 514,
        ITEM_NEW_PASSWORD = 515,
        ITEM_CONFIRM = 516,
        ITEM_EMAIL_FLAG = 517,
        ITEM_AGREE = 518,
        ITEM_CONTINUE = 519,
        ITEM_FORGOT_USER = 768,
        ITEM_YES = 1792,
        ITEM_NO = 1793,
    };
    enum { NAME_BYTES = 16, EMAIL_BYTES = 128, STAMP_BYTES = 128, MAX_NAME = 15, MAX_EMAIL = 127 };
    enum { CHAIN_TIMEOUT_MS = 90000, TERMS_WIDTH = 350, TERMS_VIEW = 188, VELOCITY_STEP = 5 };
    static const _TouchRect kTermsView;

    explicit QMLiveStateLogin(QMLiveStateHandler* host);
    ~QMLiveStateLogin() override;

    void SaveProfile();
    // The profile's user name, password and time stamp; remember gets its remember flag.
    bool LoadProfile(bool* remember = nullptr);
    void SetSubState(int n, bool keepFields = false);

    void OnMenuItemClicked(int id) override;
    void OnRequestSuccess(int id, char* text, int length) override;
    void OnRequestFailure(int id, int code) override;
    void OnChatConnected() override;
    void OnChatDisconnect(int code) override;
    int HandleEvent(const _event& e) override;
    void SwitchState() override;
    void Paint() override;
    int UpdateAnimation() override;
    int State() override { return STATE_LOGIN; }
    bool IsProcess() override { return m_nSubState == SUB_BUSY; }

    // The text of the first element name in text, cut to destSize - 1 bytes; "" when there is none.
    static void getXMLContent(char* dest, int destSize, const char* text, const char* name);

    int GetSubState() const { return m_nSubState; }
    int GetPrevSubState() const { return m_nPrevSubState; }
    int GetErrorCode() const { return m_nErrorCode; }
    bool IsChainRunning() const { return m_nChainStart >= 0; }
    bool IsTermsChanged() const { return m_bTermsChanged != 0; }
    bool IsAgreed() const { return m_bAgree != 0; }
    int GetTermsOffset() const { return m_nOffset; }
    int GetTermsHeight() const { return m_nTextHeight; }
    bool IsConfirmShown() const { return m_bConfirm != 0; }
    const char* GetTermsText() const { return m_szTerms ? m_szTerms : ""; }
    const char* GetTermsStamp() const { return m_szTermsStamp; }
    char* UserName() { return m_szUserName; }
    char* Password() { return m_szPassword; }
    char* Confirmation() { return m_szConfirm; }
    char* Email() { return m_szEmail; }
    Menu* GetSubMenu(int subState) const;

private:
    // The gcTime file of a user: the terms' time stamp last accepted.
    static std::string TermsFile(const char* user);
    void BuildLoginMenu();
    void BuildRegisterMenu();
    void BuildForgotMenu();
    void BuildConfirmMenu();
    void BuildTermsMenu();
    void StartChain();
    void StopChain() { m_nChainStart = -1; }
    void ShowError(int code);
    void OpenEditor(int title, char* field, bool masked, unsigned maximum);
    void SendLogin();
    void SendTerms();
    void OnLoggedIn(const char* text, int length);
    void OnTrophyList(const char* text, int length);
    void OnAvatar(const char* text, int length);
    void OnAdvertisement(const char* text, int length);
    void SetAgreed(bool agreed);
    void ClampOffset();
    void PaintForm(int subState);
    void PaintLoginForm();
    void PaintRegisterForm();
    void PaintForgotForm();
    void PaintTerms();
    void PaintBackground();
    void PaintField(int x, int y, const char* text, bool masked);
    void PaintCheckBox(int x, int y, bool ticked, bool pressed);

    char m_szUserName[NAME_BYTES] = {};
    char m_szPassword[NAME_BYTES] = {};
    char m_szConfirm[NAME_BYTES] = {};
    char m_szEmail[EMAIL_BYTES] = {};
    unsigned char m_bEmailFlag = 0;
    int m_nTimeStamp = 0;
    Menu* m_pLoginMenu = nullptr;
    Menu* m_pRegisterMenu = nullptr;
    Menu* m_pForgotMenu = nullptr;
    Menu* m_pConfirmMenu = nullptr;
    Menu* m_pTermsMenu = nullptr;
    unsigned char m_bConfirm = 0;
    unsigned char m_bNotice = 0;
    int m_nErrorCode = 0;
    unsigned char m_nSubState = SUB_LOGIN;
    unsigned char m_nPrevSubState = SUB_LOGIN;
    unsigned char m_nBeforePrevSubState = SUB_LOGIN;  // the form a busy state came from
    int m_nTrophyCount = 0;
    TrophyInfo* m_pTrophyList = nullptr;
    int m_nChainStart = -1;
    unsigned char m_bAgree = 0;
    char* m_szTerms = nullptr;
    char m_szTermsStamp[STAMP_BYTES] = {};
    unsigned char m_bTermsChanged = 0;
    int m_nTextHeight = 0;
    int m_nBarLength = 0;
    int m_nBarPos = 0;
    int m_nOffset = 0;
    int m_nPrevOffset = 0;
    int m_nLastY = 0;
    unsigned char m_bDragging = 0;
    int m_nVelocity = 0;
};
