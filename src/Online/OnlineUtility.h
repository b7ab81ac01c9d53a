// The online player state, the lobby's address and the online ranking of the game's own league.
// The request state and process state it sets are the online driver's (COnlineState).
#pragma once
#include "QuillmarLive/Online/Common/QMVarnetWebComponent.h"

class COnlineUtility : public QMVarnetWebComponent {
public:
    enum {
        STATE_USER = 16,
        STATE_LOBBY_ADDRESS = 17,
        STATE_LEAGUE_SCORE = 23,
    };

    COnlineUtility() = default;
    void Update() override { QMVarnetWebComponent::Update(); }
    void Cancel() override;

    // Only 2 and 3 are sent; any other state is refused at once (failure -100 for function 97).
    int sendSetUserState(int state);
    int SendGetLobbyServer();
    int SendGameInvitationGetLobbyServer(const char* partner);
    int SubmitKVLeageuScore(unsigned short team, const char* teamName, int score);
    // Ten rows from place x + 1, of one club (team 0 or more) and of one country (a code) or of all.
    int GetKVLeageuRanking(int x, int team, const char* country);

protected:
    void OnUpdateSuccess(int id) override;
    void OnUpdateFailure(int id) override;

private:
    int Request(int id, int state, const char* tag, const char* format, ...) __attribute__((format(printf, 5, 6)));
};
