// Starts a match and runs the per-frame AI order.
#pragma once

class CDevice {
public:
    // 2: no human player in the match (computer against computer).
    int m_nCareerHeroMode = 0;
    // The first-run tutorial is running.
    bool m_bTutorial = false;
};
