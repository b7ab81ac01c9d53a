// Pool 6 of a side: pressing the ball owner. Holds at most two members, each a presser (type 0) or
// his assistant (type 1).
#pragma once
#include <cstdint>
#include "game/ai/AIPool.h"

class CPressPool : public CAIPool {
public:
    enum { PRESSER = 0, ASSISTANT = 1, EMPTY = 255 };
    int GetType() override { return 6; }  // its row of the pool table
    void InitializePool(CTeam* team) override {
        m_pTeam = team;
        SetCapacity(2);
        Clean();
    }
    // 1 when the pitch slot joined as a presser or assistant.
    int Add(int slot, int type);
    int Add(int slot) override { return Add(slot, PRESSER); }
    int Remove(int slot) override;
    void Clean() override;
    // The slot of the presser without human input, -1 none; the slot of the first assistant, -1 none.
    int GetPressPlayerID() const;
    int GetAsistPlayerID() const;
    // Presses the opponent who has the ball; nobody owns it, or it is held in hands: the pool empties.
    void Update() override;
    void UpdateOnePlayer(int index, CPlayer* owner);

    uint8_t m_nPressType[2] = {EMPTY, EMPTY};
};
