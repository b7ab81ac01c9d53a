// A game object with a touchpad and a menu factory, and no more, for the menu framework's tests: the
// factory's touch lists come from bytes the test writes, and a probe menu records what the base does.
#pragma once
#include <string>
#include <vector>
#include "TouchWriter.h"
#include "game/Game.h"
#include "game/menu_iphone/Menu.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/Touchpad.h"

namespace kvtest {

class ProbeMenu : public CMenu {
public:
    explicit ProbeMenu(CMenuFactory* f) : CMenu(f) {}
    int Load() override { return 1; }
    void OnEnter() override { ++entries; }
    void OnExit() override { ++exits; }
    void OnItemPressed() override {}
    void GoBack() override { events.push_back("back"); }
    void GoNext() override { events.push_back("next"); }
    void OnItemMoveLeft() override { events.push_back("left"); }
    void OnItemMoveRight() override { events.push_back("right"); }
    void OnItemPageUp() override { events.push_back("page up"); }
    void OnItemPageDown() override { events.push_back("page down"); }
    void DrawTitle(CGraphics*) override {}
    void DrawItems(CGraphics*) override {}
    void PlaySfx(int id) override { sounds.push_back(id); }

    std::vector<std::string> events;
    std::vector<int> sounds;
    int entries = 0, exits = 0;
};

struct MenuWorld {
    CGame game;
    CMenuFactory* factory;
    CTouchpad* touch;
    MenuWorld() {
        factory = new CMenuFactory(&game, nullptr);
        game.m_pMenuFactory = factory;
        touch = game.m_pTouchpad = new CTouchpad();
        game.m_nCurrentState = CGameState::GS_MENU;
    }
    // Puts a menu into the factory's slot (owned by the factory from now on) and makes it current
    // without entering it.
    template <class M>
    M* Place(int id, M* menu) {
        delete factory->m_pMenus[id];
        factory->m_pMenus[id] = menu;
        factory->m_nCurMenu = static_cast<unsigned char>(id);
        return menu;
    }
    // The regions of one list's page 0, through the file the game reads.
    void Layout(int list, const std::vector<TouchFormat::Region>& regions) {
        kvtools::TouchLayout layout;
        for (const TouchFormat::Region& r : regions) layout.blocks[list][0].push_back({r, "region", 0});
        const std::vector<uint8_t> bytes = kvtools::BuildTouchFile(layout);
        factory->ParseTouch(bytes.data(), static_cast<int>(bytes.size()));
    }
    // One frame of the finger: down at (x, y), or lifted there.
    void Finger(CMenu* menu, int x, int y, bool down) {
        touch->Update(static_cast<float>(x), static_cast<float>(y), down);
        menu->Update();
    }
    void Tap(CMenu* menu, int x, int y) {
        Finger(menu, x, y, true);
        Finger(menu, x, y, false);
    }
};

// Every menu of the game in the world's factory.
inline void LoadAll(MenuWorld& w) {
    while (w.factory->LoadMenus(-1) != 0) {
    }
}

}  // namespace kvtest
