// The maker's logo and the intro video: the first state of every run. While the logo shows it creates
// the menu factory with all menus and loads the fonts; after the video it goes to the splash, or to the
// language choice when no language is known.
#pragma once
#include "game/GameState.h"

class BVideoPlayer;
class CGLImage;

class CGSQuillmar : public CGameState {
public:
    enum { LOGO_FRAMES = 5, VIDEO_START_FRAME = 71, LANGUAGE_JAPANESE = 5 };

    explicit CGSQuillmar(CGame* game);
    ~CGSQuillmar() override;
    int InitiaMatrix() override;
    void Render() override;
    void Update() override;

    BVideoPlayer* m_pVideoPlayer;
    int m_nRenderFrame = 0;  // advanced by Render
    unsigned char m_bVideoFinished = 0;
    CGLImage* m_pLogo = nullptr;

private:
    void CreateMenus();
};
