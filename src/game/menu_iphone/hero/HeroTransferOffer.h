// Menu 103: the squad of a club that offers the new hero his first contract (purpose 51, 52 or 53: the
// first, second or third offer), read-only in the line-up screens' layout: rows, pages and the
// walking player as everywhere, but a press changes nothing. Back returns to the offers.
#pragma once
#include "game/menu_iphone/lineup/FormationMenu.h"

class CBaLViewOfferMenu : public CFormationMenu {
public:
    enum { OFFERS = 92, PURPOSE_FIRST_OFFER = 51, OFFER_COUNT = 3 };
    explicit CBaLViewOfferMenu(CMenuFactory* factory) : CFormationMenu(factory) {}
    void OnEnter() override;
    // The squad is only shown.
    void OnItemPressed() override {}
    // Nothing to confirm: the squad is only shown.
    void GoNext() override {}
    void GoBack() override;
    // The offered club of the purpose, or -1.
    int ShownTeam() const override;
};
