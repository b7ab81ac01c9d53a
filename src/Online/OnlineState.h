// The online session state: drives online matches through the lobby.
#pragma once
#include "QuillmarLive/Online/Common/QMVarnetComponent.h"

class QMLiveStateHandler;

class COnlineState : public QMVarnetObserver {
public:
    explicit COnlineState(QMLiveStateHandler*) {}
    // Not built yet: the login state and the waiting animation of the online session; the lobby and multiplayer work.
    bool IsLoggedIn() const { return false; }
    void UpdateAnimation() {}
    // Not built yet: the current match record of a lobby match and its flag; the lobby and multiplayer work.
    int GetCurMatchRecordFlag() const { return 0; }

    static int m_nProcessState;
    static int m_nState;
    static char m_szPartnerName[64];
    static unsigned char m_nMatchState;
};
