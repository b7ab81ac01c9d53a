// Menus over a running single-player career of the store: a hero of nation 5 (an attacker, bit 10)
// made as the creation screens make him, at the first club England offers him, his hub entered.
#pragma once
#include <cstdlib>
#include "HeadlessGame.h"
#include "ScriptedRandom.h"
#include "StoreMenusFixture.h"
#include "game/ai/CupAndLeague/BecomeLegend.h"
#include "game/ai/CupAndLeague/CLTypeTeamGroup.h"
#include "game/menu_iphone/hero/HeroHub.h"

namespace kvtest {

// Builds a running career and leaves its hub open, so that a derived test can act at once. SetUp
// registers the hero step by step on the career, puts him into his nation's squad, draws the first
// offers and takes the first of them as his club. The tests then drive the current menu through
// hub or Enter and read the outcome from Menu, Purpose and the career. An ASSERT that fails in
// SetUp keeps the test body from running.
class HeroCareerTest : public StoreMenusTest {
protected:
    enum { NATION = 5 };
    void SetUp() override {
        StoreMenusTest::SetUp();
        ScriptedRandom random;
        random.AllowMore();
        // A fixed seed makes whatever draws from std::rand repeat from run to run.
        std::srand(7);
        m_pStore->EnterTournament(CL_BECOME_LEGEND);
        ASSERT_TRUE(m_pStore->NewTournament());
        career = CTournament::GetBecomeLegend();
        ASSERT_NE(career, nullptr);
        career->RegistPlayerName("Rui Sa");
        career->RegistPlayerNation(NATION);
        m_pStore->InsertBaLHeroToTeam(NATION, false, true);
        career->RegistPlayerOtherInfo(181, 77, 1, 2, 10, 3, 1, 2, 3);
        career->BaLPlayerGenRandAbility();
        ASSERT_TRUE(career->ChooseLeague(TEAMGROUP_ENGLAND));
        // GenFirstOffer gives places in the chosen league, not clubs; GetOfferTeam turns a place
        // into a team id.
        int offers[3];
        career->GenFirstOffer(offers[0], offers[1], offers[2]);
        club = static_cast<uint16_t>(career->GetOfferTeam(offers[0]));
        m_pStore->InsertBaLHeroToTeam(club, false, false);
        m_pStore->InitTournament(club);
        EnterHub();
    }
    void EnterHub() {
        ScriptedRandom random;
        random.AllowMore();
        w->factory->ChangeMenu(CMenuFactory::MENU_BECOME_LEGEND, 0, 0);
        hub = static_cast<CBecomeLegendMenu*>(w->factory->GetCurrentMenu());
    }
    // The cast is unchecked, so M must be the class of the menu that is current once id has been
    // entered.
    template <class M>
    M* Enter(int id) {
        ScriptedRandom random;
        random.AllowMore();
        w->factory->ChangeMenu(id, 0, 0);
        return static_cast<M*>(w->factory->GetCurrentMenu());
    }
    int Menu() const { return w->factory->m_nCurMenu; }
    int Purpose() const { return w->factory->m_nPurpose; }

    CBecomeLegend* career = nullptr;
    CBecomeLegendMenu* hub = nullptr;
    uint16_t club = 0;
};

}  // namespace kvtest
