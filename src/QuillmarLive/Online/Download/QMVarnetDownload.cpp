/*
 * Requests one item from a host of its own and tracks how much has arrived. The constructor reads
 * the configuration first, since the transport is built from the host found there.
 * SendDownloadFile then starts a request, repeated Update calls drive it and refresh the byte
 * count, and OnUpdateParse sorts the reply by its first token.
 */
#include "QuillmarLive/Online/Download/QMVarnetDownload.h"
#include <cstring>
#include "QuillmarLive/Online/Common/QMVarnetHttp.h"

QMVarnetDownload::QMVarnetDownload() {
    // A virtual call during construction reaches this class's LoadConfig, so the host is filled
    // before the transport is built.
    LoadConfig();
    delete m_pHttp;
    m_pHttp = new QMVarnetHttp(m_szDownloadHost, m_szVersion, m_szPath);
}

QMVarnetDownload::~QMVarnetDownload() {
    delete[] m_szDownloadHost;
    delete[] m_szDownloadPath;
    delete[] m_szDownloadUrl;
}

int QMVarnetDownload::LoadConfig() {
    std::vector<std::pair<std::string, std::string>> settings;
    if (!ReadConfig(settings)) return 0;
    for (const auto& kv : settings)
        if (kv.first == "VarnDWURL") SplitServiceUrl(kv.second, m_szDownloadUrl, m_szDownloadHost, m_szDownloadPath);
    return 1;
}

int QMVarnetDownload::SendDownloadFile(int i, const char* u, const char* p) {
    if (i <= 0 || !IsFieldText(u) || !IsFieldText(p)) return Refuse(5);
    char request[kRequestBytes];
    if (!FormatRequest(request, "f|%d|i|%d|u|%s|p|%s|", 5, i, u, p)) return Refuse(5);
    // Progress restarts at zero for each accepted request.
    m_nReceived = 0;
    // "u" carries the access token: the request is never logged.
    return SendByGet(request);
}

int QMVarnetDownload::SendByGet(char* request) { return Send(m_szDownloadUrl, request, false, false); }

void QMVarnetDownload::Update() {
    if (!m_enable) return;
    UpdateTransport(kDownloadTimeoutMs);
    m_nReceived = m_pHttp->GetResponseLen();
}

int QMVarnetDownload::CalcProgress(float total) const {
    // The negated test also turns away a NaN total; 512 bytes of 2048 give 25.
    if (m_nReceived <= 0 || !(total > 0)) return 0;
    return static_cast<int>(m_nReceived * 100.0f / total);
}

void QMVarnetDownload::OnUpdateParse() {
    if (!BeginReply()) return;
    char token[kTokenBytes];
    GetNextResponseToken(token, sizeof token);
    if (!std::strcmp(token, "s"))
        OnUpdateSuccess(5);
    else if (!std::strcmp(token, "e"))
        QMVarnetWebComponent::OnUpdateFailure(5);
}

void QMVarnetDownload::OnUpdateSuccess(int id) {
    if (id != 5) return;
    if (m_pObserver) m_pObserver->OnRequestSuccess(5, m_pCursor, RemainingResponseLength());
}
