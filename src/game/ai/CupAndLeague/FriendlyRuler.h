// The ruler of a series of friendlies (the single-player career's national-team friendlies): my team at
// home against each of eight teams in turn. No points, no next round to fill, no computer cards.
#pragma once
#include "game/ai/CupAndLeague/MatchRuler.h"

class CFriendlyRuler : public CMatchRuler {
public:
    enum { ROUNDS = 8 };

    // Friendlies eliminate nobody, keep no table, draw no next fixtures and give no cards.
    bool IsElimination() override { return false; }
    void CalcMatchScore(unsigned) override {}
    void SetNextMatchList() override {}
    // One round per opponent, teams[0] to teams[7].
    void InitMatchRecords(std::vector<uint16_t>& teams) override;
    // Friendlies eliminate nobody, keep no table, draw no next fixtures and give no cards.
    void SetRedYellowCards() override {}

protected:
    // Friendlies are played inside other competitions and carry their type.
    bool AcceptsType(int type) const override {
        return (type >= 0 && type < CL_TYPE_COUNT) || type == CL_LEAGUE_CUP || type == CL_NONE;
    }
    bool IsSoundState() const override;
};
