// The profile screen through the game, against the local service and chat server with their sample
// world: the password checks, go without changes, the avatar gallery (its hit test, what may be
// deleted, choosing the current avatar), the country gallery and a new user name that logs the chat in
// again under it.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include "QuillmarLive/Online/Chat/QMVarnetChat.h"
#include "QuillmarLive/Online/User/QMVarnetUser.h"
#include "QuillmarLive/QMLive.h"
#include "QuillmarLive/QMLiveState/QMLiveStateMenu.h"
#include "QuillmarLive/QMLiveState/QMLiveStateProfile.h"
#include "QuillmarLive/System/QMLiveMessageBox.h"
#include "ServiceRun.h"
#include "bada/Kavrin.h"

namespace {

using P = QMLiveStateProfile;
using H = QMLiveStateMenu;

using kvtest::Touch;

void Tap(QMLiveState* s, int x, int y) {
    s->HandleEvent(Touch(_event::STATE_PRESSED, x, y));
    s->HandleEvent(Touch(_event::STATE_RELEASED, x, y));
}

class ServiceProfile : public kvtest::ServersTest<true> {
protected:
    // Logs user in, opens the profile from the home screen and runs step on it until it returns true
    // (the screen is null once it has closed).
    void OnProfile(const std::string& user, const std::function<bool(CQMLive*, P*)>& step) {
        kvtest::FromHome(
            Home(), user, kvtest::ChatServers::SamplePassword(user),
            [](H* home) {
                if (home->GetProcess() == H::PROCESS_NEW_MESSAGES)
                    home->HandleEvent(Touch(_event::STATE_PRESSED, 5, 5));
                home->OnMenuItemClicked(H::ITEM_PROFILE);
            },
            [&](CQMLive* live) {
                QMLiveState* top = live ? live->GetCurState() : nullptr;
                if (top && top->State() == QMLiveState::STATE_MENU && static_cast<H*>(top)->IsProcess()) return false;
                return step(live, top && top->State() == QMLiveState::STATE_PROFILE ? static_cast<P*>(top) : nullptr);
            });
    }
};

TEST_F(ServiceProfile, ThePasswordChecksComeInTheirOrderAndSendNothing) {
    struct Case {
        const char* name;
        const char *old, *fresh, *confirmation;
        int text;  // the error code, or the text shown
    };
    const std::string own = kvtest::ChatServers::SamplePassword("lea");
    const Case cases[] = {
        {"no old password", "", "abc", "abc", 1001},
        {"a wrong old password", "nope", "abc", "abc", 142},
        {"no new password", own.c_str(), "", "", 1002},
        {"a dash", own.c_str(), "a-b", "a-b", 1003},
        {"they differ", own.c_str(), "abc", "abd", 1000},
        {"the same as the old", own.c_str(), own.c_str(), own.c_str(), 191},
    };
    OnProfile("lea", [&](CQMLive*, P* p) {
        if (!p) return false;
        p->OnMenuItemClicked(P::ITEM_PASSWORD);
        EXPECT_EQ(p->GetSubState(), P::SUB_PASSWORD);
        for (const Case& c : cases) {
            std::snprintf(p->OldPassword(), P::NAME_BYTES, "%s", c.old);
            std::snprintf(p->NewPassword(), P::NAME_BYTES, "%s", c.fresh);
            std::snprintf(p->Confirmation(), P::NAME_BYTES, "%s", c.confirmation);
            p->OnMenuItemClicked(P::ITEM_CHANGE_PASSWORD);
            EXPECT_EQ(p->GetSubState(), P::SUB_MESSAGE) << c.name;
            EXPECT_EQ(p->GetErrorText(), c.text) << c.name;
            EXPECT_EQ(p->GetLastRequest(), 0) << c.name;
            p->HandleEvent(Touch(_event::STATE_PRESSED, 5, 5));
            EXPECT_EQ(p->GetSubState(), P::SUB_PASSWORD) << c.name;
        }
        return true;
    });
}

TEST_F(ServiceProfile, GoWithoutChangesOnlyFetchesTheUserAgainAndCloses) {
    bool sent = false;
    OnProfile("jonas", [&](CQMLive*, P* p) {
        if (!sent) {
            if (!p) return false;
            // The e-mail flag stays off without an address.
            p->Email()[0] = 0;
            p->OnMenuItemClicked(P::ITEM_EMAIL_FLAG);
            EXPECT_EQ(p->GetEmailFlag(), 0);
            std::snprintf(p->Email(), P::EMAIL_BYTES, "%s", QMLiveState::m_qm_user->getEmail());
            if (!p->Email()[0]) std::snprintf(p->Email(), P::EMAIL_BYTES, "jonas@example.org");
            if (!QMLiveState::m_qm_user->getEmail()[0]) return true;  // the sample gives none: nothing to compare
            p->OnMenuItemClicked(QMLiveState::ITEM_GO);
            EXPECT_EQ(p->GetLastRequest(), P::REQUEST_USER_INFO);
            sent = true;
            return false;
        }
        return p == nullptr;
    });
}

TEST_F(ServiceProfile, TheAvatarGalleryHitsItsCellsAndDeletesOnlyOwnUploads) {
    int phase = 0, held = 0;
    OnProfile("mara", [&](CQMLive*, P* p) {
        if (!p) return false;
        switch (phase) {
            case 0:
                p->OnMenuItemClicked(P::ITEM_AVATAR);
                ++phase;
                return false;
            case 1: {
                if (p->GetSubState() != P::SUB_AVATARS) return p->GetSubState() == P::SUB_MESSAGE;
                // Eight gallery avatars and two own uploads, entry 0 is "no avatar".
                EXPECT_EQ(p->GetEntryCount(), 11);
                for (int i = 0; i < p->GetPictureCount(); ++i)
                    if (!p->GetPicture(i)) return false;  // still downloading
                struct Hit {
                    int x, y, entry;
                };
                // Columns 80 pixels apart from x 14, rows 56 apart from y 125; the grid is 291 wide.
                const Hit hits[] = {{14, 125, 0},  {93, 125, 0},   {94, 125, 2},  {14, 181, 1},
                                    {304, 181, 7}, {305, 125, -1}, {13, 125, -1}, {14, 237, -1}};
                for (const Hit& h : hits) EXPECT_EQ(p->EntryAt(h.x, h.y), h.entry) << h.x << "," << h.y;
                ++phase;
                return false;
            }
            case 2:
                // Held on a cell without moving: delete mode after twenty frames.
                p->HandleEvent(Touch(_event::STATE_PRESSED, 60, 130));
                ++phase;
                return false;
            case 3:
                if (++held <= P::LONG_PRESS_FRAMES + 1) return false;
                ++phase;
                return false;
            case 4: {
                EXPECT_TRUE(p->IsDeleteMode());
                p->HandleEvent(Touch(_event::STATE_RELEASED, 60, 130));
                EXPECT_TRUE(p->IsDeleteMode());
                // Gallery avatars (ids beginning with "s") and the current one are not offered.
                const char* current = QMLiveState::m_qm_user->getAvatarId();
                int offered = 0;
                for (int entry = 1; entry < p->GetEntryCount(); ++entry) {
                    const std::string id = QMLiveState::m_qm_user->getUserAvatarId(entry - 1);
                    if (entry >= 8) break;  // the first page only
                    // Inside the cell and inside the delete mode's area, which starts at x 47.
                    const int x = 14 + entry / 2 * 80 + 40, y = 125 + entry % 2 * 56 + 5;
                    Tap(p, x, y);
                    const bool asked = p->GetSubState() == P::SUB_DELETE;
                    const bool may = id[0] != 's' && id != current;
                    EXPECT_EQ(asked, may) << id;
                    if (asked) {
                        ++offered;
                        p->OnMenuItemClicked(P::ITEM_NO);
                    }
                }
                EXPECT_EQ(offered, 1) << "mara-2, not the current mara-1";
                ++phase;
                return false;
            }
            default:
                // The current avatar chosen again sends no change.
                EXPECT_FALSE(p->SendChangeAvatar());
                p->OnMenuItemClicked(QMLiveState::ITEM_BACK);
                EXPECT_EQ(p->GetSubState(), P::SUB_VIEW);
                return true;
        }
    });
}

TEST_F(ServiceProfile, TheCountryGalleryPicksAFlagAndGoKeepsIt) {
    int frames = 0;
    bool opened = false;
    OnProfile("lea", [&](CQMLive*, P* p) {
        if (!p) return false;
        if (!opened) {
            opened = true;
            p->OnMenuItemClicked(P::ITEM_COUNTRY);
            EXPECT_EQ(p->GetSubState(), P::SUB_COUNTRIES);
            EXPECT_EQ(p->GetEntryCount(), QMLiveState::COUNTRY_COUNT);
            // Page edges: columns 81 apart from x 87 over 306 pixels, rows 63 apart from y 125.
            struct Hit {
                int x, y, entry;
            };
            const Hit hits[] = {{87, 125, 0},  {167, 125, 0},  {168, 125, 2},
                                {392, 188, 7}, {393, 125, -1}, {87, 188, 1}};
            for (const Hit& h : hits) EXPECT_EQ(p->EntryAt(h.x, h.y), h.entry) << h.x << "," << h.y;
            // A drag to the left turns to the next page.
            p->HandleEvent(Touch(_event::STATE_PRESSED, 300, 150));
            for (int x = 300; x >= 100; x -= 20) {
                p->HandleEvent(Touch(_event::STATE_HELD, x, 150));
                p->UpdateAnimation();
            }
            p->HandleEvent(Touch(_event::STATE_RELEASED, 100, 150));
            EXPECT_EQ(p->GetPage(), 1);
            return false;
        }
        if (++frames < 30) return false;  // the page comes to rest
        EXPECT_EQ(p->GetOffset(), -378);
        // Entry 9 of page 1 (column 0, row 1) is country 10; it flies to the spot, then is highlighted.
        Tap(p, 100, 200);
        EXPECT_TRUE(p->IsFlying());
        for (int i = 0; i < 5; ++i) p->UpdateAnimation();
        EXPECT_EQ(p->GetHighlightedCountry(), 10);
        p->OnMenuItemClicked(QMLiveState::ITEM_GO);
        EXPECT_EQ(p->GetSubState(), P::SUB_VIEW);
        EXPECT_EQ(p->GetCountry(), 10);
        return true;
    });
}

TEST_F(ServiceProfile, ANewUserNameLogsTheChatInAgainUnderIt) {
    bool sent = false;
    OnProfile("tomas", [&](CQMLive*, P* p) {
        if (!sent) {
            if (!p) return false;
            std::snprintf(p->UserName(), P::NAME_BYTES, "tomas_b");
            if (!p->Email()[0]) std::snprintf(p->Email(), P::EMAIL_BYTES, "tomas@example.org");
            p->OnMenuItemClicked(QMLiveState::ITEM_GO);
            EXPECT_EQ(p->GetLastRequest(), P::REQUEST_CHANGE_NAME);
            sent = true;
            return false;
        }
        if (p && p->GetSubState() == P::SUB_MESSAGE) {
            ADD_FAILURE() << p->GetMessageBox()->GetText();
            return true;
        }
        if (p) return false;
        EXPECT_STREQ(QMLiveState::m_qm_user->getUserName(), "tomas_b");
        EXPECT_TRUE(QMLiveState::m_qm_chat->IsLoggedIn());
        char user[16], password[16];
        int stamp = -1;
        EXPECT_TRUE(CQMLive::ReadUserInfo(user, sizeof user, password, sizeof password, &stamp));
        EXPECT_STREQ(user, "tomas_b");
        EXPECT_EQ(stamp, 0);
        return true;
    });
}

}  // namespace
