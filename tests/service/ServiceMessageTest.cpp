// The messages screen: its link finder and titles, and through the game against the local service with
// its sample world the inbox (a tap selects, the next opens), a friend request answered yes, a link
// that opens only after a yes, and a message written here that the other user reads with his own
// client (kvonline).
#include <gtest/gtest.h>
#include <cstdio>
#include <functional>
#include <string>
#include "QuillmarLive/Online/Message/QMVarnetMessage.h"
#include "QuillmarLive/QMLive.h"
#include "QuillmarLive/QMLiveState/QMLiveStateMenu.h"
#include "QuillmarLive/QMLiveState/QMLiveStateMessage.h"
#include "ServiceRun.h"
#include "ToolRun.h"
#include "bada/Kavrin.h"

namespace {

using M = QMLiveStateMessage;
using H = QMLiveStateMenu;

TEST(ServiceMessages, TheLinkFinderTakesTheFirstHttpAddress) {
    struct Case {
        const char* body;
        int start, end;
    };
    const Case cases[] = {
        {"no link here", -1, -1},
        {"see http://a.b/c now", 4, 16},
        {"HTTP://x.y", 0, 10},
        {"a\thttp://x\ny", 2, 10},
        {"https://secure.example is not one", -1, -1},
        {"two: http://one http://two", 5, 15},
        {"", -1, -1},
    };
    for (const Case& c : cases) {
        // Start from 0 so that the -1 of a body without a link must come from the finder itself.
        int start = 0, end = 0;
        M::checkHttpLink(c.body, start, end);
        EXPECT_EQ(start, c.start) << c.body;
        // Without a link only start has a defined answer, so end is not checked.
        if (c.start >= 0) {
            EXPECT_EQ(end, c.end) << c.body;
        }
    }
}

TEST(ServiceMessages, ATitleIsTheBodysFirst31CharactersWithoutLineFeeds) {
    EXPECT_EQ(M::TitleOf("Short"), "Short");
    const std::string longLine = "A first line that is longer than thirty-one characters";
    EXPECT_EQ(M::TitleOf(longLine), longLine.substr(0, 31));
    EXPECT_EQ(M::TitleOf(longLine).size(), 31u);
    // Line feeds are removed and not replaced by a space, so words on both sides of one run
    // together.
    EXPECT_EQ(M::TitleOf("Two\nlines"), "Twolines");
}

class ServiceInbox : public kvtest::ServersTest<true> {
protected:
    // Logs user in and runs step on the inbox the home screen's notice opens, until it returns true.
    void OnInbox(const std::string& user, const std::function<bool(CQMLive*, M*)>& step) {
        // Logs in, lets the first function leave the home screen for the inbox, and then calls the
        // second in each frame until it returns true.
        kvtest::FromHome(
            Home(), user, kvtest::ChatServers::SamplePassword(user),
            [](H* home) {
                // With new messages the home screen first shows a notice, and a press on it opens
                // the inbox. Without the notice the menu item leads there.
                if (home->GetProcess() == H::PROCESS_NEW_MESSAGES)
                    home->HandleEvent(kvtest::Touch(_event::STATE_PRESSED, 240, 150));
                else
                    home->OnMenuItemClicked(H::ITEM_MESSAGES);
            },
            [&](CQMLive* live) {
                QMLiveState* top = live ? live->GetCurState() : nullptr;
                M* box = top && top->State() == QMLiveState::STATE_MESSAGE ? static_cast<M*>(top) : nullptr;
                // The step is not called while the screen waits for a reply. A phase that starts a
                // request can therefore count on the next phase seeing its result.
                if (!box || box->IsProcess()) return false;
                return step(live, box);
            });
    }
    // The index of the first message of a type in the list, -1 without one.
    static int FirstOfType(int type) {
        // Goes by the position in the loaded list, the same index TapRow takes.
        for (int i = 0; i < QMLiveState::m_qm_message->getMsgListCount(); ++i)
            if (QMLiveState::m_qm_message->getMsgType(i) == type) return i;
        return -1;
    }
};

// Phase 0 finds, selects and opens the message; phase 1 checks its text and answers the question
// about the link, first with no and then with yes.
TEST_F(ServiceInbox, ATapSelectsTheNextOpensAndALinkWaitsForYes) {
    int phase = 0;
    OnInbox("mara", [&](CQMLive*, M* box) {
        switch (phase) {
            case 0: {
                EXPECT_EQ(box->GetSubState(), M::SUB_INBOX);
                // lea's message (with its link) is a user message; titles are decoded.
                int lea = -1;
                for (int i = 0; i < QMLiveState::m_qm_message->getMsgListCount(); ++i)
                    if (std::string(QMLiveState::m_qm_message->getMsgSender(i)) == "lea") lea = i;
                if (lea < 0) {
                    ADD_FAILURE() << "no message of lea";
                    return true;
                }
                EXPECT_STREQ(QMLiveState::m_qm_message->getMsgTitle(lea), "Our league");
                // If lea's row is already selected, one tap would open it. Another row is selected
                // first, so that the tap below really is a first one: row 1 when lea is in row 0,
                // otherwise row 0.
                if (box->GetSelected() == lea) box->TapRow(lea == 0 ? 1 : 0);
                EXPECT_NE(box->GetSelected(), lea);
                box->TapRow(lea);
                EXPECT_EQ(box->GetSelected(), lea);
                EXPECT_EQ(box->GetSubState(), M::SUB_INBOX) << "the first tap only selects";
                box->TapRow(lea);
                EXPECT_TRUE(box->IsProcess());
                ++phase;
                return false;
            }
            case 1:
                if (box->GetSubState() != M::SUB_READ) return box->GetSubState() == M::SUB_MESSAGE;
                EXPECT_NE(box->GetReadBody().find("see you on Saturday"), std::string::npos);
                EXPECT_STREQ(box->GetLink(), "http://127.0.0.1/league");
                // A touch on the link asks first; no leaves it, yes opens it.
                for (const int answer : {M::ITEM_NO, M::ITEM_YES}) {
                    // Three pixels inside the corner of the link's area, so the touch falls on the
                    // link and not on its edge.
                    const int x = box->GetLinkArea()[0] + 3, y = box->GetLinkArea()[1] + 3;
                    EXPECT_TRUE(box->IsTouchInLinkArea(x, y));
                    // The question is asked after a whole touch, a press and a release at the same
                    // point.
                    box->HandleEvent(_event{1, _event::STATE_PRESSED, x, y});
                    box->HandleEvent(_event{0, _event::STATE_RELEASED, x, y});
                    EXPECT_EQ(box->GetSubState(), M::SUB_MESSAGE);
                    EXPECT_TRUE(box->IsPairShown());
                    EXPECT_STREQ(box->GetOpenedLink(), "");
                    box->OnMenuItemClicked(answer);
                    EXPECT_EQ(box->GetSubState(), M::SUB_READ);
                }
                EXPECT_STREQ(box->GetOpenedLink(), "http://127.0.0.1/league");
                EXPECT_FALSE(box->IsTouchInLinkArea(100, 260)) << "below the body";
                return true;
            default: return true;
        }
    });
}

TEST_F(ServiceInbox, AFriendRequestsYesMakesFriendsAndReloadsTheInbox) {
    int phase = 0;
    OnInbox("mara", [&](CQMLive*, M* box) {
        switch (phase) {
            case 0: {
                const int request = FirstOfType(M::TYPE_FRIEND_REQUEST);
                if (request < 0) {
                    ADD_FAILURE() << "no friend request in the sample inbox";
                    return true;
                }
                // A row that is already selected opens at the next tap, so the selecting tap is
                // left out then; a second tap would come after the message is already being
                // opened.
                if (box->GetSelected() != request) box->TapRow(request);
                box->TapRow(request);
                ++phase;
                return false;
            }
            case 1:
                if (box->GetSubState() != M::SUB_MESSAGE) return false;
                // The request opens as a question with yes and no, not as a text to read.
                EXPECT_TRUE(box->IsPairShown());
                box->OnMenuItemClicked(M::ITEM_YES);
                EXPECT_TRUE(box->IsProcess());
                ++phase;
                return false;
            // Runs only when the answer has been handled, because OnInbox skips the frames in
            // which the screen is busy.
            default: EXPECT_EQ(box->GetSubState(), M::SUB_INBOX) << "the inbox reloads"; return true;
        }
    });
    // The front part of the command: the client, its home directory and a space to which the
    // commands are added.
    const std::string kvonline = kvtest::ToolPath("kvonline") + " --home '" + s_servers->Home() + "' ";
    const kvtest::ToolResult friends = kvtest::RunCommand(
        kvonline + "login tomas " + kvtest::ChatServers::SamplePassword("tomas") + " + friends 2>&1");
    // Checks the other side of the friendship: tomas, who logs in with his own client, must have
    // mara as a friend and no request left waiting.
    EXPECT_NE(friends.output.find("friend mara"), std::string::npos) << friends.output;
    EXPECT_EQ(friends.output.find("waiting"), std::string::npos) << friends.output;
}

TEST_F(ServiceInbox, AMessageWrittenHereReachesTheOtherUser) {
    int phase = 0;
    OnInbox("lea", [&](CQMLive*, M* box) {
        switch (phase) {
            case 0:
                box->OnMenuItemClicked(M::ITEM_WRITE);
                EXPECT_EQ(box->GetSubState(), M::SUB_WRITE);
                // Each check of the form in its order, then the message goes.
                box->OnMenuItemClicked(QMLiveState::ITEM_GO);
                EXPECT_EQ(box->GetSubState(), M::SUB_MESSAGE) << "no recipient";
                // A press anywhere closes the error box and brings the form back; this is needed
                // before each new try.
                box->HandleEvent(_event{1, _event::STATE_PRESSED, 5, 5});
                // A dash is not allowed in a name, so this recipient is refused with text 67
                // before the empty body is noticed.
                std::snprintf(box->Recipient(), M::NAME_BYTES, "jo-nas");
                box->OnMenuItemClicked(QMLiveState::ITEM_GO);
                EXPECT_EQ(box->GetErrorText(), 67);
                box->HandleEvent(_event{1, _event::STATE_PRESSED, 5, 5});
                std::snprintf(box->Recipient(), M::NAME_BYTES, "jonas");
                box->OnMenuItemClicked(QMLiveState::ITEM_GO);
                EXPECT_EQ(box->GetSubState(), M::SUB_MESSAGE) << "no body";
                box->HandleEvent(_event{1, _event::STATE_PRESSED, 5, 5});
                // Body() gives a reference, so this writes straight into the form. The recipient
                // "jonas" is still there from the try before.
                box->Body() = "Training on Thursday at the usual pitch, bring both kits please";
                box->OnMenuItemClicked(QMLiveState::ITEM_GO);
                EXPECT_TRUE(box->IsProcess());
                ++phase;
                return false;
            default:
                // Sent: the inbox comes back with the notice.
                EXPECT_EQ(box->GetSubState(), M::SUB_MESSAGE);
                return true;
        }
    });
    const std::string kvonline = kvtest::ToolPath("kvonline") + " --home '" + s_servers->Home() + "' ";
    const kvtest::ToolResult inbox = kvtest::RunCommand(
        kvonline + "login jonas " + kvtest::ChatServers::SamplePassword("jonas") + " + messages 2>&1");
    // The list shows titles, which are cut to 31 characters. The text searched for is the first 30
    // characters of the body and so fits inside the title; the whole sentence would not be found.
    EXPECT_NE(inbox.output.find("Training on Thursday at the us"), std::string::npos) << inbox.output;
}

}  // namespace
