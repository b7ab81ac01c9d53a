/*
 * Edits the match settings as one value number per setting in m_nValue, with kSettingMenuItems
 * giving each row's number of values, label and value texts. OnEnter fills the values, Change
 * steps them, and Apply writes them to the match set-up, the game and the team manager before the
 * kit menu opens. Touch pad and tilt control also reach the touch screen as soon as they are
 * changed. In a session Update exchanges the values every frame: the host's count for both
 * devices, except the away morale, which the client sets when it plays. The ball's row also shows
 * a turning model of the chosen ball.
 */
#include "game/menu_iphone/prepare/SettingMenu.h"
#include <GLES/gl.h>
#include <cstdio>
#include "Online/OnlineState.h"
#include "Wireless/MPM3State_MatchSetting.h"
#include "Wireless/MPM3State_SelectStrip.h"
#include "game/Game.h"
#include "game/MatchFrame.h"
#include "game/ai/AIManager.h"
#include "game/ai/TeamManager.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/cup/BallPreview.h"
#include "game/menu_iphone/prepare/PrepareSession.h"
#include "gles/GLTmatrix.h"
#include "gles/GlRenderer.h"
#include "m3d/M3DTexture2.h"
#include "m3d/M3DXMesh.h"
#include "system/ASprite.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/StringInGame.h"
#include "system/TouchScreen.h"

namespace {

using F = CMenuFactory;
const int kTitle = 1636;

// A count of 0 or less gives 0 instead of a division by zero; negative values wrap from the top,
// so -1 of 4 is 3.
int Wrap(int v, int n) { return n > 0 ? ((v % n) + n) % n : 0; }

}  // namespace

// clang-format off
int CSettingMenu::kSettingMenuItems[SETTINGS][ROW_VALUES] = {
    {4, 101, 22, 23, 24, 25},                                                    // 0 match length
    {5, 102, 26, 27, 28, 29, 30},                                                // 1 difficulty
    {2, 1502, 238, 239},                                                         // 2 half-time highlights
    {6, 1503, 31, 1505, 1506, 1314, 1507, 1508},                                 // 3 home morale
    {6, 1504, 31, 1505, 1506, 1314, 1507, 1508},                                 // 4 away morale
    {4, 1509, 239, 182, 183, 1514},                                              // 5 automatic line-ups
    {12, 1270, 1271, 1272, 1273, 1274, 1275, 1276, 1277, 1278, 1279, 1280, 1281, 1282},  // 6 ball
    {4, 1393, 160, 1162, 1163, 162},                                             // 7 extra time
    {2, 1647, 239, 238},                                                         // 8 shoot-out on a draw
    {3, 1510, 1511, 1512, 1513},                                                 // 9 substitutions
    {2, 1323, 1325, 1324},                                                       // 10 player switching
    {2, 1646, 1131, 1697},                                                       // 11 touch pad
    {2, 1709, 1131, 1697},                                                       // 12 tilt control
    {2, 26, 27},                                                                 // 13 never shown
};
// clang-format on

CSettingMenu::~CSettingMenu() {
    // OnExit leaves both pointers null, so nothing is deleted twice when the menu was left before
    // it is destroyed.
    delete m_pBallMesh;
    delete m_pBallTexture;
}

// Gives a value from low up to high - 1; high itself is not reached unless the range is a single
// value. The remainder is counted from low, so a value already inside can move: 12 in 5 to 15 has
// remainder 2 and becomes 7. With 0 to 10, -3 becomes 7.
int CSettingMenu::FitIntoRange(int value, int low, int high) {
    const int span = high - low;
    // A one-value range is its value; a remainder is taken from 0 up (a negative value left by snow).
    if (span <= 0) return low;
    int r = value % span;
    if (r < 0) r += span;
    return low + r;
}

void CSettingMenu::OnEnter() {
    // OnExit frees the ball, so it is built again on every entry, also on the way back from the
    // news feed, where the values below are kept.
    delete m_pBallTexture;
    m_pBallTexture = new CM3DTexture2("Football0.gtx", false);
    delete m_pBallMesh;
    m_pBallMesh = new CM3DXMesh();
    m_pBallMesh->Load("FootBall0.mesh", m_pDevice, static_cast<CM3DTexture2*>(nullptr));
    if (m_pFactory->m_nPrevMenu == F::MENU_RSS_FEED) return;
    m_nPage = 0;
    m_nTouchPage = m_nPage;
    m_pFactory->SetCurrentAnimation(F::SPRITE_COMMON, 0, 15, false);
    // Settings not read from the game or the touch screen start at their first value; for the two
    // morale rows that means a random one.
    for (int& v : m_nValue) v = 0;
    CTouchScreen* touch = m_pGame ? m_pGame->GetTouchScreen() : nullptr;
    const bool session = PrepareSession::Manager(m_pGame) != nullptr;
    if (m_pGame) {
        // Switched off in the game before the value is read back below.
        if (session) m_pGame->SetMatchPlayerSwitch(0);
        // Wrapped into the row's count, because the number is later used to pick a text: a stored
        // 5 of 4 values becomes 1.
        m_nValue[SET_LENGTH] = Wrap(m_pGame->m_nTimeType, kSettingMenuItems[SET_LENGTH][0]);
        m_nValue[SET_DIFFICULTY] = Wrap(m_pGame->m_nDifficulty, kSettingMenuItems[SET_DIFFICULTY][0]);
        m_nValue[SET_SWITCHING] = m_pGame->GetMatchPlayerSwitch();
    }
    m_nValue[SET_TOUCH_PAD] = touch && touch->m_bTouchPadMode ? 1 : 0;
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    // Cleared to agree with the menu's own value, which has just been set to 0; Apply writes the
    // final choice.
    if (ai && ai->GetTeamManager()) ai->GetTeamManager()->m_ShareStatus.bShootOutOption = 0;
    if (m_nValue[SET_TOUCH_PAD]) {
        m_nValue[SET_TILT] = 0;
        // The table is static and is changed here: the tilt row has one value while the touch pad
        // is on, so stepping it stays at 0. The change outlasts the menu, so each full entry has
        // to set the count again.
        kSettingMenuItems[SET_TILT][0] = 1;
    } else {
        kSettingMenuItems[SET_TILT][0] = 2;
        m_nValue[SET_TILT] = touch && touch->m_bAccControl ? 1 : 0;
    }
    // Counts the hidden last setting too; the cursor handlers step over it.
    m_nItemCount = SETTINGS;
    m_nCurItem = 0;
    SetupBackground();
    m_nValue[SET_BALL] = 0;
    StartSessionCountDown(217, 255);
    // After the values have been read, so a lobby's fixed difficulty and length replace the
    // game's.
    ApplyLobbyRules();
    m_bHost = PrepareSession::IsHost(m_pGame) ? 1 : 0;
    // Needs m_bHost, set just above. On a host the cursor is on the first row, so this returns and
    // the ball loaded at the start of this method stays; on the other device it builds the ball at
    // once.
    InitBallTex();
}

// The pointers are set to null because OnEnter and the destructor delete them again and
// DrawFootBall tests the mesh.
void CSettingMenu::OnExit() {
    delete m_pBallMesh;
    m_pBallMesh = nullptr;
    delete m_pBallTexture;
    m_pBallTexture = nullptr;
}

void CSettingMenu::OnItemMoveUp() {
    CMenu::OnItemMoveUp();
    // When the step lands on the hidden last setting the cursor goes one further up. The page is
    // then worked out from the cursor, and the touch page always follows it.
    if (m_nCurItem == SETTINGS - 1) m_nCurItem = SETTINGS - 2;
    m_nPage = m_nCurItem / ROWS_PER_PAGE;
    m_nTouchPage = m_nPage;
    InitBallTex();
}

void CSettingMenu::OnItemMoveDown() {
    CMenu::OnItemMoveDown();
    // Setting 13 is never shown: the cursor passes it.
    if (m_nCurItem == SETTINGS - 1) m_nCurItem = 0;
    m_nPage = m_nCurItem / ROWS_PER_PAGE;
    m_nTouchPage = m_nPage;
    InitBallTex();
}

// Gives the length fixed by the lobby, or -1 when there is none: no lobby match, or a number that
// is not one of the row's four values. A room length of 4 thus gives -1 and leaves the row free.
int CSettingMenu::LobbyLength() {
    const int length = COnlineState::IsLobbyMatch() ? COnlineState::GetRoomMatchLength() : -1;
    return length >= 0 && length < kSettingMenuItems[SET_LENGTH][0] ? length : -1;
}

// Difficulty is fixed in every lobby match, length just when the room has a usable one. MayChange
// locks the same two settings under the same conditions.
void CSettingMenu::ApplyLobbyRules() {
    if (!COnlineState::IsLobbyMatch()) return;
    m_nValue[SET_DIFFICULTY] = LOBBY_DIFFICULTY;
    if (LobbyLength() >= 0) m_nValue[SET_LENGTH] = LobbyLength();
}

bool CSettingMenu::MayChange(int setting) const {
    // What a lobby match fixed stays for both devices.
    if (setting == SET_DIFFICULTY && COnlineState::IsLobbyMatch()) return false;
    if (setting == SET_LENGTH && LobbyLength() >= 0) return false;
    // Also the case without a session, where m_bHost is set. The other device keeps its away
    // morale and its own touch and tilt control.
    if (m_bHost) return true;
    return setting == SET_AWAY_MORALE || setting == SET_TOUCH_PAD || setting == SET_TILT;
}

void CSettingMenu::Change(int step) {
    const int s = Setting();
    // Setting() may give a row that is not there or the hidden one; neither may be stepped.
    if (s < 0 || s >= SETTINGS - 1 || !MayChange(s)) return;
    // Runs round at both ends: difficulty 4 of 5 stepped up is 0 again.
    m_nValue[s] = Wrap(m_nValue[s] + step, kSettingMenuItems[s][0]);
    // A session's player switching stays off.
    if (PrepareSession::Manager(m_pGame)) m_nValue[SET_SWITCHING] = 0;
    CTouchScreen* touch = m_pGame ? m_pGame->GetTouchScreen() : nullptr;
    // These two act on the touch screen at once, while the other settings wait for Apply. The
    // touch pad rules out tilt control: turning it on disables tilt and cuts the tilt row to one
    // value.
    if (s == SET_TOUCH_PAD && touch) {
        touch->m_bTouchPadMode = m_nValue[s] != 0;
        if (m_nValue[s]) {
            touch->SetAccEnable(false);
            m_nValue[SET_TILT] = 0;
            kSettingMenuItems[SET_TILT][0] = 1;
        } else {
            touch->SetAccEnable(true);
            kSettingMenuItems[SET_TILT][0] = 2;
            // Read back after tilt was enabled, so the row shows the state the touch screen holds.
            m_nValue[SET_TILT] = touch->m_bAccControl ? 1 : 0;
        }
    } else if (s == SET_TILT && touch) {
        touch->SetAccEnable(m_nValue[s] != 0);
    }
    // Does something on the host when the changed row is the ball's; for other rows it returns at
    // once there.
    InitBallTex();
}

void CSettingMenu::OnItemMoveLeft() { Change(-1); }
void CSettingMenu::OnItemMoveRight() { Change(1); }

void CSettingMenu::OnItemPageUp() {
    m_nPage = 0;
    m_nTouchPage = m_nPage;
    m_nCurItem = 0;
}

// Flips between the two pages, so from the second it leads back to the first. The cursor goes to
// the top row of the page shown, and the title animation starts again.
void CSettingMenu::OnItemPageDown() {
    m_nPage = 1 - m_nPage;
    m_nTouchPage = m_nPage;
    m_nCurItem = m_nPage * ROWS_PER_PAGE;
    m_pFactory->SetCurrentAnimation(F::SPRITE_COMMON, 0, 15, false);
}

void CSettingMenu::InitBallTex() {
    // The deciding device rebuilds the ball only while the cursor is on the ball's row.
    if (m_bHost && Setting() != SET_BALL) return;
    BallPreview::Build(m_nValue[SET_BALL], m_pDevice, m_pBallTexture, m_pBallMesh);
}

// Gives a side's whole squad its condition, the same number in the match set-up and in the team
// manager.
void CSettingMenu::ApplyMorale(int side, int value) {
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    CDevice* device = ai ? ai->GetDevice() : nullptr;
    CTeamManager* tm = ai ? ai->GetTeamManager() : nullptr;
    for (int i = 0; i < F::SQUAD_ORDER; ++i) {
        // Values 1 to 5 run against the stored number: 1 gives every player 4, and 5 gives 0.
        // Value 0 draws a separate number for each player.
        const int morale = value >= 1 && value <= 5 ? 5 - value : m_pGame->Random(0, 4);
        if (device) device->m_NewMatchInfo.Squad[side][i].nCondition = static_cast<uint8_t>(morale);
        if (tm) tm->m_Team[side].m_Condition[i][0] = static_cast<uint8_t>(morale);
    }
}

void CSettingMenu::GoNext() {
    if (!PrepareSession::Manager(m_pGame)) {
        Apply();
        m_pFactory->ChangeMenu(F::MENU_STRIP_SELECTION, 0, 0);
        return;
    }
    // In a session the host confirms for both; the other device follows in UpdateDataFromMPManager.
    auto* s = PrepareSession::Phase<CMPM3State_MatchSetting>(m_pGame);
    // The host can confirm just while the session is in its match-setting phase.
    if (!m_bHost || !s) return;
    // A last exchange before leaving: it stores the final values in the session and fetches the
    // client's away morale, which Apply needs. The confirmation follows when all of that is in
    // place.
    UpdateDataFromMPManager();
    Apply();
    s->SetConfirmed();
    m_pFactory->ChangeMenu(F::MENU_STRIP_SELECTION, 0, 0);
}

void CSettingMenu::Update() {
    CMenu::Update();
    // Skipped once the base update has led to another menu, so that a menu already left does not
    // apply its settings again.
    if (m_pFactory->GetCurrentMenu() == this) UpdateDataFromMPManager();
}

void CSettingMenu::UpdateDataFromMPManager() {
    if (!PrepareSession::Manager(m_pGame)) return;
    if (auto* s = PrepareSession::Phase<CMPM3State_MatchSetting>(m_pGame)) {
        CAIManager* ai = m_pGame->GetAIManager();
        CDevice* device = ai ? ai->GetDevice() : nullptr;
        if (device && (m_bHost || s->HasHostRecord())) {
            // Two numbers in one word, temperature in the low byte and wind in the next: 0x0314
            // gives temperature 20 and wind 3. Apply later fits both into the range of the chosen
            // weather.
            const int windTemp = s->GetWindAndTemperature();
            device->m_NewMatchInfo.nTemperature = static_cast<int16_t>(windTemp & 0xFF);
            device->m_NewMatchInfo.nWind = static_cast<uint16_t>(windTemp >> 8 & 0xFF);
        }
        const _MPM3PlayerInfo* client = s->GetPlayerInfoByAID(1);
        // Without a client that has a team, the away morale stays with the host like the other
        // shared settings.
        const bool clientPlays = client && client->nTeam >= 0;
        if (m_bHost) {
            // Everything shared goes out except the morale of a client that plays; that one is
            // fetched instead and wrapped into its six values.
            for (int i = 0; i < CMPM3State_MatchSetting::SHARED_SETTINGS; ++i)
                if (i != SET_AWAY_MORALE || !clientPlays) s->SetSetting(i, m_nValue[i]);
            // The client's own setting, as it chose it.
            if (clientPlays) m_nValue[SET_AWAY_MORALE] = Wrap(s->GetSetting(SET_AWAY_MORALE), 6);
            return;
        }
        // Sent before the test for a host record, so the client's choice does not wait for the
        // host's data.
        if (clientPlays) s->SetSetting(SET_AWAY_MORALE, m_nValue[SET_AWAY_MORALE]);
        if (!s->HasHostRecord()) return;
        // Kept to compare after the copy, so the ball is rebuilt when it has changed and not every
        // frame.
        const int ball = m_nValue[SET_BALL];
        for (int i = 0; i < CMPM3State_MatchSetting::SHARED_SETTINGS; ++i) {
            const int v = s->GetSetting(i);
            // What the host's menu could not have chosen is left as it is.
            if (v >= kSettingMenuItems[i][0] || (i == SET_AWAY_MORALE && clientPlays)) continue;
            m_nValue[i] = v;
        }
        if (m_nValue[SET_BALL] != ball) InitBallTex();
        return;
    }
    // The host has confirmed: the other device (any device of a lobby match) writes the same settings
    // and follows to the kits.
    if ((!m_bHost || COnlineState::IsLobbyMatch()) && PrepareSession::Phase<CMPM3State_SelectStrip>(m_pGame)) {
        // Reached once the session has left the match-setting phase. The values copied last are
        // still in m_nValue, and Apply works from those.
        Apply();
        m_pFactory->ChangeMenu(F::MENU_STRIP_SELECTION, 0, 0);
    }
}

// Runs once on each device as it leaves for the kits. The weather must already be in the set-up,
// since wind and temperature are fitted to it.
void CSettingMenu::Apply() {
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    CDevice* device = ai ? ai->GetDevice() : nullptr;
    CTeamManager* tm = ai ? ai->GetTeamManager() : nullptr;
    if (device) {
        _NewMatchInfo& m = device->m_NewMatchInfo;
        m.nTimeType = static_cast<uint8_t>(m_nValue[SET_LENGTH]);
        m.nDifficulty = static_cast<uint8_t>(m_nValue[SET_DIFFICULTY]);
        m.nMatchType = static_cast<uint8_t>(m_nValue[SET_EXTRA_TIME]);
        m.nBallType = static_cast<uint16_t>(m_nValue[SET_BALL]);
        // The row's values 0, 1 and 2 stand for 3, 4 and 5 substitutions.
        m.nSubstitutions = static_cast<uint16_t>(m_nValue[SET_SUBSTITUTIONS] + 3);
        // Entries 0 and 1 bound the wind, 2 and 3 the temperature. A weather beyond the three rows
        // uses the first.
        const signed char* range = kWindTemp[m.nWeather < 3 ? m.nWeather : 0];
        m.nWind = static_cast<uint16_t>(FitIntoRange(m.nWind, range[0], range[1]));
        m.nTemperature = static_cast<int16_t>(FitIntoRange(m.nTemperature, range[2], range[3]));
        // The value is a pair of bits, one per side: 0 is neither, 1 side 0, 2 side 1, 3 both.
        m.bAutoLineUp[0] = (m_nValue[SET_AUTO_LINEUP] & 1) != 0;
        m.bAutoLineUp[1] = (m_nValue[SET_AUTO_LINEUP] & 2) != 0;
    }
    if (m_pGame) {
        m_pGame->SetMatchPlayerSwitch(m_nValue[SET_SWITCHING]);
        // Length and difficulty are also kept in the game, where OnEnter finds them the next time.
        m_pGame->m_nTimeType = m_nValue[SET_LENGTH];
        m_pGame->m_nDifficulty = m_nValue[SET_DIFFICULTY];
        // Value 0 means on here, as the row lists its two texts in the opposite order to the
        // shoot-out row, where a value other than 0 means on.
        m_pGame->m_bHalfTimeHighlights = m_nValue[SET_HIGHLIGHTS] == 0;
        if (CTouchScreen* touch = m_pGame->GetTouchScreen()) touch->m_bTouchPadMode = m_nValue[SET_TOUCH_PAD] != 0;
    }
    if (tm) tm->m_ShareStatus.bShootOutOption = m_nValue[SET_SHOOT_OUT] != 0;
    ApplyMorale(0, m_nValue[SET_HOME_MORALE]);
    ApplyMorale(1, m_nValue[SET_AWAY_MORALE]);
}

// A session never goes back.
void CSettingMenu::GoBack() {
    if (!PrepareSession::Manager(m_pGame)) m_pFactory->ChangeMenu(F::MENU_SELECT_STADIUM, 0, 0);
}

// ---- drawing ----

void CSettingMenu::DrawTitle(CGraphics* g) {
    // While the animation started by OnEnter or a page flip runs, it is painted in the title's
    // place, and this call also moves it on.
    if (ASprite* common = Sprite(F::SPRITE_COMMON))
        if (!common->IsAnimationDone(0)) {
            common->PaintAndUpdateCurrentAnimation(g, 0, 0, 0, 0, 0, 0);
            return;
        }
    CMenu::DrawTitle(g, kTitle);
}

void CSettingMenu::DrawItem(CGraphics* g, int row) {
    const int s = row + ROWS_PER_PAGE * m_nPage;
    // The place of the hidden setting on the second page stays empty.
    if (s >= SETTINGS - 1) return;
    const int y = 71 + 26 * row;
    const int* item = kSettingMenuItems[s];
    if (s == Setting()) {
        // Tilt is shown as locked while the touch pad is on, even where MayChange allows it,
        // because its row then has a single value.
        const bool locked = !MayChange(s) || (s == SET_TILT && m_nValue[SET_TOUCH_PAD] != 0);
        Frame(g, F::SPRITE_INTERFACE, locked ? 44 : 37, 60, y - 4);
        Frame(g, F::SPRITE_INTERFACE, 42, 236, y - 8);
        Frame(g, F::SPRITE_INTERFACE, 43, 392, y - 8);
    }
    Text(g, 1, CFont::COLOR_KEEP, 0xFF1E5A2Au, item[1], 71, y, ANCHOR_LEFT | ANCHOR_TOP);
    // Texts begin at entry 2, after the count and the label: match length value 2 shows text 24. A
    // value beyond the row's count shows the first text, so no entry past the row's own is read.
    const int value = m_nValue[s] < item[0] ? m_nValue[s] : 0;
    Text(g, 1, CFont::COLOR_KEEP, 0xFF5C1F01u, item[2 + value], 320, y + 8, ANCHOR_HCENTER | ANCHOR_VCENTER);
}

void CSettingMenu::DrawItems(CGraphics* g) {
    Frame(g, F::SPRITE_INTERFACE, 36, 40, 40);
    char counter[16];
    std::snprintf(counter, sizeof counter, "%d/%d", m_nPage + 1, 2);
    Text(g, 1, 0, 0xFFFFFFFFu, counter, 73, 47, ANCHOR_LEFT | ANCHOR_TOP);
    for (int row = 0; row < ROWS_PER_PAGE; ++row) DrawItem(g, row);
    if (m_nPage == 0 && Setting() == SET_BALL) Frame(g, F::SPRITE_INTERFACE, 63, 290, 172);
}

// Draws the ball between a push and a pop, so its matrix does not reach later drawing. The numbers
// are 16.16 fixed point: 52429 / 65536 is 0.8.
void CSettingMenu::DrawFootBall() {
    if (!m_pBallMesh) return;
    glEnable(GL_CULL_FACE);
    glPushMatrix();
    GLTmatrix t, s, ry, rx;
    t.SetTranslate(52429, -117965, -321126);  // (0.8, -1.8, -4.9)
    s.SetScale(1179648, 1179648, 1179648);    // 18.0
    // Sixty draws cover 4096 angle units: step 15 gives 1024, the same amount as the fixed turn
    // about X.
    ry.SetRotateY(m_nBallTurn * 4096 / 60);
    rx.SetRotateX(1024);
    const GLTmatrix m = t * s * (ry * rx);
    glMultMatrixx(m.m);
    m_pBallMesh->DrawDisplayListWithTexture(m_pBallTexture, nullptr);
    glPopMatrix();
    // Goes from 60 back to 1, not 0, so the counter stays within 1 to 60 after the first draw.
    if (++m_nBallTurn > 60) m_nBallTurn = 1;
}

void CSettingMenu::Draw3D() {
    if (Setting() != SET_BALL || !m_pGame) return;
    // Depth left by earlier drawing could hide the ball, so it is cleared first; the colours
    // already on the screen stay.
    glClear(GL_DEPTH_BUFFER_BIT);
    GlRenderer* r = m_pGame->GetGLRender();
    r->BeginRender();
    DrawFootBall();
    r->EndRender();
}
