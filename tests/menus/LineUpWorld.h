// The line-up and strategy screens in a world of their own: a game object with its match machinery (our
// formation file, a match set up), a menu factory with every menu, two teams chosen with squads of
// twenty whose records tell the members apart, and a paused match state for the in-match roads.
#pragma once
#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include <memory>
#include "../match/MatchFixture.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "game/ai/AIManager.h"
#include "game/ai/Device.h"
#include "game/ai/TeamManager.h"
#include "game/menu_iphone/Menu.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/Touchpad.h"

namespace kvtest {

// Stands for the match-playing state: only its run state is read.
class StandInMatchState : public CGameState {
public:
    explicit StandInMatchState(CGame* game) : CGameState(game) { m_nRunState = RS_PAUSED; }
    // No effect on this device: the stand-in neither draws nor plays.
    void Render() override {}
    // No effect on this device: the stand-in neither draws nor plays.
    void Update() override {}
};

struct LineUpWorld {
    enum { SQUAD = 20 };
    CGame game;
    MatchMachinery* match;
    CMenuFactory* factory;
    StandInMatchState* state = nullptr;

    explicit LineUpWorld(bool inMatch) {
        match = new MatchMachinery(AI_TYPE_NORMAL);
        game.m_pAIManager = &match->ai;
        factory = new CMenuFactory(&game, nullptr);
        game.m_pMenuFactory = factory;
        game.m_pTouchpad = new CTouchpad();
        // As the logo state does: the shared pictures first (the menus' Load takes the formation
        // preview), then every menu.
        factory->LoadResource();
        while (factory->LoadMenus(-1) != 0) {
        }
        for (int side = 0; side < 2; ++side) {
            TeamValue& v = factory->m_TeamValues[side];
            v.team.m_nFlagIndex = static_cast<uint8_t>(side + 1);
            v.team.m_nSquadCount = SQUAD;
            CTeam& t = team(side);
            t.m_TeamDataBase.m_nSquadCount = SQUAD;
            for (int i = 0; i < CTeam::SQUAD_SIZE; ++i) {
                _PlayerDataBase& r = t.m_PlayerDataBase[i];
                r.m_nPlayerID = static_cast<uint16_t>(100 * side + i);
                std::snprintf(r.m_szName, sizeof r.m_szName, "P%d", i);
                r.m_nPosFlags = i == 0 || i == 11 ? 1 : 0x40;
                r.m_nAbilities[12] = 180;
            }
        }
        if (inMatch) {
            game.m_nCurrentState = CGameState::GS_MATCH;
            state = new StandInMatchState(&game);
            game.m_pCurrentState = state;
            factory->m_nPurpose = CMenuFactory::PURPOSE_IN_MATCH;
        } else {
            game.m_nCurrentState = CGameState::GS_MENU;
        }
    }
    ~LineUpWorld() {
        // The world owns the machinery and the state; the game object must not free them.
        game.m_pAIManager = nullptr;
        game.m_pCurrentState = nullptr;
        delete state;
        delete match;
    }
    CTeam& team(int side) { return match->teams()->m_Team[side]; }
    _NewMatchInfo& setUp() { return match->device()->m_NewMatchInfo; }
    _TeamShareStatus& ss() { return match->teams()->m_ShareStatus; }
    template <class M>
    M* Enter(int id) {
        factory->ChangeMenu(id, 0, 0);
        return static_cast<M*>(factory->GetCurrentMenu());
    }
    int menu() const { return factory->m_nCurMenu; }
};

}  // namespace kvtest
