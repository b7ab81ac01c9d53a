// Base of the service's request components, and the observer through which they report.
#pragma once
#include "QuillmarLive/Online/Common/XP_API.h"

// What a component reports, in slot order; an observer overrides the calls it acts on. The chat
// client's callbacks follow these five in the chat layer.
class QMVarnetObserver {
public:
    virtual ~QMVarnetObserver() {}
    // The screens' own use: never called by the components.
    virtual void OnMenuItemClicked(int) {}
    // The transport failed, or the reply was empty or malformed.
    virtual void OnNetworkError() {}
    // A request got no complete reply in time.
    virtual void OnRequestTimeout(int) {}
    // Reply "s": text is the payload (length bytes; a download's may hold zeros).
    virtual void OnRequestSuccess(int, char*, int) {}
    // Reply "e" with the server's code, or one of the component's own codes (QMVarnetWebComponent).
    virtual void OnRequestFailure(int, int) {}
};

class QMVarnetComponent {
public:
    QMVarnetComponent() {}
    QMVarnetComponent(const QMVarnetComponent&) = delete;
    QMVarnetComponent& operator=(const QMVarnetComponent&) = delete;
    virtual ~QMVarnetComponent() { delete[] m_szUID; }
    virtual void Update() = 0;

    void RegisterObserver(QMVarnetObserver* o) { m_pObserver = o; }
    void UnregisterObserver(QMVarnetObserver* o) {
        if (m_pObserver == o) m_pObserver = nullptr;
    }
    unsigned int GetGGI() const { return m_nGGI; }
    // Keeps a copy; null clears it.
    void SetUID(const char* uid) {
        char* copy = XP_API_STRNEW(uid);
        delete[] m_szUID;
        m_szUID = copy;
    }
    const char* GetUID() const { return m_szUID; }

    QMVarnetObserver* m_pObserver = nullptr;

protected:
    unsigned int m_nGGI = 0;
    char* m_szUID = nullptr;
};
