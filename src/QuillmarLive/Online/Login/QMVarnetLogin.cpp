/*
 * Keeps one session's state: user id, time stamp and logged-in flag. A login reply fills all
 * three, keep-alive replies renew the stamp, and later requests send id and stamp back. Update
 * must be called regularly, because it is what sends the keep-alive when one is due.
 */
#include "QuillmarLive/Online/Login/QMVarnetLogin.h"
#include <cstdlib>
#include <string>

int QMVarnetLogin::SendLogin(const char* user, const char* password, int t, int o, bool n, const char* d,
                             const char* l) {
    if (!IsFieldText(user) || !IsFieldText(password) || !IsOptionalText(d) || !IsOptionalText(l)) return Refuse(15);
    char request[kRequestBytes];
    std::string tail;
    if (o > 0) tail += "|o|" + std::to_string(o);
    if (d) tail += std::string("|d|") + d;
    // With o 0, d null, n false, l "en" and t 3 the tail is "|un|1|n|0|l|en|t|3"; o and d appear
    // only when given.
    tail += "|un|1|n|" + std::to_string(n ? 1 : 0) + "|l|" + (l ? l : "") + "|t|" + std::to_string(t);
    if (!FormatRequest(request, "f|%d|i|%u|u|%s|p|%s%s", 15, m_nGGI, user, password, tail.c_str())) return Refuse(15);
    XP_API_STRNCPY(m_szUserName, user, sizeof m_szUserName - 1);
    m_szUserName[sizeof m_szUserName - 1] = 0;
    // The request holds the password: it is never logged.
    return SendByGet(request);
}

int QMVarnetLogin::SendLogout() {
    // Cleared before the request is built, so the session ends here even if the request is
    // refused.
    m_bLoggedIn = false;
    char request[kRequestBytes];
    if (!FormatRequest(request, "f|%d|i|%u|u|%s|t|%d|", 17, m_nGGI, Uid(), m_nTimeStamp)) return Refuse(17);
    LogRequest("[Logout] before String2Blob -> buffer = %s\n", request);
    return SendByGet(request);
}

int QMVarnetLogin::SendKeepAlive() {
    char request[kRequestBytes];
    if (!FormatRequest(request, "f|%d|i|%u|u|%s|t|%d|", 16, m_nGGI, Uid(), m_nTimeStamp)) return Refuse(16);
    // Stamped before sending, so a failed attempt also waits the full interval before the next.
    m_nKeepAliveTime = XP_API_GET_TIME();
    XP_DEBUG_OUT("SendKeepAlive\n");
    return SendByGet(request);
}

bool QMVarnetLogin::ShouldSendKeepAlive() const {
    // The unsigned difference stays right when the millisecond clock wraps past zero.
    return m_bLoggedIn && XP_API_GET_TIME() - m_nKeepAliveTime > kKeepAliveMs;
}

void QMVarnetLogin::KeepAlive() {
    if (ShouldSendKeepAlive()) SendKeepAlive();
}

void QMVarnetLogin::Update() {
    KeepAlive();
    QMVarnetWebComponent::Update();
}

void QMVarnetLogin::OnUpdateSuccess(int id) {
    if (id == 15) {
        // Read whole before anything changes: a malformed reply leaves the session as it was.
        char uid[kTokenBytes], stamp[kTokenBytes];
        // The checks run left to right because each reads the next token; an empty or overlong
        // user id fails.
        const bool ok = IsNextResponseStringToken("u") && GetNextResponseToken(uid, sizeof uid) < kTokenBytes &&
                        uid[0] && IsNextResponseStringToken("t");
        if (!ok) {
            if (m_pObserver) m_pObserver->OnRequestFailure(15, CODE_BAD_LOGIN_REPLY);
            return;
        }
        GetNextResponseToken(stamp, sizeof stamp);
        SetUID(uid);
        m_nTimeStamp = std::atoi(stamp);
        m_bLoggedIn = true;
    } else if (id == 17) {
        m_bLoggedIn = false;
    } else if (id == 16) {
        // The first token is skipped; the second is the new stamp.
        GetNextResponseToken(nullptr, 0);
        m_nTimeStamp = GetNextResponseIntToken();
    }
    QMVarnetWebComponent::OnUpdateSuccess(id);
}
