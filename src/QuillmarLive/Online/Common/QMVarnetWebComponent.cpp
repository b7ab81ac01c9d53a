/*
 * Turns '|'-separated request texts into HTTP exchanges and reports their outcome to the observer.
 * The settings file supplies the URL, host, path and version, and the constructor builds the
 * transport from the last three. A request passes from SendRequest through SendByGet or SendByPost
 * to Send, which packs it as a blob; Update then polls the transport, and OnUpdateParse reads the
 * head of the reply before the rest is handed on. m_enable marks the one pending request and is
 * cleared before that request's outcome is reported, so a callback finds the component free.
 */
#include "QuillmarLive/Online/Common/QMVarnetWebComponent.h"
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "QuillmarLive/Online/Common/QMVarnetHttp.h"
#include "QuillmarLive/Online/Common/SSEncDec.h"
#include "QuillmarLive/Online/Common/XP_API.h"

const char* const QMVarnetWebComponent::kConfigName = "oconf.bar";

namespace {

const int kMaxConfigBytes = 64 * 1024;

// The protocol's version travels in the query as it stands: only characters that need no escaping.
bool IsPlainVersion(const std::string& v) {
    for (char c : v)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
              c == '_'))
            return false;
    // An empty value also ends here and counts as plain, so a version setting with nothing after
    // its colon is stored as "".
    return true;
}

// The field owns a new[] copy. A null field is fine, since delete[] ignores null, which is how the
// first setting gets in.
void Replace(char*& field, const std::string& value) {
    delete[] field;
    field = XP_API_STRNEW(value.c_str());
}

}  // namespace

QMVarnetWebComponent::QMVarnetWebComponent() {
    // Has to come before the transport, which is built from the strings it fills; those stay null
    // when the file gives no value. Called from a constructor, this reaches LoadConfig of this
    // class even where a derived class overrides it.
    LoadConfig();
    m_pHttp = new QMVarnetHttp(m_szHost, m_szVersion, m_szPath);
}

QMVarnetWebComponent::~QMVarnetWebComponent() {
    // The transport goes first, while the strings it was built from still exist.
    delete m_pHttp;
    delete[] m_szHost;
    delete[] m_szPath;
    delete[] m_szVersion;
    delete[] m_szUrl;
}

// Pairs are appended to out, which is not cleared first. The line "GGI: 12" gives the key "GGI"
// and the value "12": leading spaces are dropped from both, trailing ones stay.
bool QMVarnetWebComponent::ReadConfig(std::vector<std::pair<std::string, std::string>>& out, const char* reader) {
    int h = XP_API_FILE_OPEN(kConfigName, "r");
    if (!h) {
        XP_DEBUG_OUT("[%s] load config - %s not found \n", reader, kConfigName);
        return false;
    }
    int length = XP_API_FILE_GET_LENGTH(h);
    // Anything past 64 KiB is ignored, so the last line taken from a longer file may be cut.
    if (length > kMaxConfigBytes) length = kMaxConfigBytes;
    std::string text(static_cast<size_t>(length), '\0');
    int got = length > 0 ? XP_API_FILE_READ(&text[0], 1, length, h) : 0;
    XP_API_FILE_CLOSE(h);
    // A short read leaves zeros at the end of the text; they are cut off so that they are not
    // parsed as a line.
    text.resize(static_cast<size_t>(got));
    size_t pos = 0;
    while (pos < text.size()) {
        size_t eol = text.find('\n', pos);
        std::string line = text.substr(pos, eol == std::string::npos ? std::string::npos : eol - pos);
        pos = eol == std::string::npos ? text.size() : eol + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A blank line ends the settings, and whatever follows it is not read.
        if (line.empty()) break;
        // Only the first colon separates, so a URL value keeps its own colons.
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;  // not a setting
        std::string key = line.substr(0, colon), value = line.substr(colon + 1);
        key.erase(0, key.find_first_not_of(' ') == std::string::npos ? key.size() : key.find_first_not_of(' '));
        value.erase(0, value.find_first_not_of(' ') == std::string::npos ? value.size() : value.find_first_not_of(' '));
        if (key.size() > static_cast<size_t>(kKeyChars)) key.resize(kKeyChars);
        if (value.size() > static_cast<size_t>(kValueChars)) value.resize(kValueChars);
        out.emplace_back(key, value);
    }
    return true;
}

bool QMVarnetWebComponent::SplitServiceUrl(const std::string& value, char*& url, char*& host, char*& path) {
    QMVarnetHttp::Url parts;
    if (!QMVarnetHttp::SplitUrl(value.c_str(), parts)) {
        XP_DEBUG_OUT("[QMVarnetUser] load config - refused the URL %s\n", value.c_str());
        return false;
    }
    // The three fields change together and only after the split has succeeded, so a refused URL
    // leaves the earlier set whole.
    Replace(url, value);
    Replace(host, parts.host);
    Replace(path, parts.path);
    return true;
}

// Returns 0 only when the file could not be read; a refused setting is skipped and the result is
// still 1. Keys must match exactly, and when a key is repeated the last accepted value wins.
int QMVarnetWebComponent::LoadConfig() {
    std::vector<std::pair<std::string, std::string>> settings;
    if (!ReadConfig(settings)) return 0;
    for (const auto& kv : settings) {
        if (kv.first == "GGI") {
            char* stop = nullptr;
            unsigned long v = std::strtoul(kv.second.c_str(), &stop, 10);
            // The number must use up the whole value: "12" is taken, while "12x" leaves m_nGGI as
            // it was.
            if (!kv.second.empty() && !*stop) m_nGGI = static_cast<unsigned int>(v);
        } else if (kv.first == "VarnetURL") {
            SplitServiceUrl(kv.second, m_szUrl, m_szHost, m_szPath);
        } else if (kv.first == "XPPHPVerNo") {
            if (IsPlainVersion(kv.second))
                Replace(m_szVersion, kv.second);
            else
                XP_DEBUG_OUT("[QMVarnetUser] load config - refused the version %s\n", kv.second.c_str());
        }
    }
    return 1;
}

bool QMVarnetWebComponent::FormatRequest(char* buf, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buf, kRequestBytes, format, args);
    va_end(args);
    // vsnprintf returns the length the whole text would have, without its zero. With 2048 bytes of
    // room, 2047 characters fit and 2048 do not.
    return n >= 0 && n < kRequestBytes;
}

int QMVarnetWebComponent::SendRequestV(int id, const char* logLine, bool post, const char* format, va_list args) {
    char request[kRequestBytes];
    const int n = std::vsnprintf(request, sizeof request, format, args);
    // Refused before Send is reached, so a request that is already pending carries on. The id
    // serves only this report; Send reads the number from the text itself.
    if (n < 0 || n >= kRequestBytes) return Refuse(id);
    if (logLine) LogRequest(logLine, request);
    return post ? SendByPost(request) : SendByGet(request);
}

int QMVarnetWebComponent::SendRequest(int id, const char* logLine, bool post, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int r = SendRequestV(id, logLine, post, format, args);
    va_end(args);
    return r;
}

int QMVarnetWebComponent::Refuse(int id) {
    if (m_pObserver) m_pObserver->OnRequestFailure(id, CODE_REFUSED);
    return 0;
}

void QMVarnetWebComponent::LogRequest(const char* format, const char* request) const {
    std::string text = request ? request : "";
    char uid[kTokenBytes];
    // Fields count from 0, so this is the sixth. Its offset lets the id be replaced by "*" in the
    // copy, while the request to be sent stays unchanged.
    const int start = XP_API_PARSE_DATA(text.c_str(), uid, sizeof uid, 5, '|');
    if (start >= 0 && m_szUID && !std::strcmp(uid, m_szUID))
        text.replace(static_cast<size_t>(start), std::strlen(uid), "*");
    XP_DEBUG_OUT(format, text.c_str());
}

// These five numbers count as secret whatever their fields hold. Any other request does when field
// 5 equals the session's user id; before login there is no id to match, so the answer is false.
bool QMVarnetWebComponent::CarriesSecret(const char* request, int id) const {
    if (id == 5 || id == 11 || id == 14 || id == 15 || id == 50) return true;
    char uid[kTokenBytes];
    XP_API_PARSE_DATA(request, uid, sizeof uid, 5, '|');
    return m_szUID && *m_szUID && !std::strcmp(uid, m_szUID);
}

int QMVarnetWebComponent::SendByGet(char* request) { return Send(m_szUrl, request, false, true); }
int QMVarnetWebComponent::SendByPost(char* request) { return Send(m_szUrl, request, true, true); }

int QMVarnetWebComponent::Send(const char* url, char* request, bool post, bool log) {
    char number[kTokenBytes];
    // The number is read back from the text: "f|14|x" gives 14.
    XP_API_PARSE_DATA(request, number, sizeof number, 1, '|');
    const int id = XP_API_ATOI(number);
    if (m_enable) {
        // No screen may wait for ever on a request that will never be answered.
        const int replaced = m_nPendingId;
        Cancel();
        if (m_pObserver) m_pObserver->OnRequestFailure(replaced, CODE_REPLACED);
    }
    m_enable = true;
    m_nPendingId = id;
    char* blob = SSEncDec_String2Blob(request);
    if (!blob) {
        // The request was marked pending before packing, so the mark is undone before the failure
        // is reported.
        m_enable = false;
        if (m_pObserver) m_pObserver->OnNetworkError();
        return 0;
    }
    std::string body = std::string("b=") + blob;
    delete[] blob;
    const bool secret = CarriesSecret(request, id);
    // -1 switches off the time-out in UpdateTransport. A GET that goes out as a POST because of a
    // secret keeps its number here, and so still times out.
    m_nRequestId = post ? -1 : id;
    m_nSendTime = XP_API_GET_TIME();
    if (post || secret) {
        // Only the length is logged, because the blob is a mere packing that SSEncDec_Blob2Bytes
        // undoes.
        XP_DEBUG_OUT("SendByPost buffer length %d\n", static_cast<int>(body.size()));
        m_pHttp->sendByPost(url, body.c_str());
    } else {
        if (log) XP_DEBUG_OUT("SendByGet %s\n", body.c_str());
        m_pHttp->sendByGet(url, body.c_str());
    }
    return 1;
}

// Resets m_nRequestId, so a caller that wants to report the number must copy it first, as
// UpdateTransport does.
void QMVarnetWebComponent::Cancel() {
    m_enable = false;
    XP_DEBUG_OUT("QMVarnetWebComponent::Cancel(): m_enable is changed to false!!\n");
    m_pHttp->Cancel();
    m_nSendTime = 0;
    m_nRequestId = -1;
}

void QMVarnetWebComponent::Update() { UpdateTransport(kTimeoutMs); }

void QMVarnetWebComponent::UpdateTransport(unsigned timeoutMs) {
    if (!m_enable) return;
    m_pHttp->UpdateRequest();
    if (m_pHttp->IsInProgress()) {
        // The unsigned difference stays right when the clock wraps: sent at 0xFFFFFF00 and read at
        // 0x100, it is 512. A wait of exactly timeoutMs is still allowed.
        if (m_nRequestId >= 0 && XP_API_GET_TIME() - m_nSendTime > timeoutMs) {
            // Cancelled first, so that an observer may send the next request from its callback.
            const int id = m_nRequestId;
            Cancel();
            if (m_pObserver) m_pObserver->OnRequestTimeout(id);
        }
        return;
    }
    // Cleared before the callbacks, or a request sent from one of them would be taken for a
    // replacement and reported with CODE_REPLACED.
    m_enable = false;
    XP_DEBUG_OUT("QMVarnetWebComponent::Update(): m_enable is changed to false!!\n");
    if (m_pHttp->IsErrorOccurred()) {
        if (m_pObserver) m_pObserver->OnNetworkError();
    } else {
        OnUpdateParse();
    }
}

// The text is not copied: the cursor walks the caller's buffer, which must outlive the parsing.
void QMVarnetWebComponent::StartResponseParser(char* text, int len) {
    m_pReply = m_pCursor = text;
    m_nLength = text ? len : 0;
}

int QMVarnetWebComponent::RemainingResponseLength() const {
    return m_pCursor ? m_nLength - static_cast<int>(m_pCursor - m_pReply) : 0;
}

// With "abcdef|x" and a size of 4, buf gets "abc", the result is 6 and the cursor stops at "x". An
// empty token and the end of the reply both return 0; RemainingResponseLength tells them apart
// beforehand.
int QMVarnetWebComponent::GetNextResponseToken(char* buf, int size) {
    if (buf && size > 0) buf[0] = 0;
    const int left = RemainingResponseLength();
    if (left <= 0) return 0;
    const char* bar = static_cast<const char*>(std::memchr(m_pCursor, '|', static_cast<size_t>(left)));
    const int length = bar ? static_cast<int>(bar - m_pCursor) : left;
    if (buf && size > 0) {
        const int keep = length < size - 1 ? length : size - 1;
        std::memcpy(buf, m_pCursor, static_cast<size_t>(keep));
        buf[keep] = 0;
    }
    // Without a bar the cursor stops at the end of the reply, not one past it.
    m_pCursor += bar ? length + 1 : length;
    return length;
}

bool QMVarnetWebComponent::IsNextResponseStringToken(const char* text) {
    char token[kTokenBytes];
    const int length = GetNextResponseToken(token, sizeof token);
    // The length test keeps a token that was cut to fit from passing as a match. The token is used
    // up whether it matches or not.
    return length < kTokenBytes && !std::strcmp(token, text);
}

int QMVarnetWebComponent::GetNextResponseIntToken() {
    char token[kTokenBytes];
    GetNextResponseToken(token, sizeof token);
    return XP_API_ATOI(token);
}

// Puts both kinds in one range of ids: 'f' 12 stays 12, 'g' 3 becomes 503.
int QMVarnetWebComponent::GetFunctionID(char kind, int n) {
    if (kind == 'f') return n;
    if (kind == 'g') return n + 500;
    return -1;
}

bool QMVarnetWebComponent::BeginReply() {
    char* text = m_pHttp->GetResponse();
    const int length = m_pHttp->GetResponseLen();
    if (!text || length <= 0) {
        if (m_pObserver) m_pObserver->OnNetworkError();
        return false;
    }
    StartResponseParser(text, length);
    return true;
}

// "f|12|r|s|" followed by data reports success for id 12 with that data; "g|3|r|e|48" reports
// failure for id 503 with code 48.
void QMVarnetWebComponent::OnUpdateParse() {
    if (!BeginReply()) return;
    char token[kHeadTokenBytes];
    GetNextResponseToken(token, sizeof token);
    const char kind = token[0];
    // The first token must be exactly one letter; an empty one fails the first test, a longer one
    // the second.
    if ((kind != 'f' && kind != 'g') || token[1]) {
        if (m_pObserver) m_pObserver->OnNetworkError();
        return;
    }
    const int id = GetFunctionID(kind, GetNextResponseIntToken());
    if (!IsNextResponseStringToken("r")) {
        if (m_pObserver) m_pObserver->OnNetworkError();
        return;
    }
    GetNextResponseToken(token, sizeof token);
    if (!std::strcmp(token, "s"))
        OnUpdateSuccess(id);
    else if (!std::strcmp(token, "e"))
        OnUpdateFailure(id);
}

void QMVarnetWebComponent::OnUpdateSuccess(int id) {
    // The observer gets a pointer into the reply itself, so it has to go by the length, which may
    // be 0.
    if (m_pObserver) m_pObserver->OnRequestSuccess(id, m_pCursor, RemainingResponseLength());
}

void QMVarnetWebComponent::OnUpdateFailure(int id) {
    // A missing or non-numeric code reads as 0.
    const int code = GetNextResponseIntToken();
    if (m_pObserver) m_pObserver->OnRequestFailure(id, code);
}
