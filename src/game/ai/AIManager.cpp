/*
 * Builds the match objects, wires them together and drives them each frame. Start-up goes through
 * InitializeAIManagerByStep, called until it stops returning NOT_FINISHED. After that Update
 * advances the match and records it, while Render shows either the live match or the recording,
 * depending on m_bInReplay. StartReplay and EndReplay switch that flag together with the camera
 * mode and must be paired.
 */
#include "game/ai/AIManager.h"
#include "game/Game.h"
#include "game/KVCamera.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/FootBall.h"
#include "game/ai/InputManager.h"
#include "game/ai/PlayerShove.h"
#include "game/ai/VectorHelper.h"
#include "system/Keypad.h"
#include "system/SoundManager.h"
#include "system/Touchpad.h"

const int CAIManager::CvCRatio[4] = {1, 2, 4, 8};

// Works before or after the device exists, because step 0 also copies the pointer. It has to come
// before step 8, where the sound manager is given the teams.
void CAIManager::InitializeSoundManager(CSoundManager* sm) {
    m_pSoundManager = sm;
    if (m_pDevice) m_pDevice->m_pSoundManager = sm;
}

// Does one piece of work per call. Counting from step 0, nine calls return NOT_FINISHED and the
// tenth returns 0. The counter stays at the last step, so a further call would set up the status
// and information again.
int CAIManager::InitializeAIManagerByStep(CM3DDevice2*) {
    switch (m_nInitStep) {
        case 0:
            m_pDevice = new CDevice();
            m_pDevice->m_pGame = m_pGame;
            m_pDevice->m_pSoundManager = m_pSoundManager;
            break;
        case 1: m_pAnimationManager = new CAnimationManager(); break;
        case 2: m_pInputManager = new CInputManager(this); break;
        case 3: m_pVectorHelper = new CVectorHelper(); break;
        case 4: m_pPlayerShove = new CPlayerShove(); break;
        case 5: m_pFootBall = new CFootBall(); break;
        case 6: m_pTeamManager = new CTeamManager(); break;
        // The camera is borrowed from the game, which is why ReleaseAIManager does not delete it.
        // It may be null, and step 8 then leaves it out.
        case 7: m_pKVCamera = m_pGame ? m_pGame->GetKVCamera() : nullptr; break;
        case 8: {
            // Wiring waits until every object exists, since each receives pointers to all the
            // others; done earlier, it would hand out null pointers.
            CAIBase* objects[] = {m_pDevice,      m_pInputManager, m_pVectorHelper, m_pAnimationManager,
                                  m_pPlayerShove, m_pFootBall,     m_pTeamManager,  m_pKVCamera};
            for (CAIBase* o : objects)
                if (o)
                    o->SetupManager(m_pDevice, m_pInputManager, m_pVectorHelper, m_pFootBall, m_pTeamManager,
                                    m_pAnimationManager, m_pPlayerShove, m_pKVCamera, this);
            if (m_pSoundManager) m_pSoundManager->SetTeamManager(m_pTeamManager);
            break;
        }
        default:
            // Runs after the wiring, so the team manager already has its shared pointers.
            m_pTeamManager->SetupStatusAndInfo();
            m_bInitialized = 1;
            return 0;
    }
    m_nInitStep++;
    return NOT_FINISHED;
}

void CAIManager::Update() {
    if (m_bPaused || !m_pDevice) return;
    if (m_pDevice->m_bGuest)
        m_pDevice->AdvanceFrameForClient();
    else
        m_pDevice->AdvanceFrame();
    // The pause flag is tested again because a pause set during the frame advance must keep this
    // frame out of the recording; the AI update below still runs. Recording comes before that
    // update, so it holds the state from before this frame's AI decisions.
    if (!m_bPaused && m_pAnimationManager) m_pAnimationManager->StorageReplayInfo();
    if (m_pDevice->m_bGuest)
        m_pDevice->UpdateAIForClient();
    else
        m_pDevice->UpdateAI();
}

void CAIManager::Render() {
    if (!m_bInReplay) {
        Render_Game();
        return;
    }
    // The replay moves on after the frame is drawn (CMatchFrame::AfterDraw), so that a frame not
    // drawn moves it as well.
    Render_Replay();
}

void CAIManager::ForwardReplay() {
    if (!m_bInReplay) return;
    m_nReplayFrame++;
    // A replay that is not skippable just counts frames here; its cursor is not moved and it lasts
    // until EndReplay is called from elsewhere.
    if (!m_bReplaySkippable || !m_pAnimationManager) return;
    bool end = m_pAnimationManager->ForwardReplayCursor();
    CKeypad* keys = m_pGame ? m_pGame->GetKeypad() : nullptr;
    // Keys count from frame 16 and clicks from frame 3, so input made right at the start does not
    // end the replay.
    if (keys && (keys->m_nPressed & (0x8000000 | 1)) && m_nReplayFrame > 15) end = true;
    CTouchpad* touch = m_pGame ? m_pGame->GetTouchpad() : nullptr;
    if (touch && touch->IsClicked() && m_nReplayFrame > 2) {
        // A click inside this box does not skip. The edges belong to it: x = 54 with y = 34 keeps
        // the replay running, x = 55 ends it.
        bool inBox = touch->m_nX >= -24 && touch->m_nX <= 54 && touch->m_nY >= -14 && touch->m_nY <= 34;
        if (!inBox) end = true;
    }
    if (end) {
        EndReplay();
        // This is set for every ending reached here, including a recording that has simply run
        // out.
        if (m_pTeamManager) m_pTeamManager->m_ShareStatus.nCommentNo = COMMENT_REPLAY_SKIPPED;
    }
}

void CAIManager::Render_Game() {
    if (!m_pAnimationManager) return;
    if (!m_pDevice || !m_pDevice->m_bGuest) {
        // The host passes 0 while paused, whereas a guest passes 1 whatever its pause flag says.
        // The offside line and the free kick circle are requested here for guests only.
        m_pAnimationManager->RenderAll(m_bPaused ? 0 : 1);
        return;
    }
    m_pAnimationManager->RenderAll(1);
    if (m_pTeamManager && m_pTeamManager->GetMatchState() == MATCH_STATE_OFFSIDE &&
        m_pTeamManager->m_ShareStatus.nPlacementState == 1)
        m_pAnimationManager->RenderOffsideLine();
    m_pAnimationManager->RenderFreeKickCircle();
}

void CAIManager::Render_Replay() {
    if (m_pAnimationManager) m_pAnimationManager->RenderReplayAll();
}

void CAIManager::StartReplay(int skippable) {
    m_nReplayFrame = 0;
    m_bReplaySkippable = skippable;
    m_bInReplay = 1;
    if (m_pAnimationManager) {
        m_pAnimationManager->StartReplay();
        if (skippable && m_pTeamManager) m_pAnimationManager->SaveReplayInfo(m_pTeamManager->GetMatchState());
    }
    // EndReplay pops this mode to return to the camera in use before, so a second start without an
    // end would leave one mode too many on the stack.
    if (m_pKVCamera) m_pKVCamera->PushCameraMode(11);
}

void CAIManager::EndReplay() {
    m_bInReplay = 0;
    if (m_pAnimationManager) m_pAnimationManager->EndReplay();
    if (m_pKVCamera) m_pKVCamera->PopCameraMode();
}

void CAIManager::SetCvCUpdateRatio(int updates) {
    // Accepts just the listed ratios: 4 selects index 2, while 3 matches nothing and leaves the
    // current choice.
    for (int i = 0; i < 4; ++i)
        if (CvCRatio[i] == updates) m_nCvCIndex = i;
}

int CAIManager::GetCvCUpdateRatio() {
    // Asking has a side effect: outside a match between computer teams the choice is reset to
    // ratio 1, and it stays so until it is set again.
    if (!m_pDevice || !m_pDevice->IsComputerOnlyMatch()) m_nCvCIndex = 0;
    return CvCRatio[m_nCvCIndex];
}

int CAIManager::LoadMeshAndTexture(CM3DTextureManager* textures) {
    return m_pAnimationManager ? m_pAnimationManager->LoadMeshAndTexture(textures) : 0;
}

// Each pointer is cleared after its delete, so a second call does nothing and the null tests in
// the other methods hold. The game, the sound manager and the camera are not owned and are left
// alone.
void CAIManager::ReleaseAIManager() {
    delete m_pDevice;
    m_pDevice = nullptr;
    delete m_pInputManager;
    m_pInputManager = nullptr;
    delete m_pVectorHelper;
    m_pVectorHelper = nullptr;
    delete m_pFootBall;
    m_pFootBall = nullptr;
    delete m_pTeamManager;
    m_pTeamManager = nullptr;
    delete m_pAnimationManager;
    m_pAnimationManager = nullptr;
    delete m_pPlayerShove;
    m_pPlayerShove = nullptr;
}
