// The HTTP layer of a web request: builds the GET (the packed query) or the form POST for the service
// URL, runs the socket and keeps the reply body.
#pragma once
#include <string>
#include "QuillmarLive/Online/Common/QMVarnetSocket.h"

class QMVarnetHttp : public QMVarnetSocketObserver {
public:
    // host, version and path stay the owner's.
    QMVarnetHttp(const char* host, const char* version, const char* path);
    QMVarnetHttp(const QMVarnetHttp&) = delete;
    QMVarnetHttp& operator=(const QMVarnetHttp&) = delete;
    ~QMVarnetHttp() override;

    void sendByGet(const char* url, const char* query);
    void sendByPost(const char* url, const char* body);

    char* GetRequestData() override;
    int GetRequestLength() override;
    void SetResponseData(char* data, int length) override;
    void SetResponseLen(int length) override { m_nResponseLen = length; }
    char* GetResponse() { return m_pResponse; }
    int GetResponseLen() const { return m_nResponseLen; }

    void UpdateRequest() { m_pSocket->Run(); }
    bool IsInProgress() const { return m_pSocket->IsInProgress(); }
    bool IsErrorOccurred() const { return m_pSocket->IsErrorOccurred(); }
    void Cancel();
    int GetSendProgress() const { return m_pSocket->GetSendProgress(); }

    // A service URL: "http://" or "https://", the host (a port after ':' is used; 80 or 443 without
    // one), then the path from its '/'. False for anything else, or a URL holding a space or a
    // control character, which would change the request's text.
    struct Url {
        std::string host;  // as written, the port included: the Host header
        std::string name;  // what is looked up
        int port = 80;
        bool secure = false;
        std::string path;
    };
    static bool SplitUrl(const char* url, Url& out);

private:
    // Points the socket at the URL's peer and starts it; false for a URL that is refused.
    bool StartFor(const char* url, Url& parts);

    QMVarnetSocket* m_pSocket;
    std::string m_request;  // the GET request, or the POST header and body
    char* m_pResponse = nullptr;
    int m_nResponseLen = 0;
    // The reply before the current request: an observer that sends from inside its callback may still
    // be reading it.
    char* m_pPreviousResponse = nullptr;
    const char* m_version;
};
