// The request components: the settings file, the reply head, each component's request texts and
// reply parsers, refusals, replaced requests, and secrets kept out of logs and URLs.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "OnlineTestSupport.h"
#include "QuillmarLive/Online/Buddy/QMVarnetUserFriend.h"
#include "QuillmarLive/Online/Common/QMVarnetHttp.h"
#include "QuillmarLive/Online/Common/SSEncDec.h"
#include "QuillmarLive/Online/Download/QMVarnetDownload.h"
#include "QuillmarLive/Online/Login/QMVarnetLogin.h"
#include "QuillmarLive/Online/Message/QMVarnetMessage.h"
#include "QuillmarLive/Online/User/QMVarnetUser.h"
#include "host/Host.h"

using namespace kvtest;

namespace {

// A component whose reply is handed to it as the transport would, with its settings in view.
template <class T>
struct Fed : T {
    // Collects the component's reports as short texts such as "success 15 un|7|" or "failure 12
    // 3". The component is given its address, so a Fed object has to stay where it was built.
    RecordingObserver observer;
    Fed() { this->RegisterObserver(&observer); }
    // Parses a reply without any request or socket. Earlier reports are dropped first, so an empty
    // return means that this very reply caused no report, as "f|12|r|q|" does, and not that an
    // older one is being read again.
    std::string Feed(const std::string& reply) {
        observer.calls.clear();
        // The length travels with the pointer, so zero bytes inside a reply count as data, which
        // the download replies depend on. The cast is needed because the parameter is not const.
        this->m_pHttp->SetResponseData(const_cast<char*>(reply.data()), static_cast<int>(reply.size()));
        this->OnUpdateParse();
        return observer.Last();
    }
    // A null setting becomes "(none)", since a std::string must not be built from a null pointer
    // and the tables below compare unset values as plain text.
    std::string Host() const { return this->m_szHost ? this->m_szHost : "(none)"; }
    std::string Path() const { return this->m_szPath ? this->m_szPath : "(none)"; }
    std::string Version() const { return this->m_szVersion ? this->m_szVersion : "(none)"; }
};

struct FedDownload : Fed<QMVarnetDownload> {
    // Sets the protected byte counter that CalcProgress divides, so that progress can be tested
    // without a transfer.
    void SetReceived(int n) { m_nReceived = n; }
};

// The request text inside an HTTP request: the "b" value of its query or body, unpacked.
std::string RequestText(const std::string& http) {
    // Works for a query as well as for a body. In a query the value ends at "&" or at the space
    // before the protocol; in a body there may be neither, and then end is npos and the substr
    // below simply runs to the end of the text.
    size_t b = http.find("b=");
    if (b == std::string::npos) return "(no blob)";
    size_t end = http.find_first_of("& ", b);
    std::string blob = http.substr(b + 2, end - b - 2);
    // The output has as many bytes as the packed text has characters, and that size is passed as
    // the limit. A negative result means the blob could not be unpacked; otherwise the first n
    // bytes are the request.
    std::vector<unsigned char> out(blob.size());
    int n = SSEncDec_Blob2Bytes(blob.data(), static_cast<int>(blob.size()), out.data(), static_cast<int>(out.size()));
    return n < 0 ? "(bad blob)" : std::string(out.begin(), out.begin() + n);
}

class Components : public OnlineFixture {
protected:
    // The base set-up comes first, then a plain success answer so that a sent request can finish,
    // then the settings with the peer's port. Components read the settings when they are built, so
    // a test must build them after this.
    void SetUp() override {
        OnlineFixture::SetUp();
        m_peer.SetAnswer(HttpReply("f|1|r|s|"));
        WriteConfig(m_peer.Port());
    }
    // The text of the request the component sends by calling send, as the peer received it.
    template <class T, class F>
    std::string Sent(Fed<T>& c, F send) {
        // The peer keeps the requests of the whole test, so only a grown list proves that this
        // send got through; without the count an older request could be taken for the new one.
        const size_t before = m_peer.Requests().size();
        send();
        if (!c.IsPending()) return "refused: " + c.observer.Last();
        RunUntilIdle(c);
        std::vector<std::string> r = m_peer.Requests();
        return r.size() > before ? RequestText(r.back()) : "(nothing)";
    }
    ScriptedPeer m_peer;
};

}  // namespace

TEST_F(Components, TheSettingsFile) {
    struct Case {
        const char* text;
        unsigned ggi;
        const char *host, *path, *version;
    };
    const std::string key31(31, 'k'), value255 = "http://h/" + std::string(246, 'p');
    ASSERT_EQ(value255.size(), 255u);
    // GGI stands after the two long lines on purpose: reading 5 shows that they were consumed
    // whole and the next line was found at its start.
    const std::string longLines = key31 + ":x\r\nVarnetURL:" + value255 + "\r\nGGI:5\r\n";
    const Case cases[] = {
        {"GGI:12\nVarnetURL:http://example.org/a/b.php\nXPPHPVerNo:2.1\n", 12, "example.org", "/a/b.php", "2.1"},
        {"GGI:12\n\nVarnetURL:http://example.org/a/b.php\n", 12, "(none)", "(none)",
         "(none)"},  // stops at the empty line
        {"  GGI:  3\r\nVarnetURL:http://127.0.0.1:8123/s.php\r\n", 3, "127.0.0.1:8123", "/s.php", "(none)"},
        {"VarnetURL:ftp://h/x\nXPPHPVerNo:1 0&x=y\nno colon here\nGGI:x9\n", 0, "(none)", "(none)", "(none)"},
        {"VarnetURL:http://h/a b\n", 0, "(none)", "(none)", "(none)"},  // a space would change the request line
        {longLines.c_str(), 5, "h", value255.c_str() + 8, "(none)"},
    };
    for (const Case& c : cases) {
        // The file is written before the component is built, because the constructor is what reads
        // it; an existing component would still show the previous row.
        WriteConfigText(c.text);
        Fed<QMVarnetWebComponent> component;
        EXPECT_EQ(component.GetGGI(), c.ggi) << c.text;
        EXPECT_EQ(component.Host(), c.host) << c.text;
        EXPECT_EQ(component.Path(), c.path) << c.text;
        EXPECT_EQ(component.Version(), c.version) << c.text;
    }
}

TEST_F(Components, AMissingSettingsFileLeavesEverySettingUnset) {
    ::unlink((m_home + "/oconf.bar").c_str());
    // Without settings the getters give null and 0 and a send must not crash: after the next
    // Update the observer has "error" instead of a reply.
    Fed<QMVarnetWebComponent> c;
    EXPECT_EQ(c.GetUrl(), nullptr);
    EXPECT_EQ(c.GetGGI(), 0u);
    char request[] = "f|52|i|0|u|x|";
    c.SendByGet(request);
    c.Update();
    EXPECT_EQ(c.observer.Last(), "error");
    // The content's copy is read when the user's data folder has none.
    PutRes("oconf.bar", {'G', 'G', 'I', ':', '4', '\n'});
    // A fresh component is needed here, as the one above was built while neither place had a file.
    EXPECT_EQ(Fed<QMVarnetWebComponent>().GetGGI(), 4u);
}

TEST_F(Components, TheGameReadsTheUsersSettingsElseTheContents) {
    host::GetConfig().resDir = KAVRIN_TEST_RES_DIR;  // the sample content's default: the local service's port
    // The first of three sources in order of precedence: the user's file written by SetUp wins
    // although the content has one too.
    EXPECT_STREQ(Fed<QMVarnetWebComponent>().GetUrl(),
                 ("http://127.0.0.1:" + std::to_string(m_peer.Port()) + "/kv/service.php").c_str());
    ::unlink((m_home + "/oconf.bar").c_str());
    EXPECT_STREQ(Fed<QMVarnetWebComponent>().GetUrl(), "http://127.0.0.1:7650/kvservice/service.php");
    // The download component takes its address from the same file but from a setting of its own,
    // so it ends in download.php and not in service.php.
    EXPECT_STREQ(Fed<QMVarnetDownload>().GetDownloadUrl(), "http://127.0.0.1:7650/kvservice/download.php");
    host::GetConfig().offline = true;  // a phone without network opens no file of the service
    EXPECT_EQ(Fed<QMVarnetWebComponent>().GetUrl(), nullptr);
}

TEST_F(Components, TheReplyHead) {
    struct Case {
        const char *reply, *report;
    };
    // The head is four tokens: a letter, a number, "r", and "s" or "e". After "g" the number 58 is
    // reported as 558, while after "f" 15 stays 15. A wrong letter or a missing "r" is an error;
    // an unknown fourth token gives no report. What follows the head is passed on unsplit.
    for (Case c : {Case{"f|15|r|s|u|abc|t|7|", "success 15 u|abc|t|7|"}, Case{"g|58|r|s|x", "success 558 x"},
                   Case{"f|12|r|e|3|", "failure 12 3"}, Case{"f|12|x|s|", "error"}, Case{"f|12|r|q|", ""},
                   Case{"", "error"}, Case{"ff|1|r|s|", "error"}, Case{"q|1|r|s|", "error"}}) {
        Fed<QMVarnetWebComponent> component;
        EXPECT_EQ(component.Feed(c.reply), c.report) << c.reply;
    }
}

TEST_F(Components, LoginReplies) {
    struct Case {
        const char* reply;
        const char* report;
        const char* uid;
        int stamp;
        bool loggedIn;
    };
    // A uid of 300 characters is more than the login accepts. It is refused as malformed, not cut,
    // since a shortened uid would be a different session.
    const std::string longUid = "f|15|r|s|u|" + std::string(300, 'q') + "|t|5|";
    // Uid and stamp are taken out of the reply and the rest, such as "un|7|", goes to the
    // observer. Code 40 is the client's own for a malformed success; 47 in the last row is the
    // service's code passed through.
    const Case cases[] = {
        {"f|15|r|s|u|42|t|1000|", "success 15 ", "42", 1000, true},
        {"f|15|r|s|u|42|t|1000|un|7|", "success 15 un|7|", "42", 1000, true},
        // A malformed reply leaves the session as it was.
        {"f|15|r|s|x|42|", "failure 15 40", "old", 9, false},
        {"f|15|r|s|u|42|x|1|", "failure 15 40", "old", 9, false},
        {"f|15|r|s|u||t|1|", "failure 15 40", "old", 9, false},
        {longUid.c_str(), "failure 15 40", "old", 9, false},
        {"f|15|r|e|47|", "failure 15 47", "old", 9, false},
    };
    for (const Case& c : cases) {
        Fed<QMVarnetLogin> login;
        // Gives the session a known earlier state, uid "old" and stamp 9, so that a rejected reply
        // can be seen to change neither. The reply numbered 16 sets the stamp without logging in.
        login.SetUID("old");
        login.Feed("f|16|r|s|x|9|");
        EXPECT_EQ(login.Feed(c.reply), c.report) << c.reply;
        EXPECT_STREQ(login.GetUID(), c.uid) << c.reply;
        EXPECT_EQ(login.GetTimeStamp(), c.stamp) << c.reply;
        EXPECT_EQ(login.IsLoggedIn(), c.loggedIn) << c.reply;
    }
    Fed<QMVarnetLogin> login;
    login.Feed("f|15|r|s|u|42|t|1000|");
    EXPECT_EQ(login.Feed("f|17|r|s|"), "success 17 ");
    EXPECT_FALSE(login.IsLoggedIn());
}

TEST_F(Components, KeepAliveEveryNinetySecondsWhileLoggedIn) {
    // The answer to the keep-alive carries a new stamp, 77, which must replace the 1000 from the
    // login.
    m_peer.SetAnswer(HttpReply("f|16|r|s|x|77|"));
    Fed<QMVarnetLogin> login;
    EXPECT_FALSE(login.ShouldSendKeepAlive());
    login.Feed("f|15|r|s|u|42|t|1000|");
    login.SendKeepAlive();
    RunUntilIdle(login);
    EXPECT_EQ(login.observer.Last(), "success 16 ");
    EXPECT_EQ(login.GetTimeStamp(), 77);
    // The limit is exclusive: at exactly 90000 ms after the answered keep-alive none is due, and
    // one millisecond later it is.
    Advance(90000);
    EXPECT_FALSE(login.ShouldSendKeepAlive());
    Advance(1);
    EXPECT_TRUE(login.ShouldSendKeepAlive());
    login.SendLogout();
    EXPECT_FALSE(login.ShouldSendKeepAlive());  // even before the logout's reply
    // The logout is still under way and nothing will poll it again, so it is dropped here.
    login.Cancel();
}

TEST_F(Components, ARequestGivenUpForANewerOneIsReported) {
    // A silent peer keeps the first request open, so the second one is sure to find it unfinished.
    m_peer.SetAnswer("", ScriptedPeer::Silent);
    Fed<QMVarnetMessage> m;
    m.SendReadMessage(4);
    m.SendDeleteMessage(4);
    // The displaced request is reported under its own number, 76, with -101. The code differs from
    // -100, which marks a request that was refused before it was sent.
    EXPECT_EQ(m.observer.calls, (std::vector<std::string>{"failure 76 -101"}));
    m.Cancel();  // asked for: no report
    EXPECT_EQ(m.observer.calls.size(), 1u);
}

TEST_F(Components, RequestTexts) {
    Fed<QMVarnetMessage> m;
    Fed<QMVarnetUser> u;
    Fed<QMVarnetUserFriend> f;
    Fed<QMVarnetLogin> l;
    const int three[] = {3, 7, 9}, one[] = {4};
    // The set bits are written out as a list: 1 | 4 | 16 is 21 and becomes "1,4,16". The "u" value
    // is empty because no uid was set on this component.
    EXPECT_EQ(Sent(m, [&] { m.SendGetMessageCount(1 | 4 | 16, 0); }), "f|74|i|7|u||t|1,4,16|r|0|");
    // A mask of -1 leaves the "t" pair out altogether; the call below with 2 | 32 has it.
    EXPECT_EQ(Sent(m, [&] { m.SendGetMessageHeader(-1, 0, 0, 10); }), "f|75|i|7|u||r|0|a|0|c|10|");
    EXPECT_EQ(Sent(m, [&] { m.SendGetMessageHeader(2 | 32, 1, 5, 10); }), "f|75|i|7|u||t|2,32|r|1|a|5|c|10|");
    EXPECT_EQ(Sent(m, [&] { m.SendOnlineMessage("bob", 1, "t", "o", 1); }), "refused: failure 77 -100");
    // "|" separates the tokens of a request, so a title containing it would shift those behind it.
    // The whole message is refused, not escaped.
    EXPECT_EQ(Sent(m, [&] { m.SendOnlineMessage("bob", 2, "t|x", "o", 1); }), "refused: failure 77 -100");
    // The numbers are joined by commas with none at the end, so one number stands alone as "4". A
    // count of 0 is refused, as there would be nothing to award.
    EXPECT_EQ(Sent(u, [&] { u.sendAwardTrophy(three, 3); }), "f|85|i|7|u||t|3,7,9|");
    EXPECT_EQ(Sent(u, [&] { u.sendAwardTrophy(one, 1); }), "f|85|i|7|u||t|4|");
    EXPECT_EQ(Sent(u, [&] { u.sendAwardTrophy(one, 0); }), "refused: failure 85 -100");
    // The new password and its repetition differ, so the request ends in the client.
    EXPECT_EQ(Sent(u, [&] { u.sendChangePassword("a", "p", "n1", "n2"); }), "refused: failure 50 -100");
    // An avatar id as the getters build it goes in, and the part before the first "-" is sent:
    // "s12-2010-01-01 10@20" becomes "s12".
    EXPECT_EQ(Sent(u, [&] { u.sendUploadUserPhoto("s12-2010-01-01 10@20"); }), "f|71|i|7|u||d|s12|");
    EXPECT_EQ(Sent(u, [&] { u.sendGetUserInfo("bob"); }), "f|81|i|7|u||n|bob|");
    // Null and -1 mean "leave this field alone", so just the flag and the country appear. With no
    // field given at all, as in the next call, the update is refused.
    EXPECT_EQ(Sent(u, [&] { u.sendUpdateUserInfo(nullptr, 1, "DE", nullptr, nullptr, -1, nullptr); }),
              "f|82|i|7|u||email_flag|1|country|DE");
    EXPECT_EQ(Sent(u, [&] { u.sendUpdateUserInfo(nullptr, -1, nullptr, nullptr, nullptr, -1, nullptr); }),
              "refused: failure 82 -100");
    EXPECT_EQ(Sent(u, [&] { u.sendGetGeneralCondition("EN"); }), "f|98|i|7|u|12345|l|EN|");
    EXPECT_EQ(Sent(u, [&] { u.sendPointUserReputation("bob", 3); }), "refused: failure 68 -100");
    // The answer is sent as a yes or no: 7 goes out as 1.
    EXPECT_EQ(Sent(f, [&] { f.sendConfirmUserFriend("bob", 7); }), "f|62|i|7|u||n|bob|c|1|");
    EXPECT_EQ(Sent(f, [&] { f.sendAddUserFriend("bob", "hi"); }), "f|59|i|7|u||n|bob|m|hi|");
    // The third argument, 5, is written last as "t|5". A null password, or one with "|" in it, is
    // refused by the two calls below.
    EXPECT_EQ(Sent(l, [&] { l.SendLogin("alice", "pw", 5, 1, false, "dv", "EN"); }),
              "f|15|i|7|u|alice|p|pw|o|1|d|dv|un|1|n|0|l|EN|t|5");
    EXPECT_EQ(Sent(l, [&] { l.SendLogin("alice", nullptr, 0, 1, false, nullptr, "EN"); }), "refused: failure 15 -100");
    EXPECT_EQ(Sent(l, [&] { l.SendLogin("alice", "p|u|x", 0, 1, false, nullptr, "EN"); }), "refused: failure 15 -100");
}

TEST_F(Components, SecretsTravelInBodiesAndNeverReachTheLog) {
    Fed<QMVarnetLogin> l;
    Fed<QMVarnetUser> u;
    Fed<QMVarnetDownload> d;
    Fed<QMVarnetMessage> m;
    // Capturing starts before the first request and ends before the checks, so the log holds what
    // the six sends print and no test output.
    testing::internal::CaptureStdout();
    Sent(l, [&] { l.SendLogin("alice", "Secret1", 0, 1, false, nullptr, "EN"); });
    Sent(u, [&] { u.sendRegister("alice", "Secret2", "a@x", "US", true, nullptr, "EN"); });
    Sent(u, [&] { u.sendChangeUserName("alice", "Secret3", "alicia"); });
    Sent(u, [&] { u.sendChangePassword("alice", "Secret4", "Secret5", "Secret5"); });
    Sent(d, [&] { d.SendDownloadFile(1, "tokentoken", "res_db"); });
    // The uid is set on the login and on the message component, as m is a separate object with a
    // uid of its own in its requests.
    l.SetUID("Session9");
    m.SetUID("Session9");
    Sent(m, [&] { m.SendReadMessage(3); });
    const std::string log = testing::internal::GetCapturedStdout();
    const std::vector<std::string> requests = m_peer.Requests();
    ASSERT_EQ(requests.size(), 6u);
    // A POST keeps the packed text out of the request line. On failure just the first 60
    // characters are printed.
    for (const std::string& r : requests) EXPECT_EQ(r.compare(0, 5, "POST "), 0) << r.substr(0, 60);
    EXPECT_EQ(RequestText(requests.back()), "f|76|i|7|u|Session9|m|3|");
    // "Secret" is the common start of all five passwords, so one search covers them.
    for (const char* secret : {"Secret", "tokentoken", "Session9"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
    // The line must be in the log with "*" for the uid. Otherwise a component that logged nothing
    // would pass the search above as well.
    EXPECT_NE(log.find("[SendReadMessage] f|76|i|7|u|*|m|3|"), std::string::npos);
}

TEST_F(Components, UserReplies) {
    Fed<QMVarnetUser> u;
    const std::string info =
        "f|81|r|s|un|12|n|alice|e|a@x|ef|1|c|DE|a|s12|at|2010-01-01 10:20|r|4.5|fn|A|ln|B|s|1|b|1990|ot|5|tt|9|";
    EXPECT_EQ(u.Feed(info).substr(0, 11), "success 81 ");
    EXPECT_EQ(u.getUserNumber(), 12);
    EXPECT_STREQ(u.getUserName(), "alice");
    // The id is built from two fields, "a" and "at", joined by "-", with ":" turned into "@":
    // "s12" and "2010-01-01 10:20" give "s12-2010-01-01 10@20".
    EXPECT_STREQ(u.getAvatarId(), "s12-2010-01-01 10@20");
    EXPECT_EQ(u.getEmailFlag(), 1);
    EXPECT_DOUBLE_EQ(u.getUserReputation(), 4.5);
    EXPECT_EQ(u.getTotalTrophy(), 9);
    // This form starts with a name pair and describes another user, so the name is read through
    // getOtherUserName.
    u.Feed("f|81|r|s|n|bob|un|44|n|bob|e||ef|0|c|US|a|3|");
    EXPECT_EQ(u.getUserNumber(), 44);  // read from token 3 after the name pair
    EXPECT_STREQ(u.getOtherUserName(), "bob");
    EXPECT_STREQ(u.getCountry(), "US");
    EXPECT_EQ(u.getTotalTrophy(), 0);  // cleared before the reply
    u.Feed("f|81|r|s|un|1|n|" + std::string(40, 'n') + "|e|x|ef|0|c|" + std::string(400, 'c') + "|a|s../../x|at|t|");
    EXPECT_EQ(std::string(u.getUserName()).size(), 15u);  // cut to its field
    EXPECT_EQ(std::string(u.getCountry()).size(), 127u);
    EXPECT_STREQ(u.getAvatarId(), "");  // an id that would leave its folder
    // The triple is rating, bad count, good count, in that order; the friend list uses the same
    // order.
    u.Feed("f|67|r|s|n|bob|4.5,1,9|");
    EXPECT_DOUBLE_EQ(u.getUserReputation(), 4.5);
    EXPECT_EQ(u.getUserBadReputationCount(), 1);
    EXPECT_EQ(u.getUserGoodReputationCount(), 9);
    // "|" separates the games and "^" the fields inside one: id, name, trophies. An index past the
    // end gives -1 for a number, as index 2 does here.
    u.Feed("f|63|r|s|7^Kavrin^3|8^Other^0");
    ASSERT_EQ(u.getNumberUserGameList(), 2);
    EXPECT_STREQ(u.getUserGameName(0), "Kavrin");
    EXPECT_EQ(u.getUserGameTrophy(0), 3);
    EXPECT_EQ(u.getUserGameTrophy(2), -1);
    u.Feed("f|63|r|s|n|x|7^Kavrin^3|8^Other^0|");
    EXPECT_EQ(u.getNumberUserGameList(), 4);  // counted from token 2, the last two empty
    EXPECT_STREQ(u.getUserGamePID(1), "8");
    EXPECT_STREQ(u.getUserGamePID(3), "");
    // Fields are id, time and state. Id and time are joined as above, and an index past the end
    // gives null for a text.
    u.Feed("f|103|r|s|s5^2011:1^1|a7^t^0");
    ASSERT_EQ(u.getNumberAvatarList(), 2);
    EXPECT_STREQ(u.getUserAvatarId(0), "s5-2011@1");
    EXPECT_EQ(u.getUserAvatarState(1), 0);
    EXPECT_EQ(u.getUserAvatarId(2), nullptr);
    u.Feed("f|70|r|s|n|bob|d|s1|t|x:y|");
    EXPECT_STREQ(u.getOtherUserAvatar(), "s1-x@y");
    u.Feed("f|90|r|s|d|QUJD|y|pngpngpng|n|4|");
    // The type is cut to 7 characters, so "pngpngpng" loses its last two.
    EXPECT_STREQ(u.getGameIconType(), "pngpngp");
    EXPECT_EQ(u.getGameIconNumber(), 4);
    // A refusal can carry data too: the name offered after "u" is kept although the report is a
    // failure.
    EXPECT_EQ(u.Feed("f|11|r|e|48|u|alice2|"), "failure 11 48");
    EXPECT_STREQ(u.getSuggestedName(), "alice2");
}

TEST_F(Components, MessageReplies) {
    Fed<QMVarnetMessage> m;
    // The first number of an entry is its type, followed by three counts. Lookups go by type, not
    // by place: (2, 1) finds "2^4^2^1" and takes its second count, 2. A type not in the reply, or
    // a count index of 3, gives -1.
    m.Feed("f|74|r|s|1^3^1^0|2^4^2^1|4^0^0^0|8^0^0^0|16^0^0^0|32^7^8^9|");
    EXPECT_EQ(m.getMsgCount(2, 1), 2);
    EXPECT_EQ(m.getMsgCount(32, 2), 9);
    EXPECT_EQ(m.getMsgCount(3, 0), -1);
    EXPECT_EQ(m.getMsgCount(1, 3), -1);
    m.Feed("f|75|r|s|c|0|l|");
    EXPECT_EQ(m.getMsgListCount(), 0);
    EXPECT_EQ(m.getCurrentMsgPosition(), -1);
    EXPECT_EQ(m.getMsgTitle(0), nullptr);
    // The count announced is more than the reply holds: only what is there is kept.
    m.Feed("f|75|r|s|c|10|l|5^2^" + std::string(300, 't') + "^bob^44^2010-01-02^1|6^4^Hi^carol^45^2010-01-03^0");
    ASSERT_EQ(m.getMsgListCount(), 2);
    EXPECT_EQ(m.getMsgID(1), 6);
    EXPECT_EQ(m.getMsgType(0), 2);
    // A title of 300 characters is shortened to 255 and the fields behind it are still read
    // correctly.
    EXPECT_EQ(std::string(m.getMsgTitle(0)).size(), 255u);
    EXPECT_STREQ(m.getMsgSender(1), "carol");
    EXPECT_EQ(m.getMsgReadState(0), 1);
    const char* first = m.getMsgCreatedTime(0);
    EXPECT_STREQ(m.getMsgCreatedTime(1), "2010-01-03");
    EXPECT_STREQ(first, "2010-01-02");  // each entry keeps its own text
    // The position moves when the request is made: id 6 is entry 1, and cancelling before any
    // reply leaves it there.
    m.SendReadMessage(6);
    m.Cancel();
    EXPECT_EQ(m.getCurrentMsgPosition(), 1);
    // Entries of this reply have no type, and the number stands before the name, the reverse of
    // the list above; the same getters must still return each in its place.
    m.Feed("f|92|r|s|c|1|l|9^Sent^45^carol^2010-01-04^0");
    EXPECT_STREQ(m.getMsgSender(0), "carol");
    EXPECT_STREQ(m.getMsgSenderNumber(0), "45");
    // The head takes 9 characters and the body 14, which makes 23. The body is the whole rest, so
    // its bars are text and not separators.
    m.Feed(std::string("f|76|r|s|body|with|bars", 23));
    EXPECT_STREQ(m.getMsgBody(), "body|with|bars");
}

TEST_F(Components, FriendReplies) {
    Fed<QMVarnetUserFriend> f;
    // This reply carries a number alone, so the count is 5 while there is no entry to read and
    // GetName gives null.
    f.Feed("f|73|r|s|5|");
    EXPECT_EQ(f.GetFriendsCount(), 5);
    EXPECT_EQ(f.GetName(0), nullptr);
    // The second entry has an empty avatar time, so its id stays "a1" with no "-". The third
    // breaks off after the name and is still counted.
    f.Feed("f|61|r|s|c|3|l|1^bob^DE^4.5,1,9^30^2^Kavrin^3^EN^s4^t:1|2^carol^US^0,0,0^0^0^^0^DE^a1^|3^dan");
    ASSERT_EQ(f.GetFriendsCount(), 3);
    EXPECT_STREQ(f.GetName(0), "bob");
    EXPECT_DOUBLE_EQ(f.GetReputation(0), 4.5);
    EXPECT_EQ(f.GetBadReputationCount(0), 1);
    EXPECT_EQ(f.GetGoodReputationCount(0), 9);
    EXPECT_EQ(f.GetState(0), 2);
    EXPECT_EQ(f.GetTotalTrophyScore(0), 30);
    EXPECT_STREQ(f.GetAvatarId(0), "s4-t@1");
    EXPECT_STREQ(f.GetAvatarId(1), "a1");
    EXPECT_EQ(f.GetName(3), nullptr);
    EXPECT_EQ(f.GetState(3), -1);
    EXPECT_DOUBLE_EQ(f.GetReputation(-1), -1.0);
    f.Feed("f|61|r|s|c|999999|l|1^x");  // an announced count is never allocated blindly
    EXPECT_EQ(f.GetFriendsCount(), 1);
}

TEST_F(Components, DownloadReplies) {
    FedDownload d;
    // Zero bytes, a "|" in the middle and a mark in the last place: the payload comes back equal
    // only if it is taken by length and not split or ended at a zero.
    std::string bytes(1000, '\0');
    bytes[10] = '|';
    bytes[999] = 'z';
    EXPECT_EQ(d.Feed("s|" + bytes).substr(0, 10), "success 5 ");
    EXPECT_EQ(d.observer.lastPayload, bytes);
    EXPECT_EQ(d.Feed("e|7|"), "failure 5 7");
    // An unknown first letter produces no report, but the component must be idle afterwards or it
    // would block the next request.
    EXPECT_EQ(d.Feed("x|whatever"), "");
    EXPECT_FALSE(d.IsPending());
    EXPECT_EQ(d.Feed(""), "error");
    EXPECT_EQ(Sent(d, [&] { d.SendDownloadFile(0, "t", "res_db"); }), "refused: failure 5 -100");
    EXPECT_EQ(Sent(d, [&] { d.SendDownloadFile(1, "t", "res_db"); }), "f|5|i|1|u|t|p|res_db|");
    EXPECT_NE(m_peer.Requests().back().find("/kv/download.php"), std::string::npos);
    // Progress is a whole percentage: 50 of 200 gives 25. A total of 0 gives 0 and is not divided
    // by.
    d.SetReceived(0);
    EXPECT_EQ(d.CalcProgress(200.0f), 0);
    d.SetReceived(50);
    EXPECT_EQ(d.CalcProgress(200.0f), 25);
    EXPECT_EQ(d.CalcProgress(0.0f), 0);
}
