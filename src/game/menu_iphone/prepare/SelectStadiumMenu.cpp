/*
 * Turns three choices, a stadium on a wheel, a time of day and a weather, into the set-up of the
 * next match. Each choice has a value for chance: RANDOM_STADIUM for the wheel, 0 for the other
 * two; Decide resolves them, writes m_NewMatchInfo and opens the settings. Each Update runs the
 * base menu, then the wheel, then the exchange with a session, if there is one. There the host's
 * choices are sent out and the other device copies them, running its own Decide once the host's is
 * marked. The handlers that change a choice do nothing while m_bHost is 0.
 */
#include "game/menu_iphone/prepare/SelectStadiumMenu.h"
#include <array>
#include <cmath>
#include <cstdlib>
#include "Wireless/MPM3State_MatchSetting.h"
#include "game/Game.h"
#include "game/ai/AIManager.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/prepare/PrepareSession.h"
#include "system/ASprite.h"
#include "system/Font.h"
#include "system/GLImage.h"
#include "system/Graphics.h"
#include "system/MemoryStream.h"
#include "system/StringInGame.h"
#include "system/Touchpad.h"

namespace {

using F = CMenuFactory;
// The two name lists adjoin: 1582 plus the last cursor value, 13, is 1595, and 1596 begins the
// second list. A longer list of stadiums would run the first into the second.
const int kTextStadium = 1581, kTextName1 = 1582, kTextName2 = 1596, kTextTime = 1499, kTextWeather = 1500;
// The wheel takes a drag begun in its column and follows it in its middle.
const int kWheelX0 = 20, kWheelX1 = 240, kWheelY0 = 10, kWheelY1 = 300;
const int kFollowX0 = 100, kFollowX1 = 200, kFollowY0 = 70, kFollowY1 = 270;
constexpr double kPi = 3.14159265358979323846;
// The two choices' boxes (their arrows are in the touch layout).
const int kBoxX0 = 272, kTimeBoxY0 = 112, kWeatherBoxY0 = 187, kBoxH = 56;

// The remainder of a negative number is negative in C++, so n is added before the second one:
// Wrap(-1, 14) goes through -1 and 13 to 13. n must not be 0.
int Wrap(int v, int n) { return ((v % n) + n) % n; }

}  // namespace

// Stadium number to cell of the atlas, which is read in rows of four: stadium 2 is cell 10, column
// 2 of row 2.
const int CSelectStadiumMenu::kIconCell[STADIUMS] = {3, 0, 10, 4, 8, 7, 11, 2, 9, 6, 1, 5, 12, 13};
// Indexed by the menu's choice, not by the value stored for the match: entry 0 stands for chance
// here and in the weather table.
const int CSelectStadiumMenu::kTimeFrame[3] = {53, 52, 51};
const int CSelectStadiumMenu::kWeatherFrame[4] = {53, 54, 50, 49};

// OnExit keeps both images, so they are freed here and nowhere else; deleting a null pointer is
// harmless if Load never ran.
CSelectStadiumMenu::~CSelectStadiumMenu() {
    delete m_pStadiumAtlas;
    delete m_pFlagShadow;
}

// Each image is made on the first call; later calls find the pointers set and load nothing again.
int CSelectStadiumMenu::Load() {
    if (!m_pStadiumAtlas) {
        CMemoryStream s("Stadium.gtx");
        m_pStadiumAtlas = new CGLImage(s, false);
    }
    if (!m_pFlagShadow) {
        CMemoryStream s("FlagShadow.gtx");
        m_pFlagShadow = new CGLImage(s, false);
    }
    return 1;
}

// Coming back from the news feed leaves every choice as it was. Any other way in starts with a
// random stadium and with choice 1 for time and weather, which Decide stores as 0.
void CSelectStadiumMenu::OnEnter() {
    if (m_pFactory->m_nPrevMenu == F::MENU_RSS_FEED) return;
    m_nCursor = RANDOM_STADIUM;
    m_nTimeChoice = 1;
    m_nWeatherChoice = 1;
    m_nItemCount = 2;
    m_nCurItem = ITEM_TIME;
    m_bDragging = m_bFling = 0;
    m_nOffset = 0;
    m_nTitleZoom = TITLE_ZOOM;
    // In a session the host decides; it alone draws the random choices, so both play the same match.
    m_bHost = PrepareSession::IsHost(m_pGame) ? 1 : 0;
    // Drawn on entry, before Decide can ask the session for them. Without a session the phase is
    // null, nothing is drawn here and Decide takes its own random numbers; IsHost is then true,
    // which leaves the handlers open.
    if (auto* s = PrepareSession::Phase<CMPM3State_MatchSetting>(m_pGame); s && m_bHost) s->DrawRandomChoices();
    StartSessionCountDown(217, 255);
}

// Up raises the cursor, since the wheel shows higher numbers further down: the icon below comes to
// the middle. After 13 comes 0. The name's zoom starts again with each step.
void CSelectStadiumMenu::OnItemMoveUp() {
    if (!m_bHost) return;
    PlaySfx(783);
    m_nCursor = Wrap(m_nCursor + 1, STADIUMS);
    m_nTitleZoom = TITLE_ZOOM;
}

void CSelectStadiumMenu::OnItemMoveDown() {
    if (!m_bHost) return;
    PlaySfx(783);
    m_nCursor = Wrap(m_nCursor - 1, STADIUMS);
    m_nTitleZoom = TITLE_ZOOM;
}

// Turns the choice under the cursor. Chance counts as one of the values, so time has three and
// weather four: left from time choice 0 gives 2.
void CSelectStadiumMenu::OnItemMoveLeft() {
    if (!m_bHost) return;
    if (m_nCurItem == ITEM_TIME)
        m_nTimeChoice = Wrap(m_nTimeChoice - 1, 3);
    else
        m_nWeatherChoice = Wrap(m_nWeatherChoice - 1, 4);
}

void CSelectStadiumMenu::OnItemMoveRight() {
    if (!m_bHost) return;
    if (m_nCurItem == ITEM_TIME)
        m_nTimeChoice = Wrap(m_nTimeChoice + 1, 3);
    else
        m_nWeatherChoice = Wrap(m_nWeatherChoice + 1, 4);
}

// Paging turns the weather whichever row the cursor is on, and leaves the cursor there.
void CSelectStadiumMenu::OnItemPageUp() {
    if (m_bHost) m_nWeatherChoice = Wrap(m_nWeatherChoice - 1, 4);
}

void CSelectStadiumMenu::OnItemPageDown() {
    if (m_bHost) m_nWeatherChoice = Wrap(m_nWeatherChoice + 1, 4);
}

void CSelectStadiumMenu::GoNext() {
    // The other device of a session goes on when the host has decided.
    if (!m_bHost) return;
    Decide();
}

// Runs on the host from GoNext and on the other device from UpdateDataFromMPManager. Both resolve
// chance from the numbers the session holds, so they reach the same match from the same three
// choices.
void CSelectStadiumMenu::Decide() {
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    CDevice* device = ai ? ai->GetDevice() : nullptr;
    auto* session = PrepareSession::Phase<CMPM3State_MatchSetting>(m_pGame);
    using S = CMPM3State_MatchSetting;
    // The random choices: the stadium, then the weather, then the time of day (the host's in a session).
    const int stadium = m_nCursor != RANDOM_STADIUM ? m_nCursor
                        : session                   ? session->GetStadium()
                                                    : m_pGame->Random(0, 12);
    // Choice 0 is chance, so a fixed choice is stored one lower: weather choice 3 becomes 2.
    int weather = m_nWeatherChoice != 0 ? m_nWeatherChoice - 1
                  : session             ? session->GetWord(S::RANDOM_WEATHER_AT)
                                        : m_pGame->Random(0, 2);
    // Comes after the weather is resolved, so it overrules a fixed choice as well as chance.
    // m_nWeatherChoice keeps its value; the other device applies the same rule when it decides.
    if (stadium == 12) weather = 0;  // the covered stadium
    const int time = m_nTimeChoice != 0 ? m_nTimeChoice - 1
                     : session          ? session->GetWord(S::RANDOM_TIME_AT)
                                        : m_pGame->Random(0, 1);
    if (device) {
        device->m_NewMatchInfo.nStadium = static_cast<uint16_t>(stadium);
        device->m_NewMatchInfo.nWeather = static_cast<uint8_t>(weather);
        device->m_NewMatchInfo.nDayNight = static_cast<uint8_t>(time);
    }
    // The choices are stored before the mark, because the other device reads them and decides as
    // soon as it sees the mark.
    if (session && m_bHost) {
        session->SetStadiumChoices(m_nCursor, m_nTimeChoice, m_nWeatherChoice);
        session->SetDecided();
    }
    m_pFactory->ChangeMenu(F::MENU_SETTING, 0, 0);
}

// Called every frame while this menu is the current one. The host writes its choices and returns;
// the other device waits for a host record before it copies anything.
void CSelectStadiumMenu::UpdateDataFromMPManager() {
    auto* s = PrepareSession::Phase<CMPM3State_MatchSetting>(m_pGame);
    if (!s) return;
    using S = CMPM3State_MatchSetting;
    if (m_bHost) {
        s->SetStadiumChoices(m_nCursor, m_nTimeChoice, m_nWeatherChoice);
        return;
    }
    if (!s->HasHostRecord()) return;
    // Compared before the copy below overwrites the cursor, so the name zooms in when the host's
    // stadium changes and not on every frame.
    if (s->GetWord(S::CURSOR_AT) != m_nCursor) m_nTitleZoom = TITLE_ZOOM;
    m_nCursor = s->GetWord(S::CURSOR_AT);
    m_nTimeChoice = s->GetWord(S::TIME_CHOICE_AT);
    m_nWeatherChoice = s->GetWord(S::WEATHER_CHOICE_AT);
    // Last, so that Decide works with the choices copied just above.
    if (s->IsDecided()) Decide();
}

// A session never goes back: the other device is already on its way.
void CSelectStadiumMenu::GoBack() {
    if (!PrepareSession::Manager(m_pGame)) m_pFactory->ChangeMenu(F::MENU_TEAM_SELECTION, 0, 0);
}

// ---- the wheel ----

void CSelectStadiumMenu::Update() {
    CMenu::Update();
    UpdateWheel();
    // The base update may already have led to another menu through GoNext; the test keeps a menu
    // that is no longer current from exchanging data or deciding a second time.
    if (m_pFactory->GetCurrentMenu() == this) UpdateDataFromMPManager();
}

void CSelectStadiumMenu::UpdateTouchpad() {
    // A press on a choice's box takes the cursor there first, so its arrows turn that choice at once
    // (up and down turn the wheel here, so the layout cannot select the row itself).
    CTouchpad* tp = m_pGame ? m_pGame->GetTouchpad() : nullptr;
    // Any x from 272 rightwards counts. The boxes cover y 112 to 167 and 187 to 242; a press
    // between them, at 175 say, leaves the cursor where it is.
    if (tp && tp->IsClicked() && m_bHost && tp->m_nX >= kBoxX0) {
        if (tp->m_nY >= kTimeBoxY0 && tp->m_nY < kTimeBoxY0 + kBoxH)
            m_nCurItem = ITEM_TIME;
        else if (tp->m_nY >= kWeatherBoxY0 && tp->m_nY < kWeatherBoxY0 + kBoxH)
            m_nCurItem = ITEM_WEATHER;
    }
    CMenu::UpdateTouchpad();
}

// Two parts: the touch is followed while m_nClickCount is negative, then a running fling is moved
// on whether or not anything touches the screen.
void CSelectStadiumMenu::UpdateWheel() {
    CTouchpad* tp = m_pGame ? m_pGame->GetTouchpad() : nullptr;
    if (tp && m_nClickCount < 0) {
        const int x = tp->m_nX, y = tp->m_nY;
        // A new press also catches a wheel still in its fling. The offset is left as it is until
        // the finger is followed.
        if (tp->IsClicked() && x >= kWheelX0 && x <= kWheelX1 && y >= kWheelY0 && y <= kWheelY1) {
            m_bDragging = 1;
            m_bFling = 0;
            m_nStartY = y;
            m_nDragFrames = 0;
        } else if (tp->m_bDown && m_bDragging) {
            // Frames are counted even while the finger is outside the middle area, where the
            // offset stands still; the count later tells a fling from a slow drag.
            m_nDragFrames++;
            if (x >= kFollowX0 && x <= kFollowX1 && y >= kFollowY0 && y <= kFollowY1) {
                m_nOffset = y - m_nStartY;
                // Each 49 pixels used up move the starting point along. A press at y 200 dragged
                // to 150 gives -50: the cursor goes up one, the start becomes 151 and the offset
                // -1. At most one step is taken per frame.
                if (m_nOffset < -49) {
                    OnItemMoveUp();
                    m_nStartY -= 49;
                    m_nOffset = y - m_nStartY;
                } else if (m_nOffset > 49) {
                    OnItemMoveDown();
                    m_nStartY += 49;
                    m_nOffset = y - m_nStartY;
                }
            }
        } else if (tp->IsUp() && m_bDragging) {
            m_bDragging = 0;
            // Measured from the moved starting point, so pixels already turned into steps do not
            // count. A fling needs at least 80 pixels left over and fewer than 10 frames; any
            // other release puts the wheel straight at once.
            const int dy = y - m_nStartY;
            if (m_nDragFrames < 10 && std::abs(dy) > 79) {
                m_bFling = 1;
                m_nFlingDir = dy > 0 ? 1 : -1;
                m_nFlingSteps = 2;
            } else {
                m_nOffset = 0;
            }
        }
    }
    if (!m_bFling) return;
    if (m_nFlingSteps == 0) {
        // With its steps used the wheel settles a pixel a frame back to its place.
        if (m_nOffset > 0)
            --m_nOffset;
        else if (m_nOffset < 0)
            ++m_nOffset;
        if (m_nOffset == 0) m_bFling = 0;
        return;
    }
    // The first step runs at 10 pixels a frame, the second at 5. From offset 0 that is 10 frames
    // to 100 and one stadium, then 20 more frames and another.
    m_nOffset += (m_nFlingSteps > 1 ? 10 : 5) * m_nFlingDir;
    if (m_nOffset > 99 || m_nOffset < -99) {
        m_nFlingSteps--;
        if (m_nFlingDir < 0)
            OnItemMoveUp();
        else
            OnItemMoveDown();
        // One stadium is worth 100 pixels on the wheel, so taking 100 off as the cursor moves
        // keeps the icons in place. The remainder keeps its sign: -103 becomes -3, which the
        // settling above brings to 0.
        m_nOffset %= WHEEL_STEP;
    }
}

// ---- drawing ----

void CSelectStadiumMenu::DrawBG(CGraphics* g) { CMenu::DrawBG(g); }

// The stadium may lie outside the list, as the wheel asks for two on either side of the cursor:
// with the cursor on 0 the top icon is -2, wrapped to 12.
void CSelectStadiumMenu::DrawStadiumIcon(CGraphics* g, int stadium, int x, int y, float scale) {
    if (!m_pStadiumAtlas || m_pStadiumAtlas->IsNull()) return;
    const int cell = kIconCell[Wrap(stadium, STADIUMS)];
    // Each cell is 122 by 82 with the picture 2 pixels in: cell 10 starts at 246, 166.
    const int sx = CELL_W * (cell % 4) + 2, sy = CELL_H * (cell / 4) + 2;
    const int w = static_cast<int>(ICON_W * scale), h = static_cast<int>(ICON_H * scale);
    // The icon leans with the wheel: its right side a little shorter than its left.
    const int lean = static_cast<int>((1.0f - scale) * 24);
    // Corners in the order top left, bottom left, top right, bottom right, as for the shadow. At
    // scale 0.65 the lean is 8, so the right side loses 4 pixels at each end.
    int corners[8] = {x, y, x, y + h, x + w, y + lean / 2, x + w, y + h - lean / 2};
    g->DrawRegionWithVertex(m_pStadiumAtlas, sx, sy, ICON_W, ICON_H, TRANS_NONE, x, y, 0, corners);
}

void CSelectStadiumMenu::DrawStadiumPage(CGraphics* g) {
    // Five icons on a wheel round the middle one; the nearer the middle, the larger and the further right.
    for (int i = 0; i < 5; ++i) {
        // With no offset the centres lie at y -50, 50, 150, 250 and 350. The middle one has d 0
        // and full size; the icon shrinks with distance down to 0.65 at 120 pixels and stays there
        // beyond.
        const int y = m_nOffset + WHEEL_STEP * i - 50;
        const double d = (y - 150) / 120.0;
        const float scale = static_cast<float>(1.0 - 0.35 * std::min(1.0, std::fabs(d)));
        const int x = static_cast<int>(40 + 60 * (1 - d * d) + 8 * std::sin((y - 250) / 230.0 * kPi) +
                                       3 * std::cos((y - 250) / 230.0 * kPi));
        const int top = y - static_cast<int>(ICON_H * scale) / 2;
        const int spread = i == 2 ? 10 : 7;
        if (m_pFlagShadow && !m_pFlagShadow->IsNull())
            g->DrawRegionWithVertex(
                m_pFlagShadow, 0, 0, m_pFlagShadow->GetWidth(), m_pFlagShadow->GetHeight(), TRANS_NONE, x, top, 0,
                std::array<int, 8>{
                    // The temporary array lives until the call has returned, so its pointer must
                    // not be kept longer.
                    x - spread, top - spread, x - spread, top + static_cast<int>(ICON_H * scale) + spread,
                    x + static_cast<int>(ICON_W * scale) + spread, top - spread,
                    x + static_cast<int>(ICON_W * scale) + spread, top + static_cast<int>(ICON_H * scale) + spread}
                    .data());
        DrawStadiumIcon(g, m_nCursor - 2 + i, x, top, scale);
    }
}

void CSelectStadiumMenu::DrawItems(CGraphics* g) {
    DrawStadiumPage(g);
    // The name stands over the wheel's upper icons on a shade of its own.
    g->m_nColor = 0xA0081020u;
    g->FillRect(10, 38, 170, 44);
    Frame(g, F::SPRITE_ALPHA_BG, 4, 0, 0);
    CMenu::DrawTitle(g, kTextStadium);
    const unsigned label = 0xFFF6EED8u;
    Text(g, 1, CFont::COLOR_KEEP, label, kTextTime, 280, 125, ANCHOR_LEFT | ANCHOR_VCENTER);
    Text(g, 1, CFont::COLOR_KEEP, label, kTextWeather, 280, 200, ANCHOR_LEFT | ANCHOR_VCENTER);
    for (int item = 0; item < 2; ++item) {
        const int y = item == ITEM_TIME ? 134 : 209;
        if (item == m_nCurItem) Frame(g, F::SPRITE_INTERFACE, 37, 272, y - 6);
        Frame(g, F::SPRITE_INTERFACE, 42, 300, y + 2);
        Frame(g, F::SPRITE_INTERFACE, 43, 410, y + 2);
        // The choices index the tables directly, so they must stay within 0 to 2 for time and 0 to
        // 3 for weather.
        Frame(g, F::SPRITE_INTERFACE, item == ITEM_TIME ? kTimeFrame[m_nTimeChoice] : kWeatherFrame[m_nWeatherChoice],
              340, y);
    }
    // The stadium's name, tilted, zooms in from five times its size.
    const float zoom = 1.0f + static_cast<float>(m_nTitleZoom);
    // The counter runs from 4 to 0, giving scales 5, 4, 3, 2 and 1 on successive draws. It is
    // lowered at the end of this method, so the zoom follows the drawing, not Update.
    g->BeginTransform(zoom, zoom, 351, 87, 60);
    // The random entry has a single text, set on the middle line; a real stadium has two, one
    // above the other.
    if (m_nCursor == RANDOM_STADIUM) {
        Text(g, 2, CFont::COLOR_KEEP, 0xFFF2C230u, kTextName1 + m_nCursor, 87, 62, ANCHOR_HCENTER | ANCHOR_VCENTER);
    } else {
        Text(g, 2, CFont::COLOR_KEEP, 0xFFF2C230u, kTextName1 + m_nCursor, 87, 50, ANCHOR_HCENTER | ANCHOR_VCENTER);
        Text(g, 1, CFont::COLOR_KEEP, 0xFFF6EED8u, kTextName2 + m_nCursor, 87, 69, ANCHOR_HCENTER | ANCHOR_VCENTER);
    }
    g->EndScale();
    if (m_nTitleZoom > 0) --m_nTitleZoom;
}
