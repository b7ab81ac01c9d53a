// A store test's own "/Res/" with a fixture database written by the writers of tools/lib, and its own
// empty "/Home/" for the save file.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DataBaseWriter.h"
#include "FolderFixture.h"
#include "HeadlessGame.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "host/Host.h"

// Every player is in exactly one squad or on the free-agent list, and every squad count is its players.
inline void ExpectSquadsWhole(CTournament& store) {
    std::map<int, int> seen;
    for (int t = 0; t < DataBaseFormat::TEAM_COUNT; ++t) {
        int count = 0;
        for (int s = 0; s < DataBaseFormat::SQUAD_SLOTS; ++s) {
            uint16_t id = store.GetTeamMemberIndex(t, s);
            if (id == DataBaseFormat::NO_ID) continue;
            ++seen[id];
            ++count;
        }
        EXPECT_EQ(store.m_Teams[t].m_nSquadCount, count) << "team " << t;
    }
    for (uint16_t id : store.GetFreeAgents()) ++seen[id];
    ASSERT_EQ(seen.size(), static_cast<size_t>(DataBaseFormat::PLAYER_COUNT));
    for (const auto& p : seen) EXPECT_EQ(p.second, 1) << "player " << p.first;
}

class StoreTest : public kvtest::FolderFixture {
protected:
    void SetUp() override {
        FolderFixture::SetUp();
        WriteFixtureDataBase();
    }
    void TearDown() override {
        m_store.reset();
        FolderFixture::TearDown();
    }

    // Team t: ability 60 + t % 30, formation t % 24. Player i: born 1975 + i % 20 in month 1 + i % 12,
    // main position bit i % 14, named "Player<i>".
    static std::vector<DataBaseFormat::SDbTeamRecord> FixtureTeams() {
        std::vector<DataBaseFormat::SDbTeamRecord> teams(DataBaseFormat::TEAM_COUNT);
        for (int t = 0; t < DataBaseFormat::TEAM_COUNT; ++t) {
            std::memset(&teams[t], 0, sizeof teams[t]);
            teams[t].m_nAttr13 = 0x12;
            teams[t].m_nAttr24 = 0x34;
            teams[t].m_nAttr56 = 0x56;
            teams[t].m_nFormation = static_cast<uint8_t>(t % 24);
            teams[t].m_nRatings[0] = static_cast<uint8_t>(60 + t % 30);
        }
        return teams;
    }
    static DataBaseFormat::SDbPlayerRecord FixturePlayer(int i) {
        DataBaseFormat::SDbPlayerRecord p;
        std::memset(&p, 0, sizeof p);
        p.SetBirthDate(1975 + i % 20, 1 + i % 12, 1 + i % 28);
        DataBaseFormat::SetU16LE(p.m_PosFlags, 1u << (i % 14));
        for (int a = 0; a < 9; ++a) p.m_Abilities[a] = static_cast<uint8_t>(50 + (i + a) % 40);
        p.m_Abilities2[0] = 180;
        p.m_Abilities2[1] = 75;
        p.m_nValues = 0x21;
        p.m_nSkills = 0x81;
        std::strcpy(p.m_szShort, "AB");
        return p;
    }
    void WriteFixtureDataBase(const std::vector<std::string>* names = nullptr) {
        std::vector<DataBaseFormat::SDbPlayerRecord> players;
        std::vector<std::string> defaultNames;
        for (int i = 0; i < DataBaseFormat::PLAYER_COUNT; ++i) {
            players.push_back(FixturePlayer(i));
            defaultNames.push_back("Player" + std::to_string(i));
        }
        std::vector<uint8_t> playerBin, nameBin;
        kvtools::WriteDbPlayers(players, names ? *names : defaultNames, playerBin, nameBin);
        PutRes("db_team.bin", kvtools::WriteDbTeam(FixtureTeams(), {7, 8, 9}));
        PutRes("db_player.bin", playerBin);
        PutRes("db_name.bin", nameBin);
    }

    // A new store as the game makes it at start-up.
    CTournament& StartStore(int* answer = nullptr) {
        m_store.reset();
        m_store.reset(new CTournament());
        int a = m_store->SaveStartUpCheck();
        if (answer) *answer = a;
        return *m_store;
    }

    std::string SavePath() const { return m_home + "/kvbsav"; }
    std::vector<unsigned char> SaveBytes() const { return ReadHostFile(SavePath()); }

    std::unique_ptr<CTournament> m_store;
};
