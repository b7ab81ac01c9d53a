// The match's human inputs: one per user (the local one, and in a multiplayer match each further user),
// built with the AI manager and again at each match start, counted per side. The sides bind them to
// their players.
#pragma once
#include "game/ai/AIBase.h"
#include "game/ai/Input.h"

class CAIManager;

class CInputManager : public CAIBase {
public:
    enum { MAX_INPUTS = 4 };
    explicit CInputManager(CAIManager* owner = nullptr);
    virtual ~CInputManager();
    CInputManager(const CInputManager&) = delete;
    CInputManager& operator=(const CInputManager&) = delete;

    // Every input released, then one per valid user of the match, and the counts.
    void AllocInputManagerByUserCount();
    // Makes n inputs (1 to MAX_INPUTS): input 0 is the local user's, on the side he plays.
    void InitializeInput(int n);
    void CalculateInputCountOfTeam();
    // The counts again once the sides have bound the inputs.
    void RecountInputs() { CalculateInputCountOfTeam(); }
    // An input whose user has left loses its player, who returns to the computer; then the counts.
    void ReAllocInputManagerByUserValidState();
    void DeactivateInput(int i);
    void ReleaseAllInput();
    // Null outside 0..count-1.
    CInput* GetInput(int i) const { return i >= 0 && i < m_nInputCount ? m_pInputs[i] : nullptr; }
    int GetInputCount() const { return m_nInputCount; }
    // The active inputs of side 0 or 1.
    int GetTeamInputCount(int side) const { return side == 0 || side == 1 ? m_nTeamInputs[side] : 0; }
    CAIManager* GetOwner() const { return m_pOwner; }

    int m_nTeamInputs[2] = {};
    int m_nInputCount = 0;
    CInput* m_pInputs[MAX_INPUTS] = {};
    CAIManager* m_pOwner = nullptr;
};
