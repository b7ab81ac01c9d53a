// The basic and advanced lessons of the match-playing state: the lesson buttons, the step texts and the
// lesson panel. The match device keeps the step and whether it is done; the player states and the ball
// mark a step done when the user does what it asks (Device_Training.cpp).
#include <cstdio>
#include <cstring>
#include "game/Game.h"
#include "game/MyAchievement.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/Device.h"
#include "game/ai/InputManager.h"
#include "game/ai/TeamManager.h"
#include "game/gamestate/GSMatchPlaying.h"
#include "game/gamestate/GSMatchPlaying_Draw.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/ASprite.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/SoundManager.h"
#include "system/StringInGame.h"

using matchdisplay::Frame;
using matchdisplay::Slot;

namespace {

// The lesson text of each step 0..18.
// clang-format off
const int kLessonText[19] = {290, 290, 1694, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219, 290, 221, 222, 223,
                             224, 217};
// clang-format on
enum {
    TEXT_STEP_DONE = 227,
    TEXT_LESSON_DONE = 228,
    TEXT_NOT_YET = 229,
    TEXT_ALL_DONE = 230,
    TEXT_MOVE = 211,
    TEXT_MOVE_FLOATING = 1657,  // the same with the floating stick
    TEXT_TITLE_FIRST = 192,     // + step
    TEXT_TITLE_DONE = 202,
    TEXT_TITLE_GREETING = 1615,
    TEXT_YES = 238,
    TEXT_NO = 239,
    TEXT_FOLLOW = 1242,
    SOUND_BANK_LESSONS = 7,
};

bool Between(int s, int lo, int hi) { return s >= lo && s <= hi; }

void ShowMenu(CGame* game, int menu) {
    if (CMenuFactory* factory = game->GetMenuFactory()) factory->ChangeMenu(menu, 0, 0);
}

}  // namespace

const short* CGSMatchPlaying::GetLessonTouchList() {
    // {x, y, width, height, action, button} in the 480 x 320 landscape space, after the count.
    // clang-format off
    static const short kList[2 + 3 * 6] = {
        3, 0,
        0,   0,  54, 44, 0, LB_PAUSE,    // the pause button's corner
        110, 90, 90, 40, 0, LB_BACK,     // the back hand, or "no" to the first-run lessons
        280, 90, 90, 40, 0, LB_FORWARD,  // the forward hand, or "yes"
    };
    // clang-format on
    return kList;
}

CGSMatchPlaying::LessonMove CGSMatchPlaying::LessonStep(int s, int button, bool done, bool tutorial) {
    LessonMove m;
    auto go = [&m](int step) {
        m.kind = LessonMove::STEP;
        m.step = step;
    };
    switch (button) {
        case LB_PAUSE: m.kind = LessonMove::PAUSE; break;
        case LB_BACK:
            if (s == TRAINING_TUTORIAL_START && tutorial) {
                m.kind = LessonMove::END_LESSONS;
            } else if (s == 14) {
                m.markStep13 = true;
                go(12);
            } else if (Between(s, 5, 10) || Between(s, 13, 18)) {
                go(s - 1);
            }
            break;
        case LB_FORWARD:
            if (!done) break;
            if (tutorial && s == TRAINING_ADVANCED_DONE) {
                m.kind = LessonMove::END_LESSONS;
            } else if (tutorial && s == TRAINING_TUTORIAL_START) {
                go(TRAINING_BASIC_START);
            } else if (s == TRAINING_BASIC_DONE || s == TRAINING_ADVANCED_DONE) {
                m.kind = LessonMove::FINISHED;
            } else if (s == 12) {
                m.markStep13 = true;
                go(14);
            } else if (Between(s, 4, 9) || Between(s, 12, 17)) {
                go(s + 1);
            }
            break;
        case LB_NEXT:
            if (done && (Between(s, 3, 9) || Between(s, 11, 17))) go(s + 1);
            break;
        default: break;
    }
    return m;
}

int CGSMatchPlaying::LessonText(int s, bool done, bool tutorial, bool stickCentre) {
    if (s == TRAINING_BASIC_DONE) return done && !tutorial ? TEXT_LESSON_DONE : TEXT_NOT_YET;
    if (s == TRAINING_ADVANCED_DONE) return done ? TEXT_ALL_DONE : TEXT_NOT_YET;
    if (done && s != TRAINING_TUTORIAL_START && s != TRAINING_BASIC_START && s != TRAINING_ADVANCED_START)
        return TEXT_STEP_DONE;
    int t = s >= 0 && s < 19 ? kLessonText[s] : kLessonText[0];
    return t == TEXT_MOVE && stickCentre ? TEXT_MOVE_FLOATING : t;
}

void CGSMatchPlaying::StartLessons() {
    m_bTraining = 1;
    m_nTrainingText = -1;
    m_szTrainingText[0] = 0;
    std::memset(m_bLessonStepDone, 0, sizeof m_bLessonStepDone);
    m_nLessonStepSeen = -1;
    m_nTipPopup = 0;
    UpdateTrainingText();
}

void CGSMatchPlaying::UpdateTraining() {
    CSoundManager* sound = m_pGame->GetSoundManager();
    // While a replay runs the pad's commands are the replay's: its Play is 0, which is the lessons'
    // pause.
    const bool replay = IsReplaying();
    int b = replay ? -1 : m_pGame->UpdateReplayTouchpad();
    // The throw-in tip is not modal here: it is drawn above the lesson panel and closes on its own tap
    // (UpdateTips), so the hands keep working while it shows. Only the popup button opens the popup.
    if (m_nTipPopup) {
        if (b == LB_PAUSE && m_nTips != 1) {
            m_nTipPopup = 0;
            sound->PlaySFX(SFX_MENU_CONFIRM, 0);
        }
        b = -1;
    } else if (b == LB_POPUP) {
        m_nTipPopup = 1;
        sound->PlaySFX(SFX_MENU_BACK, 0);
    }
    if (IsKeyPressed(PAUSE_KEY) && !m_nTipPopup && !replay) b = LB_PAUSE;
    if (ApplyLessonButton(b)) UpdateTrainingText();
}

bool CGSMatchPlaying::ApplyLessonButton(int b) {
    CDevice* device = m_pAIManager->GetDevice();
    const int s = device->m_nTrainingState;
    const bool done = s >= 0 && s < LESSON_STEPS && m_bLessonStepDone[s];
    LessonMove move = LessonStep(s, b, done, device->m_NewMatchInfo.bTutorial != 0);
    if (move.markStep13) m_bLessonStepDone[13] = 1;
    switch (move.kind) {
        case LessonMove::STEP:
            device->SetTrainingState(move.step);
            // A step the user moved to himself is not one the device moved on from.
            m_nLessonStepSeen = move.step;
            break;
        case LessonMove::PAUSE:
            ShowMenu(m_pGame, CMenuFactory::MENU_PAUSE);
            m_pGame->GetSoundManager()->StopBankSound(SOUND_BANK_LESSONS);
            m_pAIManager->SetPaused(1, 0);
            m_nRunState = RS_PAUSED;
            break;
        case LessonMove::END_LESSONS: EndLessons(); return false;
        case LessonMove::FINISHED: FinishLesson(s == TRAINING_BASIC_DONE ? 0 : 1); return false;
        case LessonMove::NONE: break;
    }
    return true;
}

void CGSMatchPlaying::UpdateTrainingText() {
    CDevice* device = m_pAIManager->GetDevice();
    const int s = device->m_nTrainingState;
    const bool tutorial = device->m_NewMatchInfo.bTutorial != 0;
    if (s < 0 || s >= LESSON_STEPS) return;
    // The player states and the ball mark a step done, or move the lesson on to the next step at once
    // (the sprint, the trap, the skill moves, the shot in flight): either way the user did it.
    if (m_nLessonStepSeen >= 0 && m_nLessonStepSeen + 1 == s) m_bLessonStepDone[m_nLessonStepSeen] = 1;
    m_nLessonStepSeen = s;
    if (s == TRAINING_BASIC_DONE || s == TRAINING_ADVANCED_DONE) {
        bool all = true;
        for (int i = s - 6; i < s; ++i) all = all && m_bLessonStepDone[i];
        m_bLessonStepDone[s] = all ? 1 : 0;
    } else if (device->m_bTrainingComplete == 1) {
        m_bLessonStepDone[s] = 1;
    }
    const bool done = m_bLessonStepDone[s] != 0;
    if (s == TRAINING_BASIC_DONE && done && tutorial) {
        // The first-run lessons go straight on with the advanced lesson.
        device->m_NewMatchInfo.nAIType = static_cast<uint8_t>(device->InitTrainingState(AI_TYPE_ADVANCED_LESSONS));
        m_pGame->m_nTrainingLesson = AI_TYPE_ADVANCED_LESSONS;
        CTeamManager* tm = m_pAIManager->GetTeamManager();
        tm->SetMatchState(MATCH_STATE_KICKOFF, &tm->m_Team[0], 0, 0);
        m_nLessonStepSeen = device->m_nTrainingState;
        UpdateTrainingText();
        return;
    }
    CTournament* store = m_pGame->GetTournament();
    const bool stickCentre = store && store->GetSetting(SaveFileLayout::SETTING_TOUCHPAD_OPTION) > 0;
    int text = LessonText(s, done, tutorial, stickCentre);
    if (text == m_nTrainingText) return;
    m_nTrainingText = text;
    const char* t = StringInGame::GetText(text);
    // A Japanese text is 16-bit: it is copied up to its two-byte terminator, not to its first zero byte.
    std::memset(m_szTrainingText, 0, sizeof m_szTrainingText);
    const size_t width = IsJapanese() ? 2 : 1;
    for (size_t i = 0; t && i + width < sizeof m_szTrainingText; i += width) {
        if (!t[i] && (width == 1 || !t[i + 1])) break;
        std::memcpy(m_szTrainingText + i, t + i, width);
    }
}

void CGSMatchPlaying::FinishLesson(int lesson) {
    CMyAchievement* achievement = m_pGame->m_pAchievement;
    if (achievement) {
        achievement->SetTrainingFinished(lesson, true);
        achievement->UpdateTraining();
        achievement->CheckStadiumPlayed();
    }
    if (achievement && achievement->IsNewAchievement()) {
        achievement->m_nReturnMenu = CMenuFactory::MENU_TRAINING;
        m_pGame->SetGameState(CGameState::GS_TROPHY);
        return;
    }
    if (CMenuFactory* factory = m_pGame->GetMenuFactory()) factory->m_nPurpose = LESSON_PURPOSE;
    m_pGame->SetGameState(CGameState::GS_MENU);
    ShowMenu(m_pGame, CMenuFactory::MENU_TRAINING);
}

void CGSMatchPlaying::EndLessons() {
    CDevice* device = m_pAIManager->GetDevice();
    CTeamManager* tm = m_pAIManager->GetTeamManager();
    device->m_NewMatchInfo.nAIType = static_cast<uint8_t>(device->InitTrainingState(AI_TYPE_NORMAL));
    m_pGame->m_nTrainingLesson = 0;
    tm->m_Team[1].SetupPlayersAvailableStatus(AI_TYPE_NORMAL, device->m_bGuest);
    if (m_pAIManager->m_pInputManager) m_pAIManager->m_pInputManager->RecountInputs();
    tm->SetMatchState(MATCH_STATE_ENTRANCE, &tm->m_Team[0], 0, 0);
    // What the lessons counted is not the match's.
    for (CTeam& team : tm->m_Team) team.ResetMatchStatistics();
    m_bTraining = 0;
    device->m_NewMatchInfo.bTutorial = 0;
    if (CTournament* store = m_pGame->GetTournament()) {
        store->SetSetting(SaveFileLayout::SETTING_TUTORIAL, 0);
        store->SaveSetting();
    }
}

// ---- the lesson panel ----

void CGSMatchPlaying::RenderTrainingInterface() {
    CGraphics* g = Gfx();
    CDevice* device = AI() ? AI()->GetDevice() : nullptr;
    ASprite* panel = m_pReplaySprite;
    if (!g || !device || !m_bTraining || m_nRunState == RS_PAUSED || m_nReplayMode) return;
    const int s = device->m_nTrainingState;
    const int m = m_pVsSprite && m_pVsSprite->GetFrameCount() > 7 && m_pVsSprite->GetFModules(7) > 0
                      ? m_pVsSprite->GetFrameModuleWidth(7, 0)
                      : 0;
    const int x0 = (DISPLAY_W - 2 * m) / 2;
    if (device->m_nTPStep == CDevice::TP_STEP_RESULT && device->GetLessonResult() == 1) {
        Slot(panel, g, 0, x0 - 26, 9);
        return;
    }
    Frame(panel, g, 39, 100, 10);
    const int title = s == TRAINING_BASIC_DONE || s == TRAINING_ADVANCED_DONE ? TEXT_TITLE_DONE
                      : s == TRAINING_TUTORIAL_START                          ? TEXT_TITLE_GREETING
                                                                              : TEXT_TITLE_FIRST + s;
    const char* titleText = StringInGame::GetText(title);
    DrawText(1, 0, titleText, x0 + 30, 18, ANCHOR_LEFT | ANCHOR_TOP);
    if (CFont* f = m_pGame->GetFont(0)) {
        f->SetFontColor(0);
        // The fonts read 16-bit codes only from the text table, so Japanese is drawn from there.
        const char* text =
            IsJapanese() && m_nTrainingText >= 0 ? StringInGame::GetText(m_nTrainingText) : m_szTrainingText;
        if (f->InitPage(text, 2 * m - 75) <= 5) f->DrawPage(g, text, x0 + 30, 40, ANCHOR_LEFT | ANCHOR_TOP, 7);
    }
    if (s == TRAINING_TUTORIAL_START) {
        const int y = IsJapanese() ? 108 : 100;
        DrawText(0, 2, StringInGame::GetText(TEXT_NO), 118, y, ANCHOR_LEFT | ANCHOR_TOP);
        DrawText(0, 2, StringInGame::GetText(TEXT_YES), 340, y, ANCHOR_RIGHT | ANCHOR_TOP);
        return;
    }
    const bool done = s < LESSON_STEPS && m_bLessonStepDone[s];
    if (done) {
        int width = 0;
        if (CFont* f = m_pGame->GetFont(1)) {
            f->UpdateStringSize(titleText, IsJapanese());
            width = f->GetStringWidth();
        }
        Slot(panel, g, 1, x0 + (s == TRAINING_ADVANCED_DONE ? 62 : 57) + width, 12);
    }
    if (s != TRAINING_BASIC_START && s != TRAINING_ADVANCED_START) {
        if (s != 4 && s != 12 && panel && panel->GetAnimCount() > 2) panel->PaintAFrame(g, 2, 0, x0 + 55, 106, 1, 0, 0);
        if (done) Slot(panel, g, 2, x0 + 2 * m - 80, 106);
    }
    Frame(panel, g, 40, x0 + 2 * m - 70, 15);
    if (s == TRAINING_BASIC_START || s == TRAINING_ADVANCED_START) {
        DrawText(1, 0, StringInGame::GetText(TEXT_FOLLOW), x0 + m - 10, 105, ANCHOR_HCENTER | ANCHOR_TOP);
    } else if (s != TRAINING_BASIC_DONE && s != TRAINING_ADVANCED_DONE) {
        const bool basic = m_pGame->m_nTrainingLesson == AI_TYPE_BASIC_LESSONS;
        const int step = basic ? s - 3 : s - 12 + (s < 13 ? 1 : 0);
        char counter[4] = {static_cast<char>('0' + (step >= 0 && step <= 9 ? step : 0)), '/',
                           static_cast<char>(basic ? '6' : '5'), 0};
        DrawText(1, 0, counter, x0 + m - 10, 114, ANCHOR_HCENTER | ANCHOR_TOP);
    }
}
