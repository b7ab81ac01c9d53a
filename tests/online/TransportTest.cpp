// The web component over its HTTP transport and the device's socket, against a scripted peer on
// loopback: the reply's length in its forms, chunks, close-delimited bodies, the pieces of a long
// request, limits, time-outs, and the device without network services.
#include <gtest/gtest.h>
#include <string>
#include "OnlineTestSupport.h"
#include "QuillmarLive/Online/Common/QMVarnetHttp.h"
#include "QuillmarLive/Online/Common/SSEncDec.h"
#include "QuillmarLive/Online/Common/Win32Socket.h"
#include "host/Host.h"

using namespace kvtest;

namespace {

// The peer and the observer are members, so each test starts with a fresh pair, and the peer
// already has its port when SetUp runs.
class Transport : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        // This comes after the base set-up and before a test makes its component, so that the
        // component's URL leads to this peer's port.
        WriteConfig(m_peer.Port());
    }
    // Sends a request by GET and polls it to its end.
    std::string Exchange(const std::string& answer, ScriptedPeer::Mode mode = ScriptedPeer::Answer) {
        // The answer has to be in place before the request goes out, since the peer replies from
        // its script.
        m_peer.SetAnswer(answer, mode);
        // Several tests call Exchange more than once. Without the clearing, a request that
        // reported nothing would pass on the result of the one before.
        m_observer.calls.clear();
        QMVarnetWebComponent c;
        c.RegisterObserver(&m_observer);
        // SendByGet takes a char*, so the request is a local array and not a string literal.
        char request[] = "f|52|i|7|u|alice|";
        c.SendByGet(request);
        RunUntilIdle(c);
        return m_observer.Last();
    }
    ScriptedPeer m_peer;
    RecordingObserver m_observer;
};

// A socket whose sends are written down, to see the pieces.
class CountingSocket : public CWin32Socket {
public:
    using CWin32Socket::CWin32Socket;
    std::vector<int> pieces;

protected:
    // The base class does the sending and its result is passed on unchanged. Only positive results
    // are recorded, so the pieces add up to the bytes that were sent.
    int Send(char* data, int length) override {
        int n = CWin32Socket::Send(data, length);
        if (n > 0) pieces.push_back(n);
        return n;
    }
};

// Stands in for the component as the socket's owner. The request pointer leads into the string
// itself, so the string must outlive the exchange and stay unchanged during it.
struct FixedRequest : QMVarnetSocketObserver {
    std::string request, body;
    bool delivered = false;
    char* GetRequestData() override { return &request[0]; }
    int GetRequestLength() override { return static_cast<int>(request.size()); }
    void SetResponseLen(int) override {}
    void SetResponseData(char* data, int length) override {
        // Null data becomes an empty body, because a std::string must not be assigned from a null
        // pointer.
        body.assign(data ? data : "", data ? static_cast<size_t>(length) : 0);
        delivered = true;
    }
};

}  // namespace

TEST_F(Transport, TheBodyEndsByItsLengthInEverySpelling) {
    for (const char* header : {"Content-Length", "Content-length", "content-length", "CONTENT-LENGTH"}) {
        // The 52 comes from the reply's second field, and what follows "f|52|r|s|" is handed on
        // untouched, its closing bar included.
        EXPECT_EQ(Exchange(HttpReply("f|52|r|s|sent|", header)), "success 52 sent|") << header;
    }
}

TEST_F(Transport, ChunksAndCloseDelimitedBodies) {
    // The chunks hold 9 bytes, "f|52|r|s|", and 3 bytes, "abc". The sizes and line ends between
    // them must not reach the observer.
    EXPECT_EQ(Exchange("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n9\r\nf|52|r|s|\r\n3\r\nabc\r\n0\r\n\r\n"),
              "success 52 abc");
    // Two chunks of 4 and 3 bytes and the last: the seven bytes "f|5|r|s" in order.
    EXPECT_EQ(Exchange("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nf|5|\r\n3\r\nr|s\r\n0\r\n\r\n"),
              "success 5 ");
    // Neither a length nor chunks: the body runs to the close and is taken as it is.
    EXPECT_EQ(Exchange("HTTP/1.1 200 OK\r\nServer: t\r\n\r\nf|52|r|s|plain body"), "success 52 plain body");
}

TEST_F(Transport, CutOrRefusedRepliesAreNetworkErrors) {
    EXPECT_EQ(Exchange("HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\nf|52|r|s|"), "error");  // cut short
    // A chunk size is hexadecimal: 20 announces 32 bytes, but only 9 arrive before the end.
    EXPECT_EQ(Exchange("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n20\r\nf|52|r|s|"), "error");
    // The body is whole, 9 bytes as announced, so the status alone makes this an error.
    EXPECT_EQ(Exchange("HTTP/1.1 500 Oops\r\nContent-Length: 9\r\n\r\nf|52|r|s|"), "error");
    EXPECT_EQ(Exchange("HTTP/1.1 200 OK\r\nContent-Length: 99999999\r\n\r\nf|52|r|s|"), "error");  // over the limit
    EXPECT_EQ(Exchange("", ScriptedPeer::CloseAtOnce), "error");
    EXPECT_EQ(Exchange(HttpReply("")), "error");  // an empty body
}

TEST_F(Transport, ACloseDelimitedReplyOverTheLimitEndsInAnError) {
    // No header announces the size here, so the excess can only show while the body is being read.
    std::string huge(QMVarnetSocket::kMaxBodyBytes + 4096, 'x');
    EXPECT_EQ(Exchange("HTTP/1.1 200 OK\r\n\r\nf|52|r|s|" + huge), "error");
}

TEST_F(Transport, AGetWaitsEighteenSecondsAndAPostForEver) {
    m_peer.SetAnswer("", ScriptedPeer::Silent);
    QMVarnetWebComponent get, post;
    get.RegisterObserver(&m_observer);
    post.RegisterObserver(&m_observer);
    char getRequest[] = "f|52|i|7|u|alice|";
    char postRequest[] = "f|88|i|7|u|alice|";
    get.SendByGet(getRequest);
    post.SendByPost(postRequest);
    // The clock may move only once both requests have reached the peer, or the waits would not
    // cover a pending reply. The loop gives up after 200 rounds of 2 ms.
    for (int i = 0; i < 200 && m_peer.Requests().size() < 2; ++i) {
        get.Update();
        post.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(m_peer.Requests().size(), 2u);
    // At exactly 18,000 ms the GET is still pending. One millisecond more ends it, so the limit
    // itself belongs to the allowed time.
    Advance(18000);
    get.Update();
    post.Update();
    EXPECT_TRUE(get.IsPending());
    EXPECT_TRUE(m_observer.calls.empty());
    Advance(1);
    get.Update();
    EXPECT_FALSE(get.IsPending());
    EXPECT_EQ(m_observer.Last(), "timeout 52");
    // By now the POST has waited 618,001 ms, and the single call on record is still the GET's
    // time-out.
    Advance(600000);
    post.Update();
    EXPECT_TRUE(post.IsPending());
    EXPECT_EQ(m_observer.calls.size(), 1u);
}

TEST_F(Transport, TheWireFormsOfGetAndPost) {
    m_peer.SetAnswer(HttpReply("f|52|r|s|"));
    QMVarnetWebComponent c;
    char get[] = "f|52|i|7|u|alice|";
    c.SendByGet(get);
    // The GET is finished before the POST starts, which fixes the order of the two recorded
    // requests.
    RunUntilIdle(c);
    char post[] = "f|88|i|7|u|alice|";
    c.SendByPost(post);
    RunUntilIdle(c);
    const std::vector<std::string> requests = m_peer.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // The expected blob comes from the same encoder the header offers, so this test pins the
    // layout around the blob and not the encoding. The caller frees the result with delete[].
    char* blob = SSEncDec_String2Blob(get);
    const std::string url = "http://127.0.0.1:" + std::to_string(m_peer.Port()) + "/kv/service.php";
    EXPECT_EQ(requests[0], "GET " + url + "?b=" + blob + "&v=1.0 HTTP/1.1\r\nHost: 127.0.0.1:" +
                               std::to_string(m_peer.Port()) + "\r\nConnection: close\r\n\r\n");
    delete[] blob;
    blob = SSEncDec_String2Blob(post);
    const std::string body = std::string("b=") + blob + "&v=1.0";
    delete[] blob;
    // The POST is checked in parts: its first line, the two neighbouring content headers, and the
    // body at the very end.
    EXPECT_EQ(requests[1].substr(0, requests[1].find("\r\n")), "POST " + url + " HTTP/1.1");
    EXPECT_NE(requests[1].find("Content-type: application/x-www-form-urlencoded\r\nContent-length: " +
                               std::to_string(body.size()) + "\r\n"),
              std::string::npos);
    EXPECT_EQ(requests[1].substr(requests[1].size() - body.size()), body);
}

TEST_F(Transport, ALongRequestGoesInPiecesOf2048Bytes) {
    m_peer.SetAnswer(HttpReply("ok"));
    FixedRequest owner;
    const std::string head = "POST /x HTTP/1.1\r\nHost: h\r\nContent-length: 4949\r\n\r\n";
    // The filler brings the whole request to 5000 bytes: 51 of head and the 4949 that
    // Content-length announces.
    owner.request = head + std::string(5000 - head.size(), 'z');
    ASSERT_EQ(head.size(), 51u);
    ASSERT_EQ(owner.request.size(), 5000u);
    CountingSocket socket("127.0.0.1", m_peer.Port(), &owner);
    socket.Start();
    for (int i = 0; i < 20000 && socket.IsInProgress(); ++i) {
        socket.Run();
        EXPECT_EQ(socket.GetSendProgress(), 0);  // progress shows only for requests above 10,000 bytes
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    EXPECT_EQ(socket.GetState(), QMVarnetSocket::STATE_DONE);
    // 2048 + 2048 + 904 = 5000: full pieces first, then the rest.
    EXPECT_EQ(socket.pieces, (std::vector<int>{2048, 2048, 904}));
    EXPECT_EQ(owner.body, "ok");
}

TEST_F(Transport, WithoutNetworkServicesEveryRequestFailsWithinTenSeconds) {
    host::GetConfig().offline = true;
    FixedRequest owner;
    owner.request = "GET / HTTP/1.1\r\n\r\n";
    CWin32Socket socket("127.0.0.1", m_peer.Port(), &owner);
    socket.Start();
    const int64_t start = host::NowMs();
    // 200 steps of 100 ms allow 20 seconds, twice the limit, so a socket that never gives up fails
    // the test instead of hanging it.
    for (int step = 0; step < 200 && socket.IsInProgress(); ++step) {
        socket.Run();
        // The clock stands still once the socket has ended, so the measured time does not include
        // a step too many.
        if (socket.IsInProgress()) Advance(100);
    }
    EXPECT_EQ(socket.GetState(), QMVarnetSocket::STATE_ERROR);
    EXPECT_LE(host::NowMs() - start, 10000);
    EXPECT_GE(host::NowMs() - start, 9900);  // it waited for the name, as a device without network does
    EXPECT_TRUE(m_peer.Requests().empty());
    // The component then reports a network error, and the settings file is not even opened.
    QMVarnetWebComponent c;
    c.RegisterObserver(&m_observer);
    EXPECT_EQ(c.GetUrl(), nullptr);
    char request[] = "f|52|i|7|u|alice|";
    c.SendByGet(request);
    // A single update is enough, as there is no reply to wait for.
    c.Update();
    EXPECT_EQ(m_observer.Last(), "error");
}

TEST_F(Transport, ANameThatDoesNotResolveIsAnErrorAtOnce) {
    // This replaces the settings SetUp wrote and must come before the component is used. The
    // .invalid domain is reserved and never resolves.
    WriteConfigText("VarnetURL:http://no-such-host.invalid/x.php\n");
    QMVarnetWebComponent c;
    c.RegisterObserver(&m_observer);
    char request[] = "f|52|i|7|u|alice|";
    c.SendByGet(request);
    RunUntilIdle(c);
    EXPECT_EQ(m_observer.Last(), "error");
}
