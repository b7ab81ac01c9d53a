/*
 * Shows the saved online matches two to a screen and moves through them one record at a time.
 * Nothing is kept between frames: drawing and paging down both go through Read, which fetches the
 * raw bytes of a record and has Decode turn them into an Entry. The menu's own state is just
 * m_nFirst, the record at the top of the screen, which stays between 0 and LAST_RECORD.
 */
#include "game/menu_iphone/online/MPMatchHistoryMenu.h"
#include <cstdio>
#include <cstring>
#include <ctime>
#include "game/Game.h"
#include "game/MatchHistorySave.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/Font.h"
#include "system/Graphics.h"

namespace {

const unsigned kWhite = 0xFFFFFFFFu, kGrey = 0xFFB0B0B0u;

// The bytes are joined lowest first, so neither the machine's byte order nor the alignment of p
// matters: 0x10 0x27 0x00 0x00 gives 10000.
int IntAt(const uint8_t* p) {
    return static_cast<int>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                            static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

// A name may fill all 16 bytes of its field without a closing zero, so the copy adds one in a
// 17th.
void NameAt(const uint8_t* p, char out[17]) {
    std::memcpy(out, p, 16);
    out[16] = 0;
}

}  // namespace

CMatchHistorySave* CMPMatchHistoryMenu::History() const { return m_pGame ? m_pGame->GetMatchHistorySave() : nullptr; }

// The record holds the time at 0, the names at 4 and 20 and eight integers from 36 on, which end
// at 68, the size in RECORD_BYTES.
void CMPMatchHistoryMenu::Decode(const uint8_t* b, Entry& e) {
    e.time = static_cast<uint32_t>(IntAt(b));
    NameAt(b + 4, e.ownName);
    NameAt(b + 20, e.otherName);
    int* values[] = {&e.homeTeam,  &e.awayTeam,    &e.ownRank,   &e.otherRank,
                     &e.ownRating, &e.otherRating, &e.homeGoals, &e.awayGoals};
    // The order of the list above is the order in the file: homeGoals has i = 6 and is read at 36
    // + 24 = 60.
    for (int i = 0; i < 8; ++i) *values[i] = IntAt(b + 36 + 4 * i);
}

bool CMPMatchHistoryMenu::Read(int n, Entry& e) const {
    CMatchHistorySave* history = History();
    uint8_t bytes[RECORD_BYTES];
    // On failure e is left unset, so callers must test the result before using it.
    if (!history || n < 0 || n > LAST_RECORD || !history->GetMatchHistory(n, bytes, RECORD_BYTES)) return false;
    Decode(bytes, e);
    return true;
}

void CMPMatchHistoryMenu::OnEnter() {
    SetupBackground();
    m_nFirst = 0;
    m_nItemCount = 1;
    m_nCurItem = 0;
}

void CMPMatchHistoryMenu::OnItemPageUp() {
    if (m_nFirst <= 0) return;
    --m_nFirst;
    PlaySfx(SFX_PAGE);
}

void CMPMatchHistoryMenu::OnItemPageDown() {
    Entry e;
    // The record is read just to learn whether it exists. With three records the top stops at
    // record 2, which is then shown alone.
    if (m_nFirst + 1 > LAST_RECORD || !Read(m_nFirst + 1, e)) return;
    ++m_nFirst;
    PlaySfx(SFX_PAGE);
}

void CMPMatchHistoryMenu::GoBack() { m_pFactory->ChangeMenu(BACK_MENU, 0, 0); }

void CMPMatchHistoryMenu::DrawItems(CGraphics* g) {
    Entry first;
    if (!Read(m_nFirst, first)) {
        Text(g, 1, CFont::COLOR_KEEP, kGrey, TEXT_EMPTY, 240, 150, ANCHOR_HCENTER | ANCHOR_VCENTER);
        return;
    }
    for (int i = 0; i < PER_PAGE; ++i) {
        Entry e;
        if (!Read(m_nFirst + i, e)) break;
        const int top = 58 + i * 100;
        CMenuFactory::FillRoundRect(g, 20, top, 440, 92, 0xC0000000u);
        // The stored seconds are shown in the device's own time zone.
        std::time_t t = static_cast<std::time_t>(e.time);
        std::tm tm{};
        localtime_r(&t, &tm);
        char text[64];
        std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                      tm.tm_hour, tm.tm_min);
        Text(g, 0, CFont::COLOR_KEEP, kGrey, text, 240, top + 12, ANCHOR_HCENTER | ANCHOR_VCENTER);
        Text(g, 1, CFont::COLOR_KEEP, kWhite, e.ownName, 130, top + 36, ANCHOR_HCENTER | ANCHOR_VCENTER);
        Text(g, 1, CFont::COLOR_KEEP, kWhite, e.otherName, 350, top + 36, ANCHOR_HCENTER | ANCHOR_VCENTER);
        std::snprintf(text, sizeof text, "%d : %d", e.homeGoals, e.awayGoals);
        Text(g, 1, CFont::COLOR_KEEP, kWhite, text, 240, top + 36, ANCHOR_HCENTER | ANCHOR_VCENTER);
        Text(g, 0, CFont::COLOR_KEEP, kGrey, TEXT_RANK, 240, top + 60, ANCHOR_HCENTER | ANCHOR_VCENTER);
        Text(g, 0, CFont::COLOR_KEEP, kGrey, TEXT_RATING, 240, top + 78, ANCHOR_HCENTER | ANCHOR_VCENTER);
        const int figures[2][2] = {{e.ownRank, e.otherRank}, {e.ownRating, e.otherRating}};
        for (int row = 0; row < 2; ++row)
            for (int side = 0; side < 2; ++side) {
                std::snprintf(text, sizeof text, "%d", figures[row][side]);
                Text(g, 0, CFont::COLOR_KEEP, kWhite, text, side ? 350 : 130, top + 60 + 18 * row,
                     ANCHOR_HCENTER | ANCHOR_VCENTER);
            }
    }
}
