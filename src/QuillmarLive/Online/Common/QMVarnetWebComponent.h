// Base of every request-sending component of the service: the settings of "oconf.bar", packing and
// sending a request, the GET time-out, splitting the reply and reporting it. A component carries one
// request at a time and is polled once a frame by its owner (Update).
#pragma once
#include <cstdarg>
#include <cstring>
#include <string>
#include <utility>
#include <vector>
#include "QuillmarLive/Online/Common/QMVarnetComponent.h"

class QMVarnetHttp;

class QMVarnetWebComponent : public QMVarnetComponent {
public:
    // Codes the components report beside the server's own.
    enum {
        CODE_REFUSED = -100,   // not sent: an argument was missing, out of range or would not fit
        CODE_REPLACED = -101,  // a pending request was given up for a newer one of the same component
        CODE_BAD_LOGIN_REPLY = 40,
        CODE_NAME_TAKEN = 48,
    };
    static const unsigned kTimeoutMs = 18000;
    static const int kRequestBytes = 2048;               // a request text
    static const int kHeadTokenBytes = 2048;             // a token of the reply head
    static const int kTokenBytes = 256;                  // a check or a number
    static const int kKeyChars = 31, kValueChars = 255;  // of a settings line
    static const char* const kConfigName;                // "oconf.bar"

    QMVarnetWebComponent();
    ~QMVarnetWebComponent() override;

    void Update() override;
    virtual int SendByGet(char* request);
    virtual int SendByPost(char* request);
    // Gives up the pending request without a report.
    virtual void Cancel();
    virtual void OnUpdateParse();
    virtual void OnUpdateSuccess(int id);
    virtual void OnUpdateFailure(int id);
    virtual int LoadConfig();

    bool IsPending() const { return m_enable; }
    const char* GetUrl() const { return m_szUrl; }

    // The key and value pairs of the settings file, in order, by its rules; false when it cannot be
    // opened (logged under the reader's name).
    static bool ReadConfig(std::vector<std::pair<std::string, std::string>>& out, const char* reader = "QMVarnetUser");

protected:
    // One frame of the pending request with this GET time-out.
    void UpdateTransport(unsigned timeoutMs);
    // Packs and sends request to url. A request that carries a secret (a password, an access token or
    // the session's user id) goes in a POST body whatever the function, keeping a GET's time-out.
    int Send(const char* url, char* request, bool post, bool log);
    bool CarriesSecret(const char* request, int id) const;
    // Writes the request text into buf (kRequestBytes); false when it would not fit.
    static bool FormatRequest(char* buf, const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Formats a request (refused with CODE_REFUSED when it would not fit), logs it with logLine unless
    // that is null, and sends it by GET or POST.
    int SendRequest(int id, const char* logLine, bool post, const char* format, ...)
        __attribute__((format(printf, 5, 6)));
    int SendRequestV(int id, const char* logLine, bool post, const char* format, va_list args);
    // Starts reading the transport's reply; false, with a network error reported, when there is none.
    bool BeginReply();
    // A text that may stand in a request's field: given, and without the field separator, which
    // would let the text add fields of its own.
    static bool IsFieldText(const char* text) { return text && !std::strchr(text, '|'); }
    // An optional text: absent, or a field text.
    static bool IsOptionalText(const char* text) { return !text || IsFieldText(text); }
    // The user id for the "u" field ("" before login).
    const char* Uid() const { return m_szUID ? m_szUID : ""; }
    // OnRequestFailure(id, CODE_REFUSED); returns 0.
    int Refuse(int id);
    // Logs a request with the session's user id masked.
    void LogRequest(const char* format, const char* request) const;
    // The value of a settings URL: keeps it whole in url, its host and path apart; false when refused.
    static bool SplitServiceUrl(const std::string& value, char*& url, char*& host, char*& path);

    void StartResponseParser(char* text, int len);
    // Copies the next token (at most size - 1 characters, cut) and moves past its '|'; the length of the
    // whole token.
    int GetNextResponseToken(char* buf, int size);
    bool IsNextResponseStringToken(const char* text);
    int GetNextResponseIntToken();
    int RemainingResponseLength() const;
    static int GetFunctionID(char kind, int n);

    char* m_szHost = nullptr;
    char* m_szPath = nullptr;
    char* m_szVersion = nullptr;
    char* m_szUrl = nullptr;
    QMVarnetHttp* m_pHttp = nullptr;
    char* m_pCursor = nullptr;
    int m_nLength = 0;
    char* m_pReply = nullptr;  // start of the current reply
    bool m_enable = false;
    unsigned int m_nSendTime = 0;
    int m_nRequestId = -1;  // the GET's number, for its time-out; -1 when none
    int m_nPendingId = -1;  // the number of the request carried, for a report when it is replaced
};
