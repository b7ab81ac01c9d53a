#include "game/menu_iphone/hero/HeroTransferSquad.h"

void CBaLMyTeamInfoPlayerMenu::OnEnter() {
    CMasterLeagueMyTeamInfoMenu::OnEnter();
    // The season stays; without other seasons no arrows are drawn.
    m_nSeasons = 0;
    m_nTouchPage = 0;
}
