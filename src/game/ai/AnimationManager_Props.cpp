// What the animation manager draws on and around the pitch besides the people and the ball: the
// free-kick circle, the offside line, the corner flags, the waving flags in the stands and the marks
// that sliding tackles leave on the grass.
#include <GLES/gl.h>
#include "game/Global.h"
#include "game/KVCamera.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/Device.h"
#include "game/ai/Player.h"
#include "game/ai/TeamFlagPos.h"
#include "game/ai/TeamManager.h"
#include "m3d/M3DDevice2.h"
#include "m3d/M3DTexture2.h"
#include "m3d/M3DXAnimationController.h"
#include "m3d/M3DXAnimationSet.h"
#include "m3d/M3DXDisplayList.h"
#include "m3d/M3DXMesh.h"
#include "m3d/M3DXSkinMesh.h"

namespace {

// Draws the pitch extras with fixed-point OpenGL ES calls on the device's matrix stack. The render
// methods also step their own state, namely the circle's counter, the flag clocks and the slide
// marks, so the rate of calls sets the speed of these effects. Flags and live marks are filtered
// by visibility statuses that SortAllPlayerWithDistance sets, so that pass has to come first.
// Slide marks go from the players to m_LiveTrace, rebuilt on each update, and to m_TraceKeeper,
// whose copies outlast the slide and fade.
void White() { glColor4x(0x10000, 0x10000, 0x10000, 0x10000); }

// Advances an animation clock by step, wrapping at the set's period.
int Advance(int time, int step, const CM3DXAnimationController* anim) {
    // A missing controller or set, or a zero period, gives 0, which also keeps the modulo from
    // dividing by zero. With a period of 2000, 1800 plus a step of 600 wraps to 400.
    const CM3DXAnimationSet* set = anim ? anim->GetAnimationSet(0) : nullptr;
    const int period = set ? set->GetPeriod() : 0;
    return period > 0 ? (time + step) % period : 0;
}

void Pose(CM3DXAnimationController* anim, int time) {
    if (CM3DXAnimationSet* set = anim ? anim->GetAnimationSet(0) : nullptr) set->SetTime(time);
}

}  // namespace

// ---- free-kick circle and offside line ----

void CAnimationManager::EnableFreeKickCircle(const M3DXVector3& centre) {
    m_FreeKickCircle.vCentre = centre;
    if (m_pTeamManager && m_pTeamManager->m_bFreeKickCircle) m_FreeKickCircle.nCounter = FREE_KICK_CIRCLE_START;
}

// The counter runs down, so the arc grows: 64 gives 1 segment, 50 gives 15, and 33 or less gives
// the full 32 until 0 switches the circle off.
int CAnimationManager::FreeKickCircleSegments(int counter) {
    if (counter <= 0) return 0;
    const int n = 65 - counter;
    return n < 1 ? 1 : (n > 32 ? 32 : n);
}

void CAnimationManager::RenderFreeKickCircle() {
    const int counter = m_FreeKickCircle.nCounter;
    const int n = FreeKickCircleSegments(counter);
    if (n == 0) return;
    if (m_pM3DDevice) {
        // The radius of the keep-away distance, 22,400 engine units, in OpenGL's 16.16.
        GLfixed points[33 * 3];
        // n segments need n + 1 points, so a full circle fills the array's 33 exactly. A step of
        // 2048 is 1/32 of the 65536 units in a turn.
        for (int k = 0; k <= n; ++k) {
            const int a = k * 2048;
            points[3 * k] = FX_CosIdx(a) * 5600 / 4096 * 4;
            points[3 * k + 1] = 0;
            points[3 * k + 2] = FX_SinIdx(a) * 5600 / 4096 * 4;
        }
        m_pM3DDevice->SetRenderState(M3DRS_CULLMODE, 0);
        glDisable(GL_TEXTURE_2D);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // 21 still gives full alpha, so the fade starts without a jump; 10 gives 31207, a little
        // under half.
        const GLfixed alpha = counter < 22 ? counter * 0x10000 / 21 : 0x10000;
        glColor4x(61604, 53084, 41288, alpha);
        m_pM3DDevice->PushAndTranslate(m_FreeKickCircle.vCentre);
        glVertexPointer(3, GL_FIXED, 0, points);
        // An open strip keeps a half-grown arc from being closed by a chord; at 32 segments the
        // last point meets the first.
        glDrawArrays(GL_LINE_STRIP, 0, n + 1);
        m_pM3DDevice->PopMatrix();
        glDisable(GL_BLEND);
        White();
        m_pM3DDevice->SetRenderState(M3DRS_CULLMODE, 2);
    }
    // This runs without a device too, so the circle still expires.
    m_FreeKickCircle.nCounter = counter - 2 > 0 ? counter - 2 : 0;
}

void CAnimationManager::RenderOffsideLine() {
    if (MatchState() != MATCH_STATE_OFFSIDE || !m_pOffsideList || !m_pM3DDevice) return;
    m_pM3DDevice->SetRenderState(M3DRS_CULLMODE, 0);
    glDisable(GL_TEXTURE_2D);
    glColor4x(62915, 62915, 0, 0x10000);
    m_pM3DDevice->PushAndTranslate(M3DXVector3(OffsideLineX(), 0, 0));
    m_pM3DDevice->DrawDisplayList(m_pOffsideList);
    m_pM3DDevice->PopMatrix();
    White();
    m_pM3DDevice->SetRenderState(M3DRS_CULLMODE, 2);
}

// ---- flags ----

void CAnimationManager::RenderCornerFlag() {
    // The clock moves before the checks, so it runs on while nothing is drawn. The corners share
    // one pose and wave in step.
    m_nCornerFlagTime = Advance(m_nCornerFlagTime, 600, m_pCornerFlagAnim);
    const CGlobal* global = GetGlobal();
    if (!m_pM3DDevice || !global || !global->m_pPitchCorners || (!m_pCornerFlagPole && !m_pCornerFlagCloth)) return;
    Pose(m_pCornerFlagAnim, m_nCornerFlagTime);
    for (int c = 0; c < CORNER_FLAGS; ++c) {
        if (!IsSeen(m_CornerFlagStatus[c])) continue;
        const CGlobal::Point3& p = global->m_pPitchCorners[c];
        m_pM3DDevice->PushAndTranslate(M3DXVector3(p.x, 0, p.z));
        m_pM3DDevice->PushAndScale(M3DXVector3(3200, 3200, 3200));
        if (m_pCornerFlagPole) m_pCornerFlagPole->DrawDisplayListWithTexture(m_pCornerFlagTexture, nullptr);
        m_pM3DDevice->SetRenderState(M3DRS_CULLMODE, 0);
        if (m_pCornerFlagCloth) m_pCornerFlagCloth->DrawSkin(m_pCornerFlagTexture, nullptr);
        m_pM3DDevice->SetRenderState(M3DRS_CULLMODE, 2);
        m_pM3DDevice->PopMatrix(2);
    }
}

void CAnimationManager::RenderTeamFlag() {
    const int mode = CameraMode();
    if (MatchState() == MATCH_STATE_PLAY && mode != CAMERA_REPLAY && mode != CAMERA_PLACEMENT) return;
    m_nTeamFlagTime = Advance(m_nTeamFlagTime, 600, m_pTeamFlagAnim);
    if (!m_pM3DDevice || !m_pTeamFlagMesh || !m_pTeamFlagAnim) return;
    const int period = m_pTeamFlagAnim->GetAnimationSet(0)->GetPeriod();
    int stadium = m_pDevice ? m_pDevice->m_NewMatchInfo.nStadium : 0;
    if (stadium >= TEAM_FLAG_STADIUMS) stadium = 0;
    const bool training = m_pDevice && m_pDevice->GetAIType() == AI_TYPE_TRAINING;
    m_pM3DDevice->SetRenderState(M3DRS_CULLMODE, 0);
    for (int f = 0; f < TEAM_FLAGS; ++f) {
        if (!IsSeen(m_TeamFlagStatus[f])) continue;
        CM3DTexture2* texture = training ? m_pFlagPalette[0] : m_pTeamFlagTexture[f % 2];
        if (!texture) continue;
        // The set is shared, so it is posed again before each draw. The offset of 1800 per flag,
        // three clock steps, keeps neighbours from waving in unison.
        Pose(m_pTeamFlagAnim, period > 0 ? (m_nTeamFlagTime + 1800 * f) % period : 0);
        const int* p = nTeamFlagPos[stadium][f];
        m_pM3DDevice->PushAndTranslate(M3DXVector3(p[0], p[1] - TEAM_FLAG_DROP, p[2]));
        m_pM3DDevice->PushAndScale(M3DXVector3(3 * 4096, 3 * 4096, 3 * 4096));
        m_pTeamFlagMesh->DrawSkin(texture, nullptr);
        m_pM3DDevice->PopMatrix(2);
    }
    m_pM3DDevice->SetRenderState(M3DRS_CULLMODE, 2);
}

// ---- slide marks ----

int CAnimationManager::SlideTraceNow() const {
    // The clock becomes a frame number, with 30 as the step when none is set: a clock of 3000 is
    // frame 100. Taking off the replay's lag, say 5, gives 95, so marks age by the time being
    // shown.
    const int step = m_pDevice && m_pDevice->m_nClockStep > 0 ? m_pDevice->m_nClockStep : 30;
    return m_pTeamManager ? m_pTeamManager->m_ShareStatus.nMatchClock / step - ReplayFramesBehindNewest() : 0;
}

void CAnimationManager::SaveKeepSlideTraceInfo(int key, int now, SSlideTrace& trace) {
    SSlideTraceKeeper* chosen = nullptr;
    // A slide is recognised by its key while the frames since its last save plus its stored key
    // frame stay below 23. Saved at key frame 10, it still matches 12 frames later; from 13 on it
    // counts as a new slide and needs a free slot.
    for (SSlideTraceKeeper& k : m_TraceKeeper)
        if (k.nKey == key && now - k.nStart + (k.Trace.nFrame >> 9) < 23) chosen = &k;
    for (int i = 0; i < SLIDE_TRACES && !chosen; ++i)
        if (m_TraceKeeper[i].nKey == -1) chosen = &m_TraceKeeper[i];
    // With all 16 busy the mark is not kept.
    if (!chosen) return;
    chosen->nKey = key;
    chosen->Trace = trace;
    chosen->nStart = now;
    chosen->nFade = 0;
    chosen->bFrozen = 0;
}

void CAnimationManager::UpdateAllSlideTrace() {
    const int now = SlideTraceNow();
    m_nLiveTraces = 0;
    if (m_pTeamManager)
        for (CTeam& team : m_pTeamManager->m_Team)
            for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) {
                const CPlayer& p = team.m_Players[i];
                const _PlayerAnimBlock& a = p.m_Anim;
                // A key frame is 512 clock units, so a mark is live from key frame 4 to the start
                // of key frame 22.
                if ((a.nAction != 90 && a.nAction != 91) || a.nClock < 2048 || a.nClock > 11264) continue;
                // The break leaves only this team's loop; the other team stops here too at its
                // first slide, so the array is not overrun.
                if (m_nLiveTraces >= SLIDE_TRACES) break;
                SSlideTrace& t = m_LiveTrace[m_nLiveTraces++];
                t = SSlideTrace{a.VisibleStatus, a.vRenderPos, a.nClock, a.nRenderFacing, a.nAction};
                // Player index in the low 16 bits, team index above: player 5 of team index 1 has
                // key 0x10005. The value -1 stays free to mark an empty slot.
                SaveKeepSlideTraceInfo(i | team.m_nTeamIndex << 16, now, t);
            }
    for (SSlideTraceKeeper& k : m_TraceKeeper) {
        if (k.nKey == -1) continue;
        bool live = false;
        for (int i = 0; i < m_nLiveTraces && !live; ++i) live = m_LiveTrace[i].SameMark(k.Trace);
        // Once no live mark matches, the slide is over: the keeper is frozen, and only then is it
        // aged and drawn.
        if (!k.bFrozen && !live) {
            k.bFrozen = 1;
            k.nFade++;
        }
        if (!k.bFrozen) continue;
        if (k.nStart + SLIDE_FREE_AFTER < now) {
            k.Clear();
            continue;
        }
        // The fade is the age in frames, up to SLIDE_FADE. A replay showing a time before the mark
        // was made gets the full value, so RenderOneSlideTrace leaves it out.
        k.nFade = k.nStart + SLIDE_FADE < now || now < k.nStart ? static_cast<int>(SLIDE_FADE) : now - k.nStart;
    }
}

void CAnimationManager::RenderOneSlideTrace(SSlideTrace& trace, int fade) {
    if (fade >= SLIDE_FADE || !m_pM3DDevice || !m_pTraceTexture) return;
    int k = trace.nFrame >> 9;
    k = k < 4 ? 4 : (k > 14 ? 14 : k);
    // The marks share this list, so its corners are rewritten for each one. The far edge grows
    // with the slide: key frame 9 puts it at 5 * 432 = 2160, and from 14 on it stays at 4320.
    if (m_pTraceList && m_pTraceList->m_nVertexCount == 4) {
        GLTvec3D* v = m_pTraceList->m_pPositions;
        v[0].z = v[1].z = trace.nAction == 90 ? -1152 : -500;
        v[2].z = v[3].z = (k - 4) * 432;
    }
    if (m_pTraceAnim) {
        const int period = m_pTraceAnim->GetAnimationSet(0)->GetPeriod();
        const int t = trace.nFrame - 1024;
        Pose(m_pTraceAnim, t >= 0 && t < period ? t : 0);
    }
    CM3DDevice2& dev = *m_pM3DDevice;
    const M3DXVector3 at =
        trace.vPos + M3DXVector3(FX_SinIdx(trace.nFacing) * 80 / 4096, 0, -FX_CosIdx(trace.nFacing) * 80 / 4096);
    // Modulate lets the colour's alpha thin the texture; under GL_REPLACE the fade would not show.
    // Fade 0 is opaque, and half of SLIDE_FADE gives half alpha.
    glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor4x(0x10000, 0x10000, 0x10000, (SLIDE_FADE - fade) * 0x10000 / SLIDE_FADE);
    dev.SetTexture(0, m_pTraceTexture);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    dev.PushAndTranslate(M3DXVector3(at.x, 0, at.z));
    dev.PushAndRotateY(-trace.nFacing);
    if (m_pTraceMesh) m_pTraceMesh->DrawSkin(m_pTraceTexture, nullptr);
    if (m_pTraceList) {
        dev.SetTexture(0, m_pTraceTexture);
        glEnable(GL_BLEND);
        dev.DrawDisplayList(m_pTraceList);
    }
    dev.PopMatrix(2);
    glDisable(GL_BLEND);
    White();
    glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
}

void CAnimationManager::RenderOneSlideTrace(SSlideTraceKeeper& keeper) {
    RenderOneSlideTrace(keeper.Trace, keeper.nFade);
}

void CAnimationManager::RenderAllSlideTrace() {
    UpdateAllSlideTrace();
    if (!m_pM3DDevice) return;
    m_pM3DDevice->SetRenderState(M3DRS_CULLMODE, 0);
    for (int i = 0; i < m_nLiveTraces; ++i)
        if (IsSeen(m_LiveTrace[i].Status)) RenderOneSlideTrace(m_LiveTrace[i], 0);
    // Keepers not yet frozen are skipped, since their mark comes from m_LiveTrace and blending it
    // twice would make it too strong.
    for (SSlideTraceKeeper& k : m_TraceKeeper)
        if (k.nKey != -1 && k.bFrozen && !k.Trace.Status.bClipped) RenderOneSlideTrace(k);
    m_pM3DDevice->SetRenderState(M3DRS_CULLMODE, 2);
}
