#include "game/ai/pools/PressPool.h"
#include "game/ai/Player.h"

int CPressPool::Add(int slot, int type) {
    if (!CAIPool::Add(slot)) return 0;
    m_nPressType[m_nCount - 1] = static_cast<uint8_t>(type);
    return 1;
}

int CPressPool::Remove(int slot) {
    int at = CAIPool::Remove(slot);
    if (at < 0) return at;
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
    if (second && m_nPressType[1] == PRESSER && (!first || !first->m_pInput)) return second->m_nPosIndex;
    return -1;
}

int CPressPool::GetAsistPlayerID() const {
    for (int i = 0; i < 2; ++i)
        if (GetMember(i) && m_nPressType[i] == ASSISTANT) return GetMember(i)->m_nPosIndex;
    return -1;
}
