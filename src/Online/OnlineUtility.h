// The online player-profile component.
#pragma once
#include "QuillmarLive/Online/Common/QMVarnetComponent.h"

class COnlineUtility : public QMVarnetComponent {
public:
    // Not built yet: the profile requests of the account services; the lobby and multiplayer work.
    void Update() {}
    void sendSetUserState(int) {}
};
