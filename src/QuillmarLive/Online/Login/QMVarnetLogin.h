// Opens and closes a session with the community service and keeps it alive. The login reply gives the
// user id every later request carries and the session's time stamp that keep-alive and logout return.
#pragma once
#include "QuillmarLive/Online/Common/QMVarnetWebComponent.h"

class QMVarnetLogin : public QMVarnetWebComponent {
public:
    static const unsigned kKeepAliveMs = 90000;

    int SendLogin(const char* user, const char* password, int t, int o, bool n, const char* d, const char* l);
    int SendLogout();
    int SendKeepAlive();
    bool ShouldSendKeepAlive() const;
    void KeepAlive();
    void Update() override;

    int GetTimeStamp() const { return m_nTimeStamp; }
    bool IsLoggedIn() const { return m_bLoggedIn; }
    // The disconnect screen ends the session on the device without a request.
    void SetLoggedIn(bool loggedIn) { m_bLoggedIn = loggedIn; }
    const char* GetUserName() const { return m_szUserName; }

protected:
    void OnUpdateSuccess(int id) override;

private:
    int m_nTimeStamp = 0;
    bool m_bLoggedIn = false;
    unsigned int m_nKeepAliveTime = 0;
    char m_szUserName[16] = {};
};
