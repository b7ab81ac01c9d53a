// The friends screen's painting: the list, a friend's detail, the games and trophies compared,
// the rating and the challenge.
#include <strings.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "Online/OnlineState.h"
#include "QuillmarLive/Online/Buddy/QMVarnetUserFriend.h"
#include "QuillmarLive/Online/Chat/QMVarnetChat.h"
#include "QuillmarLive/Online/Chat/QMVarnetChatRoom.h"
#include "QuillmarLive/Online/Common/XP_API.h"
#include "QuillmarLive/Online/Message/QMVarnetMessage.h"
#include "QuillmarLive/Online/User/QMVarnetUser.h"
#include "QuillmarLive/QMLive.h"
#include "QuillmarLive/QMLiveState/QMLiveStateChat.h"
#include "QuillmarLive/QMLiveState/QMLiveStateEdit.h"
#include "QuillmarLive/QMLiveState/QMLiveStateFriends.h"
#include "QuillmarLive/QMLiveState/QMLiveStateMessage.h"
#include "QuillmarLive/QMLiveState/QMLiveStateTrophy.h"
#include "QuillmarLive/System/Menu.h"
#include "QuillmarLive/System/MenuItem.h"
#include "QuillmarLive/System/QMLiveFont.h"
#include "QuillmarLive/System/QMLiveMessageBox.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/menu_iphone/Menu.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/ASprite.h"
#include "system/GLImage.h"
#include "system/Graphics.h"

// ---- painting ----

void QMLiveStateFriends::PaintHeader(const char* title) {
    CGraphics* g = m_pHost->GetGraphics();
    // The background comes first, the menu sprite's frame goes over it and the title goes on top.
    // A sprite or font that isn't loaded is skipped, so the rest still shows.
    if (ASprite* bg = m_pHost->GetASprite(CQMLive::SPRITE_BG)) bg->PaintFrame(g, FRAME_BACKGROUND, 0, 0, 0, 0, 0);
    if (ASprite* menu = m_pHost->GetASprite(CQMLive::SPRITE_MENU)) menu->PaintFrame(g, FRAME_BACKGROUND, 0, 0, 0, 0, 0);
    if (CQMLiveFont* font = m_pHost->GetFont(TITLE_FONT))
        font->DrawString(g, title, 240, 15, ANCHOR_HCENTER | ANCHOR_VCENTER, 300);
}

// Draws the scroll bar of a list from values the list already holds: barPos is the thumb's offset
// from the top of the track and barLength its length, both in pixels. It sets and resets a clip of
// its own, so callers drop theirs first.
void QMLiveStateFriends::PaintBar(const ScrollList& list) {
    ASprite* menu = m_pHost->GetASprite(CQMLive::SPRITE_MENU);
    CGraphics* g = m_pHost->GetGraphics();
    // With every row in view there is nothing to scroll, so no bar appears. Leaving here, before
    // SetClip, also means no clip is left behind.
    if (!menu || list.count <= list.visible) return;
    const int height = list.visible * list.rowHeight;
    // The clip is as high as the visible rows, which cuts the track frame and the thumb pieces to
    // the list's own height.
    g->SetClip(list.barX, list.top, 10, height);
    menu->PaintFrame(g, FRAME_BAR, list.barX, list.top, 0, 0, 0);
    const int y = list.top + list.barPos, end = y + list.barLength;
    // The thumb is built from pieces placed 10 pixels apart. With y = 100 and barLength = 25, end
    // is 125 and k takes 100, 110 and 120. The last piece is pulled back to 115, overlapping its
    // neighbour instead of reaching 130.
    for (int k = y; k < end; k += 10) {
        // The last piece ends where the thumb ends.
        const int piece = std::min(k, end - 10);
        menu->PaintFrame(g, FRAME_THUMB, list.barX, piece, 0, 0, 0);
    }
    g->ResetClip();
}

// Paints the rows that touch the visible window, reading each friend's data from m_qm_userFriend
// by row index. The list's offset is in pixels, so a row can be partly scrolled out at either edge
// and the clip trims it.
void QMLiveStateFriends::PaintList() {
    CGraphics* g = m_pHost->GetGraphics();
    ASprite* menu = m_pHost->GetASprite(CQMLive::SPRITE_MENU);
    ASprite* flags = m_pHost->GetASprite(CQMLive::SPRITE_FLAG);
    CQMLiveFont* name = m_pHost->GetFont(NAME_FONT);
    CQMLiveFont* score = m_pHost->GetFont(SCORE_FONT);
    CQMLiveFont* small = m_pHost->GetFont(TEXT_FONT);
    PaintHeader(GetString(TEXT_MY_FRIENDS));
    const ScrollList& list = m_Lists[LIST_FRIENDS];
    // The empty list shows only its text. It returns before the clip is set, so nothing has to be
    // undone.
    if (list.count == 0 && small) {
        small->DrawString(g, GetString(TEXT_NO_FRIENDS), 240, 150, ANCHOR_HCENTER | ANCHOR_VCENTER, 360);
        return;
    }
    g->SetClip(0, list.top, 480, list.visible * list.rowHeight);
    for (int i = 0; i < list.count && m_qm_userFriend; ++i) {
        // The row's position on the screen. With rowHeight 50 and offset 120, row 2 lands 20
        // pixels above list.top and shows its lower 30 pixels, while row 1 lands 70 above and is
        // skipped by the next test.
        const int y = list.top + i * list.rowHeight - list.offset;
        if (y + list.rowHeight < list.top || y > list.top + list.visible * list.rowHeight) continue;
        if (menu) menu->PaintFrame(g, i % 2 ? FRAME_ROW_ALT : FRAME_ROW, 32, y, 0, 0, 0);
        PaintAvatar(GetAvatar(i), 56, y + 5, 37, 37);
        if (flags) flags->PaintFrame(g, CountryToIndex(m_qm_userFriend->GetCountry(i)), 105, y + 5, 0, 0, 0);
        if (menu) {
            menu->PaintFrame(g, FRAME_REPUTATION, 155, y + 30, 0, 0, 0);
            // The reputation is rounded to the nearest whole point and kept within 0 to 5: 3.4
            // gives 3 points, 3.5 gives 4, and a value of 7 still gives 5.
            const int points = std::max(0, std::min(5, static_cast<int>(m_qm_userFriend->GetReputation(i) + 0.5)));
            for (int k = 0; k < points; ++k) menu->PaintFrame(g, FRAME_POINT, 155 + 11 * k, y + 30, 0, 0, 0);
        }
        if (name) name->DrawString(g, m_qm_userFriend->GetName(i), 155, y + 29, ANCHOR_LEFT | ANCHOR_BOTTOM, 85);
        if (score) {
            char total[16];
            std::snprintf(total, sizeof total, "%d", m_qm_userFriend->GetTotalTrophyScore(i));
            score->DrawString(g, total, 286, y + 17, ANCHOR_RIGHT | ANCHOR_VCENTER);
        }
        if (menu) menu->PaintFrame(g, FRAME_CUP, 291, y + 15 - 8, 0, 0, 0);
        const int state = m_qm_userFriend->GetState(i);
        char line[96];
        // The TEXT_PLAYING string is itself the format and receives the game's name, so its text
        // in each language has to hold exactly one string placeholder. A long name is cut to fit
        // line. A state that is not playing, online or pending reads as offline.
        if (state == STATE_PLAYING)
            std::snprintf(line, sizeof line, GetString(TEXT_PLAYING), m_qm_userFriend->GetCurrentGame(i));
        else
            std::snprintf(line, sizeof line, "%s",
                          GetString(state == STATE_ONLINE    ? TEXT_ONLINE
                                    : state == STATE_PENDING ? TEXT_PENDING
                                                             : TEXT_OFFLINE));
        // The icon knows only two cases: a friend who is playing counts as online, and a pending
        // one gets the offline frame.
        if (menu)
            menu->PaintFrame(g, state == STATE_ONLINE || state == STATE_PLAYING ? FRAME_ONLINE : FRAME_OFFLINE, 400,
                             y + 12, 0, 0, 0);
        if (small) {
            // InitPage breaks the text to a width of 80 and returns the number of lines, which
            // centres the block on y + 25. Two lines of height 12 start at y + 13, and a single
            // one starts at y + 19.
            const int lines = small->InitPage(line, 80);
            small->DrawPage(g, line, 320, y + 25 - lines * small->GetLineHeight() / 2, ANCHOR_LEFT | ANCHOR_TOP, 2);
        }
    }
    // The row clip has to go before the bar is painted, because PaintBar sets a clip for its own
    // column.
    g->ResetClip();
    PaintBar(list);
}

// Shows the friend at index m_nDetailed. The menu items and any box over this view are not painted
// here but by Paint, after this returns.
void QMLiveStateFriends::PaintDetail() {
    CGraphics* g = m_pHost->GetGraphics();
    ASprite* menu = m_pHost->GetASprite(CQMLive::SPRITE_MENU);
    ASprite* flags = m_pHost->GetASprite(CQMLive::SPRITE_FLAG);
    PaintHeader(GetString(TEXT_MY_FRIENDS));
    // The index can outlive the list it was chosen from, for instance when a refreshed list is
    // shorter. In that case only the header is painted.
    if (!m_qm_userFriend || m_nDetailed < 0 || m_nDetailed >= m_qm_userFriend->GetFriendsCount()) return;
    const int i = m_nDetailed;
    PaintAvatar(GetAvatar(i), 147, 44, 68, 68);
    if (CQMLiveFont* name = m_pHost->GetFont(NAME_FONT))
        name->DrawString(g, m_qm_userFriend->GetName(i), 222, 62, ANCHOR_LEFT | ANCHOR_BOTTOM, 150);
    if (flags) flags->PaintFrame(g, CountryToIndex(m_qm_userFriend->GetCountry(i)), 222, 70, 0, 0, 0);
    if (menu) {
        const double reputation = m_qm_userFriend->GetReputation(i);
        for (int k = 0; k < 5; ++k) {
            menu->PaintFrame(g, FRAME_STAR, 222 + 20 * k, 95, 0, 0, 0);
            // A star lights as soon as the reputation passes its index, without rounding: 2.3
            // lights the stars 0, 1 and 2, so three in all, where the list's row shows two points
            // for the same value. The lit frame is drawn over the plain one.
            if (reputation > k) menu->PaintFrame(g, FRAME_STAR_LIT, 222 + 20 * k, 95, 0, 0, 0);
        }
    }
    if (CQMLiveFont* score = m_pHost->GetFont(SCORE_FONT)) {
        char total[16];
        std::snprintf(total, sizeof total, "%d", m_qm_userFriend->GetTotalTrophyScore(i));
        score->DrawString(g, total, 405, 105, ANCHOR_RIGHT | ANCHOR_VCENTER);
        if (menu) menu->PaintFrame(g, FRAME_CUP, 410, 95, 0, 0, 0);
    }
    const int state = m_qm_userFriend->GetState(i);
    if (menu)
        menu->PaintFrame(g, state == STATE_ONLINE || state == STATE_PLAYING ? FRAME_ONLINE : FRAME_OFFLINE, 280, 72, 0,
                         0, 0);
}

// Lists the games both players have, with three figures for each: how many trophies at least one
// of them has out of the game's total, then the player's own count and the friend's. It relies on
// the data FinishCompare has put together.
void QMLiveStateFriends::PaintGames() {
    CGraphics* g = m_pHost->GetGraphics();
    ASprite* menu = m_pHost->GetASprite(CQMLive::SPRITE_MENU);
    CQMLiveFont* font = m_pHost->GetFont(TEXT_FONT);
    PaintHeader(GetString(TEXT_COMPARE));
    // The two players over their columns.
    PaintAvatar(g_pAvatarImage, 300, 62, 48, 48);
    PaintAvatar(GetAvatar(m_nDetailed), 370, 62, 48, 48);
    if (font && m_qm_user && m_qm_userFriend) {
        // The names are centred under the pictures: each picture is 48 wide, so the one at 300 has
        // its middle at 324 and the one at 370 has it at 394. The counts in the rows below use the
        // same two centres.
        font->DrawString(g, m_qm_user->getUserName(), 324, 120, ANCHOR_HCENTER | ANCHOR_VCENTER, 66);
        font->DrawString(g, m_qm_userFriend->GetName(m_nDetailed), 394, 120, ANCHOR_HCENTER | ANCHOR_VCENTER, 66);
    }
    const ScrollList& list = m_Lists[LIST_GAMES];
    // Without a game in common, m_pCommon is null. The dash stands in for the rows and the method
    // ends before a clip is set.
    if (list.count == 0) {
        if (font) font->DrawString(g, "-", 240, 170, ANCHOR_HCENTER | ANCHOR_VCENTER);
        return;
    }
    g->SetClip(0, list.top, 480, list.visible * list.rowHeight);
    for (int i = 0; i < list.count; ++i) {
        const int y = list.top + i * list.rowHeight - list.offset;
        if (y + list.rowHeight < list.top || y > list.top + list.visible * list.rowHeight) continue;
        // FinishCompare sets this list's count to the number of common games, which is also the
        // length of m_pCommon. The two have to stay equal for this index to be valid.
        const QMLiveGameInfo& game = m_pCommon[i];
        if (menu) menu->PaintFrame(g, i % 2 ? FRAME_ROW_ALT : FRAME_ROW, 32, y - 3, 0, 0, 0);
        // A null icon has not been loaded yet, and one without pixels stands for a download that
        // failed. Both get the cup frame instead.
        if (game.icon && game.icon->HasPixels())
            PaintPicture(game.icon, 40, y + 4, 32, 32);
        else if (menu)
            menu->PaintFrame(g, FRAME_CUP, 46, y + 10, 0, 0, 0);
        // Only text follows in this row, so without a font the loop moves on with the row's
        // pictures already painted.
        if (!font) continue;
        font->DrawString(g, game.name, 80, y + 13, ANCHOR_LEFT | ANCHOR_VCENTER, 200);
        char counts[32];
        // The total is the length of the game's full trophy list, held by the m_pCommon entry. The
        // entries in m_pOwnGames and m_pFriendGames hold just the trophies of their own player,
        // and their lengths are the two counts drawn further on.
        std::snprintf(counts, sizeof counts, "%d/%d", GetEitherCount(i), game.trophyListCount);
        font->DrawString(g, counts, 80, y + 29, ANCHOR_LEFT | ANCHOR_VCENTER, 200);
        const QMLiveGameInfo* own = GameWithId(m_pOwnGames, m_nOwnGames, game.id);
        const QMLiveGameInfo* other = GameWithId(m_pFriendGames, m_nFriendGames, game.id);
        std::snprintf(counts, sizeof counts, "%d", own ? own->trophyListCount : 0);
        font->DrawString(g, counts, 324, y + 20, ANCHOR_HCENTER | ANCHOR_VCENTER);
        std::snprintf(counts, sizeof counts, "%d", other ? other->trophyListCount : 0);
        font->DrawString(g, counts, 394, y + 20, ANCHOR_HCENTER | ANCHOR_VCENTER);
    }
    g->ResetClip();
    PaintBar(list);
}

// Lists all trophies of the game at m_nShownGame, with one star for each player. Whether a player
// has a trophy is worked out on each paint by looking its id up in that player's own list for the
// game.
void QMLiveStateFriends::PaintTrophies() {
    CGraphics* g = m_pHost->GetGraphics();
    ASprite* menu = m_pHost->GetASprite(CQMLive::SPRITE_MENU);
    CQMLiveFont* font = m_pHost->GetFont(TEXT_FONT);
    const QMLiveGameInfo* game = GetCommonGame(m_nShownGame);
    PaintHeader(game ? game->name : "");
    // Without a valid game the screen keeps its header with an empty title, and nothing that needs
    // trophies runs.
    if (!game) return;
    PaintAvatar(g_pAvatarImage, 300, 62, 48, 48);
    PaintAvatar(GetAvatar(m_nDetailed), 370, 62, 48, 48);
    const QMLiveGameInfo* own = GameWithId(m_pOwnGames, m_nOwnGames, game->id);
    const QMLiveGameInfo* other = GameWithId(m_pFriendGames, m_nFriendGames, game->id);
    if (font) {
        char counts[32];
        std::snprintf(counts, sizeof counts, "%d/%d", GetEitherCount(m_nShownGame), game->trophyListCount);
        font->DrawString(g, counts, 60, 90, ANCHOR_LEFT | ANCHOR_VCENTER, 200);
    }
    const ScrollList& list = m_Lists[LIST_TROPHIES];
    g->SetClip(0, list.top, 480, list.visible * list.rowHeight);
    // The scroll list keeps its own count, separate from the trophy array, so the second bound is
    // what keeps the index inside game->trophies.
    for (int i = 0; i < list.count && i < game->trophyListCount; ++i) {
        const int y = list.top + i * list.rowHeight - list.offset;
        if (y + list.rowHeight < list.top || y > list.top + list.visible * list.rowHeight) continue;
        const TrophyInfo& trophy = game->trophies[i];
        const bool mine = own && QMLiveStateTrophy::HasTheTrophy(own->trophies, own->trophyListCount, trophy.id);
        const bool theirs =
            other && QMLiveStateTrophy::HasTheTrophy(other->trophies, other->trophyListCount, trophy.id);
        if (menu) menu->PaintFrame(g, i % 2 ? FRAME_ROW_ALT : FRAME_ROW, 32, y - 3, 0, 0, 0);
        // The picture shows only for a trophy at least one of the two has, the same condition
        // under which LoadTrophyIcon fetches it. Until it arrives, or if it failed, an earned
        // trophy shows the locked frame too, and the stars still tell who has it.
        if ((mine || theirs) && trophy.icon && trophy.icon->HasPixels()) {
            PaintPicture(trophy.icon, 40, y + 4, 32, 32);
        } else if (menu) {
            // The locked frame is shrunk to two thirds around its own top left corner, so 48
            // pixels come out as 32, the size the trophy pictures are drawn at. EndScale has to
            // follow before anything else is painted.
            g->BeginScale(32.0f / 48, 32.0f / 48, 40, y + 4);
            menu->PaintFrame(g, FRAME_LOCKED, 40, y + 4, 0, 0, 0);
            g->EndScale();
        }
        if (font) font->DrawString(g, trophy.name ? trophy.name : "", 80, y + 20, ANCHOR_LEFT | ANCHOR_VCENTER, 200);
        if (menu) {
            menu->PaintFrame(g, mine ? FRAME_STAR_LIT : FRAME_STAR, 315, y + 11, 0, 0, 0);
            menu->PaintFrame(g, theirs ? FRAME_STAR_LIT : FRAME_STAR, 385, y + 11, 0, 0, 0);
        }
    }
    g->ResetClip();
    PaintBar(list);
}

void QMLiveStateFriends::PaintRating() {
    CGraphics* g = m_pHost->GetGraphics();
    DimScreen();
    // The panel and its text need full white. Any colour still set on the graphics object at this
    // point would tint them.
    g->m_nColor = 0xFFFFFFFFu;
    if (ASprite* box = m_pHost->GetASprite(CQMLive::SPRITE_TEXTBOX))
        box->PaintFrame(g, FRAME_RATING_PANEL, 0, 0, 0, 0, 0);
    if (CQMLiveFont* font = m_pHost->GetFont(DETAIL_FONT))
        font->DrawString(g, GetString(TEXT_REPUTATION), 240, 100, ANCHOR_HCENTER | ANCHOR_VCENTER, 300);
    if (ASprite* thumbs = m_pHost->GetASprite(CQMLive::SPRITE_EVALUATE)) {
        // The side the finger is on shows in full, the other dimmed.
        for (int side = 0; side < 2; ++side) {
            // Side 0 stands for a rating of 5 and side 1 for any other value. While m_bRating is
            // set and m_nRating is 5, side 0 is chosen and side 1 is dimmed. With m_bRating clear
            // neither is chosen, and both show in full.
            const bool chosen = m_bRating && (side == 0) == (m_nRating == 5);
            CKeepColor keep(g);
            g->m_nColor = chosen || !m_bRating ? 0xFFFFFFFFu : 0x80888888u;
            // The side doubles as the frame number: frame 0 goes on the left and frame 1 on the
            // right.
            thumbs->PaintFrame(g, side, side == 0 ? 100 : 290, 115, 0, 0, 0);
        }
    }
    if (CQMLiveFont* font = m_pHost->GetFont(TEXT_FONT)) {
        char line[64];
        const int good = m_qm_user ? m_qm_user->getUserGoodReputationCount() : 0;
        const int bad = m_qm_user ? m_qm_user->getUserBadReputationCount() : 0;
        // Zero and one take the singular word, so the line reads 0 or 1 with TEXT_VOTE, and
        // TEXT_VOTES starts at 2.
        std::snprintf(line, sizeof line, "%d %s", good, GetString(good <= 1 ? TEXT_VOTE : TEXT_VOTES));
        font->DrawString(g, line, 140, 220, ANCHOR_HCENTER | ANCHOR_VCENTER);
        std::snprintf(line, sizeof line, "%d %s", bad, GetString(bad <= 1 ? TEXT_VOTE : TEXT_VOTES));
        font->DrawString(g, line, 335, 220, ANCHOR_HCENTER | ANCHOR_VCENTER);
    }
}

void QMLiveStateFriends::PaintChallenge() {
    CGraphics* g = m_pHost->GetGraphics();
    DimScreen();
    g->m_nColor = 0xFFFFFFFFu;
    if (ASprite* box = m_pHost->GetASprite(CQMLive::SPRITE_TEXTBOX))
        box->PaintFrame(g, FRAME_CHALLENGE_PANEL, 0, 0, 0, 0, 0);
    if (CQMLiveFont* font = m_pHost->GetFont(DETAIL_FONT))
        font->DrawString(g, GetString(TEXT_CHALLENGE), 240, 95, ANCHOR_HCENTER | ANCHOR_VCENTER, 300);
    // The challenge menu is painted last so that its items lie on top of the panel.
    m_pChallenge->Repaint(m_pHost);
}

// Paints in layers: first a full view, then that view's menu and the base class's part, and last
// the panel or box that belongs to the current sub-state.
void QMLiveStateFriends::Paint() {
    if (!m_pHost || !m_pHost->GetGraphics()) return;
    CGraphics* g = m_pHost->GetGraphics();
    m_pHost->ClearScreen();
    g->m_nColor = 0xFFFFFFFFu;
    int view = m_nSubState;
    // The busy and message states have no view of their own, so the one they were entered from
    // stays visible beneath them.
    if (view == SUB_BUSY || view == SUB_MESSAGE) view = m_nPrevSubState;
    // This has to come after the line above, since the previous sub-state may itself be a panel. A
    // message opened from the rating gives SUB_RATING first and SUB_DETAIL here. Busy and message
    // are listed again for the case where the previous state was one of them.
    if (view == SUB_DELETE || view == SUB_RATING || view == SUB_CHALLENGE || view == SUB_BUSY || view == SUB_MESSAGE)
        view = SUB_DETAIL;
    switch (view) {
        case SUB_GAMES: PaintGames(); break;
        case SUB_TROPHIES: PaintTrophies(); break;
        case SUB_DETAIL: PaintDetail(); break;
        default: PaintList(); break;
    }
    if (Menu* menu = MenuOf(view)) menu->Repaint(m_pHost);
    QMLiveState::Paint();
    // This switch uses m_nSubState and not view, because view has already been reduced to what
    // lies beneath. It runs after the base class has painted, so panels and boxes end up on top.
    switch (m_nSubState) {
        case SUB_RATING: PaintRating(); break;
        case SUB_CHALLENGE: PaintChallenge(); break;
        case SUB_DELETE:
            m_pMessageBox->Repaint(m_pHost);
            m_pPair->Repaint(m_pHost);
            break;
        case SUB_MESSAGE: m_pMessageBox->Repaint(m_pHost); break;
        case SUB_BUSY: PaintLoading(); break;
        default: break;
    }
}
