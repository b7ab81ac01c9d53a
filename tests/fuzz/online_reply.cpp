// Fuzzes the service client's reply parsers: the reply head and every component's payload parsing,
// on bytes as the transport would hand them over (zeros and all).
#include <cstdint>
#include <string>
#include "QuillmarLive/Online/Buddy/QMVarnetUserFriend.h"
#include "QuillmarLive/Online/Common/QMVarnetHttp.h"
#include "QuillmarLive/Online/Download/QMVarnetDownload.h"
#include "QuillmarLive/Online/Login/QMVarnetLogin.h"
#include "QuillmarLive/Online/Message/QMVarnetMessage.h"
#include "QuillmarLive/Online/User/QMVarnetUser.h"
#include "host/Host.h"

namespace {

// Deriving from the component lets a reply be put straight into its m_pHttp and parsed at once,
// with no transport between. The base depends on T, so its members are found only through this->.
template <class T>
struct Fed : T {
    void Feed(const std::string& reply) {
        this->m_pHttp->SetResponseData(const_cast<char*>(reply.data()), static_cast<int>(reply.size()));
        this->OnUpdateParse();
    }
};

// Reads every accessor the screens use, so that what a parser left behind is touched.
struct Reader : QMVarnetObserver {
    // Touches every byte of the length reported, so a length larger than its text becomes a read
    // out of bounds.
    void OnRequestSuccess(int, char* text, int length) override {
        for (int i = 0; i < length; ++i) sum += static_cast<unsigned char>(text[i]);
    }
    unsigned sum = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Runs on the first input only, and ahead of the components below, which are then constructed
    // with these folders already set.
    static bool once = [] {
        host::ResetConfig();
        host::GetConfig().homeDir = "/nonexistent-kavrin-fuzz";
        host::GetConfig().resDir = "/nonexistent-kavrin-fuzz";
        return true;
    }();
    (void)once;
    // The components are kept between inputs, so a parser also meets whatever an earlier reply
    // left in them.
    static Fed<QMVarnetWebComponent> web;
    static Fed<QMVarnetLogin> login;
    static Fed<QMVarnetUser> user;
    static Fed<QMVarnetMessage> message;
    static Fed<QMVarnetUserFriend> friends;
    static Fed<QMVarnetDownload> download;
    static Reader reader;
    for (QMVarnetComponent* c :
         std::initializer_list<QMVarnetComponent*>{&web, &login, &user, &message, &friends, &download})
        c->RegisterObserver(&reader);
    if (size == 0) return 0;
    // The first byte picks the function the reply claims, so every parser is reached.
    static const int kFunctions[] = {11, 15, 16, 17, 61, 63, 67, 70, 73, 74, 75, 76, 81, 90, 92, 93, 99, 103};
    // The low bits and the top bit come from the same byte: 0x83 is 131, and 131 modulo 18 is 5,
    // so the reply starts "f|63|r|e|".
    const int function = kFunctions[data[0] % (sizeof kFunctions / sizeof kFunctions[0])];
    const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string reply = "f|" + std::to_string(function) + "|r|" + (data[0] & 0x80 ? "e|" : "s|") + body;
    // This component and the download one get the bytes without the reply head; the four between
    // them get the head as well.
    web.Feed(body);
    login.Feed(reply);
    user.Feed(reply);
    message.Feed(reply);
    friends.Feed(reply);
    download.Feed(body);
    // Goes one past each end on purpose: with two messages the indices are -1, 0, 1 and 2, so the
    // accessors must answer for -1 and 2 too.
    for (int i = -1; i <= message.getMsgListCount(); ++i) {
        const char* t = message.getMsgTitle(i);
        const char* c = message.getMsgCreatedTime(i);
        reader.sum += (t ? t[0] : 0) + (c ? c[0] : 0) + message.getMsgID(i);
    }
    for (int i = -1; i <= friends.GetFriendsCount(); ++i) {
        const char* n = friends.GetName(i);
        reader.sum += (n ? n[0] : 0) + friends.GetState(i);
    }
    for (int i = -1; i <= user.getNumberUserGameList(); ++i) reader.sum += user.getUserGameTrophy(i);
    for (int i = -1; i <= user.getNumberAvatarList(); ++i) {
        const char* a = user.getUserAvatarId(i);
        reader.sum += a ? a[0] : 0;
    }
    // The name and the message body are read without a null test, unlike the texts above, so both
    // accessors must return a readable string whatever the reply held.
    reader.sum += login.GetTimeStamp() + user.getUserName()[0] + message.getMsgBody()[0];
    return 0;
}
