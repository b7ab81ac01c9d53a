/*
 * Turns a URL and its parameters into the text of an HTTP request and lends that text to the
 * socket, which reads it through GetRequestData and GetRequestLength while sending. Both send
 * methods check the URL and set the peer through StartFor, build m_request, and only then start
 * the socket. The body comes back through SetResponseData, which copies it; before that,
 * GetResponseLen may already show the bytes received so far.
 */
#include "QuillmarLive/Online/Common/QMVarnetHttp.h"
#include <cstdlib>
#include <cstring>
#include "QuillmarLive/Online/Common/XP_API.h"

// The path is each request's own (it comes with the URL); the host names the socket's peer.
QMVarnetHttp::QMVarnetHttp(const char* host, const char* version, const char*) : m_version(version) {
    Url parts;
    // The host may carry a port, so it is wrapped as a URL and split: "h:8080" gives the name "h"
    // and port 8080. A host that cannot be split is passed on as it is, with port 80.
    const bool known = host && SplitUrl((std::string("http://") + host + "/").c_str(), parts);
    m_pSocket = QMVarnetSocketFactory::GetSocket(known ? parts.name.c_str() : host, known ? parts.port : 80, this);
}

QMVarnetHttp::~QMVarnetHttp() {
    Cancel();
    delete[] m_pResponse;
    delete[] m_pPreviousResponse;
    delete m_pSocket;
}

bool QMVarnetHttp::SplitUrl(const char* url, Url& out) {
    if (!url) return false;
    // The cast keeps bytes from 0x80 up from turning negative and being refused as control
    // characters.
    for (const char* p = url; *p; ++p)
        if (static_cast<unsigned char>(*p) <= ' ' || *p == 0x7F) return false;
    const char* rest = nullptr;
    if (!std::strncmp(url, "http://", 7)) {
        rest = url + 7;
        out.secure = false;
    } else if (!std::strncmp(url, "https://", 8)) {
        rest = url + 8;
        out.secure = true;
    } else {
        return false;
    }
    const char* slash = std::strchr(rest, '/');
    out.host.assign(rest, slash ? static_cast<size_t>(slash - rest) : std::strlen(rest));
    out.path = slash ? slash : "/";
    if (out.host.empty() || out.host.find_first_of("?#@") != std::string::npos) return false;
    out.port = out.secure ? 443 : 80;
    std::string name = out.host;
    size_t colon = name.rfind(':');
    if (name[0] == '[') {  // a numeric IPv6 address
        // The address has colons of its own, so only one right after the bracket starts a port:
        // "[::1]:8080" gives the name "::1" and port 8080.
        size_t close = name.find(']');
        if (close == std::string::npos || (close + 1 != name.size() && name[close + 1] != ':')) return false;
        colon = close + 1 < name.size() ? close + 1 : std::string::npos;
        out.name = name.substr(1, close - 1);
    } else {
        out.name = name.substr(0, colon);
    }
    if (colon != std::string::npos) {
        const std::string digits = name.substr(colon + 1);
        char* stop = nullptr;
        long port = std::strtol(digits.c_str(), &stop, 10);
        if (digits.empty() || *stop || port <= 0 || port > 65535) return false;
        out.port = static_cast<int>(port);
    }
    return !out.name.empty();
}

bool QMVarnetHttp::StartFor(const char* url, Url& parts) {
    delete[] m_pPreviousResponse;
    // The last reply moves to the previous slot, so a pointer from GetResponse survives one
    // further request and is freed by the one after it.
    m_pPreviousResponse = m_pResponse;
    m_pResponse = nullptr;
    m_nResponseLen = 0;
    m_request.clear();
    if (!SplitUrl(url, parts)) return false;
    m_pSocket->SetPeer(parts.name.c_str(), parts.port, parts.secure);
    return true;
}

void QMVarnetHttp::sendByGet(const char* url, const char* query) {
    XP_DEBUG_OUT("QMVarnetHttp::sendByGet()\n");
    Url parts;
    if (!url || !query || !StartFor(url, parts)) {
        XP_DEBUG_OUT("QMVarnetHttp::sendByGet() invalid parameters\n");
        // An earlier request still running is stopped too, so its reply cannot pass for this
        // one's.
        m_pSocket->Cancel();
        return;
    }
    // The connection ends with the reply, so a reply without a length ends with it too.
    m_request.append("GET ").append(url).append("?").append(query).append("&v=").append(m_version ? m_version : "");
    m_request.append(" HTTP/1.1\r\nHost: ").append(parts.host).append("\r\nConnection: close\r\n\r\n");
    m_pSocket->Start();
}

void QMVarnetHttp::sendByPost(const char* url, const char* body) {
    XP_DEBUG_OUT("QMVarnetHttp::sendByPost()\n");
    Url parts;
    if (!url || !body || !StartFor(url, parts)) {
        XP_DEBUG_OUT("QMVarnetHttp::sendByPost() invalid parameters\n");
        m_pSocket->Cancel();
        return;
    }
    // The version joins the content first, because Content-length must count it.
    std::string content = std::string(body) + "&v=" + (m_version ? m_version : "");
    m_request.append("POST ").append(url).append(" HTTP/1.1\r\nHost: ").append(parts.host);
    m_request.append("\r\nContent-type: application/x-www-form-urlencoded\r\nContent-length: ");
    m_request.append(std::to_string(content.size())).append("\r\nConnection: close\r\n\r\n").append(content);
    m_pSocket->Start();
}

char* QMVarnetHttp::GetRequestData() { return &m_request[0]; }
int QMVarnetHttp::GetRequestLength() { return static_cast<int>(m_request.size()); }

void QMVarnetHttp::SetResponseData(char* data, int length) {
    delete[] m_pResponse;
    m_pResponse = nullptr;
    if (length < 0) length = 0;
    // The extra byte holds a zero, so a text reply can be read as a C string; one holding zeros
    // needs GetResponseLen.
    m_pResponse = new char[static_cast<size_t>(length) + 1];
    if (length) std::memcpy(m_pResponse, data, static_cast<size_t>(length));
    m_pResponse[length] = 0;
    m_nResponseLen = length;
}

void QMVarnetHttp::Cancel() {
    m_pSocket->Cancel();
    m_nResponseLen = 0;
}
