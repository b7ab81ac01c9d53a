// The user's profile: the avatar (chosen from the service's gallery, where the user's own uploads can
// be deleted), the country (from the flags), the user name and e-mail address, the e-mail flag and the
// password. Go sends what changed as a chain of requests and closes the screen once the user's data
// has come back; a new user name also logs the chat in again under it.
#pragma once
#include <string>
#include <vector>
#include "QuillmarLive/QMLiveState/QMLiveState.h"

class QMLiveStateProfile : public QMLiveState {
public:
    // The screen's sprite frames, text ids and fonts; the avatar target and the gallery's arrows.
    enum { FRAME_BACKGROUND = 0, FRAME_PANEL = 182, FRAME_BUTTON = 208, FRAME_BUTTON_DOWN = 209 };
    enum { FRAME_FIELD = 130, FRAME_FIELD_DOWN = 192, FRAME_CHANGE = 14, FRAME_CHANGE_DOWN = 180 };
    enum { FRAME_BOX = 131, FRAME_BOX_TICKED = 132, FRAME_BOX_DOWN = 194, FRAME_BOX_OFF = 230, FRAME_LINE = 14 };
    enum {
        FRAME_DOT = 124,
        FRAME_DOT_OTHER = 125,
        FRAME_ARROW_LEFT = 126,
        FRAME_ARROW_RIGHT = 127,
        FRAME_NO_AVATAR = 113
    };
    enum { TEXT_GO = 51, TEXT_CANCEL = 1, TEXT_ERROR = 22, TEXT_CONFIRM = 38, TEXT_TITLE = 135, TEXT_EMAIL_FLAG = 14 };
    enum { TEXT_NAME = 44, TEXT_PASSWORD = 45, TEXT_EMAIL = 43, TEXT_PASSWORD_TITLE = 47, TEXT_FIELD = 48 };
    enum {
        TEXT_NOTICE = 240,
        TEXT_SAME_PASSWORD = 191,
        TEXT_WRONG_PASSWORD = 142,
        TEXT_PENDING = 212,
        TEXT_REFUSED = 213
    };
    enum { TEXT_DELETE = 214, TEXT_YES = 163, TEXT_NO = 164 };
    enum { TITLE_FONT = 1, NAME_FONT = 4, LABEL_FONT = 3, SMALL_FONT = 13, BUTTON_FONT = 7 };
    static constexpr _TouchRect kTarget = {60, 33, 74, 74};
    static constexpr _TouchRect kLeftArrow = {53, 150, 39, 60}, kRightArrow = {389, 150, 39, 60};
    enum {
        SUB_VIEW = 1,
        SUB_AVATARS = 2,
        SUB_COUNTRIES = 3,
        SUB_PASSWORD = 4,
        SUB_DELETE = 5,
        SUB_BUSY = 7,
        SUB_MESSAGE = 8
    };
    enum {
        ITEM_AVATAR = 2560,
        ITEM_COUNTRY = 2561,
        ITEM_NAME = 2562,
        ITEM_EMAIL = 2563,
        ITEM_PASSWORD = 2564,
        ITEM_EMAIL_FLAG = 2565,
        ITEM_OLD_PASSWORD = 2567,
        ITEM_NEW_PASSWORD = 2568,
        ITEM_CONFIRMATION = 2569,
        ITEM_CHANGE_PASSWORD = 2571,
        ITEM_YES = 1792,
        ITEM_NO = 1793
    };
    enum {
        REQUEST_CHANGE_NAME = 14,
        REQUEST_CHANGE_PASSWORD = 50,
        REQUEST_CHANGE_AVATAR = 71,
        REQUEST_USER_INFO = 81,
        REQUEST_UPDATE_INFO = 82,
        REQUEST_AVATAR_PICTURE = 101,
        REQUEST_DELETE_AVATAR = 102,
        REQUEST_AVATAR_LIST = 103
    };
    enum { EMAIL_BYTES = 128, NAME_BYTES = 16, PAGE_ENTRIES = 8, LONG_PRESS_FRAMES = 20 };

    explicit QMLiveStateProfile(QMLiveStateHandler* host);
    ~QMLiveStateProfile() override;

    void OnMenuItemClicked(int id) override;
    void OnRequestSuccess(int id, char* text, int length) override;
    void OnRequestFailure(int id, int code) override;
    void OnChatConnected() override;
    int HandleEvent(const _event& e) override;
    // Pictures that could not be downloaded are tried again.
    void SwitchState() override { RetryPictures(); }
    int UpdateAnimation() override;
    void Paint() override;
    int State() override { return STATE_PROFILE; }
    bool IsProcess() override { return m_nSubState == SUB_BUSY; }

    // An error code of the form's checks (0 when they pass), shown in the message box.
    bool CheckProfile();
    bool SendChangeUsername();
    bool SendChangeUserInfo();
    bool SendChangeAvatar();
    // Downloads the first gallery entry without a picture; true when none is missing.
    bool CheckAvatarList();
    // The gallery entry under a point of the grid (-1 off the entries).
    int EntryAt(int x, int y) const;

    int GetSubState() const { return m_nSubState; }
    int GetErrorText() const { return m_nErrorText; }
    int GetCountry() const { return m_nCountry; }
    int GetHighlightedCountry() const { return m_nHighlightCountry; }
    int GetChosenAvatar() const { return m_nChosenAvatar; }
    const char* GetChosenAvatarId() const { return m_sChosenAvatarId.c_str(); }
    int GetHighlighted() const { return m_nHighlighted; }
    int GetPage() const { return m_nPage; }
    int GetOffset() const { return m_nOffset; }
    int GetEntryCount() const { return m_nEntries; }
    bool IsDeleteMode() const { return m_bDeleteMode; }
    int GetDeleteEntry() const { return m_nDeleteEntry; }
    bool IsFlying() const { return m_bFlying; }
    int GetPictureCount() const { return static_cast<int>(m_Pictures.size()); }
    CGLImage* GetPicture(int i) const { return i >= 0 && i < GetPictureCount() ? m_Pictures[i] : nullptr; }
    int GetLastRequest() const { return m_nLastRequest; }
    char* UserName() { return m_szUserName; }
    char* Email() { return m_szEmail; }
    char* OldPassword() { return m_szOldPassword; }
    char* NewPassword() { return m_szNewPassword; }
    char* Confirmation() { return m_szConfirmation; }
    unsigned char GetEmailFlag() const { return m_bEmailFlag; }
    Menu* GetMainMenu() const { return m_pMainMenu; }

private:
    static bool SameIgnoringCase(const std::string& a, const std::string& b);
    struct Gallery {
        int left = 0, top = 0, visible = 0, pageWidth = 0, total = 0, entries = 0, cell = 0, gap = 0, pages = 0;
        int dotsX = 0, dotsY = 0, rowStep = 0;
    };
    void ShowMessage(int title, int text, int back);
    void ShowCode(int code, int back);
    void SetUpGallery(const Gallery& g);
    void OpenCountries();
    void OnAvatarList();
    void OnAvatarPicture(const char* text, int length);
    void SendUserInfo();
    void ContinueChain(int after);
    void TakeEntry(int entry);
    void HandleGallery(const _event& e);
    void UpdateGallery();
    void PaintView();
    void PaintPasswordView();
    void PaintGallery();
    void PaintEntry(int entry, int x, int y, int size);

    Menu* m_pMainMenu = nullptr;
    Menu* m_pPasswordMenu = nullptr;
    Menu* m_pPair = nullptr;
    int m_nCountry = 1, m_nHighlightCountry = 1;
    std::string m_sAvatarId;
    int m_nChosenAvatar = -1;
    std::string m_sChosenAvatarId;
    char m_szEmail[EMAIL_BYTES] = {};
    char m_szUserName[NAME_BYTES] = {};
    unsigned char m_bEmailFlag = 0;
    char m_szOldPassword[NAME_BYTES] = {}, m_szNewPassword[NAME_BYTES] = {}, m_szConfirmation[NAME_BYTES] = {};
    unsigned char m_bPasswordNotice = 0, m_bNameChanged = 0;
    unsigned char m_nSubState = SUB_VIEW, m_nBackSubState = SUB_VIEW;
    int m_nErrorText = 0;
    int m_nLastRequest = 0;
    // The gallery.
    Gallery m_Gallery;
    int m_nOffset = 0, m_nHighlighted = -1, m_nEntries = 0, m_nDownX = 0, m_nDragStart = 0, m_nPage = 0;
    int m_nSpeed = 0, m_nPrevOffset = 0;
    unsigned char m_bDragging = 0, m_bDragged = 0, m_bLeftPressed = 0, m_bRightPressed = 0;
    unsigned char m_bFlying = 0;
    int m_nFlyEntry = -1, m_nFlyX = 0, m_nFlyY = 0, m_nFlyStepX = 0, m_nFlyStepY = 0;
    float m_fPulse = 0;
    unsigned char m_bPulsing = 0;
    unsigned char m_bDeleteMode = 0;
    int m_nWobble = 0, m_nWobbleStep = 1, m_nLongPress = -1, m_nPressEntry = -1, m_nDeleteEntry = -1;
    void RetryPictures();
    std::vector<CGLImage*> m_Pictures;
    std::vector<bool> m_Failed;
    int m_nDownloading = -1;
    std::string m_sHighlightedId;
};
