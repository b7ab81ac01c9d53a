// Team talk (6): after the kits and whenever the match is paused. Each side's leader publishes its
// line-up record and says ready when its user confirms; the host writes the client's record into
// the line-up and goes on to loading once every side that has a player is ready.
#pragma once
#include <cstdint>
#include "Wireless/MPM3State.h"

class CTeam;

class CMPM3State_SubMain : public CMPM3State {
public:
    enum { MSG_ID = 13, RECORD_BYTES = 80, HOST_BYTES = 164, LEADER_BYTES = 84, ENTRIES = 13, PLAYERS = 11 };
    // One side's line-up as the messages carry it.
    struct Record {
        int16_t nReady = 0;
        uint16_t nWordA[ENTRIES] = {};  // the second and fourth byte of each line-up entry
        uint16_t nWordB[ENTRIES] = {};  // the first and third
        int16_t nFormation = 0;
        int16_t nMentality = 0;
        uint16_t nPlayer[PLAYERS] = {};  // each player's offsets: x in the high byte, z in the low
    };
    CMPM3State_SubMain(CMultiPlayerManager3* manager, int aid);
    int GetState() const override { return MPM3_STATE_SUB_MAIN; }
    void OnReceivedData(int peer, void* data, int length) override;
    void UpdateMPMState() override;

    // The user confirmed the team talk: this device's side is ready.
    void SetReady();
    // The set-piece taker this side asks for: team x 11 + index + 1 in the high byte, 0 none.
    void SetRequest(int word) { m_nMyRequest = int16_t(word); }
    int GetRequestOfSide(int side) const { return side == 0 || side == 1 ? m_nRequest[side] : 0; }
    const Record& GetRecord(int side) const { return m_Record[side == 1 ? 1 : 0]; }
    // The line-up editor's refresh of this device's side.
    void RefreshFromLineUp();

    static void Write(const Record& r, uint8_t* out);
    // False when the record holds what no line-up has (it is then left alone).
    static bool Read(const uint8_t* in, Record* r);

private:
    void FillFromLineUp(int side);
    // False, with nothing written, for changes of a running match that it does not allow.
    bool WriteIntoLineUp(int side) const;
    // A pause's team talk: the match has started.
    bool InMatch() const;
    CTeam* Team(int side) const;
    void EnterWhenReady();
    // The host makes the taker its client asked for the taker of the set piece.
    void TakeTakerRequest(int word);

    Record m_Record[2];
    int16_t m_nRequest[2] = {};
    int16_t m_nMyRequest = 0;
};
