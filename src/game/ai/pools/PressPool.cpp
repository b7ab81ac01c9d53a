/*
 * Keeps up to two players of a side on the Press command against the ball owner. The types stand
 * in the same order as the base pool's members, so adding, removing and cleaning must change both
 * together. Each update either empties the pool or refreshes every member's command with his type
 * and his partner.
 */
#include "game/ai/pools/PressPool.h"
#include "game/ai/FootBall.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"
#include "game/ai/TeamShareStatus.h"

int CPressPool::Add(int slot, int type) {
    if (!CAIPool::Add(slot)) return 0;
    // The base pool has just appended the player, so his type belongs at the last index.
    m_nPressType[m_nCount - 1] = static_cast<uint8_t>(type);
    return 1;
}

int CPressPool::Remove(int slot) {
    int at = CAIPool::Remove(slot);
    if (at < 0) return at;
    // Types close up as the members do: removing index 0 from {0, 1} gives {1, 1}, and the line
    // after the loop makes it {1, 255}.
    for (int i = at; i + 1 < 2; ++i) m_nPressType[i] = m_nPressType[i + 1];
    m_nPressType[1] = EMPTY;
    return at;
}

void CPressPool::Clean() {
    CAIPool::Clean();
    m_nPressType[0] = m_nPressType[1] = EMPTY;
}

int CPressPool::GetPressPlayerID() const {
    const CPlayer* first = GetMember(0);
    const CPlayer* second = GetMember(1);
    if (first && m_nPressType[0] == PRESSER && !first->m_pInput) return first->m_nPosIndex;
    // A first member with human input rules out the second as well, whatever the first one's type.
    if (second && m_nPressType[1] == PRESSER && (!first || !first->m_pInput)) return second->m_nPosIndex;
    return -1;
}

int CPressPool::GetAsistPlayerID() const {
    for (int i = 0; i < 2; ++i)
        if (GetMember(i) && m_nPressType[i] == ASSISTANT) return GetMember(i)->m_nPosIndex;
    return -1;
}

void CPressPool::Update() {
    _TeamShareStatus* ss = m_pTeam ? m_pTeam->m_pShareStatus : nullptr;
    CFootBall* ball = ss ? ss->pFootBall : nullptr;
    if (!ss || !ball || m_nCount == 0) return;
    CPlayer* owner = ss->pBallOwner;
    if (!owner || ball->m_bCaptured) {
        // Index 0 is taken each time because removal moves the other member down. Press is
        // cancelled only when the ball has an owner.
        while (m_nCount > 0) {
            CPlayer* p = m_pMembers[0];
            if (owner && p->m_Status.nCommand == PLAYER_COMMAND_PRESS) p->CancelCurrentCommand();
            Remove(p->m_nPosIndex);
        }
        return;
    }
    for (int i = 0; i < m_nCount; ++i) UpdateOnePlayer(i, owner);
}

void CPressPool::UpdateOnePlayer(int index, CPlayer* owner) {
    CPlayer* p = m_pMembers[index];
    const CPlayer* partner = GetMember(1 - index);
    int type = m_nPressType[index] == ASSISTANT ? CPlayerCmd_Press::TYPE_ASSISTANT : CPlayerCmd_Press::TYPE_PRESSER;
    int command = p->m_Status.nCommand;
    if (command == PLAYER_COMMAND_PRESS) {
        // A running Press is changed in place, so it does not start over when the partner joins or
        // leaves.
        p->m_CmdPress.m_Param.nType = type;
        p->m_CmdPress.m_Param.nPartnerSlot = partner ? partner->m_nPosIndex : -1;
        return;
    }
    bool tackling = command == PLAYER_COMMAND_TACKLE || command == PLAYER_COMMAND_SLIDETACKLE;
    // A tackle is played to its end before Press may replace it.
    if (tackling && !p->IsCommandFinished()) return;
    _PressCmdParam start = {};
    start.nOwnerSlot = owner->m_nPosIndex;
    start.nType = type;
    start.nPartnerSlot = partner ? partner->m_nPosIndex : -1;
    p->SetCommand(PLAYER_COMMAND_PRESS, &start);
}
