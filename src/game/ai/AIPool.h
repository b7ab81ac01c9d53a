// A group of one side's players who share one task and are driven together each update. Every side
// owns eighteen pools for the whole run; a player belongs to at most one (his status points at it).
// A pool takes a player from another only when its level is higher, unless the move is forced.
#pragma once

class CTeam;
class CPlayer;

enum AI_POOL_TYPE {
    AI_POOL_FORMATION = 0,
    AI_POOL_DRIBBLE = 1,
    AI_POOL_TACTIC = 2,
    AI_POOL_SUPPORT = 3,
    AI_POOL_SPEECHCONTROL = 4,
    AI_POOL_MARK = 5,
    AI_POOL_PRESS = 6,
    AI_POOL_GOFORBALL = 7,
    AI_POOL_EMOTION = 8,
    AI_POOL_KICKOFF = 9,
    AI_POOL_GOALKICK = 10,
    AI_POOL_CORNERKICK = 11,
    AI_POOL_THROWIN = 12,
    AI_POOL_CARD = 13,
    AI_POOL_FREEKICK = 14,
    AI_POOL_PENALTY = 15,
    AI_POOL_HALFTIME = 16,
    AI_POOL_ENTRANCE = 17,
    AI_POOL_COUNT = 18,
};

class CAIPool {
public:
    enum { DEFAULT_CAPACITY = 11 };
    CAIPool() {}
    CAIPool(const CAIPool&) = delete;
    CAIPool& operator=(const CAIPool&) = delete;

    // No effect on this device: the base pool has no action of its own to begin.
    virtual void OnInitializeAction() {}
    // No effect on this device: a pool without a scene has nothing to cut short.
    virtual void Skip() {}
    virtual int GetLevel() { return 0; }
    // 1 when the pitch slot joined; 0 when the pool is full or he is a member already.
    virtual int Add(int slot);
    // His former position among the members, or -1 when he is not one.
    virtual int Remove(int slot);
    virtual void Clean();
    // No effect on this device: the base pool drives nobody.
    virtual void Update() {}
    virtual void InitializePool(CTeam* team);
    virtual int GetType() = 0;
    // GetType, asked once: every pool answers one constant, and the cleaning asks it for each player.
    int Type() { return m_nType >= 0 ? m_nType : (m_nType = GetType()); }
    virtual ~CAIPool();

    // 1 when a pool of that level may be robbed of its members by this one.
    int CanCover(int level) { return level < GetLevel() ? 1 : 0; }
    int CanCover(AI_POOL_TYPE pool);
    void InitializeAction();
    int GetDifficult() const;
    void SetPlacementState(int placement);
    void SetPlayerInputHandle(CPlayer* player);
    void ResetPlayer(CPlayer* player);
    // The team's position grid with a block around every available outfield player outside this pool.
    void InitializePositionGrid();
    // Marks the player's cell, or the first free cell of the rings around it, and with move places
    // him at a random point of that cell; his own cell when none is free.
    void SelectPosition(CPlayer* player, bool move);

    int GetCount() const { return m_nCount; }
    CPlayer* GetMember(int i) const { return i >= 0 && i < m_nCount ? m_pMembers[i] : nullptr; }
    bool IsMember(const CPlayer* player) const;

    int m_nActionStep = 0;
    int m_nCount = 0;
    int m_nCapacity = 0;
    CPlayer** m_pMembers = nullptr;
    CTeam* m_pTeam = nullptr;

protected:
    void SetCapacity(int capacity);
    int m_nType = -1;  // GetType once asked
    // The block radius the grid uses this update: 1 defending, 2 attacking, 0 before a placement.
    int GridRadius() const;
};
