// Whose footballer a device's match display follows. A guest does not run the match, so its inputs
// hold nobody: its arrow, gauge and panel follow the player the session names for its user.
#include "../display/DisplayFixture.h"
#include "game/ai/Input.h"
#include "game/ai/InputManager.h"

using namespace kvtest;

namespace {

// A session made by filling its fields directly, with no link behind it. The user sits in the slot
// of its own AID, and only AID 0 counts as host.
struct Device : CGame::CMyMultiPlayerManager3 {
    Device(int aid, int team, int player) {
        m_nMyAID = aid;
        m_bIsHost = aid == 0;
        m_PlayerInfo[aid].bValid = 1;
        // Signed bytes, so that the -1 of a user without a side or footballer survives.
        m_PlayerInfo[aid].nTeam = int8_t(team);
        m_PlayerInfo[aid].nPlayerID = int8_t(player);
    }
};

class GuestFocus : public DisplayFixture {
protected:
    // The tests own their sessions, and the second one leaves the game pointing at a local that is
    // gone when its body ends. The pointer is dropped here, before the base fixture goes down.
    ~GuestFocus() override { game.m_pMultiPlayerManager = nullptr; }
    CInput* input() { return m.ai.m_pInputManager->GetInput(0); }
};

TEST_F(GuestFocus, TheHostFollowsItsInputAGuestTheSessionsPlayer) {
    ASSERT_NE(input(), nullptr);
    // The input holds home player 3 in each case, so a guest case passes only if the focus comes
    // from the session's slot.
    input()->m_pPlayer = m.player(0, 3);
    struct Case {
        const char* what;
        int aid, team, player;  // aid -1: no session
        CPlayer* focus;
    } cases[] = {
        {"alone", -1, 0, 0, m.player(0, 3)},
        {"the host", 0, 1, 7, m.player(0, 3)},
        {"a guest of the away side", 1, 1, 7, m.player(1, 7)},
        {"a guest of the home side", 1, 0, 10, m.player(0, 10)},
        {"a guest whose user controls nobody yet", 1, 1, -1, nullptr},
        {"a guest without a side", 1, -1, 4, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Device> mp(c.aid < 0 ? nullptr : new Device(c.aid, c.team, c.player));
        game.m_pMultiPlayerManager = mp.get();
        EXPECT_EQ(state->GetFocusPlayer(), c.focus);
        // The session dies at the end of this pass, so the game lets go of it first.
        game.m_pMultiPlayerManager = nullptr;
    }
}

TEST_F(GuestFocus, AGuestMarksItsOwnFootballerAsTheHostMarksHis) {
    CPlayer* mine = m.player(1, 7);
    ASSERT_NE(mine->m_nControl, PLAYER_CONTROL_OFF);
    _PlayerVisibleStatus& seen = mine->m_Anim.VisibleStatus;  // on screen, in the middle
    seen.bVisible = 1, seen.bClipped = 0, seen.nClipFlags = 0;
    seen.nScreenX = seen.nScreenY = 0, seen.nDepth = 3000;
    auto markers = [&] {
        rec.Clear();
        state->RenderPlayerMarkers(state->GetFocusPlayer());
        return rec.Log();
    };
    Device host(0, 1, 7);
    game.m_pMultiPlayerManager = &host;
    input()->m_pPlayer = mine;
    const std::vector<std::string> onHost = markers();
    // Two empty logs would compare equal and prove nothing.
    ASSERT_FALSE(onHost.empty());
    Device guest(1, 1, 7);
    game.m_pMultiPlayerManager = &guest;
    // With its input empty, the guest can reach the footballer only through slot 1: team 1, player
    // 7.
    input()->m_pPlayer = nullptr;
    EXPECT_EQ(markers(), onHost);
}

}  // namespace
