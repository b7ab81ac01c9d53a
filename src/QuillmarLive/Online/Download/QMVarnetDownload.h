// Fetches a named item from the service's download address (a URL of its own in "oconf.bar") and
// hands the raw bytes after "s|" to its observer. The request's "u" is an access token.
#pragma once
#include "QuillmarLive/Online/Common/QMVarnetWebComponent.h"

class QMVarnetDownload : public QMVarnetWebComponent {
public:
    static const unsigned kDownloadTimeoutMs = 180000;

    QMVarnetDownload();
    ~QMVarnetDownload() override;

    int SendDownloadFile(int i, const char* u, const char* p);
    int SendByGet(char* request) override;
    void Update() override;
    void OnUpdateParse() override;
    void OnUpdateSuccess(int id) override;
    int LoadConfig() override;
    // Percent of total received so far; 0 while nothing is.
    int CalcProgress(float total) const;
    int GetReceived() const { return m_nReceived; }
    void ClearReceived() { m_nReceived = 0; }
    const char* GetDownloadUrl() const { return m_szDownloadUrl; }

protected:
    char* m_szDownloadHost = nullptr;
    char* m_szDownloadPath = nullptr;
    char* m_szDownloadUrl = nullptr;
    int m_nReceived = 0;
};
