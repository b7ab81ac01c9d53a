// The online player-profile component.
#pragma once
#include "QuillmarLive/Online/QMVarnetComponent.h"

class COnlineUtility : public QMVarnetComponent {
public:
    void Update() {}
    void sendSetUserState(int) {}
};
