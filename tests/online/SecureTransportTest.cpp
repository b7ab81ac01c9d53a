// An https service URL goes over TLS and the server's certificate is verified: a TLS peer on loopback
// with a certificate made here, trusted through SSL_CERT_FILE.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cstdlib>
#include <string>
#include <thread>
#include "OnlineTestSupport.h"
#include "QuillmarLive/Online/Common/QMVarnetWebComponent.h"

using namespace kvtest;

namespace {

// A self-signed certificate for one subject-alternative name, and its key.
struct Certificate {
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    explicit Certificate(const char* altName) {
        key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
        cert = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Offsets in seconds from now: valid since a minute ago and for the next hour, so the
        // start cannot fall just after the moment of the check.
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("kvtest"), -1, -1,
                                   0);
        // Issuer and subject are the same name and the key below signs its own certificate, which
        // makes it self-signed.
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, altName);
        X509_add_ext(cert, san, -1);
        // X509_add_ext stores a copy, so the extension made here still has to be freed.
        X509_EXTENSION_free(san);
        X509_EXTENSION* basic = X509V3_EXT_conf_nid(nullptr, &ctx, NID_basic_constraints, "critical,CA:TRUE");
        X509_add_ext(cert, basic, -1);
        X509_EXTENSION_free(basic);
        // Signed last, because the signature covers the fields and extensions set above.
        X509_sign(cert, key, EVP_sha256());
    }
    ~Certificate() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    void WritePem(const std::string& path) const {
        FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        PEM_write_X509(f, cert);
        std::fclose(f);
    }
};

// Answers one TLS connection at a time with a fixed reply.
class TlsPeer {
public:
    TlsPeer(const Certificate& c, const std::string& answer) : m_answer(answer) {
        m_ctx = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(m_ctx, c.cert);
        SSL_CTX_use_PrivateKey(m_ctx, c.key);
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(m_listen, 4);
        socklen_t len = sizeof a;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
        // Started last, since Serve uses the context and the listening socket from its first
        // round.
        m_thread = std::thread([this] { Serve(); });
    }
    ~TlsPeer() {
        m_stop = true;
        // Joined before the socket and the context are released, because the thread uses both.
        m_thread.join();
        ::close(m_listen);
        SSL_CTX_free(m_ctx);
    }
    int Port() const { return m_port; }
    bool SawRequest() const { return m_sawRequest; }

private:
    void Serve() {
        while (!m_stop) {
            pollfd p{m_listen, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            int c = ::accept(m_listen, nullptr, nullptr);
            // A client that connects and then says nothing holds a read for 2 s at most, so the
            // destructor's join can end.
            timeval tv{2, 0};
            ::setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
            SSL* ssl = SSL_new(m_ctx);
            SSL_set_fd(ssl, c);
            // A client that refuses the certificate breaks off the handshake, so no request is
            // read and m_sawRequest stays false.
            if (SSL_accept(ssl) == 1) {
                std::string request;
                char buf[4096];
                while (request.find("\r\n\r\n") == std::string::npos) {
                    int n = SSL_read(ssl, buf, sizeof buf);
                    if (n <= 0) break;
                    request.append(buf, static_cast<size_t>(n));
                }
                // Set before the reply is written, so it is already true when the client has its
                // answer.
                m_sawRequest = !request.empty();
                SSL_write(ssl, m_answer.data(), static_cast<int>(m_answer.size()));
                SSL_shutdown(ssl);
            }
            SSL_free(ssl);
            ::close(c);
        }
    }
    SSL_CTX* m_ctx;
    int m_listen, m_port = 0;
    std::string m_answer;
    std::atomic<bool> m_stop{false}, m_sawRequest{false};
    std::thread m_thread;
};

class SecureTransport : public OnlineFixture {
protected:
    void TearDown() override {
        ::unsetenv("SSL_CERT_FILE");
        OnlineFixture::TearDown();
    }
    // Serves one certificate, trusts another (or the same one), sends a single GET and returns the
    // observer's last call. The trust file and its variable are in place before the component is
    // made.
    std::string Exchange(const Certificate& served, const Certificate& trusted, const char* host) {
        const std::string trust = m_home + "/trusted.pem";
        trusted.WritePem(trust);
        ::setenv("SSL_CERT_FILE", trust.c_str(), 1);
        // The component strips the head of this reply: "f|52|r|s|secure|" reaches the observer as
        // "success 52 secure|".
        TlsPeer peer(served, HttpReply("f|52|r|s|secure|"));
        WriteConfigText(std::string("VarnetURL:https://") + host + ":" + std::to_string(peer.Port()) + "/kv.php\n");
        RecordingObserver observer;
        QMVarnetWebComponent c;
        c.RegisterObserver(&observer);
        char request[] = "f|52|i|7|u|alice|";
        c.SendByGet(request);
        RunUntilIdle(c);
        // The peer lives only as long as this call, so what it saw is kept in the fixture for the
        // test to check.
        m_sawRequest = peer.SawRequest();
        return observer.Last();
    }
    bool m_sawRequest = false;
};

}  // namespace

TEST_F(SecureTransport, AVerifiedServerAnswers) {
    Certificate mine("IP:127.0.0.1");
    EXPECT_EQ(Exchange(mine, mine, "127.0.0.1"), "success 52 secure|");
    EXPECT_TRUE(m_sawRequest);
}

TEST_F(SecureTransport, AServerThatDoesNotVerifyGetsNoRequest) {
    // Each case fails for one reason only. The first certificate is trusted but carries another
    // name; stranger has the right name, yet its key is not the one in the trust file.
    Certificate other("DNS:elsewhere.example"), mine("IP:127.0.0.1"), stranger("IP:127.0.0.1");
    EXPECT_EQ(Exchange(other, other, "127.0.0.1"), "error");  // a certificate for another name
    // An error alone could also come after sending; this shows that the request and its user name
    // never left the client.
    EXPECT_FALSE(m_sawRequest);
    EXPECT_EQ(Exchange(stranger, mine, "127.0.0.1"), "error");  // a certificate nobody trusts
    EXPECT_FALSE(m_sawRequest);
}
