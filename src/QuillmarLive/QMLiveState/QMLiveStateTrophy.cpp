/*
 * Loads the user's games and trophies one request at a time and draws them as a carousel above a
 * scrolling grid. UpdateAnimation starts the chain, LoadNext sends a request and returns, and a
 * reply that fits the current stage is stored at the cursor (m_nLoadGame, m_nLoadTrophy) before
 * LoadNext runs again. A failed trophy list ends the chain. Two arrays share one game index:
 * m_pUserGames holds icons and earned trophies, m_pFullGames the complete lists. HandleEvent moves
 * the offsets and the front game, and Paint draws whatever has arrived by then.
 */
#include "QuillmarLive/QMLiveState/QMLiveStateTrophy.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include "QuillmarLive/Online/Common/XP_API.h"
#include "QuillmarLive/Online/User/QMVarnetUser.h"
#include "QuillmarLive/QMLive.h"
#include "QuillmarLive/ServiceFiles.h"
#include "QuillmarLive/System/Menu.h"
#include "QuillmarLive/System/QMLiveFont.h"
#include "QuillmarLive/System/QMLiveMessageBox.h"
#include "system/ASprite.h"
#include "system/GLImage.h"
#include "system/Graphics.h"

namespace {

// FRAME_WAIT is the first of WAIT_FRAMES consecutive pictures, 15 to 22, which PaintGrid cycles
// through while an earned trophy's icon is still loading.
enum { FRAME_BACKGROUND = 0, FRAME_TROPHY_MARK = 133, FRAME_LACKING = 223, FRAME_WAIT = 15, WAIT_FRAMES = 8 };
enum { FRAME_BAR = 68, FRAME_THUMB = 183, FRAME_NO_ICON = 113 };
enum { NAME_FONT = 3, COUNT_FONT = 10, ICON_SIZE = 56, ICON_Y = 36, TROPHY_SIZE = 48, BAR_X = 360 };
const _TouchRect kScreen = {0, 0, 480, 290};
const _TouchRect kGridArea = {117, 99, 250, 190};

// The x of a game's icon centre at offset 0: 0 in the middle, then even games to the left and odd
// ones to the right, a step apart.
int SlotX(int game) {
    // Game 1 sits at 120, game 2 at -120, game 3 at 240. FrontGame undoes this mapping, so the two
    // must change together.
    return game % 2 == 0 ? -(game / 2) * QMLiveStateTrophy::STEP : (game + 1) / 2 * QMLiveStateTrophy::STEP;
}

}  // namespace

// The longest kind used here, "Trophy", with a dash and an 11-character int fits well within the
// 32 bytes. The same name is used to look for a local picture and to decode a downloaded one.
std::string QMLiveStateTrophy::IconName(const char* kind, int id) {
    char name[32];
    std::snprintf(name, sizeof name, "%s-%d", kind, id);
    return name;
}

// Defined here, where GLImage.h is included, because the header only forward-declares CGLImage and
// delete needs the full type to run its destructor. Fields that were not set are null, which
// delete accepts.
TrophyInfo::~TrophyInfo() {
    delete icon;
    delete[] name;
    delete[] description;
    delete[] extra;
}

// delete[] on the list runs each TrophyInfo's destructor, so the trophies' icons and texts go with
// it.
QMLiveGameInfo::~QMLiveGameInfo() {
    delete icon;
    delete[] trophies;
}

// The old array is freed first, so list must be a different one, made with new[], and pointers
// into the old list are dead afterwards.
void QMLiveGameInfo::SetTrophies(TrophyInfo* list, int count) {
    delete[] trophies;
    trophies = list;
    // A null list forces the count to 0, so loops over trophyListCount never touch a null array.
    trophyListCount = list ? count : 0;
}

TrophyInfo* QMLiveStateTrophy::processTrophyList(const char* text, int length, int& count) {
    count = 0;
    // Without this, an empty text would count as one empty entry below, since entries start at 1.
    if (!text || length <= 0 || !*text) return nullptr;
    // Within the given length, and no further than the text's end.
    int n = 0;
    while (n < length && text[n]) ++n;
    const std::string all(text, static_cast<size_t>(n));
    // There is one entry more than there are bars: "1^A^a^5^x|2^B^b^10^y" has one bar and gives
    // two. A closing bar therefore adds an empty last entry, which is counted too.
    int entries = 1;
    for (char c : all)
        if (c == '|') ++entries;
    TrophyInfo* list = new TrophyInfo[entries];
    size_t start = 0;
    for (int i = 0; i < entries; ++i) {
        size_t bar = all.find('|', start);
        std::string entry = all.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        // When the text ends in a bar, bar + 1 equals the size, and substr at that position still
        // gives an empty string instead of throwing.
        start = bar == std::string::npos ? all.size() : bar + 1;
        // Keeps at most 255 characters of an entry; whatever lies beyond, including later fields,
        // is dropped.
        entry = entry.substr(0, TrophyInfo::ENTRY_BYTES - 1);
        char field[TrophyInfo::FIELD_BYTES];
        XP_API_PARSE_DATA(entry.c_str(), field, sizeof field, 0, '^');
        list[i].id = XP_API_ATOI(field);
        XP_API_PARSE_DATA(entry.c_str(), field, sizeof field, 1, '^');
        list[i].name = XP_API_STRNEW(field);
        XP_API_PARSE_DATA(entry.c_str(), field, sizeof field, 2, '^');
        list[i].description = XP_API_STRNEW(field);
        XP_API_PARSE_DATA(entry.c_str(), field, sizeof field, 3, '^');
        list[i].value = XP_API_ATOI(field);
        XP_API_PARSE_DATA(entry.c_str(), field, sizeof field, 4, '^');
        list[i].extra = XP_API_STRNEW(field);
    }
    count = entries;
    return list;
}

bool QMLiveStateTrophy::HasTheTrophy(const TrophyInfo* list, int count, int id) {
    for (int i = 0; list && i < count; ++i)
        if (list[i].id == id) return true;
    return false;
}

// Goes through the game's list rather than the marks, so the result follows the list's order and
// holds only trophies of that game.
std::vector<int> QMLiveStateTrophy::EarnedOffline(const TrophyInfo* list, int count, int account) {
    std::vector<int> earned;
    unsigned char* marks = CQMLive::LoadTrophyData(account);
    for (int i = 0; marks && list && i < count; ++i) {
        const int trophy = list[i].id;
        // The id comes from parsed text and is used as an index, so it must lie within the
        // record's slots before marks is read.
        if (trophy >= 0 && trophy < ServiceFiles::TROPHY_SLOTS && marks[trophy]) earned.push_back(trophy);
    }
    // The loaded record belongs to this function; a null one skips the loop above and is harmless
    // here.
    delete[] marks;
    return earned;
}

// Offset 240 gives game 4, 0 gives game 0 and -120 gives game 1. Division truncates towards zero,
// so an offset between steps goes wrong on the left: -60 would give -1. SnapCarousel rounds before
// calling.
int QMLiveStateTrophy::FrontGame(int offset) { return offset >= 0 ? 2 * (offset / STEP) : -2 * (offset / STEP) - 1; }

// With gridOffset -60, a tap at (212, 170) has dy 130, so row 2 and column 1, which is index 7.
// The list's length is not known here, so the caller must check the index against it.
int QMLiveStateTrophy::TrophyAt(int x, int y, int gridOffset) {
    const int dy = y - gridOffset - GRID_Y;
    if (x < GRID_X || dy < 0) return -1;
    // The last pixels right of the grid still belong to its last column.
    const int column = std::min((x - (GRID_X - 1)) / COLUMN_WIDTH, COLUMNS - 1);
    return column + COLUMNS * (dy / ROW_HEIGHT);
}

QMLiveStateTrophy::QMLiveStateTrophy(QMLiveStateHandler* host) : QMLiveState(host, true) {
    EnableGo(false);
    // The list comes from the server: the carousel keeps a bounded number of games.
    const int games = m_qm_user ? std::clamp(m_qm_user->getNumberUserGameList(), 0, static_cast<int>(MAX_GAMES)) : 0;
    m_nGames = games;
    if (games > 0) {
        // Both arrays are filled in the same order, so one index names the same game in each. With
        // no games they stay null and m_nGames is 0, which the loops and getters test.
        m_pUserGames = new QMLiveGameInfo[games];
        m_pFullGames = new QMLiveGameInfo[games];
        // The parentheses zero the array, so every game's grid starts unscrolled. Each game keeps
        // its own scroll position.
        m_pGridOffset = new int[games]();
    }
    for (int i = 0; i < m_nGames; ++i) {
        QMLiveGameInfo& game = m_pUserGames[i];
        // A name longer than 63 characters is cut, and passing it through "%s" keeps percent signs
        // in it from being read as formats.
        std::snprintf(game.name, sizeof game.name, "%s", m_qm_user->getUserGameName(i));
        game.id = std::atoi(m_qm_user->getUserGamePID(i));
        game.trophyCount = m_qm_user->getUserGameTrophy(i);
        std::snprintf(m_pFullGames[i].name, sizeof m_pFullGames[i].name, "%s", game.name);
        m_pFullGames[i].id = game.id;
    }
    // One box is made up front and refilled with the title and text of each tapped trophy.
    m_pMessageBox = new CQMLiveMessageBox("", "");
}

QMLiveStateTrophy::~QMLiveStateTrophy() {
    delete[] m_pUserGames;
    delete[] m_pFullGames;
    delete[] m_pGridOffset;
}

// Rounds up to whole rows: 9 trophies take 3 rows and 10 take 4. An index outside the games gives
// 0.
int QMLiveStateTrophy::GetPageLines(int game) const {
    const QMLiveGameInfo* full = GetFullGame(game);
    return full ? (full->trophyListCount + COLUMNS - 1) / COLUMNS : 0;
}

// Resumes from the cursor, passing trophies that have an icon or find one locally. On true a
// request was sent and the cursor stays on that trophy, where the reply will put the picture;
// false means the stage is through.
bool QMLiveStateTrophy::NextTrophyIcon() {
    for (; m_nLoadGame < m_nGames; ++m_nLoadGame, m_nLoadTrophy = 0) {
        QMLiveGameInfo& game = m_pUserGames[m_nLoadGame];
        for (; m_nLoadTrophy < game.trophyListCount; ++m_nLoadTrophy) {
            TrophyInfo& trophy = game.trophies[m_nLoadTrophy];
            if (trophy.icon) continue;
            trophy.icon = LoadPicFromLocal(IconName("Trophy", trophy.id).c_str());
            if (trophy.icon) continue;
            if (m_qm_user) m_qm_user->sendGetTrophyIcon(trophy.id);
            return true;
        }
    }
    return false;
}

// One step of the loading: the next request, or the next stage when a stage is through.
void QMLiveStateTrophy::LoadNext() {
    // A return inside means a request is out and its reply will call this again. Leaving the
    // switch means the stage has nothing more to ask for, so the loop goes straight on to the next
    // one.
    while (m_nLoadStep != LOAD_DONE && m_qm_user) {
        switch (m_nLoadStep) {
            case LOAD_GAME_ICONS:
                for (; m_nLoadGame < m_nGames; ++m_nLoadGame) {
                    QMLiveGameInfo& game = m_pUserGames[m_nLoadGame];
                    game.icon = LoadPicFromLocal(IconName("Game", game.id).c_str());
                    if (game.icon) continue;
                    m_qm_user->sendGetGameIcon(game.id);
                    return;
                }
                break;
            case LOAD_USER_TROPHIES:
                // No loop is needed here: the reply handler advances m_nLoadGame after storing
                // each list.
                if (m_nLoadGame < m_nGames) {
                    m_qm_user->sendGetUserGameTrophyList(m_pUserGames[m_nLoadGame].id, m_qm_user->getUserName());
                    return;
                }
                break;
            case LOAD_GAME_TROPHIES:
                if (m_nLoadGame < m_nGames) {
                    m_qm_user->sendGetGameTrophyList(m_pFullGames[m_nLoadGame].id);
                    return;
                }
                break;
            case LOAD_TROPHY_ICONS:
                if (NextTrophyIcon()) return;
                break;
            default: break;
        }
        // Relies on the order of the LOAD_ values. The trophy icons must come after the user's
        // lists, because those lists say which icons to fetch. The cursor starts over for each
        // stage.
        ++m_nLoadStep;
        m_nLoadGame = 0;
        m_nLoadTrophy = 0;
    }
}

void QMLiveStateTrophy::OnRequestSuccess(int id, char* text, int length) {
    switch (id) {
        case REQUEST_GAME_ICON: {
            // A reply that does not fit the current stage, or comes when the cursor is past the
            // last game, is dropped without moving the chain.
            if (m_nLoadStep != LOAD_GAME_ICONS || m_nLoadGame >= m_nGames) return;
            XP_DEBUG_OUT("[QMLiveStateTrophy] Get trophy icon OK!\n");
            // The picture's data is taken from the user object, not from the text argument as for
            // trophy icons.
            const char* data = m_qm_user ? m_qm_user->getGameIconData() : "";
            QMLiveGameInfo& game = m_pUserGames[m_nLoadGame];
            game.icon = PictureFromBase64(data, static_cast<int>(std::strlen(data)), IconName("Game", game.id).c_str());
            ++m_nLoadGame;
            LoadNext();
            return;
        }
        case REQUEST_USER_TROPHIES:
        case REQUEST_GAME_TROPHIES: {
            const bool own = id == REQUEST_USER_TROPHIES;
            if (m_nLoadStep != (own ? LOAD_USER_TROPHIES : LOAD_GAME_TROPHIES) || m_nLoadGame >= m_nGames) return;
            XP_DEBUG_OUT(own ? "[QMLiveStateTrophy] Get user game trophy list OK!\n"
                             : "[QMLiveStateTrophy] Get game trophy list OK!\n");
            int count = 0;
            // An empty reply gives a null list with count 0; the game then simply has no trophies
            // and loading goes on.
            TrophyInfo* list = processTrophyList(text, length, count);
            (own ? m_pUserGames : m_pFullGames)[m_nLoadGame].SetTrophies(list, count);
            ++m_nLoadGame;
            LoadNext();
            return;
        }
        case REQUEST_TROPHY_ICON: {
            if (m_nLoadStep != LOAD_TROPHY_ICONS || m_nLoadGame >= m_nGames) return;
            XP_DEBUG_OUT("[QMLiveStateTrophy] Get trophy icon OK!\n");
            QMLiveGameInfo& game = m_pUserGames[m_nLoadGame];
            if (m_nLoadTrophy < game.trophyListCount) {
                TrophyInfo& trophy = game.trophies[m_nLoadTrophy];
                trophy.icon = PictureFromBase64(text, length, IconName("Trophy", trophy.id).c_str());
            }
            // The cursor is not moved here: NextTrophyIcon steps past a trophy once its icon is
            // set.
            LoadNext();
            return;
        }
        default: QMLiveState::OnRequestSuccess(id, text, length);
    }
}

void QMLiveStateTrophy::OnRequestFailure(int id, int code) {
    switch (id) {
        case REQUEST_GAME_ICON:
        case REQUEST_TROPHY_ICON:
            XP_DEBUG_OUT("[QMLiveStateTrophy] Get trophy icon fail!\n");
            // Skipped: an empty picture stands for it.
            if (id == REQUEST_GAME_ICON && m_nLoadStep == LOAD_GAME_ICONS && m_nLoadGame < m_nGames) {
                // The non-null picture marks the icon as dealt with, so painting can tell a failed
                // icon from one still awaited.
                m_pUserGames[m_nLoadGame].icon = new CGLImage();
                ++m_nLoadGame;
            } else if (id == REQUEST_TROPHY_ICON && m_nLoadStep == LOAD_TROPHY_ICONS && m_nLoadGame < m_nGames &&
                       m_nLoadTrophy < m_pUserGames[m_nLoadGame].trophyListCount) {
                m_pUserGames[m_nLoadGame].trophies[m_nLoadTrophy].icon = new CGLImage();
            }
            LoadNext();
            return;
        case REQUEST_USER_TROPHIES:
        case REQUEST_GAME_TROPHIES:
            XP_DEBUG_OUT("[QMLiveStateTrophy] Get user game trophy list fail!\n");
            // Ends the whole loading, not just this game's part. Lists and icons already stored
            // stay and are still drawn.
            m_nLoadStep = LOAD_DONE;
            return;
        default: QMLiveState::OnRequestFailure(id, code);
    }
}

// Rounds to the nearest step and keeps the result where a game exists. With 4 games the range is
// -240 (game 3) to 120 (game 2), so 70 becomes 120 and -70 becomes -120. Negative offsets are
// mirrored because integer division truncates towards zero.
void QMLiveStateTrophy::SnapCarousel() {
    const int low = -(m_nGames / 2) * STEP, high = std::max(m_nGames - 1, 0) / 2 * STEP;
    int snapped = m_nOffset >= 0 ? (m_nOffset + STEP / 2) / STEP * STEP : -((-m_nOffset + STEP / 2) / STEP * STEP);
    snapped = std::max(low, std::min(high, snapped));
    m_nOffset = snapped;
    m_nFrontGame = m_nGames > 0 ? FrontGame(m_nOffset) : 0;
}

int QMLiveStateTrophy::HandleEvent(const _event& e) {
    const _TouchPoint p = {e.x, e.y};
    // While a trophy's name shows, all input stops here. The press that closes it does not set
    // m_bTouchDown, so the rest of that touch starts no drag or tap.
    if (m_nSubState == SUB_NAME) {
        if (e.nState == _event::STATE_PRESSED) m_nSubState = SUB_VIEW;
        return 1;
    }
    if (QMLiveState::HandleEvent(e)) return 1;
    switch (e.nState) {
        case _event::STATE_PRESSED:
            if (!kScreen.Contain(p)) return 0;
            m_bTouchDown = 1;
            m_bCarouselDrag = m_bGridDrag = 0;
            m_nDownX = e.x;
            m_nDownY = e.y;
            // Both offsets are remembered because the drag below adds the full distance from the
            // press point, not the change since the last event.
            m_nDragStartOffset = m_nOffset;
            m_nGridStart = GridOffset();
            return 1;
        case _event::STATE_HELD: {
            if (!m_bTouchDown) return 0;
            const int dx = e.x - m_nDownX, dy = e.y - m_nDownY;
            // Movement of up to 2 pixels still counts as a tap. Past that the kind of drag is
            // chosen once and kept until release. From (200, 150) to (203, 160) the grid scrolls
            // if the front game has more than 3 rows; otherwise the carousel takes the drag.
            if (!m_bCarouselDrag && !m_bGridDrag && (std::abs(dx) > 2 || std::abs(dy) > 2)) {
                const _TouchPoint down = {static_cast<short>(m_nDownX), static_cast<short>(m_nDownY)};
                if (std::abs(dy) > std::abs(dx) && kGridArea.Contain(down) && GetPageLines(m_nFrontGame) > 3)
                    m_bGridDrag = 1;
                else
                    m_bCarouselDrag = 1;
            }
            if (m_bCarouselDrag) m_nOffset = m_nDragStartOffset + dx;
            if (m_bGridDrag && m_nFrontGame < m_nGames) {
                // 180 is three rows of 60. Five rows need 300, so the offset runs from 0 down to
                // -120. PaintGrid's scroll bar uses the same figure and must agree.
                const int low = 180 - GetPageLines(m_nFrontGame) * ROW_HEIGHT;
                m_pGridOffset[m_nFrontGame] = std::max(low, std::min(0, m_nGridStart + dy));
            }
            return 1;
        }
        case _event::STATE_RELEASED: {
            if (!m_bTouchDown) return 0;
            // The kind of drag is read before the flags are cleared, since it decides below
            // whether the release was a tap.
            const bool carousel = m_bCarouselDrag, grid = m_bGridDrag;
            m_bTouchDown = m_bCarouselDrag = m_bGridDrag = 0;
            if (carousel) {
                // m_nFrontGame changes only here, so the grid keeps showing the previous front
                // game while the carousel is being dragged.
                SnapCarousel();
                return 1;
            }
            if (grid) return 1;
            if (e.x < 124 || e.x > 349 || e.y < 101 || e.y > 289) return 1;
            const int trophy = TrophyAt(e.x, e.y, GridOffset());
            // The grid is laid out from the full list, so the tapped index belongs to that list,
            // and trophies not yet earned can be opened too.
            const QMLiveGameInfo* full = GetFullGame(m_nFrontGame);
            if (!full || trophy < 0 || trophy >= full->trophyListCount) return 1;
            m_nTouchedTrophy = trophy;
            m_pMessageBox->SetTitle(full->trophies[trophy].name);
            m_pMessageBox->SetText(full->trophies[trophy].description);
            m_nSubState = SUB_NAME;
            return 1;
        }
        default: return 0;
    }
}

int QMLiveStateTrophy::UpdateAnimation() {
    // Runs once, as the step leaves LOAD_IDLE before the first request. With no games it stays
    // idle.
    if (m_nLoadStep == LOAD_IDLE && m_nGames > 0) {
        m_nLoadStep = LOAD_GAME_ICONS;
        LoadNext();
    }
    return QMLiveState::UpdateAnimation();
}

void QMLiveStateTrophy::PaintCarousel() {
    CGraphics* g = m_pHost->GetGraphics();
    ASprite* menu = m_pHost->GetASprite(CQMLive::SPRITE_MENU);
    for (int i = 0; i < m_nGames; ++i) {
        const int cx = 240 + SlotX(i) + m_nOffset;
        if (cx < -ICON_SIZE || cx > 480 + ICON_SIZE) continue;
        CGLImage* icon = m_pUserGames[i].icon;
        // The front icon is 56 pixels, the others 42, each centred on the same line. During a drag
        // the front one shrinks too, as no game is settled in the middle.
        const int size = i == m_nFrontGame && !m_bCarouselDrag ? ICON_SIZE : ICON_SIZE * 3 / 4;
        const int x = cx - size / 2, y = ICON_Y + (ICON_SIZE - size) / 2;
        if (icon && icon->HasPixels())
            PaintPicture(icon, x, y, size, size);
        else if (icon)
            PaintAvatar(icon, x, y, size, size);
        else if (menu)
            PaintAvatar(nullptr, x, y, size, size);
    }
    const QMLiveGameInfo* front = GetUserGame(m_nFrontGame);
    if (!front) return;
    g->m_nColor = 0xFFFFFFFFu;
    if (CQMLiveFont* font = m_pHost->GetFont(NAME_FONT))
        font->DrawString(g, front->name, 240, 15, ANCHOR_HCENTER | ANCHOR_VCENTER, 150);
    if (CQMLiveFont* font = m_pHost->GetFont(COUNT_FONT)) {
        char count[16];
        std::snprintf(count, sizeof count, "%d", front->trophyCount);
        font->DrawString(g, count, 420, 15, ANCHOR_RIGHT | ANCHOR_VCENTER);
        if (menu) menu->PaintFrame(g, FRAME_TROPHY_MARK, 425, 3, 0, 0, 0);
    }
}

void QMLiveStateTrophy::PaintGrid() {
    const QMLiveGameInfo* full = GetFullGame(m_nFrontGame);
    const QMLiveGameInfo* own = GetUserGame(m_nFrontGame);
    if (!full || !own) return;
    CGraphics* g = m_pHost->GetGraphics();
    ASprite* menu = m_pHost->GetASprite(CQMLive::SPRITE_MENU);
    ASprite* box = m_pHost->GetASprite(CQMLive::SPRITE_TEXTBOX);
    const int offset = GridOffset();
    g->SetClip(GRID_X, GRID_Y, COLUMNS * COLUMN_WIDTH, GRID_HEIGHT);
    for (int i = 0; i < full->trophyListCount; ++i) {
        // Centres a 48-pixel picture in its cell. At offset 0, index 4 is in row 1, column 1, and
        // lands at (212, 166).
        const int x = GRID_X + COLUMN_WIDTH * (i % COLUMNS) + (COLUMN_WIDTH - TROPHY_SIZE) / 2;
        const int y = GRID_Y + ROW_HEIGHT * (i / COLUMNS) + offset + (ROW_HEIGHT - TROPHY_SIZE) / 2;
        if (y + TROPHY_SIZE < GRID_Y || y > GRID_Y + GRID_HEIGHT) continue;
        const int id = full->trophies[i].id;
        if (!HasTheTrophy(own->trophies, own->trophyListCount, id)) {
            if (menu) menu->PaintFrame(g, FRAME_LACKING, x, y, 0, 0, 0);
            continue;
        }
        CGLImage* icon = nullptr;
        // Icons are loaded only into the user's list, whose positions need not match the full
        // list, so the icon is found by id.
        for (int k = 0; k < own->trophyListCount; ++k)
            if (own->trophies[k].id == id) icon = own->trophies[k].icon;
        if (icon && icon->HasPixels())
            PaintPicture(icon, x, y, TROPHY_SIZE, TROPHY_SIZE);
        else if (box)
            box->PaintFrame(g, FRAME_WAIT + (icon ? 0 : m_frameCount % WAIT_FRAMES), x, y, 0, 0, 0);
    }
    g->ResetClip();
    const int rows = GetPageLines(m_nFrontGame);
    // More than 9 trophies means more than 3 rows, the same limit that lets HandleEvent scroll the
    // grid.
    if (full->trophyListCount <= 9 || rows <= 0 || !menu) return;
    g->SetClip(BAR_X, GRID_Y, 10, GRID_HEIGHT);
    menu->PaintFrame(g, FRAME_BAR, BAR_X, GRID_Y, 0, 0, 0);
    g->ResetClip();
    // The thumb shrinks as rows grow. With 5 rows it is 114 high and range is 120; at offset -120
    // top is 100 + 71 = 171, so it ends at 285, the grid's bottom edge.
    const int thumb = 570 / rows, range = rows * ROW_HEIGHT - 180;
    const int top = GRID_Y + (range > 0 ? (GRID_HEIGHT - thumb) * -offset / range : 0);
    g->SetClip(BAR_X, top, 10, thumb);
    // The thumb is built from tiles set 10 pixels apart; the clip cuts off the part of the last
    // one that passes its end.
    for (int y = top; y < top + thumb; y += 10) menu->PaintFrame(g, FRAME_THUMB, BAR_X, y, 0, 0, 0);
    g->ResetClip();
}

// Later drawings cover earlier ones, so the backgrounds come first and the message box last, above
// the base class's own painting.
void QMLiveStateTrophy::Paint() {
    if (!m_pHost || !m_pHost->GetGraphics()) return;
    CGraphics* g = m_pHost->GetGraphics();
    m_pHost->ClearScreen();
    g->m_nColor = 0xFFFFFFFFu;
    if (ASprite* bg = m_pHost->GetASprite(CQMLive::SPRITE_BG)) bg->PaintFrame(g, FRAME_BACKGROUND, 0, 0, 0, 0, 0);
    if (ASprite* menu = m_pHost->GetASprite(CQMLive::SPRITE_MENU)) menu->PaintFrame(g, FRAME_BACKGROUND, 0, 0, 0, 0, 0);
    PaintCarousel();
    PaintGrid();
    QMLiveState::Paint();
    if (m_nSubState == SUB_NAME) m_pMessageBox->Repaint(m_pHost);
}
