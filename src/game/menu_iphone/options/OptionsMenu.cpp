/*
 * Shows the settings as rows of values and applies a change to the running game at once. OnEnter
 * picks the rows for the menus, a match or a watched match, reads the live values into m_nValues
 * by kind and keeps a copy. Change steps one value, and Apply passes it to the sound, touch,
 * camera or game object. GoBack puts the copy back, while GoNext keeps the changes and saves them.
 * A row number counts over the pages, m_nCurItem + ROWS_PER_PAGE * m_nPage, and GetItem turns it
 * into a kind, or -1 outside the list.
 */
#include "game/menu_iphone/options/OptionsMenu.h"
#include <cstdio>
#include "Online/RSSUtility.h"
#include "bada/Kavrin.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/KVCamera.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/SaveFileLayout.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/Device.h"
#include "game/menu_iphone/MenuFactory.h"
#include "osp/Log.h"
#include "system/ASprite.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/SoundManager.h"
#include "system/StringInGame.h"
#include "system/TouchScreen.h"

namespace {

using F = CMenuFactory;
using O = COptionsMenu;

// The three row sets, in screen order. Length, difficulty and language can be changed only from
// the menus, and the camera only in a played match; a watched match keeps just the volumes and the
// touch row.
const int kMenuRows[] = {O::KIND_LENGTH, O::KIND_DIFFICULTY, O::KIND_LANGUAGE, O::KIND_MUSIC, O::KIND_VOICE,
                         O::KIND_SFX,    O::KIND_SWITCH,     O::KIND_TOUCH,    O::KIND_TILT};
const int kMatchRows[] = {O::KIND_MUSIC,  O::KIND_VOICE, O::KIND_SFX, O::KIND_CAMERA,
                          O::KIND_SWITCH, O::KIND_TOUCH, O::KIND_TILT};
const int kComputerRows[] = {O::KIND_MUSIC, O::KIND_VOICE, O::KIND_SFX, O::KIND_TOUCH};

const unsigned kLabelColour = 0xFF005000u, kPageColour = 0xFFFD8403u;

// Brings a value into 0 to n - 1, negative ones too: -1 with n = 4 gives (-1 + 4) % 4 = 3, so a
// step back from the first value reaches the last.
int Wrap(int v, int n) { return n > 0 ? ((v % n) + n) % n : 0; }

int VolumeStep(int volume) {
    // Whole steps only: a volume between two steps shows as the lower one, and the result is held
    // to the four values 0 to 3.
    const int step = volume / CSoundManager::VOLUME_STEP;
    return step < 0 ? 0 : step > 3 ? 3 : step;
}

}  // namespace

// clang-format off
const int COptionsMenu::kMenuItemText[KIND_COUNT][10] = {
    {4, 163, 22, 23, 24, 25},
    {5, 164, 26, 27, 28, 29, 30},
    // Six languages: the game reads in all six, as the first-run choice offers them.
    {6, 165, 305, 306, 307, 308, 309, 310},
    {4, 1681, 1131, 1132, 1133, 1134},
    {4, 1682, 1131, 1132, 1133, 1134},
    {4, 1683, 1131, 1132, 1133, 1134},
    {3, 1138, 1139, 1140, 1141},
    {2, 1493, 1131, 1697},
    {2, 1658, 1659, 1131},
    {2, 1646, 1131, 1697},
    {2, 1323, 1325, 1324},
    {2, 1709, 1131, 1697},
};
// clang-format on

bool COptionsMenu::InMatch() const { return m_pFactory && m_pFactory->m_nPurpose == F::PURPOSE_IN_MATCH; }

// ---- the rows ----

int COptionsMenu::GetItem(int row) { return row >= 0 && row < m_nRowCount ? m_nRowKinds[row] : -1; }

int COptionsMenu::GetItemText(int row) {
    const int kind = GetItem(row);
    // An entry of kMenuItemText holds the value count, the label's text and then the value texts,
    // hence index 1 here and 2 + v for a value.
    return kind < 0 ? -1 : kMenuItemText[kind][1];
}

int COptionsMenu::GetItemValueCount(int row) {
    const int kind = GetItem(row);
    if (kind < 0) return 0;
    // Tilt has a single value while the floating stick is on, so its count cannot come from the
    // table.
    return kind == KIND_TILT ? m_nTiltValues : kMenuItemText[kind][0];
}

int COptionsMenu::GetItemValue(int row) {
    const int kind = GetItem(row);
    return kind < 0 ? 0 : m_nValues[kind];
}

int COptionsMenu::GetItemValueText(int row) {
    const int kind = GetItem(row), v = GetItemValue(row);
    // An entry has ten places and the first two are not value texts, so v must stay below 8.
    if (kind < 0 || v < 0 || v >= GetItemValueCount(row) || v >= 8) return -1;
    return kMenuItemText[kind][2 + v];
}

void COptionsMenu::SetItemValue(int row, int value) {
    const int kind = GetItem(row), n = GetItemValueCount(row);
    if (kind >= 0 && n > 0) m_nValues[kind] = Wrap(value, n);
}

// ---- entering ----

void COptionsMenu::ReadValues() {
    CSoundManager* sound = m_pGame ? m_pGame->GetSoundManager() : nullptr;
    CTouchScreen* touch = m_pGame ? m_pGame->GetTouchScreen() : nullptr;
    CTournament* store = CTournament::GetTournament();
    for (int& v : m_nValues) v = 0;
    if (m_pGame) {
        m_nValues[KIND_LENGTH] = Wrap(m_pGame->m_nTimeType, kMenuItemText[KIND_LENGTH][0]);
        m_nValues[KIND_DIFFICULTY] = Wrap(m_pGame->m_nDifficulty, kMenuItemText[KIND_DIFFICULTY][0]);
        // With m_pMPManager set the switch is turned off in the game itself before it is read, not
        // just shown as off.
        if (m_pMPManager) m_pGame->SetMatchPlayerSwitch(0);
        m_nValues[KIND_SWITCH] = m_pGame->GetMatchPlayerSwitch() != 0 ? 1 : 0;
        m_nValues[KIND_NEWS] = m_pGame->m_bNewsFeed ? 1 : 0;
        if (InMatch())
            if (CKVCamera* camera = m_pGame->GetKVCamera()) m_nValues[KIND_CAMERA] = camera->GetZoom();
    }
    if (sound) {
        m_nValues[KIND_MUSIC] = VolumeStep(sound->GetMusicVolume());
        m_nValues[KIND_VOICE] = VolumeStep(sound->GetVoiceVolume());
        m_nValues[KIND_SFX] = VolumeStep(sound->GetSfxVolume());
    }
    // The language in force: the store's, or the game's while the store has none yet.
    const int language = store && store->GetLanguage() >= 0 ? store->GetLanguage()
                         : m_pGame                          ? m_pGame->GetLanguageIndex()
                                                            : 0;
    // A stored value beyond the six languages is brought back into the table: 6 becomes 0.
    m_nValues[KIND_LANGUAGE] = Wrap(language, kMenuItemText[KIND_LANGUAGE][0]);
    // The value is the flag reversed: 0 while orientation is enabled, 1 while it is not.
    m_nValues[KIND_ROTATION] = g_bEnableOrientation ? 0 : 1;
    m_nValues[KIND_TOUCH] = touch && touch->m_bFloatingStick ? 1 : 0;
    // The touch value must be known by now: with the floating stick on, tilt gets one value and
    // reads 0 whatever the touch screen reports.
    m_nTiltValues = m_nValues[KIND_TOUCH] ? 1 : 2;
    m_nValues[KIND_TILT] = !m_nValues[KIND_TOUCH] && touch && touch->m_bAccControl ? 1 : 0;
}

void COptionsMenu::RestartPageMark() {
    if (m_pFactory) m_pFactory->SetCurrentAnimation(F::SPRITE_COMMON, 3, 3, false);
    // DrawItems leaves out the page digits while this count runs, so they do not lie over the flip
    // animation.
    m_nFlipFrames = PAGE_FLIP_FRAMES;
}

void COptionsMenu::OnEnter() {
    // Back from the news feed the menu is as it was left.
    if (m_pFactory->m_nPrevMenu == F::MENU_RSS_FEED) return;
    m_nPage = 0;
    m_pFactory->SetCurrentAnimation(F::SPRITE_COMMON, 0, 4, true);
    m_pFactory->SetCurrentAnimation(F::SPRITE_COMMON, 1, 5, true);
    const int* rows = kMenuRows;
    m_nRowCount = static_cast<int>(sizeof kMenuRows / sizeof kMenuRows[0]);
    m_nTouchPage = TOUCH_PAGE_MENUS;
    if (InMatch()) {
        CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
        CDevice* device = ai ? ai->GetDevice() : nullptr;
        if (device && device->IsWatchMatch()) {
            rows = kComputerRows;
            m_nRowCount = static_cast<int>(sizeof kComputerRows / sizeof kComputerRows[0]);
            m_nTouchPage = TOUCH_PAGE_COMPUTER;
        } else {
            rows = kMatchRows;
            m_nRowCount = static_cast<int>(sizeof kMatchRows / sizeof kMatchRows[0]);
            m_nTouchPage = TOUCH_PAGE_MATCH;
        }
        StartSessionCountDown(217, 255);
    }
    for (int r = 0; r < m_nRowCount; ++r) m_nRowKinds[r] = rows[r];
    ReadValues();
    // GoBack restores this copy. It is taken before the user can change anything, and the early
    // return above keeps it through a visit to the news feed.
    for (int k = 0; k < KIND_COUNT; ++k) m_nEntryValues[k] = m_nValues[k];
    m_nItemCount = m_nRowCount < ROWS_PER_PAGE ? m_nRowCount : ROWS_PER_PAGE;
    m_nCurItem = 0;
    RestartPageMark();
}

// ---- changes ----

void COptionsMenu::ApplyTouch() {
    CTouchScreen* touch = m_pGame ? m_pGame->GetTouchScreen() : nullptr;
    if (!touch) return;
    // The floating stick and tilt exclude each other. Turning the stick on cuts the tilt row to
    // one value and disables the accelerometer; turning it off gives both back. The tilt value is
    // then read from the touch screen instead of being assumed.
    touch->m_bFloatingStick = m_nValues[KIND_TOUCH] != 0;
    m_nTiltValues = m_nValues[KIND_TOUCH] ? 1 : 2;
    touch->SetAccEnable(m_nValues[KIND_TOUCH] == 0);
    m_nValues[KIND_TILT] = touch->m_bAccControl && m_nTiltValues > 1 ? 1 : 0;
}

void COptionsMenu::Apply(int kind) {
    CSoundManager* sound = m_pGame ? m_pGame->GetSoundManager() : nullptr;
    // The new value must already be in m_nValues: Apply only passes it on, and skips it when the
    // object it belongs to is absent.
    const int v = m_nValues[kind];
    switch (kind) {
        case KIND_LENGTH:
            if (m_pGame) m_pGame->m_nTimeType = v;
            break;
        case KIND_DIFFICULTY:
            if (m_pGame) m_pGame->m_nDifficulty = v;
            break;
        case KIND_LANGUAGE: SwitchLanguage(v); break;
        case KIND_MUSIC:
            if (!sound) break;
            if (v != 0) {
                // The preview must be heard: silent effects are raised for two seconds (the frame
                // skeleton silences them again).
                if (sound->GetSfxVolume() <= 0) {
                    sound->SetSfxVolume(PREVIEW_VOLUME);
                    check_audio_feedback = 1;
                    // The moment of the raise is kept relative to gameStartTime. The subtraction
                    // runs on the wide type, so only the difference is cut to int.
                    currentTime = static_cast<int>(static_cast<long long>(GetTickCounts()) - gameStartTime);
                }
                sound->PlaySFX(SFX_PREVIEW, 0, 0, 1);
            }
            // This is the reverse of VolumeStep: value 2 sets two steps of volume, which is read
            // back as 2.
            sound->SetMusicVolume(static_cast<unsigned>(v * CSoundManager::VOLUME_STEP), -1);
            break;
        case KIND_VOICE:
            if (!sound) break;
            sound->SetVoiceVolume(static_cast<unsigned>(v * CSoundManager::VOLUME_STEP));
            // The sample is stopped and started again, so each step is heard from its beginning at
            // the new volume.
            sound->StopStream();
            sound->PlayStream(STREAM_SAMPLE);
            break;
        case KIND_SFX:
            if (!sound) break;
            sound->SetSfxVolume(static_cast<unsigned>(v * CSoundManager::VOLUME_STEP));
            sound->PlaySFX(SFX_PREVIEW, 0, 0, 1);
            break;
        case KIND_CAMERA:
            if (CKVCamera* camera = m_pGame ? m_pGame->GetKVCamera() : nullptr) camera->SetZoom(v);
            break;
        case KIND_TOUCH: ApplyTouch(); break;
        case KIND_SWITCH:
            // Change has already stepped the value, so it is put back to 0 here and the game is
            // not told.
            if (m_pMPManager)
                m_nValues[kind] = 0;
            else if (m_pGame)
                m_pGame->SetMatchPlayerSwitch(v);
            break;
        case KIND_TILT:
            if (CTouchScreen* touch = m_pGame ? m_pGame->GetTouchScreen() : nullptr) touch->SetAccEnable(v != 0);
            break;
        default: break;
    }
}

void COptionsMenu::Change(int step) {
    const int row = m_nCurItem + ROWS_PER_PAGE * m_nPage;
    const int kind = GetItem(row);
    if (kind < 0) return;
    // Touch simply flips; the other rows wrap at both ends. A row with one value, such as tilt
    // beside the floating stick, stays at 0, since (0 + 1) % 1 is 0.
    if (kind == KIND_TOUCH)
        m_nValues[kind] = m_nValues[kind] ? 0 : 1;
    else if (GetItemValueCount(row) >= 1)
        SetItemValue(row, GetItemValue(row) + step);
    Apply(kind);
}

void COptionsMenu::SwitchLanguage(int language) {
    const int old = m_pGame ? m_pGame->GetLanguageIndex() : -1;
    // An unchanged language stops here, so GoBack reloads no texts unless the language was really
    // switched.
    if (language == old) return;
    // The Japanese font is held only while its language is in force. It is loaded before the new
    // texts, and as the two languages differ, at most one of these two calls runs.
    if (old == StringInGame::LANGUAGE_JAPANESE) CFont::FreeFontJP();
    if (language == StringInGame::LANGUAGE_JAPANESE) CFont::LoadFontJP();
    if (m_pGame) m_pGame->SetLanguageIndex(language);
    StringInGame::Load(language);
}

// ---- moves ----

void COptionsMenu::OnItemMoveDown() {
    CMenu::OnItemMoveDown();
    // The sound belongs to a real row: it is left out when the place after the move holds none.
    if (GetItem(m_nCurItem + ROWS_PER_PAGE * m_nPage) >= 0) PlaySfx(SFX_BROWSE);
}

void COptionsMenu::OnItemPageUp() {
    // Page up goes to the first page from wherever it is, while page down wraps: on the second of
    // two pages, (1 + 1) % 2 gives 0.
    m_nCurItem = 0;
    m_nPage = 0;
    m_nItemCount = m_nRowCount < ROWS_PER_PAGE ? m_nRowCount : ROWS_PER_PAGE;
}

void COptionsMenu::OnItemPageDown() {
    m_nCurItem = 0;
    m_nPage = (m_nPage + 1) % Pages();
    // The last page may be short, so the item count follows the rows left: 9 rows with 5 a page
    // would leave 4.
    const int left = m_nRowCount - ROWS_PER_PAGE * m_nPage;
    m_nItemCount = left < ROWS_PER_PAGE ? left : ROWS_PER_PAGE;
    RestartPageMark();
}

// ---- leaving ----

void COptionsMenu::GoBack() {
    static const int kRestored[] = {KIND_LENGTH, KIND_DIFFICULTY, KIND_CAMERA, KIND_SWITCH, KIND_TOUCH,
                                    KIND_TILT,   KIND_MUSIC,      KIND_VOICE,  KIND_SFX,    KIND_LANGUAGE};
    for (int kind : kRestored) {
        if (kind == KIND_SWITCH && m_pMPManager) continue;
        // Outside a match ReadValues never asked the camera and left 0, which must not be applied
        // as a zoom.
        if (kind == KIND_CAMERA && !InMatch()) continue;
        m_nValues[kind] = m_nEntryValues[kind];
        CSoundManager* sound = m_pGame ? m_pGame->GetSoundManager() : nullptr;
        // Put back quietly: the previews belong to a change, not to leaving.
        if (sound && (kind == KIND_MUSIC || kind == KIND_VOICE || kind == KIND_SFX)) {
            const unsigned volume = static_cast<unsigned>(m_nValues[kind] * CSoundManager::VOLUME_STEP);
            if (kind == KIND_MUSIC) sound->SetMusicVolume(volume, -1);
            if (kind == KIND_VOICE) sound->SetVoiceVolume(volume);
            if (kind == KIND_SFX) {
                sound->SetSfxVolume(volume);
                // A music preview may have left the timed silencing pending; with the flag cleared
                // it does not touch the volume just restored.
                check_audio_feedback = 0;
            }
        } else if (kind == KIND_TILT) {
            if (CTouchScreen* touch = m_pGame ? m_pGame->GetTouchScreen() : nullptr)
                touch->SetAccEnable(m_nValues[kind] != 0);
        } else if (kind == KIND_TOUCH) {
            // ApplyTouch is not used here, as it would set the accelerometer from the stick alone.
            // Tilt comes later in the list and restores its own entry value.
            if (CTouchScreen* touch = m_pGame ? m_pGame->GetTouchScreen() : nullptr)
                touch->m_bFloatingStick = m_nValues[kind] != 0;
            m_nTiltValues = m_nValues[kind] ? 1 : 2;
        } else {
            // Length, difficulty, camera, switch and language are left for Apply, which plays
            // nothing for these kinds.
            Apply(kind);
        }
    }
    m_pFactory->ChangeMenu(InMatch() ? static_cast<int>(F::MENU_PAUSE) : static_cast<int>(F::MENU_NEW_MAIN), 0, 0);
}

void COptionsMenu::GoNext() {
    if (InMatch()) {
        m_pFactory->ChangeMenu(F::MENU_PAUSE, 0, 0);
        // Save still reads this menu's values, so the menu has to outlive the call to ChangeMenu.
        Save();
        return;
    }
    if (m_pGame && m_pGame->m_bNewsFeed) {
        // The feed is asked for in the language just chosen, and the reading position starts over.
        CRSSUtility::GetRSS(m_nValues[KIND_LANGUAGE], 0);
        CMenu::m_nCurRssFeed = 0;
        CMenu::m_nMessagePos = 300;
    }
    m_pFactory->ChangeMenu(F::MENU_NEW_MAIN, 0, 0);
    Save();
}

void COptionsMenu::Save() {
    using namespace SaveFileLayout;
    CTournament* store = CTournament::GetTournament();
    if (!store) return;
    // Bytes of the settings block, each through its name: the block is not indexed by file offsets.
    store->SetTimeType(static_cast<char>(m_nValues[KIND_LENGTH]));
    store->SetDifficultType(static_cast<char>(m_nValues[KIND_DIFFICULTY]));
    store->SetLanguage(static_cast<char>(m_nValues[KIND_LANGUAGE]));
    // With m_pMPManager set the value was forced to 0; saving it would overwrite the user's own
    // choice.
    if (!m_pMPManager) store->SetSetting(SETTING_PLAYER_SWITCH, m_nValues[KIND_SWITCH] != 0 ? 1 : 0);
    // The volumes are stored as steps 0 to 3, not as the sound manager's volumes.
    store->SetSetting(SETTING_MUSIC_VOLUME, static_cast<signed char>(m_nValues[KIND_MUSIC]));
    store->SetSetting(SETTING_VOICE_VOLUME, static_cast<signed char>(m_nValues[KIND_VOICE]));
    store->SetSetting(SETTING_SFX_VOLUME, static_cast<signed char>(m_nValues[KIND_SFX]));
    store->SetSetting(SETTING_TOUCHPAD_OPTION, m_nValues[KIND_TOUCH] != 0 ? 1 : 0);
    store->SetSetting(SETTING_GAME_OPTION, m_pGame && m_pGame->m_bNewsFeed ? 1 : 0);
    store->SetSetting(SETTING_ORIENTATION, g_bEnableOrientation ? 1 : 0);
    CTouchScreen* touch = m_pGame ? m_pGame->GetTouchScreen() : nullptr;
    // Tilt is saved from the touch screen's flag, the state in force, not from the row.
    store->SetSetting(SETTING_TOUCH_MODE, touch && touch->m_bAccControl ? 1 : 0);
    // A failed write is only logged: the leaving goes on and the values stay in force for the
    // running game.
    if (!store->SaveSetting()) AppLogException("COptionsMenu: the settings could not be saved");
}

// ---- drawing ----

void COptionsMenu::DrawItems(CGraphics* g) {
    if (changeSoundVolume) {
        // The side keys changed the volumes while the menu was shown.
        if (CSoundManager* sound = m_pGame ? m_pGame->GetSoundManager() : nullptr) {
            // Without this the rows, and a later Save, would still hold the steps from before the
            // keys were used.
            m_nValues[KIND_MUSIC] = VolumeStep(sound->GetMusicVolume());
            m_nValues[KIND_VOICE] = VolumeStep(sound->GetVoiceVolume());
            m_nValues[KIND_SFX] = VolumeStep(sound->GetSfxVolume());
        }
        changeSoundVolume = false;
    }
    Frame(g, F::SPRITE_INTERFACE, 36, 40, 40);
    char pages[16];
    std::snprintf(pages, sizeof pages, "%d/%d", m_nPage + 1, Pages());
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, pages, 73, 47, ANCHOR_LEFT | ANCHOR_TOP);
    if (Pages() == 2) {
        if (m_pCommonSprite) m_pCommonSprite->PaintAndUpdateCurrentAnimation(g, 3, 207, 4, 0, 0, 0);
        if (m_nFlipFrames > 0) {
            --m_nFlipFrames;
        } else {
            char n[12];
            std::snprintf(n, sizeof n, "%d", m_nPage + 1);
            Text(g, 2, CFont::COLOR_KEEP, kPageColour, n, PAGE_X, 12, ANCHOR_HCENTER | ANCHOR_TOP);
            // The other page's number: index 0 draws 1 and 2, index 1 draws 2 and 1.
            std::snprintf(n, sizeof n, "%d", 2 - m_nPage);
            Text(g, 2, CFont::COLOR_KEEP, kPageColour, n, OTHER_PAGE_X, 12, ANCHOR_HCENTER | ANCHOR_TOP);
        }
    }
    // Centres a row 390 wide: a screen width of 480 gives x0 = 45.
    const int x0 = (ScreenWidth() - 390) / 2;
    for (int r = 0; r < ROWS_PER_PAGE; ++r) {
        const int row = r + ROWS_PER_PAGE * m_nPage;
        const int kind = GetItem(row);
        // Kinds are packed from the front, so the first place without one ends the page.
        if (kind < 0) break;
        const int y = 63 + ROW_STEP * r;
        if (r == m_nCurItem) {
            // A selected row that cannot be changed gets a different frame: it has fewer than two
            // values, or it is the switch held at 0.
            const bool locked = GetItemValueCount(row) < 2 || (kind == KIND_SWITCH && m_pMPManager);
            Frame(g, F::SPRITE_INTERFACE, locked ? 44 : 37, x0 - 5, y);
        }
        Text(g, 1, CFont::COLOR_KEEP, kLabelColour, GetItemText(row), x0 + 12, y + 8, ANCHOR_LEFT | ANCHOR_TOP);
        const int value = GetItemValueText(row);
        if (value >= 0)
            Text(g, 1, CFont::COLOR_KEEP, kLabelColour, value, x0 + 275, y + 8, ANCHOR_HCENTER | ANCHOR_TOP);
    }
}
