// The chat layer's own rules, without a server: the presence values, a room's participants, the room
// list, and the logins refused before any connection.
#include <gtest/gtest.h>
#include "ChatTestSupport.h"
#include "QuillmarLive/Online/Chat/QMVarnetChatRoom.h"
#include "QuillmarLive/Online/Chat/QMVarnetChatRoomList.h"
#include "host/Host.h"

namespace kvtest {
namespace {

// Away and XA share the value 3, and the three types that are no state of a user give 0. The room
// tests build on these values: 1 lets a participant in and 5 takes one out.
TEST(ChatPresence, EachGlooxPresenceByNameGivesItsValue) {
    struct Case {
        gloox::Presence::PresenceType presence;
        int value;
    };
    // gloox 1.0 numbers its types from Available = 0: the values come by name, never by number.
    const Case cases[] = {
        {gloox::Presence::Available, 1}, {gloox::Presence::Chat, 2},  {gloox::Presence::Away, 3},
        {gloox::Presence::DND, 4},       {gloox::Presence::XA, 3},    {gloox::Presence::Unavailable, 5},
        {gloox::Presence::Probe, 0},     {gloox::Presence::Error, 0}, {gloox::Presence::Invalid, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(QMVarnetChat::PresenceValue(c.presence), c.value) << c.presence;
}

TEST(ChatRoomParticipants, PresenceValuesAddUpdateAndRemove) {
    // The room has no chat behind it, so presences are fed in by hand and no connection is needed.
    QMVarnetChatRoom room(nullptr, "r@conference.x", "r", "me");
    struct Step {
        const char* nick;
        int value;
        int count;       // participants after the step
        int aliceValue;  // alice's value after it, 0 when absent
    };
    // The steps act on one room in turn, so each row's count rests on the rows before it. Bob's 3
    // is ignored while he is absent, his later 1 makes the count 2, and alice's 5 brings it back
    // to 1. Her second 5 finds nobody and changes nothing.
    const Step steps[] = {
        {"alice", 1, 1, 1}, {"alice", 1, 1, 1},  // joins once
        {"bob", 3, 1, 1},                        // an update of someone absent adds nobody
        {"alice", 3, 1, 3}, {"alice", 3, 1, 3},  // away, then extended away: still 3
        {"bob", 1, 2, 3},   {"alice", 2, 2, 2}, {"alice", 4, 2, 4}, {"alice", 5, 1, 0},  // unavailable removes
        {"alice", 5, 1, 0},
    };
    for (const Step& s : steps) {
        room.OnParticipantPresence(s.nick, s.value);
        EXPECT_EQ(room.GetParticipantCount(), s.count) << s.nick << " " << s.value;
        // A negative index means absent, so the value is read only for a participant who was
        // found.
        const int at = room.FindParticipant("alice");
        EXPECT_EQ(at < 0 ? 0 : room.GetParticipantValue(at), s.aliceValue) << s.nick << " " << s.value;
    }
    // Alice was first and has gone, so bob has moved to index 0. Index 1 is now one past the end
    // and, like -1, gives null.
    EXPECT_STREQ(room.GetParticipant(0), "bob");
    EXPECT_EQ(room.GetParticipant(1), nullptr);
    EXPECT_EQ(room.GetParticipant(-1), nullptr);
    room.RemoveParticipant("bob");
    EXPECT_EQ(room.GetParticipantCount(), 0);
}

TEST(ChatRoomList, KeyOrderFindReplaceAndRemove) {
    QMVarnetChatRoomList list;
    // Added out of order on purpose: m, b, x must come back as b, m, x. The list takes the rooms
    // over, so nothing here deletes them.
    for (const char* jid : {"m@c", "b@c", "x@c"}) list.Add(jid, new QMVarnetChatRoom(nullptr, jid, "", "me"));
    ASSERT_EQ(list.Count(), 3);
    const char* order[] = {"b@c", "m@c", "x@c"};
    for (int i = 0; i < 3; ++i) EXPECT_STREQ(list.Get(i)->GetJid(), order[i]);
    EXPECT_EQ(list.Get(3), nullptr);
    EXPECT_EQ(list.Get(-1), nullptr);
    EXPECT_EQ(list.Find("q@c"), nullptr);

    auto* replacement = new QMVarnetChatRoom(nullptr, "m@c", "again", "me");
    list.Add("m@c", replacement);  // the old room is deleted (the sanitizers see a leak otherwise)
    EXPECT_EQ(list.Count(), 3);
    // Compared by pointer, since the old room had the same JID and a comparison of names could not
    // tell them apart.
    EXPECT_EQ(list.Find("m@c"), replacement);

    struct Removal {
        const char* jid;
        const char* first;  // the room Remove returns, null for none
        int count;
    };
    // Remove hands back the first room still in the list, even when the JID was not there: "q@c"
    // leaves the count at 2 and still returns "m@c". Once the last room goes it returns null.
    const Removal removals[] = {{"b@c", "m@c", 2}, {"q@c", "m@c", 2}, {"m@c", "x@c", 1}, {"x@c", nullptr, 0}};
    for (const Removal& r : removals) {
        QMVarnetChatRoom* first = list.Remove(r.jid);
        // The inner check for null turns a missing room into a failed comparison instead of a
        // crash.
        if (r.first)
            EXPECT_STREQ(first ? first->GetJid() : "", r.first) << r.jid;
        else
            EXPECT_EQ(first, nullptr) << r.jid;
        EXPECT_EQ(list.Count(), r.count) << r.jid;
    }
}

TEST(ChatToLower, CopiesAToZInLowerCaseAndRefusesWhatDoesNotFit) {
    // Room for seven characters and the terminator.
    char out[8];
    EXPECT_TRUE(QMVarnetChat::ToLower("AbC_9z", out, sizeof out));
    EXPECT_STREQ(out, "abc_9z");
    EXPECT_FALSE(QMVarnetChat::ToLower("ABCDEFGH", out, sizeof out));  // 8 characters and the terminator
    // A name that does not fit leaves an empty string, not a shortened name that could belong to
    // someone else.
    EXPECT_STREQ(out, "");
    EXPECT_FALSE(QMVarnetChat::ToLower(nullptr, out, sizeof out));
}

class ChatLoginRefusal : public ChatFixture {};

TEST_F(ChatLoginRefusal, ALoginThatCannotStartIsRefusedWithADisconnect) {
    // 120 characters and "@kavrin.localhost", 17 more, make 137, over the limit of 128.
    const std::string longName(120, 'a');
    struct Case {
        const char* what;
        std::string config, user, log;
        bool offline;
    };
    const Case cases[] = {
        {"no settings file", "", "alice", "no chat domain", false},
        {"no chat domain", "ChatServer:127.0.0.1\nChatPort:1\n", "alice", "no chat domain", false},
        {"a JID over 128 bytes", "ChatDomian:kavrin.localhost\n", longName, "would not fit", false},
        {"a name a JID cannot hold", "ChatDomian:kavrin.localhost\n", "a b", "not valid in a JID", false},
        // Such a device opens no file of the service: the settings never arrive.
        {"a device without network", "ChatDomian:kavrin.localhost\n", "alice", "no chat domain", true},
    };
    for (const Case& c : cases) {
        // The settings file and the offline switch are put in place before the ChatUser exists,
        // because the chat reads its settings when it is constructed. The file is removed for the
        // first case so that nothing left in the folder can stand in for it.
        if (c.config.empty())
            std::remove((m_home + "/oconf.bar").c_str());
        else
            WriteConfig(c.config);
        host::GetConfig().offline = c.offline;
        ChatUser user;
        testing::internal::CaptureStdout();
        user.chat.Login(c.user.c_str(), "pw");
        const std::string log = testing::internal::GetCapturedStdout();
        // No pumping comes before this: the refusal is reported from within Login itself, once,
        // with code 18.
        EXPECT_EQ(user.calls, std::vector<std::string>{"OnChatDisconnect 18"}) << c.what;
        EXPECT_NE(log.find(c.log), std::string::npos) << c.what << ": " << log;
        EXPECT_FALSE(user.chat.IsLoggedIn()) << c.what;
        // A refused login leaves no client behind, and asking for a room then gives null.
        EXPECT_EQ(user.chat.GetClient(), nullptr) << c.what;
        EXPECT_EQ(user.chat.CreateChatRoom("room", "me"), nullptr) << c.what;
    }
}

// The log is captured around the constructor alone, because that is where the settings are read
// and the refusals printed. 99999 is above 65535, the highest TCP port.
TEST_F(ChatLoginRefusal, SettingsAreTrimmedAndUnsafeValuesRefused) {
    WriteConfig(
        "ChatDomian:  kavrin.localhost  \nChatRoomDomian: conference.kavrin.localhost\nChatPort:99999\n"
        "ChatCAFile:../ca.pem\n");
    testing::internal::CaptureStdout();
    QMVarnetChat chat;
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_STREQ(chat.GetChatDomain(), "kavrin.localhost");
    EXPECT_STREQ(chat.GetRoomDomain(), "conference.kavrin.localhost");
    EXPECT_NE(log.find("refused the port 99999"), std::string::npos) << log;
    EXPECT_NE(log.find("refused the CA file ../ca.pem"), std::string::npos) << log;
}

}  // namespace
}  // namespace kvtest
