// The online session's driver on hand-built lobby replies: the room list's bounds and full rooms, the
// room's settings blob, the launched match ignoring the lobby's errors, the automatic match without a
// kind, a time-out while logging out, and the bounded address and partner name.
#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include <string>
#include "Online/Lobby/LobbyFrame.h"
#include "Online/OnlineState.h"

namespace {

// A lobby client whose pending request a test sets, as if the request had gone out.
struct PendingLobby : QMVarnetMPLobby {
    PendingLobby() : QMVarnetMPLobby(nullptr, nullptr) {}
    void Pend(unsigned char code) { m_nPending = code; }
};

class Driver : public ::testing::Test {
protected:
    void SetUp() override {
        COnlineState::m_nState = 0;
        COnlineState::m_nProcessState = 0;
        COnlineState::m_nErrorCode = 0;
        COnlineState::m_nMatchState = 0;
    }
    // A reply positioned after its result, as the lobby client hands it on.
    static std::unique_ptr<DataPacketLobby> Reply(const std::function<void(DataPacketLobby&)>& fields) {
        DataPacketLobby w;
        fields(w);
        w.packMessage();
        auto r = std::make_unique<DataPacketLobby>();
        r->setMessageBody(w.getMessageBody() + 2, w.getMessageLen() - 2);
        return r;
    }
    static void Text(DataPacketLobby& p, const std::string& s) {
        p.addShort(static_cast<short>(s.size()));
        if (!s.empty()) p.addQueryString(s.data(), static_cast<short>(s.size()));
    }
    COnlineState driver{nullptr};
};

TEST_F(Driver, ARoomListKeepsThirtyTwoAndMarksFullRoomsFull) {
    COnlineState::m_nState = COnlineState::STATE_SEARCH;
    COnlineState::m_nProcessState = 1;
    auto list = Reply([](DataPacketLobby& p) {
        p.addInt(40);
        for (int i = 0; i < 40; ++i) {
            p.addInt(100 + i);
            Text(p, "owner" + std::to_string(i));
            Text(p, "");
            p.addByte(2);               // maximum players
            p.addByte(i == 3 ? 2 : 0);  // status
            p.addByte(0);
            p.addByte(0);
            p.addInt(i % 2 ? 2 : 1);  // players
            p.addInt(0);
        }
    });
    driver.OnMPListSessionSuccess(list.get());
    EXPECT_EQ(COnlineState::m_nProcessState, 0);
    ASSERT_EQ(COnlineState::m_nLobbyCount, 32);
    EXPECT_EQ(COnlineState::m_arLobbyID[31], 131);
    EXPECT_STREQ(COnlineState::m_arszLobbyName[31], "owner31");
    EXPECT_EQ(COnlineState::m_arszLobbyStatus[0], 0);  // one of two
    EXPECT_EQ(COnlineState::m_arszLobbyStatus[1], 1);  // two of two, sent as 0
    EXPECT_EQ(COnlineState::m_arszLobbyStatus[3], 2);  // the server's own status is kept
    EXPECT_EQ(COnlineState::m_arszLobbyStatus[2], 0);
}

TEST_F(Driver, TheRoomSettingsBlobRoundTripsAndOnlyEightBytesAreTaken) {
    char blob[32];
    COnlineState::MakeRoomData(3, 2, 1, 0, 4, blob, sizeof blob);
    EXPECT_STREQ(blob, "GAME-AwIBAAFNTQA=");  // 3 2 1 0, kind 4 sent as 1, "MM", 0
    unsigned char param[8] = {};
    ASSERT_TRUE(COnlineState::ReadRoomData(blob, static_cast<int>(std::strlen(blob)), param));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(param), 8), std::string("\x03\x02\x01\x00\x01MM\x00", 8));

    struct Case {
        const char* blob;
        const char* why;
    } refused[] = {
        {"GAME-AwIBAAFNTQAA", "nine bytes"},
        {"GAME-AwIBAAFNTQ==", "seven bytes"},
        {"GAME-AwIBAAFNTQAAAwIBAAFNTQAAAwIBAAFNTQAAAwIBAAFNTQAA", "far more"},
        {"ROOM-AwIBAAFNTQA=", "another prefix"},
        {"GAME-A*IBAAFNTQA=", "not Base64"},
        {"GAME", "too short"},
    };
    for (const Case& c : refused) {
        unsigned char untouched[8] = {9, 9, 9, 9, 9, 9, 9, 9};
        EXPECT_FALSE(COnlineState::ReadRoomData(c.blob, static_cast<int>(std::strlen(c.blob)), untouched)) << c.why;
        EXPECT_EQ(untouched[0], 9) << c.why;
    }

    // Read from a room's information: the settings and where they came from; a bad blob fails.
    COnlineState::m_nState = COnlineState::STATE_ROOM_INFO;
    COnlineState::m_nProcessState = 1;
    auto info = Reply([&](DataPacketLobby& p) {
        Text(p, "alice");
        p.addBlob(blob, static_cast<short>(std::strlen(blob)));
    });
    driver.OnMPGetLobbyInfo(info.get());
    EXPECT_EQ(COnlineState::m_nProcessState, 0);
    EXPECT_EQ(std::vector<int>(COnlineState::m_iUserInfoInLobby, COnlineState::m_iUserInfoInLobby + 5),
              (std::vector<int>{2, 3, 2, 1, 0}));
    COnlineState::m_nProcessState = 1;
    auto bad = Reply([](DataPacketLobby& p) {
        Text(p, "alice");
        char longer[] = "GAME-AwIBAAFNTQAAAwIBAAFNTQAA";
        p.addBlob(longer, static_cast<short>(std::strlen(longer)));
    });
    driver.OnMPGetLobbyInfo(bad.get());
    EXPECT_EQ(COnlineState::m_nProcessState, 2);
    EXPECT_EQ(COnlineState::m_iUserInfoInLobby[1], 3);
}

TEST_F(Driver, ALaunchedMatchIgnoresTheLobbysErrors) {
    auto launch = Reply([](DataPacketLobby& p) { Text(p, "127.0.0.1"); });
    COnlineState::m_nState = COnlineState::STATE_WAIT_IN_ROOM;
    COnlineState::m_nProcessState = 1;
    driver.OnMPStartGameSuccess(launch.get());
    EXPECT_EQ(COnlineState::m_nState, COnlineState::STATE_LAUNCHED);
    EXPECT_EQ(COnlineState::m_nProcessState, 0);
    EXPECT_STREQ(COnlineState::m_szMatchHost, "127.0.0.1");
    driver.OnMPNetworkError(-2);
    EXPECT_EQ(COnlineState::m_nState, COnlineState::STATE_LAUNCHED);
    EXPECT_EQ(COnlineState::m_nProcessState, 0);
    EXPECT_EQ(COnlineState::m_nErrorCode, 0);
}

TEST_F(Driver, AnAutomaticMatchWithoutAKindIsBusyAndSendsNothing) {
    COnlineState::m_pLobby = new PendingLobby();
    driver.BeginAutoMatch();
    EXPECT_EQ(COnlineState::m_nState, COnlineState::STATE_AUTO_MATCH);
    EXPECT_EQ(COnlineState::m_nProcessState, 1);
    // A request before a login would have failed with 50 at once: nothing went to the lobby.
    EXPECT_EQ(COnlineState::m_pLobby->GetLastError(), 0);
    EXPECT_FALSE(COnlineState::m_pLobby->IsAutoMatch());
}

TEST_F(Driver, ATimeOutWhileLoggingOutEndsTheLogout) {
    auto* lobby = new PendingLobby();
    COnlineState::m_pLobby = lobby;
    COnlineState::m_nState = COnlineState::STATE_LOGOUT;
    COnlineState::m_nProcessState = 1;
    COnlineState::m_nMatchState = 2;
    lobby->Pend(15);
    driver.OnMPNetworkError(16434);
    EXPECT_EQ(COnlineState::m_nState, 0);
    EXPECT_EQ(COnlineState::m_nProcessState, 0);
    EXPECT_EQ(COnlineState::m_nMatchState, 0);
    // Any other failure while logging out is one.
    COnlineState::m_nState = COnlineState::STATE_LOGOUT;
    COnlineState::m_nProcessState = 1;
    driver.OnMPNetworkError(-2);
    EXPECT_EQ(COnlineState::m_nProcessState, 2);
    EXPECT_EQ(COnlineState::m_nErrorCode, -2);
}

TEST_F(Driver, TheLobbyAddressAndThePartnerNameStayInTheirFields) {
    COnlineState::m_nState = COnlineState::STATE_LOBBY_ADDRESS;
    COnlineState::m_nProcessState = 1;
    char address[] = "127.0.0.1:7651";
    driver.OnRequestSuccess(107, address, static_cast<int>(std::strlen(address)));
    EXPECT_STREQ(COnlineState::m_szLobbyServiceIP, "socket://127.0.0.1:7651");
    EXPECT_EQ(COnlineState::m_nProcessState, 0);
    std::string longer(60, 'h');
    longer += ":1";
    COnlineState::m_nProcessState = 1;
    driver.OnRequestSuccess(108, &longer[0], static_cast<int>(longer.size()));
    EXPECT_EQ(COnlineState::m_nProcessState, 2);
    EXPECT_STREQ(COnlineState::m_szLobbyServiceIP, "socket://127.0.0.1:7651");

    COnlineState::SetPartnerName("a-very-long-partner-name");
    EXPECT_EQ(std::strlen(COnlineState::m_szPartnerName), sizeof COnlineState::m_szPartnerName - 1);
}

}  // namespace
