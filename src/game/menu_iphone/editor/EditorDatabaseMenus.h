// The database update from the editor: menu 115 asks the service for its newest database version and
// offers it when it is newer than the installed one; menu 116 downloads that pack under a progress bar
// and installs it (DataBaseUpdate). Both are dialogs over the menu background, observers of their own
// download component.
#pragma once
#include <string>
#include "QuillmarLive/Online/Common/QMVarnetComponent.h"
#include "game/menu_iphone/MainMenu.h"

class QMVarnetDownload;

class CEditorDBMenu : public CMainMenu, public QMVarnetObserver {
public:
    enum { TEXT_TITLE = 1196, TEXT_NOTICE = 1364, TEXT_CANCEL = 1711, TEXT_OK = 303 };
    // The dialog and its buttons on the shared sprite (slot 11).
    enum {
        FRAME_DIALOG = 107,
        FRAME_CANCEL = 66,  // the lit one follows each
        FRAME_OK = 20,
        FRAME_CHOICE = 18,  // + 2 x item
    };
    enum { SOUND_MOVE = 783 };
    // The factory's scratch block of the version reply.
    enum { REPLY_NEW_TEAMS = 0, REPLY_SIZE = 1, REPLY_VERSION = 2 };

    explicit CEditorDBMenu(CMenuFactory* factory);
    ~CEditorDBMenu() override;
    void OnItemPressed() override { GoNext(); }
    void Update() override;
    void DrawTitle(CGraphics* g) override;
    void DrawItems(CGraphics* g) override;
    // The state, the factory's waiting flag (set while waiting), sub-mode and the touch page.
    virtual void SetOnlineSubState(int state) = 0;
    // Any network error, time-out or refusal ends in the failed state.
    void OnNetworkError() override { SetOnlineSubState(FailedState()); }
    void OnRequestTimeout(int) override { SetOnlineSubState(FailedState()); }
    void OnRequestFailure(int, int) override { SetOnlineSubState(FailedState()); }

    // The game number and access token of the service settings ("DBGameNo", "DBToken"); 0 and empty
    // when they are not there.
    static void ReadAccess(int& game, std::string& token);

    QMVarnetDownload* m_pDownload = nullptr;
    int m_nState = 0;

protected:
    // Sends the item's request with the settings' number and token; 0 when it was refused (the
    // component then reported a failure).
    int Request(const char* item);
    void Cancel();
    void Apply(int state, int subMode, int touchPage);
    // A button of the dialog: frame (the lit one follows it) at (x, y), its text centred at (tx, ty).
    void DrawButton(CGraphics* g, int frame, int text, int x, int y, int tx, int ty, bool lit);
    bool Lit(int item, int region) const;
    virtual int FailedState() const = 0;
    virtual int TitleText() const = 0;
    virtual int ContentText() const = 0;
    virtual void DrawContent(CGraphics* g) = 0;
    void EnsureDownload();
};

class CEditorDBCheckingMenu : public CEditorDBMenu {
public:
    enum { WAITING = 0, CURRENT = 1, OFFERED = 2, FAILED = 3 };
    explicit CEditorDBCheckingMenu(CMenuFactory* factory) : CEditorDBMenu(factory) {}
    void OnEnter() override;
    void OnExit() override;
    void OnItemMoveDown() override;
    void GoBack() override;
    void GoNext() override;
    void SetOnlineSubState(int state) override;
    void OnRequestSuccess(int id, char* text, int length) override;
    // The version reply: one digit of new teams (at most MAX_NEW_TEAMS kept), three digits of the pack's
    // size in thousands of bytes, then the version; false for a shorter or malformed text, or a
    // version beyond an int.
    static bool ParseVersionReply(const char* text, int length, int out[3]);

protected:
    int FailedState() const override { return FAILED; }
    int TitleText() const override;
    int ContentText() const override;
    void DrawContent(CGraphics* g) override;
};

class CEditorDBUpdatingMenu : public CEditorDBMenu {
public:
    enum { DOWNLOADING = 0, INSTALLED = 1, FAILED = 2 };
    enum { BAR_X = 140, BAR_Y = 160, BAR_W = 204, BAR_H = 15 };
    explicit CEditorDBUpdatingMenu(CMenuFactory* factory) : CEditorDBMenu(factory) {}
    void OnEnter() override;
    // The component stays for the next visit.
    void OnExit() override {}
    void Update() override;
    void GoBack() override;
    void GoNext() override;
    void SetOnlineSubState(int state) override;
    void OnRequestSuccess(int id, char* data, int length) override;
    // The filled part of the bar in pixels: twice the percent, the whole bar once installed.
    int FilledWidth() const;

    int m_nProgress = 0;

protected:
    int FailedState() const override { return FAILED; }
    int TitleText() const override { return TEXT_NOTICE; }
    int ContentText() const override;
    void DrawContent(CGraphics* g) override;
};
