// Pool 5 of a side: man-marking. Each member stays goal-side of one opponent. Holds its members (at
// most 11).
#pragma once
#include <cstdint>
#include "game/ai/AIPool.h"

class CMarkPool : public CAIPool {
public:
    int GetType() override { return 5; }  // its row of the pool table
    // Marks the opponent (his pitch slot), taking him from another marker; a member only changes mark.
    int Add(int slot, int opponent);
    using CAIPool::Add;
    void Update() override;
    void UpdateOnePlayer(CPlayer* member, const CPlayer* deepest);
    // The slot of the member marking the opponent, -1 none.
    int ChechEnemyInMark(int opponent) const;
    // Whether the member marking him stands close to him.
    bool CheckEnemyBeMarked(int opponent) const;
    // The opponent the member marks, -1 none.
    int GetPlayerMarkID(int slot) const;

    // By pitch slot.
    int m_nMarked[11] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    uint8_t m_bClose[11] = {};
    int m_nDelay[11] = {};

private:
    int MarkDelay(const CPlayer* member) const;
};
