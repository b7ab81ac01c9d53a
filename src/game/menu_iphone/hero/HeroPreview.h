// The hero walking in the first kit on the creation screens: the line-up's player preview on the hero's
// own model, with his looks as he shapes them. The appearance screen turns him and sizes him by height
// and weight; the card stands him still in its frame.
#pragma once
#include "game/ai/CupAndLeague/_PlayerDataBase.h"
#include "game/menu_iphone/lineup/PlayerPreview.h"

class CM3DDevice2;

class CHeroPreview {
public:
    // The model's height factor (of 4096) on the appearance screen and on the card.
    static int StyleHeight(int cm);
    static int CardHeight(int cm);
    // The sideways factor (tenths) of a weight on the appearance screen.
    static int WidthTenths(int kg);

    // The model and hair meshes, and the first team's first kit, on entry; all of it back on exit.
    void Enter(CM3DDevice2* device);
    void Exit();
    // His texture from his looks; the hair style is its code (0 none drawn, 1, 2 bald, 3).
    void Build(int heightCm, int weightKg, int skin, int hairColour, int hairStyleCode, int shoes);
    void Step() { m_Preview.Step(); }
    // The appearance screen's hero turned by the user's angle, and the card's.
    void DrawStyle(int angle);
    void DrawCard();

    CPlayerPreview m_Preview;
    _PlayerDataBase m_Record = {};
    int m_nWeight = 80;
};
