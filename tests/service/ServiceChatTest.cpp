// The chat screen and the invitation overlay: the colour prefix of a line, the overlay's queue, and
// through the game against the local service and chat server (sample world) an invitation from a
// friend accepted over the home screen, lines both ways with their colours, a participant who calls
// himself like the service, new rooms up to eight, the join time-out, a ninth room's invitation
// declined, leaving a room and closing the chat. The friend is a second chat client in this process.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "HeadlessGame.h"
#include "QuillmarLive/Online/Chat/QMVarnetChat.h"
#include "QuillmarLive/Online/Chat/QMVarnetChatRoom.h"
#include "QuillmarLive/Online/Common/QMVarnetComponent.h"
#include "QuillmarLive/QMLive.h"
#include "QuillmarLive/QMLiveState/QMLiveStateChat.h"
#include "QuillmarLive/QMLiveState/QMLiveStateChatInvitation.h"
#include "QuillmarLive/QMLiveState/QMLiveStateFriends.h"
#include "QuillmarLive/QMLiveState/QMLiveStateMenu.h"
#include "QuillmarLive/System/QMLiveMessageBox.h"
#include "ServiceRun.h"
#include "ToolRun.h"
#include "bada/Kavrin.h"
#include "host/Host.h"

namespace {

using C = QMLiveStateChat;
using I = QMLiveStateChatInvitation;
using H = QMLiveStateMenu;
using kvtest::Shot;
using kvtest::Touch;

TEST(ServiceChatLines, TheColourPrefixIsReadAndKeptInRange) {
    struct Case {
        const char* text;
        int colour;
        const char* line;
    };
    const Case cases[] = {
        {"\\3\\Hello", 3, "Hello"},
        {"\\7\\", 7, ""},
        {"\\99\\Too far", 0, "Too far"},
        {"\\-1\\Below", 0, "Below"},
        {"No prefix", 0, "No prefix"},
        {"\\5 no end", 0, "\\5 no end"},
        {"\\x\\Not a number", 0, "Not a number"},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        int colour = -1;
        std::string line;
        C::ParseLine(c.text, colour, line);
        EXPECT_EQ(colour, c.colour) << c.text;
        EXPECT_EQ(line, c.line) << c.text;
    }
}

// The friend: a chat client of its own that notes what reaches it.
struct Peer : QMVarnetObserver {
    Peer() {
        chat.m_pChatObserver = this;
        chat.m_pRoomObserver = this;
    }
    ~Peer() override {
        delete room;
        chat.Logout();
    }
    void OnChatConnected() override { connected = true; }
    void OnChatDisconnect(int code) override { ADD_FAILURE() << "the friend's chat went: " << code; }
    void OnChatRoomMessage(const char*, const char* from, const char* text) override {
        lines.push_back(std::string(from) + "|" + text);
    }
    void OnChatRoomPresence(const char*, const char* who, int value) override {
        if (value == 1) present.push_back(who);
    }
    void OnChatRoomConfigResult(const char*, bool ok) override { configured = ok; }
    bool Saw(const std::string& line) const {
        for (const std::string& l : lines)
            if (l == line) return true;
        return false;
    }
    bool Present(const char* who) const {
        for (const std::string& p : present)
            if (p == who) return true;
        return false;
    }
    QMVarnetChat chat;
    QMVarnetChatRoom* room = nullptr;
    bool connected = false, configured = false;
    std::vector<std::string> lines, present;
};

class ServiceChat : public kvtest::ServersTest<true> {
protected:
    static C* ChatScreen(CQMLive* live) {
        QMLiveState* s = live ? live->GetCurState() : nullptr;
        return s && s->State() == QMLiveState::STATE_CHAT ? static_cast<C*>(s) : nullptr;
    }
    static void QueueChecks(CQMLive* live) {
        I queue(live, live->GetCurState());
        for (int i = 0; i < I::MAX_QUEUE; ++i)
            EXPECT_TRUE(queue.PushInvitation(("room" + std::to_string(i) + "@x").c_str(), "lea", "hi"));
        EXPECT_FALSE(queue.PushInvitation("late@x", "lea", "hi")) << "the 51st";
        EXPECT_EQ(queue.QueueLength(), I::MAX_QUEUE);
        EXPECT_EQ(std::string(queue.GetMessageBox()->GetTitle()), std::string(GetString(166)) + "(50)");
        queue.PopInvitation();
        EXPECT_EQ(queue.Newest()->room, "room48@x");
        EXPECT_TRUE(queue.PushInvitation("-gameinv-1@x", "lea", "a match"));
        EXPECT_EQ(std::string(queue.GetMessageBox()->GetTitle()), std::string(GetString(189)) + "(50)");
    }
};

TEST_F(ServiceChat, AFriendsInvitationOpensTheChatAndLinesGoBothWays) {
    Peer* jonas = nullptr;
    int phase = 0, frames = 0;
    std::string roomJid;
    std::vector<uint8_t> overlayShot, chatShot;
    const bool done = kvtest::FromHome(
        Home(), "mara", kvtest::ChatServers::SamplePassword("mara"), [](H*) {},
        [&](CQMLive* live) {
            if (!live) return false;
            if (jonas) jonas->chat.Update();
            switch (phase) {
                case 0: {
                    // The overlay's queue: fifty wait, the newest first, the title counts them. (An
                    // overlay of the test's own, never shown; the home screen gets the replies again.)
                    QueueChecks(live);
                    live->GetCurState()->RegisterOnlineObject();
                    // jonas comes online and invites mara into a room of his.
                    jonas = new Peer();
                    jonas->chat.Login("jonas", kvtest::ChatServers::SamplePassword("jonas").c_str());
                    ++phase;
                    return false;
                }
                case 1:
                    if (!jonas->connected) return false;
                    jonas->room = jonas->chat.CreateChatRoom("jonas", "jonas");
                    if (!jonas->room) return true;
                    roomJid = jonas->room->GetJid();
                    ++phase;
                    return false;
                case 2:
                    if (!jonas->configured && !jonas->Present("jonas")) return false;
                    jonas->room->Invite("mara", "Kick-off in five");
                    ++phase;
                    return false;
                case 3: {
                    // The invitation shows over the home screen.
                    QMLiveState* top = live->GetCurState();
                    if (!top || top->State() != QMLiveState::STATE_CHAT_INVITATION) return false;
                    I* overlay = static_cast<I*>(top);
                    if (++frames < 3) return false;
                    EXPECT_EQ(overlay->QueueLength(), 1);
                    EXPECT_NE(std::string(overlay->GetMessageBox()->GetText()).find("jonas"), std::string::npos);
                    EXPECT_NE(std::string(overlay->GetMessageBox()->GetText()).find("Kick-off in five"),
                              std::string::npos);
                    overlayShot = Shot("service_chat_invitation");
                    overlay->OnMenuItemClicked(I::ITEM_YES);
                    frames = 0;
                    ++phase;
                    return false;
                }
                case 4: {
                    // The last invitation accepted with no chat open: the chat on that room.
                    C* chat = ChatScreen(live);
                    if (!chat) return false;
                    EXPECT_EQ(live->GetInvitation(), nullptr);
                    EXPECT_STREQ(chat->GetCurrentRoom()->GetJid(), roomJid.c_str());
                    if (chat->GetSubState() == C::SUB_JOINING || !jonas->Present("mara")) return false;
                    const C::ChatRoomInfo* info = chat->GetCurrentInfo();
                    EXPECT_EQ(info->messages.front().sender, C::kSystemSender);
                    EXPECT_TRUE(info->messages.front().system);
                    // Lines from jonas: colour 3, a colour out of range, none at all.
                    jonas->room->SendChatMessage("\\3\\Hello mara, ready for the derby?");
                    jonas->room->SendChatMessage("\\99\\Out of range");
                    jonas->room->SendChatMessage("A line without colour");
                    ++phase;
                    return false;
                }
                case 5: {
                    C* chat = ChatScreen(live);
                    if (!chat) return true;
                    const C::ChatRoomInfo* info = chat->GetCurrentInfo();
                    std::vector<const C::MsgRecord*> fromJonas;
                    for (const C::MsgRecord& m : info->messages)
                        if (m.sender == "jonas") fromJonas.push_back(&m);
                    if (fromJonas.size() < 3) return false;
                    EXPECT_EQ(fromJonas[0]->colour, 3);
                    EXPECT_EQ(fromJonas[0]->line, "Hello mara, ready for the derby?");
                    EXPECT_EQ(fromJonas[1]->colour, 0);
                    EXPECT_EQ(fromJonas[2]->colour, 0);
                    EXPECT_FALSE(fromJonas[0]->system);
                    EXPECT_TRUE(info->twoPerson) << "mara and jonas alone";
                    // A participant who calls himself like the service makes no system line.
                    chat->OnChatRoomMessage(roomJid.c_str(), C::kSystemSender, "\\1\\I am the service");
                    EXPECT_FALSE(chat->GetCurrentInfo()->messages.back().system);
                    EXPECT_FALSE(chat->GetCurrentInfo()->twoPerson) << "a third talker";
                    // mara answers in her colour 5, picked on the colour panel.
                    chat->OnMenuItemClicked(C::ITEM_COLOUR);
                    EXPECT_EQ(chat->GetSubState(), C::SUB_COLOUR);
                    chat->HandleEvent(Touch(_event::STATE_PRESSED, 91 + 78 + 20, 100 + 53 + 20));
                    chat->OnMenuItemClicked(C::ITEM_COLOUR_OK);
                    EXPECT_EQ(chat->GetColour(), 5);
                    std::snprintf(chat->InputLine(), C::INPUT_BYTES, "See you on the pitch");
                    chat->OnMenuItemClicked(C::ITEM_SEND);
                    EXPECT_STREQ(chat->InputLine(), "");
                    frames = 0;
                    ++phase;
                    return false;
                }
                case 6: {
                    C* chat = ChatScreen(live);
                    if (!chat) return true;
                    if (!jonas->Saw("mara|\\5\\See you on the pitch") || ++frames < 5) return false;
                    chatShot = Shot("service_chat");
                    // New rooms from the tab bar, up to eight; a ninth cannot be started.
                    for (int n = chat->RoomCount(); n < C::MAX_ROOMS; ++n) chat->TapTab(470);
                    EXPECT_EQ(chat->RoomCount(), C::MAX_ROOMS);
                    EXPECT_STREQ(chat->GetCurrentRoom()->GetName(), "8-mara");
                    // The last of them hears nothing for 30 seconds.
                    EXPECT_EQ(chat->GetSubState(), C::SUB_JOINING);
                    host::AdvanceVirtualClock(C::JOIN_TIMEOUT_MS + 1000);
                    ++phase;
                    return false;
                }
                case 7: {
                    C* chat = ChatScreen(live);
                    if (!chat) return true;
                    EXPECT_EQ(chat->GetCurrentInfo()->messages.back().line, GetString(208));
                    EXPECT_NE(chat->GetSubState(), C::SUB_JOINING);
                    // Eight tabs fill the bar: a tap on the last shows its room (the rooms go by their
                    // names, jonas's last) and starts none.
                    chat->TapTab(470);
                    EXPECT_EQ(chat->RoomCount(), C::MAX_ROOMS);
                    EXPECT_STREQ(chat->GetCurrentRoom()->GetJid(), roomJid.c_str());
                    // An invitation to a ninth room is declined with a notice.
                    delete jonas->room;
                    jonas->room = jonas->chat.CreateChatRoom("jonas-two", "jonas");
                    jonas->configured = false;
                    ++phase;
                    return false;
                }
                case 8:
                    if (!jonas->configured) return false;
                    jonas->room->Invite("mara", "Another room");
                    ++phase;
                    return false;
                case 9: {
                    QMLiveState* top = live->GetCurState();
                    if (!top || top->State() != QMLiveState::STATE_CHAT_INVITATION) return false;
                    I* overlay = static_cast<I*>(top);
                    overlay->OnMenuItemClicked(I::ITEM_YES);
                    EXPECT_TRUE(overlay->IsNotice());
                    EXPECT_STREQ(overlay->GetMessageBox()->GetText(), GetString(206));
                    overlay->HandleEvent(Touch(_event::STATE_PRESSED, 10, 10));
                    ++phase;
                    return false;
                }
                case 10: {
                    C* chat = ChatScreen(live);
                    if (!chat) return false;
                    EXPECT_EQ(chat->RoomCount(), C::MAX_ROOMS);
                    // Leaving the current room, then closing the chat.
                    chat->OnMenuItemClicked(C::ITEM_LEAVE);
                    EXPECT_EQ(chat->GetSubState(), C::SUB_LEAVE);
                    chat->OnMenuItemClicked(C::ITEM_YES);
                    EXPECT_EQ(chat->RoomCount(), C::MAX_ROOMS - 1);
                    chat->OnMenuItemClicked(C::ITEM_CLOSE);
                    chat->OnMenuItemClicked(C::ITEM_YES);
                    ++phase;
                    return false;
                }
                default: {
                    QMLiveState* top = live->GetCurState();
                    return top && top->State() == QMLiveState::STATE_MENU;
                }
            }
        });
    EXPECT_TRUE(done) << "phase " << phase;
    delete jonas;
    ASSERT_FALSE(chatShot.empty());
    // Probes in view pixels (x 5/3, y 3/2): jonas's first line in its orange bubble on the right.
    int orange = 0;
    for (int y = 40 * 3 / 2; y < 200 * 3 / 2; ++y)
        for (int x = 250 * 5 / 3; x < 385 * 5 / 3; ++x) {
            const kvtest::Rgb p = kvtest::PixelAt(chatShot, x, y);
            orange += p.r > 150 && p.g > 70 && p.g < 120 && p.b < 60;
        }
    EXPECT_GT(orange, 200) << "a bubble in colour 3";
}

}  // namespace
