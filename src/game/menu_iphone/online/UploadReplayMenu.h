// Menu 105: uploads the replay the replay list chose (held by the animation manager) with a title and
// a description. The video site's name and password boxes stay on the device: the upload manager
// never sends them.
#pragma once
#include "game/menu_iphone/Menu.h"

class CCustomEditBox;
class CYoutubeManager;
struct _ReplayInHalfMatch;

class CUploadReplayMenu : public CMenu {
public:
    enum {
        BOXES = 4,
        BOX_X = 101,
        BOX_Y = 63,
        BOX_W = 296,
        BOX_H = 36,
        ROW_STEP = 50,
        TEXT_LABEL_FIRST = 1958,  // 1958 to 1961, one a box
        TEXT_TITLE_PRESET = 72,
        TEXT_DESCRIPTION_PRESET = 1966,
        TEXT_TITLE = 1843,
        TEXT_UPLOADING = 1963,
        TEXT_FAILED = 1296,
        TEXT_DONE = 1964,
        TEXT_NOT_DONE = 1965,
        TEXT_TOO_LARGE = 1841,
        BACK_MENU = 104,
    };

    explicit CUploadReplayMenu(CMenuFactory* factory) : CMenu(factory) {}
    ~CUploadReplayMenu() override;
    int Load() override { return 1; }  // the shared sprites
    void OnEnter() override;
    void OnExit() override;
    void Update() override;
    void OnItemMoveDown() override;
    // Next starts the upload, or leaves a result.
    void OnItemPressed() override { GoNext(); }
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    void DrawItems(CGraphics* g) override;
    static int BoxY(int i) { return BOX_Y + ROW_STEP * i; }

    bool Uploading() const;
    // The upload ran and ended (stored, refused or failed): its result is shown.
    bool ShowingResult() const { return m_bStarted && !Uploading(); }

    CCustomEditBox* m_pBoxes[BOXES] = {};
    bool m_bDone = false;
    bool m_bStarted = false;
    int m_nFrame = 0;

protected:
    virtual CYoutubeManager* Uploads() const;
    // The replay the replay list read for this upload.
    virtual const _ReplayInHalfMatch* Replay() const;

private:
    // Back to the replay list, the manager's failure forgotten.
    void Leave();
};
