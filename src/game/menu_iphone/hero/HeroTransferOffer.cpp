/*
 * Reuses the formation screen for an offering club: the factory's purpose picks the team, entry
 * forces the first kit, and going back restores the line-up order.
 */
#include "game/menu_iphone/hero/HeroTransferOffer.h"
#include <algorithm>
#include "game/ai/CupAndLeague/BecomeLegend.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/MenuFactory.h"

int CBaLViewOfferMenu::ShownTeam() const {
    CBecomeLegend* career = CTournament::GetBecomeLegend();
    const int offer = m_pFactory ? m_pFactory->m_nPurpose - PURPOSE_FIRST_OFFER : -1;
    if (!career || offer < 0 || offer >= OFFER_COUNT) return -1;
    const uint16_t club = career->GetOfferedClub(offer);
    // 0xFFFF stands for no club and becomes -1, the same answer as for a purpose outside 51 to 53.
    return club == 0xFFFF ? -1 : club;
}

void CBaLViewOfferMenu::OnEnter() {
    CFormationMenu::OnEnter();
    m_bShowNext = 0;
    m_bShowBack = 1;
    // The offered club in its own first kit.
    if (m_nKit != 0) {
        // The base OnEnter has already built the texture, so a changed kit needs a rebuild.
        m_nKit = 0;
        BuildPlayerTexture();
    }
}

void CBaLViewOfferMenu::GoBack() {
    if (!m_pFactory) return;
    // The side's own order comes back; the offers stay as drawn.
    std::copy(m_nOrderBackup, m_nOrderBackup + SQUAD, m_pFactory->m_nOrder);
    m_pFactory->m_bOfferFlag = 0;
    m_pFactory->ChangeMenu(OFFERS, 0, 0);
}
