// A store test's own "/Res/" with a fixture database written by the writers of tools/lib, and its own
// empty "/Home/" for the save file.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "DataBaseWriter.h"
#include "HeadlessGame.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "host/Host.h"

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::ResetConfig();
        std::string root = kvtest::FreshHome();
        m_res = root + "/res";
        m_home = root + "/home";
        ::mkdir(m_res.c_str(), 0755);
        ::mkdir(m_home.c_str(), 0755);
        host::GetConfig().resDir = m_res;
        host::GetConfig().homeDir = m_home;
        WriteFixtureDataBase();
    }
    void TearDown() override {
        m_store.reset();
        host::ResetConfig();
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

    static void WriteHostFile(const std::string& path, const std::vector<unsigned char>& bytes) {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr) << path;
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    static std::vector<unsigned char> ReadHostFile(const std::string& path) {
        std::vector<unsigned char> out;
        FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) return out;
        std::fseek(f, 0, SEEK_END);
        long n = std::ftell(f);
        std::fseek(f, 0, SEEK_SET);
        out.resize(n > 0 ? static_cast<size_t>(n) : 0);
        if (n > 0 && std::fread(out.data(), 1, out.size(), f) != out.size()) out.clear();
        std::fclose(f);
        return out;
    }
    void PutRes(const std::string& name, const std::vector<unsigned char>& bytes) {
        WriteHostFile(m_res + "/" + name, bytes);
    }
    std::string SavePath() const { return m_home + "/kvbsav"; }
    std::vector<unsigned char> SaveBytes() const { return ReadHostFile(SavePath()); }

    std::string m_res, m_home;
    std::unique_ptr<CTournament> m_store;
};
