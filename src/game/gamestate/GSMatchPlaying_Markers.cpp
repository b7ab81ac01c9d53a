// The part of the match display that follows the players: arrows over the user's player and the pass
// receiver, the ball holder's name (with the commentator calling it), the power gauge, the radar, the
// player and penalty-taker panels, and the virtual pad.
#include <cstdio>
#include "Wireless/MultiPlayerManager3.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/KVCamera.h"
#include "game/ai/AIManager.h"
#include "game/ai/ActionPowerGuage.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/CupAndLeague/IMatchRuler.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/Input.h"
#include "game/ai/InputManager.h"
#include "game/ai/Player.h"
#include "game/ai/TeamManager.h"
#include "game/gamestate/CommentaryNames.h"
#include "game/gamestate/GSMatchPlaying.h"
#include "game/gamestate/GSMatchPlaying_Draw.h"
#include "system/ASprite.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/Keypad.h"
#include "system/MathKV.h"
#include "system/SoundManager.h"
#include "system/StringInGame.h"
#include "system/TouchScreen.h"

using matchdisplay::Frame;
using matchdisplay::FrameHeight;
using matchdisplay::FrameWidth;
using matchdisplay::Slot;

namespace {

constexpr int W = CGSMatchPlaying::DISPLAY_W;
constexpr int H = CGSMatchPlaying::DISPLAY_H;
// Added to the x of the radar's panel, player dots, focus mark and ball alike; a part drawn
// without it would slip off the pitch picture.
constexpr int kRadarOffset = -15;
constexpr int kCameraReplay = 11;     // the replay camera: panels follow the replay's subject
constexpr int kCameraHighlight = 10;  // no radar, pad or arrows under it either
// These codes are compared whole with the gauge's pending action, not tested bit by bit.
constexpr int kGaugeShot = 4, kGaugeShortPass = 2, kGaugeLongPass = 1;
constexpr int kGaugeThroughPass = 0x8002, kGaugeLongThroughPass = 0x8001, kGaugeCross = 0xC001;

// A side's radar dot: frame 33 + its kit colour number, but the radar itself is frame 33 and the
// mentality highlight 47, so colours 0 and 14 have their dots at 50 and 51.
int RadarDotFrame(int colour) { return colour == 0 ? 50 : colour == 14 ? 51 : 33 + colour; }

bool SeenOnScreen(const CPlayer* p) { return p && CAnimationManager::IsSeen(p->m_Anim.VisibleStatus); }

// Without a game or camera the mode is 0, which matches neither of the special cameras above.
int CameraMode(CGame* game) { return game && game->GetKVCamera() ? game->GetKVCamera()->GetCameraMode() : 0; }

}  // namespace

// ---- anchors and arrows ----

void CGSMatchPlaying::GetArrowAnimInfo(const CPlayer* p, int* x, int* y, int* edge) const {
    int ex = -100, ey = -100, e = 0;
    if (p) {
        const _PlayerVisibleStatus& v = p->m_Anim.VisibleStatus;
        const int flags = v.nClipFlags;
        if (!(flags & 16)) {
            if (flags & 1) {
                ex = 0;
                e = 3;
            } else if (flags & 2) {
                ex = W - 1;
                e = 1;
            } else {
                // The projected x counts from the screen's centre at 1.5 units per pixel: 150
                // becomes 100 + 239 = 339.
                ex = static_cast<int>(v.nScreenX / 1.5 + (W - 1) / 2);
            }
            if (flags & 4) {
                ey = 4;
                // A side edge wins over the top one, so a player beyond a corner gets the sideways
                // arrow.
                if (e != 1 && e != 3) e = 2;
            } else if (flags & 8) {
                ey = H - 1;
            } else {
                // A depth of 0 would divide by nothing: such a point sits on the eye.
                const double depth = v.nDepth > 0 ? v.nDepth / 1.5 : 1.0;
                // The lift above the projected point shrinks with distance. With nScreenY 20 and
                // nDepth 3000 the depth is 2000, the lift 60, and y is 159 + 20 - 60 = 119.
                ey = static_cast<int>((H - 1) / 2 + v.nScreenY - 120000 / depth);
            }
        }
    }
    if (x) *x = ex;
    if (y) *y = ey;
    if (edge) *edge = e;
}

CPlayer* CGSMatchPlaying::GetFocusPlayer() const {
    CAIManager* ai = AI();
    if (!ai) return nullptr;
    // A guest does not run the match, so its inputs hold nobody: its user's player is the one the
    // host's switches name in the session.
    if (CMultiPlayerManager3* mp = m_pGame ? m_pGame->m_pMultiPlayerManager : nullptr; mp && !mp->m_bIsHost)
        return mp->GetLocalUserPlayer(Teams());
    // On a host or in a match without a session the local user is input 0. The result is null when
    // that input holds nobody, so callers must test it.
    if (!ai->m_pInputManager) return nullptr;
    CInput* input = ai->m_pInputManager->GetInput(0);
    return input ? input->m_pPlayer : nullptr;
}

// Places one arrow at the player's anchor, or at the screen edge nearest to him. In the
// single-player numbering, kinds 0 and 1 mark the ball holder and another player, and 2 one in the
// offside list.
void CGSMatchPlaying::RenderPlayerArrow(CPlayer* p, int kind, bool multiplayer) {
    CTeamManager* tm = Teams();
    CGraphics* g = Gfx();
    CDevice* device = AI() ? AI()->GetDevice() : nullptr;
    if (!tm || !g || !p || !m_pPauseSprite) return;
    if (tm->m_ShareStatus.nSubstitutionAnnounce) return;
    if (device && (device->m_nTrainingState == 2 || device->IsComputerOnlyMatch())) return;
    int x, y, edge;
    GetArrowAnimInfo(p, &x, &y, &edge);
    const bool vertical = edge == 0 || edge == 2;
    // This frame number serves only to measure: the sizes come from the arrow sprite, while the
    // arrow itself is painted from the pause sprite. Upright frames are odd: kind 0 upright
    // measures frame 7, kind 2 sideways frame 10.
    const int measure = (vertical ? 1 : 0) + 2 * (multiplayer ? 0 : kind) + 6;
    const int fw = FrameWidth(m_pArrowSprite, measure);
    const int fh = FrameHeight(m_pArrowSprite, measure);
    int flags = 0;
    if (edge == 1) x -= fw;
    if (edge == 3) {
        // One sideways picture serves both edges. On the left it is mirrored, so x moves by the
        // width to the right.
        x += fw;
        flags |= ASprite::FLAG_MIRROR_H;
    }
    if (edge == 2) {
        y += 11 - fh;
        flags |= ASprite::FLAG_MIRROR_V;
    }
    if (multiplayer) {
        if (kind == 100) kind = 0;
        // The value is chosen so that the sum in the last line lands on the wanted frame: upright
        // -6 + 5 + 66 = 65, sideways 3 + 66 = 69. It must come after the measuring above, which
        // leaves kind out in multiplayer.
        if (kind == 101) kind = vertical ? -6 : 3;
    }
    int top = y - 21;
    if (top < 0) {
        top = 0;
        if (vertical) {
            flags |= ASprite::FLAG_MIRROR_V;
            if (x > 4) x -= 4;
            // No room is left above the player, so the arrow is flipped and goes below him: y = 10
            // gives top 50. Far above the screen, at y below -24, it is held at 20.
            top = y < -24 ? 20 : y + 40;
        }
    }
    Frame(m_pPauseSprite, g, kind + (vertical ? 5 : 0) + 66, x, top, flags);
}

void CGSMatchPlaying::RenderPlayerNameOnHead(CPlayer* p) {
    if (!p) return;
    int x, y, edge;
    GetArrowAnimInfo(p, &x, &y, &edge);
    DrawText(0, 0, DisplayName(p), x, y - 6, ANCHOR_HCENTER | ANCHOR_TOP, !IsJapanese());
}

void CGSMatchPlaying::CallHolderName(CPlayer* holder) {
    CTeamManager* tm = Teams();
    if (!tm || !holder || !holder->m_pDataBase) return;
    int count = 0;
    // The search uses the database record's name, even where the screen shows one from the
    // Japanese table. It only adds to count, which must therefore start at 0.
    const int entry = FindSoundIndex(holder->m_pDataBase->m_szName, count, g_CommentaryNames, COMMENTARY_NAME_COUNT);
    if (entry < 0 || count <= 0) return;
    // The variants of a surname follow one another, so any of them is reached from the first one
    // found: entry 40 with count 3 picks 40, 41 or 42.
    const int pick = entry + MathKV::ScreenRandom(0, count - 1);
    if (pick < COMMENTARY_NAME_COUNT) tm->PlayStream(CSoundManager::VOICE_NAME_FIRST + g_CommentaryNameSounds[pick]);
}

void CGSMatchPlaying::RenderPlayerMarkers(CPlayer* focus) {
    CTeamManager* tm = Teams();
    CAIManager* ai = AI();
    if (!tm || !ai) return;
    const _TeamShareStatus& ss = tm->m_ShareStatus;
    const int state = ss.nMatchState;
    if (state == MATCH_STATE_ENTRANCE || state == MATCH_STATE_PERIOD_END || state == MATCH_STATE_PENALTY ||
        state == MATCH_STATE_GOALKICK || state == MATCH_STATE_OFFSIDE)
        return;
    if (ss.nPeriod == 5 || ReplayRuns() || ai->m_bPaused) return;
    // Outside open play the markers wait until the players have been placed; before that they
    // would chase players on the move to their positions.
    if (state != MATCH_STATE_PLAY && ss.nPlacementState < PLACEMENT_READY) return;
    CPlayer* user = GetFocusPlayer();
    CDevice* device = ai->GetDevice();
    if (user && user->m_nControl != PLAYER_CONTROL_OFF && focus) {
        int kind = 1;
        // On the ball the kind is 0, or 2 when a user against the computer has a holder in the
        // offside list; off the ball it stays 1.
        if (focus == ss.pBallOwner) {
            const bool userVsComputer = device && !device->IsComputerOnlyMatch() && !IsMultiplayer();
            kind = userVsComputer && tm->IsInOffsidePlayerList(focus) ? 2 : 0;
        }
        // The thrower at a throw-in holds the ball and gets no arrow.
        if (focus != ss.pBallOwner || state != MATCH_STATE_THROWIN) RenderPlayerArrow(focus, kind, false);
    }
    CPlayer* holder = ss.pBallOwner;
    bool called = false;
    // A loose ball leaves the named holder as he was, so a player who loses and regains it without
    // another in between is not named again.
    if (holder && holder != m_pNamedHolder) {
        m_pNamedHolder = holder;
        m_nNameFrames = 0;
        // A holder who comes within the 50-frame pause gets his label but no call, and he is not
        // called later either, since he is by then the named holder.
        if (m_nNameCooldown == 0 && state == MATCH_STATE_PLAY) {
            CallHolderName(holder);
            m_nNameCooldown = 50;
            called = true;
        }
    }
    // The frame that starts the pause does not count toward it. The early returns above also stop
    // the countdown.
    if (!called && m_nNameCooldown > 0) --m_nNameCooldown;
    // The label lasts 40 drawn frames and follows the last holder even after he has played the
    // ball.
    if (m_pNamedHolder && m_nNameFrames < 40) {
        RenderPlayerNameOnHead(m_pNamedHolder);
        ++m_nNameFrames;
    }
}

// Marks the player a pass would go to, while the ball holder still has the choice.
void CGSMatchPlaying::RenderPlayerArrowInfo(CPlayer* focus) {
    CTeamManager* tm = Teams();
    CAIManager* ai = AI();
    if (!tm || !ai) return;
    const _TeamShareStatus& ss = tm->m_ShareStatus;
    CDevice* device = ai->GetDevice();
    const bool userVsComputer = device && !device->IsComputerOnlyMatch() && !IsMultiplayer();
    CPlayer* user = GetFocusPlayer();
    // With no user's player to go by, the home side stands in.
    CTeam* side = user && user->m_pMyTeam ? user->m_pMyTeam : &tm->m_Team[0];
    // Once a receiver is set the pass is under way and the suggestion goes. The mask keeps the
    // team index within the two-entry array.
    if (side->m_nAttackFlag != 1 || ss.pReceiver[side->m_nTeamIndex & 1]) return;
    CPlayer* passer = userVsComputer ? focus : ss.pBallOwner;
    CPlayer* receiver = ss.pPotentialReceiver;
    // For a user against the computer the passer is the focus player, so this test hides the arrow
    // until he has the ball. In the other modes the passer is the ball owner already.
    if (!passer || !receiver || passer != ss.pBallOwner || passer->m_pMyTeam != receiver->m_pMyTeam) return;
    const bool offside =
        ss.pLastKicker && tm->IsInOffsidePlayerList(receiver) && !m_bTraining && m_pGame->m_nTrainingLesson != 5;
    RenderPlayerArrow(receiver, offside ? 2 : 1, false);
}

// ---- power gauge ----

void CGSMatchPlaying::RenderPowerGauge(CPlayer* focus) {
    CTeamManager* tm = Teams();
    CGraphics* g = Gfx();
    CAIManager* ai = AI();
    if (!tm || !g || !ai) return;
    _TeamShareStatus& ss = tm->m_ShareStatus;
    const int state = ss.nMatchState;
    if (state == MATCH_STATE_KICKOFF_GOAL || state == MATCH_STATE_THROWIN || state == MATCH_STATE_PERIOD_END ||
        state == MATCH_STATE_PERIOD_OVER || state == MATCH_STATE_ENTRANCE || state == 16)
        return;
    if (CameraMode(m_pGame) == kCameraReplay || (ss.nPeriod == 5 && state == MATCH_STATE_PLAY) || !focus) return;
    // At a penalty the gauge belongs to the kicking side; a focus player on the other team shows
    // none.
    if (state == MATCH_STATE_PENALTY && !(ss.pBallOwner && ss.pBallOwner->m_pMyTeam == focus->m_pMyTeam)) return;
    // A goalkeeper, position 0, who has the ball in his hands has no gauge.
    if (focus->m_nPosIndex == 0 && ai->m_pFootBall && ai->m_pFootBall->GetCapture() == focus) return;
    const int side = focus->m_pMyTeam ? focus->m_pMyTeam->m_nTeamIndex & 1 : 0;
    const bool onBall = (ss.pBallOwner == focus || ss.pReceiver[side] == focus) && SeenOnScreen(focus);
    bool source = false;
    int action = 0, power = 0;
    if (onBall) {
        if (CInput* input = focus->m_pInput) {
            // An action still pending means the user is charging it. Each such frame renews the
            // hold time and notes whose gauge it is.
            if (input->GetPowerGuage()->GetPendingAction() != 0) {
                source = true;
                action = input->GetPowerGuage()->GetPendingAction();
                power = input->GetPowerGuage()->GetResult().nPower;
                m_nGaugeHold = 10;
                m_pGaugePlayer = focus;
            }
        } else if (ss.bRemoteGaugeFlag[0] || ss.bRemoteGaugeFlag[1]) {
            source = true;
            action = ss.nRemoteGaugeAction;
            power = ss.nRemoteGaugePower;
            m_nGaugeHold = 10;
        }
    }
    if (source) {
        // For these actions the level is left as it was and not taken from the power.
        bool keep = action == kGaugeShortPass || action == kGaugeLongThroughPass || action == kGaugeCross;
        if (action == kGaugeShot)
            keep = state == MATCH_STATE_KICKOFF_GOAL || state == MATCH_STATE_KICKOFF || state == MATCH_STATE_THROWIN ||
                   state == MATCH_STATE_CORNER;
        if (action == kGaugeLongPass || action == kGaugeThroughPass)
            keep = state == MATCH_STATE_KICKOFF_GOAL || state == MATCH_STATE_KICKOFF;
        // Powers of 0 to 100 map to levels of 4 to 90. The minimum of 5 makes even a light touch
        // visible: 5 * 90 / 100 = 4.
        if (!keep) m_nGaugeLevel = (power > 5 ? power : 5) * 90 / 100;
    } else {
        const bool guestFree = false;  // a multiplayer guest whose focus is away from the ball
        // When the focus moves to another player the hold ends at once, or the old level would
        // appear over the new one. A remote player on the ball is excepted, because the remote
        // branch does not note a gauge player.
        if (m_pGaugePlayer != focus && !(onBall && !focus->m_pInput) && !guestFree) m_nGaugeHold = 0;
        // A hold of 10 keeps the level for ten frames after the last charging one; the eleventh
        // takes the count to -1 and clears it.
        if (--m_nGaugeHold < 0) m_nGaugeLevel = 0;
    }
    if (m_nGaugeLevel <= 0) return;
    int x, y, edge;
    GetArrowAnimInfo(focus, &x, &y, &edge);
    g->SetClip(x - 20, y - 30, 40, 10);
    Frame(m_pPauseSprite, g, 99, x - 20, y - 30);
    // The fill is a full-size picture cut by the clip: level 45 shows 20 of its 40 pixels. The
    // clip must be reset afterwards or it would cut whatever is drawn next.
    g->SetClip(x - 20, y - 30, m_nGaugeLevel * 40 / 90, 10);
    Frame(m_pPauseSprite, g, 54, x - 20, y - 30);
    g->ResetClip();
}

// ---- radar ----

void CGSMatchPlaying::RenderRadar(CPlayer* focus) {
    CTeamManager* tm = Teams();
    CGraphics* g = Gfx();
    CAIManager* ai = AI();
    if (!tm || !g || !ai || !m_pPauseSprite) return;
    const _TeamShareStatus& ss = tm->m_ShareStatus;
    const int state = ss.nMatchState;
    if (ss.nSubstitutionAnnounce || state == MATCH_STATE_PENALTY || state == MATCH_STATE_PERIOD_END ||
        state == MATCH_STATE_PERIOD_OVER || state == MATCH_STATE_ENTRANCE || ss.nPeriod == 5)
        return;
    const int camera = CameraMode(m_pGame);
    if (camera == kCameraHighlight || camera == kCameraReplay) return;
    const int mirror = ASprite::FLAG_MIRROR_H;
    Frame(m_pPauseSprite, g, 33, kRadarOffset + (W - 90) / 2 + 91, H - 66, mirror);
    // Each side's dot from the colour numbers of the kit it wears; two alike are told apart.
    CDevice* device = ai->GetDevice();
    int first[2], second[2];
    for (int t = 0; t < 2; ++t) {
        const _TeamDataBase& r = tm->m_Team[t].m_TeamDataBase;
        // A kit number other than 0 takes the record's second pair of colours.
        const bool away = device && device->m_NewMatchInfo.nKit[t] != 0;
        first[t] = away ? r.m_nAttr3 : r.m_nAttr1;
        second[t] = away ? r.m_nAttr4 : r.m_nAttr2;
    }
    int colour[2] = {first[0], first[1]};
    // The away side gives way first, then the home side if they still match. With home 5 or 7 and
    // away 5 or 5, the away side stays at 5 and the home side becomes 7.
    if (colour[0] == colour[1]) colour[1] = second[1];
    if (colour[0] == colour[1]) colour[0] = second[0];
    const int dot[2] = {RadarDotFrame(colour[0]) - 33, RadarDotFrame(colour[1]) - 33};
    const bool lesson5 = m_pGame->m_nTrainingLesson == 5;
    const bool userVsComputer = device && !device->IsComputerOnlyMatch() && !IsMultiplayer();
    // Lesson 5 draws the home players in the loop and a single opponent, slot 0, just below.
    const int teams = lesson5 ? 1 : 2;
    if (lesson5) {
        const int* at = m_nPlayerDot[1][0];
        Frame(m_pPauseSprite, g, 33 + dot[1], at[0] + kRadarOffset + 1, at[1], mirror);
    }
    // The focus player gets an animated mark in place of a dot, and the loop leaves him out under
    // the same condition. The two tests must stay alike or he would be drawn twice or not at all.
    if (userVsComputer && focus)
        Slot(m_pPauseSprite, g, 10, m_nFocusDot[0] + kRadarOffset + 5, m_nFocusDot[1] - 5, mirror);
    for (int t = 0; t < teams; ++t)
        for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) {
            const CPlayer& p = tm->m_Team[t].m_Players[i];
            if (p.m_nControl == PLAYER_CONTROL_OFF || (userVsComputer && &p == focus)) continue;
            Frame(m_pPauseSprite, g, 33 + dot[t], m_nPlayerDot[t][i][0] + kRadarOffset, m_nPlayerDot[t][i][1], mirror);
        }
    // The ball comes last so that no player's dot covers it.
    Slot(m_pPauseSprite, g, 7, m_nBallDot[0] + kRadarOffset + 2, m_nBallDot[1], mirror);
}

// ---- panels ----

void CGSMatchPlaying::RenderPlayerName() {
    CTeamManager* tm = Teams();
    CAIManager* ai = AI();
    if (!tm || !ai) return;
    const _TeamShareStatus& ss = tm->m_ShareStatus;
    const int state = ss.nMatchState;
    if (state == MATCH_STATE_PERIOD_END || state == MATCH_STATE_PERIOD_OVER || state == MATCH_STATE_ENTRANCE ||
        ai->m_bPaused)
        return;
    if (state == MATCH_STATE_PENALTY || ss.nPeriod == 5) {
        // At a penalty and in the shoot-out the taker's panel replaces the usual name panel.
        RenderPlayerInfo(ss.pSetPieceTaker);
        return;
    }
    if (CameraMode(m_pGame) == kCameraReplay) {
        // A goal's scorer comes before the camera's own modes, of which 9 follows a booked player
        // and 10 an offside one.
        if (ss.pGoalScorer) {
            RenderPlayerName(ss.pGoalScorer);
            return;
        }
        CKVCamera* camera = m_pGame->GetKVCamera();
        const int mode = camera ? camera->m_nReplayMode : 0;
        if (mode == 9) {
            CTeam* carded = ss.pSetPieceSide ? ss.pSetPieceSide->m_pOpTeam : nullptr;
            if (carded) RenderPlayerName(carded->GetPlayer(carded->m_nLastCardSlot));
        } else if (mode == 10) {
            RenderPlayerName(ss.pOffsidePlayer);
        }
        // Under the replay camera the user's own panel stays hidden, even when no subject was
        // found.
        return;
    }
    RenderPlayerName(GetFocusPlayer());
}

void CGSMatchPlaying::RenderPlayerName(CPlayer* p) {
    CGraphics* g = Gfx();
    // The focus caption and this panel are not shown together.
    if (!g || !p || !m_pPauseSprite || ReplayRuns() || m_FocusCaption.bShown) return;
    CTeam* team = p->m_pMyTeam;
    const int direction = team ? team->GetAttackDirection() : 1;
    if (direction == 0 && (m_bTraining || m_pGame->m_nTrainingLesson == 5)) return;
    g->m_nColor = 0xFFFFFFFFu;
    Frame(m_pPauseSprite, g, 49, 367, 6);
    const int m = team ? team->GetTeamMentality() : 0;
    // The whole highlight strip is painted, but an 18-wide window lets only the current mentality
    // through: 2 opens it at x = 407.
    g->SetClip(367 + 20 * m, 0, 18, 20);
    Frame(m_pPauseSprite, g, 47, 367, 6);
    g->ResetClip();
    Frame(m_pPauseSprite, g, 25, 368, 10);
    const _PlayerCondition c = p->GetCondition();
    // Fatigue of 12.7, 20 and 10 leaves 100 - 42 = 58, as the sprint part is cut to a whole
    // number. The limits below keep the value in 1 to 100, so a sliver of the bar remains.
    int level = 100 - (static_cast<int>(c.fSprintFatigue) + c.nPlayTimeFatigue + c.nCarriedFatigue);
    if (level < 1) level = 1;
    if (level > 100) level = 100;
    // The same bar picture is painted twice under different clips: first as wide as the stamina
    // divided by 500, so 30000 gives 60 pixels, then in another tint as wide as the level above.
    g->SetClip(367, 10, c.nStamina / 500, 40);
    Frame(m_pPauseSprite, g, 27, 368, 10);
    g->SetClip(367, 10, level, 40);
    {
        CKeepColor keep(g);
        g->m_nColor = 0x63FFFFFFu;
        Frame(m_pPauseSprite, g, 27, 368, 10);
    }
    g->ResetClip();
    const char* name = DisplayName(p);
    CFont* f = m_pGame->GetFont(0);
    int width = 0;
    if (f) {
        f->UpdateStringSize(name, IsJapanese());
        width = f->GetStringWidth();
    }
    if (width < 90) {
        DrawText(0, 0, name, 417, 14, ANCHOR_HCENTER | ANCHOR_TOP, !IsJapanese());
        return;
    }
    g->SetClip(372, 13, 90, 14);
    if (IsJapanese()) {
        DrawText(0, 0, name, 417, 14, ANCHOR_HCENTER | ANCHOR_TOP);
    } else {
        // Each attack direction has its own scroll position, so the panels of two sides do not
        // disturb each other.
        int& s = m_nPanelScroll[direction];
        --s;
        // A name 120 wide moves left from 462, the window's right edge, until it passes 252, where
        // its last pixel has left the window at 372; then it enters again.
        if (s < 372 - width) s = 462;
        DrawText(0, 0, name, s, 14, ANCHOR_LEFT | ANCHOR_TOP, true);
    }
    g->ResetClip();
}

void CGSMatchPlaying::DrawPkPlayerName(CGraphics* g, CPlayer* p, int y) {
    const char* name = DisplayName(p);
    if (IsJapanese()) {
        DrawText(0, 0, name, 67, y, ANCHOR_LEFT | ANCHOR_TOP);
        return;
    }
    CFont* f = m_pGame->GetFont(0);
    if (!f) return;
    f->UpdateStringSize(name, false);
    const int width = f->GetStringWidth();
    g->SetClip(62, y - 2, 75, 15);
    if (width < 73) {
        DrawText(0, 1, name, 67, y, ANCHOR_LEFT | ANCHOR_TOP);
    } else {
        f->DrawString(g, name, 67 - m_nPkScroll, y, ANCHOR_LEFT | ANCHOR_TOP);
        // The scroll is subtracted from x, so the restart at -width puts the name its own width to
        // the right of 67. From there it moves left one pixel per call until the count passes 100.
        if (++m_nPkScroll > 100) m_nPkScroll = -width;
    }
    g->ResetClip();
}

void CGSMatchPlaying::RenderPlayerInfo(CPlayer* p) {
    CGraphics* g = Gfx();
    if (!g || !p) return;
    g->m_nColor = 0xFFFFFFFFu;
    Frame(m_pReplaySprite, g, 36, 54, 11);
    const int y = H - 305;
    DrawPkPlayerName(g, p, y);
    CFont* f = m_pGame->GetFont(0);
    if (!f || !p->m_pDataBase) return;
    // The height shown comes from slot 12 of the abilities, printed as stored.
    const int height = p->m_pDataBase->m_nAbilities[12];
    const int age = p->m_pDataBase->m_nAge;
    char hs[16], as[16];
    // Each call measures anew, because the font remembers only one string's size at a time.
    auto width = [&](const char* s) {
        f->UpdateStringSize(s, IsJapanese());
        return f->GetStringWidth();
    };
    const char* t325 = StringInGame::GetText(325);
    const char* t115 = StringInGame::GetText(115);
    const char* t114 = StringInGame::GetText(114);
    const int right = ANCHOR_RIGHT | ANCHOR_TOP;
    if (!IsJapanese()) {
        std::snprintf(hs, sizeof hs, " %d", height);
        std::snprintf(as, sizeof as, " %d ", age);
        // The line is built from right to left: each piece ends at x, then x moves left by its
        // width. If text 325 is 20 wide, the height ends at 280 - 20 = 260.
        int x = W - 200;
        DrawText(0, 0, t325, x, y, right);
        x -= width(t325);
        DrawText(0, 0, hs, x, y, right);
        x -= width(hs);
        DrawText(0, 0, t115, x, y, right);
        x -= width(t115) + 5;
        DrawText(0, 0, as, x, y, right, true);
        // The age was drawn by the font's EN path, so it is measured by the EN call too; the other
        // measure could leave a gap or an overlap.
        f->UpdateStringSizeEN(as);
        x -= f->GetStringWidth();
        DrawText(0, 0, t114, x, y, right);
        return;
    }
    std::snprintf(hs, sizeof hs, " %d", height);
    std::snprintf(as, sizeof as, " %d", age);
    // The Japanese line has its own order and fixed offsets, so the widths are collected first and
    // subtracted from the right edges below.
    const int w115 = width(t115), w325 = width(t325), w114 = width(t114), wh = width(hs);
    DrawText(0, 0, t115, W - 235, y, right);
    DrawText(0, 0, hs, W - 185 - w115, y, right);
    DrawText(0, 0, t325, W - 149 - w115 - wh, y, right);
    DrawText(0, 0, t114, W - 232 - w115 - wh - w325, y, right);
    DrawText(0, 0, as, W - 187 - w115 - wh - w325 - w114, y, right);
}

// ---- virtual pad ----

void CGSMatchPlaying::RenderVirtualPad() {
    CTeamManager* tm = Teams();
    CGraphics* g = Gfx();
    CAIManager* ai = AI();
    if (!tm || !g || !ai || !m_pPadSprite) return;
    CDevice* device = ai->GetDevice();
    const _TeamShareStatus& ss = tm->m_ShareStatus;
    const int state = ss.nMatchState;
    // The pad shows only while the match runs and a user can act: not in a computer-only match, a
    // pause or a replay.
    if (!device || device->IsComputerOnlyMatch() || m_nReplayMode || m_nRunState != RS_RUNNING || ReplayRuns()) return;
    if (state == MATCH_STATE_PERIOD_END || state == MATCH_STATE_CARD || state == MATCH_STATE_PERIOD_OVER ||
        state == MATCH_STATE_HIGHLIGHTS || state == MATCH_STATE_ENTRANCE)
        return;
    // The user's side: the away team's user in a competition away match, else the home side.
    IMatchRuler* ruler = tm->IsInCompetition() ? CTournament::GetCurTournament() : nullptr;
    const int userSide = ruler && !ruler->IsHomeTeam() ? 1 : 0;
    // When the user's own side takes a throw-in the pad is hidden; the opponent's throw-in leaves
    // it up.
    if (state == MATCH_STATE_THROWIN && ss.pBallOwner && ss.pBallOwner->m_pMyTeam == &tm->m_Team[userSide]) return;
    const int camera = CameraMode(m_pGame);
    if (camera == kCameraHighlight || camera == kCameraReplay || ss.nSubstitutionAnnounce ||
        device->m_nTrainingState == 2)
        return;
    CTouchScreen* touch = m_pGame->GetTouchScreen();
    // Without a touch screen the floating stick is drawn at its idle position.
    const bool floating = touch ? touch->m_bFloatingStick : true;
    const int cx = touch ? touch->m_nStickCentreX : CTouchScreen::IDLE_STICK;
    const int cy = touch ? touch->m_nStickCentreY : CTouchScreen::IDLE_STICK;
    const int px = touch ? touch->m_nStickX : CTouchScreen::IDLE_STICK;
    const int py = touch ? touch->m_nStickY : CTouchScreen::IDLE_STICK;
    g->m_nColor = 0xFFFFFFFFu;
    g->EnableBatch(false);
    // Touch positions are in the upright screen's axes and the display lies on its side, so y
    // gives the drawn x and x counts back from the far edge: a centre of 60, 70 draws at 21, 211.
    if (floating)
        Frame(m_pPadSprite, g, 32, cy - 49, 271 - cx);
    else if (m_pPadSprite->GetModuleCount() > 0)
        m_pPadSprite->PaintModule(g, 0, cy - 53, 265 - cx, 0);
    g->EnableBatch(true);
    const bool a = touch && touch->IsButtonEnable(CTouchScreen::TOUCH_A);
    const bool b = touch && touch->IsButtonEnable(CTouchScreen::TOUCH_B);
    // An enabled button plays its animation; a disabled one shows a still frame at the same place.
    if (a)
        Slot(m_pPadSprite, g, 0, 301, 243);
    else
        Frame(m_pPadSprite, g, 20, 301, 243);
    if (b)
        Slot(m_pPadSprite, g, 1, 402, 243);
    else
        Frame(m_pPadSprite, g, 22, 402, 243);
    if (floating) {
        // The knob follows the touch with the same swapped axes as its base. The floating stick
        // has no direction pieces, so drawing ends here.
        Frame(m_pPadSprite, g, 33, py - 25, 295 - px);
        return;
    }
    CKeypad* keys = m_pGame->GetKeypad();
    // The fixed pad lights a piece for each held direction, and several can be lit at once.
    // Animations 0 and 1 belong to the two buttons, so direction i uses i + 2.
    for (int i = 0; i < 8; ++i)
        if (keys && (keys->m_nHeld & g_KeyMaps[i]) && i + 2 < m_pPadSprite->GetAnimCount())
            m_pPadSprite->PaintAFrame(g, i + 2, 0, cy - 53, 269 - cx, 0, 0, 0);
}
