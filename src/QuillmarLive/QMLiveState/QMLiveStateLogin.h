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
