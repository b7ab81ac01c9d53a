// The match's scene phases (entrance, kick-off, set piece, penalty, half end, card): the host, which
// runs the match, sends the whole visible scene and the phase's own values on every update; the
// client sends its keys and shows the scene. On the client each phase's constructor puts its match
// into the state the host announced.
#pragma once
#include <cstdint>
#include "Wireless/MPM3State.h"

class CPlayer;
class CTeamManager;

class CMPM3State_Scene : public CMPM3State {
public:
    enum { HEAD_BYTES = 368, MAX_BYTES = 380, CLIENT_BYTES = 6 };
    int GetState() const override { return m_nState; }
    void OnReceivedData(int peer, void* data, int length) override;
    void UpdateMPMState() override;
    int GetMessageBytes() const { return m_nBytes; }
    // The host's message now (GetMessageBytes() bytes).
    void BuildMessage(uint8_t* out);

protected:
    CMPM3State_Scene(CMultiPlayerManager3* manager, int aid, int state, int id, int bytes);
    // The host's values after the head, and the client's use of them.
    virtual void WriteTail(uint8_t* msg) = 0;
    virtual void ApplyTail(const uint8_t* msg) = 0;
    // False when the tail holds what no host sends.
    virtual bool TailValid(const uint8_t*) const { return true; }
    // The client's keys as this phase sends them, and what the host does with the client's message.
    virtual uint32_t ClientKeys(uint32_t held) const { return held; }
    virtual int ClientBytes() const { return CLIENT_BYTES; }
    // Most phases send the keys alone.
    virtual void WriteClientExtra(uint8_t*) {}
    virtual void TakeClientMessage(const uint8_t* msg);

    CTeamManager* TeamManager() const;
    // The caption the client has not been told yet, -1 none.
    int TakeEvent();
    void ApplyEvent(int event);
    // The set-piece step (368) and the event (370) most phases carry.
    void ApplyStepAndEvent(const uint8_t* msg);
    // And the taker (low byte of 372); returns that word.
    int ApplyStepEventAndTaker(const uint8_t* msg);
    void SetMatchStateForClient(int state, int side, int x = 0, int z = 0);

    int m_nState, m_nId, m_nBytes;
    int m_nLastEvent = -1;
    uint8_t m_Snapshot[MAX_BYTES] = {};
};

class CMPM3State_Entrance : public CMPM3State_Scene {
public:
    enum { MSG_ID = 15, MSG_BYTES = 372, NEW_TOUCH = 1 << 27 };
    CMPM3State_Entrance(CMultiPlayerManager3* manager, int aid);

protected:
    void WriteTail(uint8_t* msg) override;
    void ApplyTail(const uint8_t* msg) override;
    uint32_t ClientKeys(uint32_t held) const override { return held & NEW_TOUCH; }
    // The entrance only waits for a touch of the client's own; the host needs nothing of it.
    void TakeClientMessage(const uint8_t*) override {}
};

class CMPM3State_MatchKickOff : public CMPM3State_Scene {
public:
    enum { MSG_ID = 17, MSG_BYTES = 380 };
    CMPM3State_MatchKickOff(CMultiPlayerManager3* manager, int aid, int p1, int p2);

protected:
    void WriteTail(uint8_t* msg) override;
    void ApplyTail(const uint8_t* msg) override;
};

class CMPM3State_Placement : public CMPM3State_Scene {
public:
    enum { MSG_ID = 18, MSG_BYTES = 380 };
    CMPM3State_Placement(CMultiPlayerManager3* manager, int aid, int p1, int p2, int p3);

protected:
    void WriteTail(uint8_t* msg) override;
    void ApplyTail(const uint8_t* msg) override;
};

class CMPM3State_Penalty : public CMPM3State_Scene {
public:
    enum { MSG_ID = 19, MSG_BYTES = 380, CLIENT_PENALTY_BYTES = 10 };
    CMPM3State_Penalty(CMultiPlayerManager3* manager, int aid, int p1, int p2, int p3);
    // The client's shot: power and aim (-1 none), sent with its keys.
    void SetShot(int power, int aim) { m_nPower = int16_t(power), m_nAim = int16_t(aim); }
    int GetClientPower() const { return m_nClientPower; }
    int GetClientAim() const { return m_nClientAim; }

protected:
    void WriteTail(uint8_t* msg) override;
    void ApplyTail(const uint8_t* msg) override;
    int ClientBytes() const override { return CLIENT_PENALTY_BYTES; }
    void WriteClientExtra(uint8_t* msg) override;
    void TakeClientMessage(const uint8_t* msg) override;

private:
    int16_t m_nPower = 0, m_nAim = -1;
    int m_nClientPower = 0, m_nClientAim = -1;
};

class CMPM3State_HalfEnd : public CMPM3State_Scene {
public:
    enum { MSG_ID = 20, MSG_BYTES = 380, PAGES = 6, UPDATES_A_PAGE = 6 };
    CMPM3State_HalfEnd(CMultiPlayerManager3* manager, int aid, int p1, int p2);
    int GetPage() const { return m_nPage; }
    // That page's two statistics words.
    void GetPageValues(int page, int16_t out[2]) const;
    const int16_t* GetShownValues() const { return m_nShown; }

protected:
    void WriteTail(uint8_t* msg) override;
    void ApplyTail(const uint8_t* msg) override;
    bool TailValid(const uint8_t* msg) const override;

private:
    int m_nPage = 0, m_nPageUpdates = 0;
    int16_t m_nShown[2] = {};
};

class CMPM3State_Card : public CMPM3State_Scene {
public:
    enum { MSG_ID = 22, MSG_BYTES = 376, EVENT_BOOKING = 19 };
    CMPM3State_Card(CMultiPlayerManager3* manager, int aid, int p1, int p2, int p3);

protected:
    void WriteTail(uint8_t* msg) override;
    void ApplyTail(const uint8_t* msg) override;
};

// The result (14): the host's final statistics, score and ratings, and both users' after-match
// choices (rematch or leave) as the result screens write them.
class CMPM3State_Result : public CMPM3State {
public:
    enum { MSG_ID = 21, HOST_BYTES = 116, CLIENT_BYTES = 4, STATS_BYTES = 24, RATINGS = 26 };
    CMPM3State_Result(CMultiPlayerManager3* manager, int aid);
    int GetState() const override { return MPM3_STATE_RESULT; }
    void OnReceivedData(int peer, void* data, int length) override;
    void UpdateMPMState() override;
    void SetChoice(int first, int second) { m_nFirst = uint8_t(first), m_nSecond = uint8_t(second); }
    // That peer's choices (first, second) as last heard.
    int GetFirstChoice(int aid) const { return aid == 0 || aid == 1 ? m_nPeerFirst[aid] : 0; }
    int GetSecondChoice(int aid) const { return aid == 0 || aid == 1 ? m_nPeerSecond[aid] : 0; }
    // The host's record as received (the client) or as last sent (the host).
    const uint8_t* GetRecord() const { return m_Record; }
    void BuildMessage(uint8_t* out);
    // The host has its result at once; the client once the host's record has come.
    bool HasResult() const { return IsParent() || m_bReceived; }

private:
    // Both logs end with the same line when both devices saw the same match.
    static void LogResult(bool final, int period, int home, int away);

    uint8_t m_Record[HOST_BYTES] = {};
    uint8_t m_nFirst = 0, m_nSecond = 0;
    uint8_t m_nPeerFirst[2] = {}, m_nPeerSecond[2] = {};
};
