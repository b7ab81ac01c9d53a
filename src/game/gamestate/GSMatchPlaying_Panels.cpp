// The match display's panels: the panel about the player concerned, the substitution banner, the
// pre-match sequence, the replay and speed controls, and the tips.
#include <cstdio>
#include <cstring>
#include <string>
#include "game/Game.h"
#include "game/KVCamera.h"
#include "game/ai/AIManager.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/Device.h"
#include "game/ai/Player.h"
#include "game/ai/TeamManager.h"
#include "game/gamestate/GSMatchPlaying.h"
#include "game/gamestate/GSMatchPlaying_Draw.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/ASprite.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/StringInGame.h"
#include "system/TextFormat.h"
#include "system/TouchScreen.h"

using matchdisplay::Frame;
using matchdisplay::FrameHeight;
using matchdisplay::FrameWidth;
using matchdisplay::kLanguageFrench;
using matchdisplay::kLanguageMinuteText;
using matchdisplay::kWhite;
using matchdisplay::Slot;

namespace {

// Layout below mixes two kinds of coordinate: those written as H - n or W - n follow the bottom or
// right edge, while plain numbers are fixed positions. A change to the display size therefore
// moves only the first kind, and elements that share a panel can drift apart.
constexpr int W = CGSMatchPlaying::DISPLAY_W;
constexpr int H = CGSMatchPlaying::DISPLAY_H;

// The formation's lines as the line-up shows them, "4-4-2": the digits of its first entry, joined by
// dashes; a byte that is no digit ends them, so a three-line formation leaves no dash hanging.
std::string FormationDigits(const int8_t* d) {
    // Reads up to four bytes as ASCII digits, not as small integers. A null pointer still gives a
    // text: three '0' characters and then a zero byte that ends the loop, so the result is
    // "0-0-0".
    std::string s;
    for (int i = 0; i < 4; ++i) {
        const char c = d ? static_cast<char>(d[i]) : (i < 3 ? '0' : 0);
        if (c < '0' || c > '9') break;
        if (!s.empty()) s += '-';
        s += c;
    }
    return s;
}

}  // namespace

// ---- the panel about a player ----

void CGSMatchPlaying::RenderFocusPlayerInfo() { DrawFocusPlayerInfo(); }

// Works as a latch over successive frames. A comment number first fixes the player, card colour
// and match state in m_FocusCaption; the panel is then drawn only while the match is in that state
// and at that placement; the last test releases the latch so the next comment can be taken.
// Comments that arrive while it is held are ignored.
void CGSMatchPlaying::DrawFocusPlayerInfo() {
    CTeamManager* tm = Teams();
    CGraphics* g = Gfx();
    if (!tm || !g) return;
    _TeamShareStatus& ss = tm->m_ShareStatus;
    FocusCaption& fc = m_FocusCaption;
    // The side whose last card the panel shows: the one opposing the set-piece side.
    auto cardedSide = [&]() -> CTeam* {
        // The set-piece side decides whenever there is one. Only a multiplayer match falls back to
        // the last kicker's opponents; otherwise the result is null and callers must test it.
        if (ss.pSetPieceSide) return ss.pSetPieceSide->m_pOpTeam;
        if (IsMultiplayer() && ss.pLastKicker && ss.pLastKicker->m_pMyTeam) return ss.pLastKicker->m_pMyTeam->m_pOpTeam;
        return nullptr;
    };
    if (!fc.bShown && ss.nCommentNo >= 0) {
        const int n = ss.nCommentNo;
        CPlayer* p = nullptr;
        int state = 0;
        // -1 means no card is shown, 0 and 1 are the card colours. The drawing code tests for >= 0
        // and also uses the value to pick a frame.
        int color = -1;
        if (n == COMMENT_GOAL || n == COMMENT_PENALTY_GOAL) {
            p = ss.pGoalScorer;
            state = MATCH_STATE_KICKOFF_GOAL;
        } else if (n == COMMENT_OFFSIDE) {
            p = ss.pOffsidePlayer;
            state = MATCH_STATE_OFFSIDE;
        } else if ((n >= COMMENT_CARD_FIRST && n <= COMMENT_CARD_LAST) ||
                   (n >= COMMENT_CARD_SHOWN && n <= COMMENT_CARD_SHOWN_LAST)) {
            CTeam* side = cardedSide();
            // In multiplayer the side found may have no card recorded, seen as a negative slot.
            // The last kicker's opponents are then taken instead, before the slot is used to look
            // up the player.
            if (IsMultiplayer() && side && side->m_nLastCardSlot < 0 && ss.pLastKicker && ss.pLastKicker->m_pMyTeam)
                side = ss.pLastKicker->m_pMyTeam->m_pOpTeam;
            if (side) {
                p = side->GetPlayer(side->m_nLastCardSlot);
                color = side->m_bLastCardRed ? 1 : 0;
            }
            state = MATCH_STATE_CARD;
        } else if (n == COMMENT_GOALKICK) {
            p = ss.pLastKicker;
            state = MATCH_STATE_GOALKICK;
        }
        // state stays 0 for a comment that has no panel, so nothing is latched. A null player does
        // not prevent latching; the flag below falls back to team 0 for him.
        if (state) {
            fc.bShown = true;
            fc.bDrawn = false;
            fc.pPlayer = p;
            fc.nCardColor = color;
            fc.nMatchState = state;
            fc.nPlacement = PLACEMENT_SCENE_END;
        }
    }
    if (!fc.bShown) return;
    const int state = ss.nMatchState;
    // The comment can come before the scene reaches its end placement, so a latched panel may wait
    // several frames here without being drawn.
    if (state == fc.nMatchState && ss.nPlacementState == fc.nPlacement) {
        if (state == MATCH_STATE_CARD) {
            CTeam* side = cardedSide();
            // The colour is read again at each draw, so a change to the side's last card after
            // latching still shows. The player stays the one latched.
            if (side) fc.nCardColor = side->m_bLastCardRed ? 1 : 0;
        }
        fc.bDrawn = true;
        CPlayer* p = fc.pPlayer;
        Frame(m_pPauseSprite, g, 6, 38, H - 55);
        DrawTeamFlag(g, p && p->m_pMyTeam ? p->m_pMyTeam->m_nTeamIndex : 0, 100, H - 58);
        // Integer division drops the part of a minute already begun. The default format pads to
        // two digits, so minute 7 reads 07'.
        const int minute = ss.nMatchClock / CTeamManager::CLOCK_MINUTE;
        char text[64];
        if (m_pGame->GetLanguageIndex() == kLanguageMinuteText)
            std::snprintf(text, sizeof text, "%2d%s", minute, StringInGame::GetText(1710));
        else
            std::snprintf(text, sizeof text, "%02d'", minute);
        DrawText(1, 0, text, 172, H - 45, ANCHOR_LEFT | ANCHOR_TOP);
        if (IsJapanese()) DrawText(2, 0, StringInGame::GetText(1284), 46, 19, ANCHOR_LEFT | ANCHOR_TOP);
        DrawText(1, 0, PositionName(p), 202, H - 45, ANCHOR_LEFT | ANCHOR_TOP);
        // A card takes up space at the right, so the name's centre moves from 325 to 305 to leave
        // room for it at 390.
        const bool card = fc.nCardColor >= 0;
        if (IsJapanese())
            DrawText(1, 0, DisplayName(p), card ? 305 : 325, H - 45, ANCHOR_HCENTER | ANCHOR_TOP);
        else {
            std::snprintf(text, sizeof text, "  %s ", DisplayName(p));
            DrawText(1, 0, text, card ? 305 : 325, H - 45, ANCHOR_HCENTER | ANCHOR_TOP);
        }
        // Colour 1, red, gives frame 55 and colour 0 gives frame 56.
        if (card) Frame(m_pPauseSprite, g, 56 - fc.nCardColor, 390, H - 46);
    }
    // Leaving the match state releases the panel at once, drawn or not. Within the state, a
    // different placement releases it only after it has been drawn; before that it means the
    // awaited placement has not come yet. Without the bDrawn test the panel would be dropped while
    // still waiting.
    if (!(state == fc.nMatchState && (ss.nPlacementState == fc.nPlacement || !fc.bDrawn))) {
        fc.bShown = false;
        fc.nCardColor = -1;
    }
}

// ---- substitution banner ----

void CGSMatchPlaying::RenderSubstitutionInfo() {
    CTeamManager* tm = Teams();
    CGraphics* g = Gfx();
    if (!tm || !g) return;
    const int updates = tm->GetMatchStateFrames();
    // Must come before the lookup, because a lookup that finds nothing ends the announcement.
    if (updates < 60) return;
    // Each logged substitution holds the banner for BANNER_UPDATES frames. Entry 0 shows from
    // BANNER_UPDATES up to just before twice that number, then entry 1 follows.
    const int n = updates / CTeamManager::BANNER_UPDATES - 1;
    CTeamManager::LoggedSubstitution shown;
    if (!tm->FindLoggedSubstitution(n, shown)) {
        // Each was shown: the announcement ends (the team manager's rule, which its update applies too).
        tm->EndSubstitutionAnnouncement();
        return;
    }
    const int side = shown.side, k = shown.slot;
    CTeam& team = tm->m_Team[side];
    const int out = tm->m_SubstitutionLog[side][k][0];
    Frame(m_pPauseSprite, g, 92, 0, 244);
    Frame(m_pPauseSprite, g, 7, 135, 253);
    Frame(m_pPauseSprite, g, 7, 135, 277);
    Frame(m_pPauseSprite, g, 94, 296, 253);
    Frame(m_pPauseSprite, g, 93, 140, 267);
    // The white rectangle lies behind the flag, so it has to be filled first.
    g->m_nColor = kWhite;
    g->FillRect(10, 255, 45, 30);
    DrawTeamFlag(g, side, 9, 254);
    DrawText(0, 0, CDataBase::GetTeamName(static_cast<uint8_t>(team.m_nTeamID)), 61, 275, ANCHOR_LEFT | ANCHOR_BOTTOM);
    // A logged index outside the squad gives null, and the banner then shows an empty name instead
    // of reading past the array.
    const _PlayerDataBase* leaving = out >= 0 && out < CTeam::SQUAD_SIZE ? &team.m_PlayerDataBase[out] : nullptr;
    // The one who came on is the bench member whose entry now holds the one who left.
    const _PlayerDataBase& entering = team.m_PlayerDataBase[shown.bench];
    char line[64];
    const char* leavingName = leaving ? leaving->m_szName : "";
    // Japanese looks names up by player ID and shows no positions, so it finishes here.
    if (IsJapanese()) {
        DrawText(0, 0, leaving ? ScorerName(leaving->m_nPlayerID) : "", 152, 265, ANCHOR_LEFT | ANCHOR_BOTTOM);
        DrawText(0, 0, ScorerName(entering.m_nPlayerID), 308, 289, ANCHOR_RIGHT | ANCHOR_BOTTOM);
        return;
    }
    // The player leaving is labelled with the position of the slot he gave up, taken from the
    // team's current formation; the one entering is labelled from his own position flags. A
    // negative text index leaves the label empty.
    const int slotText = CTeamManager::GetPosTextIndex(CTeamManager::GetPlayerDetailPos(k, team.GetFormation()), 1);
    std::snprintf(line, sizeof line, "%s %s", slotText >= 0 ? StringInGame::GetText(slotText) : "", leavingName);
    DrawText(0, 0, line, 152, 265, ANCHOR_LEFT | ANCHOR_BOTTOM);
    const int enteringText = CTeamManager::GetPosTextIndex(entering.m_nPosFlags, 1);
    std::snprintf(line, sizeof line, "%s %s", enteringText >= 0 ? StringInGame::GetText(enteringText) : "",
                  entering.m_szName);
    DrawText(0, 0, line, 308, 289, ANCHOR_RIGHT | ANCHOR_BOTTOM);
}

// ---- pre-match sequence ----

void CGSMatchPlaying::RenderIntro() {
    CTeamManager* tm = Teams();
    CGraphics* g = Gfx();
    CKVCamera* camera = m_pGame->GetKVCamera();
    if (!tm || !g || tm->GetMatchState() != MATCH_STATE_ENTRANCE) return;
    // Camera variants from 5 upwards run without any of these overlays.
    if (camera && camera->m_nVariant >= 5) return;
    const int t = tm->GetMatchStateFrames();
    const int extra = camera && camera->m_nParameter == 0 ? 250 : 0;
    // Ends of the four phases in match-state frames: conditions, team names, first team, second
    // team. They are 150, 210, 520 and 940, or 400, 460, 770 and 1190 when the camera's parameter
    // is 0. Every phase after the first keeps its length, since both its ends shift together.
    const int limit[4] = {150 + extra, 210 + extra, 520 + extra, 940 + extra};
    CDevice* device = AI()->GetDevice();
    if (t < limit[0]) {
        const int weather = device ? device->m_NewMatchInfo.nWeather : 0;
        static const int kWeatherFrame[3] = {12, 10, 11};
        static const int kWeatherText[3] = {46, 152, 153};
        // An unknown weather value falls back to entry 0, which keeps both table lookups in range.
        const int w = weather >= 0 && weather < 3 ? weather : 0;
        // Top edge that makes the weather icon end at the bottom of the display. The rest of the
        // row is placed from it, so the row follows that icon's height.
        const int c = H - FrameHeight(m_pPauseSprite, kWeatherFrame[w]);
        g->m_nColor = kWhite;
        Frame(m_pPauseSprite, g, kWeatherFrame[w], 270, c - 2);
        DrawText(0, 0, StringInGame::GetText(kWeatherText[w]), 306, c + 18, ANCHOR_LEFT | ANCHOR_BOTTOM);
        Frame(m_pPauseSprite, g, 16, 350, c - 2);
        if (CFont* f = m_pGame->GetFont(0)) {
            f->SetFontColor(0);
            f->DrawNumber(g, m_Frame.m_nWind, 390, c + 18, ANCHOR_LEFT | ANCHOR_BOTTOM);
        }
        Frame(m_pPauseSprite, g, 15, 415, c - 2);
        char text[16];
        std::snprintf(text, sizeof text, "%d", m_Frame.m_nTemperature);
        DrawText(0, 0, text, 470, c + 18, ANCHOR_RIGHT | ANCHOR_BOTTOM, true);
        Frame(m_pPauseSprite, g, 5, -1, 0);
        const int stadium = device ? device->m_NewMatchInfo.nStadium : 0;
        // Stadiums 0 to 12 map to texts 32 to 44; any other value draws no name.
        if (stadium >= 0 && stadium <= 12)
            DrawText(2, 0, StringInGame::GetText(32 + stadium), 10, 10, ANCHOR_LEFT | ANCHOR_TOP);
    } else if (t < limit[1]) {
        const int n = t - limit[0];
        // The two halves slide in from opposite sides over 30 frames. The offset b is 366 at n =
        // 0, 183 at n = 15, 13 at n = 29 and 0 from then on, when the centre piece appears.
        const int b = n <= 29 ? 366 - 366 * n / 30 : 0;
        Frame(m_pPauseSprite, g, 28, -b, 55);
        Frame(m_pPauseSprite, g, 29, b + 114, 210);
        if (n >= 30) Slot(m_pPauseSprite, g, 1, 184, 113);
        if (t >= 177) {
            DrawTeamFlag(g, 0, 223, 66);
            DrawTeamFlag(g, 1, 223, 221);
            DrawText(1, 0, CDataBase::GetTeamName(static_cast<uint8_t>(tm->m_Team[0].m_nTeamID)), 152, 78,
                     ANCHOR_HCENTER | ANCHOR_TOP);
            DrawText(1, 0, CDataBase::GetTeamName(static_cast<uint8_t>(tm->m_Team[1].m_nTeamID)), 333, 233,
                     ANCHOR_HCENTER | ANCHOR_TOP);
        }
    } else if (t < limit[3]) {
        const int side = t < limit[2] ? 0 : 1;
        const int start = limit[1 + side], end = limit[2 + side];
        // Each team's phase is cut into 13 equal steps, and the division's remainder spills into a
        // step 13. For the first team 310 / 13 gives 23 frames a step, so the last 11 frames are
        // step 13; for the second, 420 / 13 gives 32 and leaves 4.
        const int span = (end - start) / 13;
        DrawMatchIntroKeyFrame(g, side, span > 0 ? (t - start) / span : 0);
    }
}

// Step 0 shows the team's name, step 1 its formation, and steps 2 to 12 introduce players 0 to 10.
// Step 13 matches no branch, so the pitch and an empty caption panel remain.
void CGSMatchPlaying::DrawMatchIntroKeyFrame(CGraphics* g, int side, int step) {
    CTeamManager* tm = Teams();
    if (!tm || side < 0 || side > 1) return;
    CTeam& team = tm->m_Team[side];
    {
        CKeepColor keep(g);
        g->m_nColor = 0xA0FFFFFFu;
        Frame(m_pPauseSprite, g, 18, 76, 15);
    }
    g->m_nColor = kWhite;
    // The same step - 2 picks the captioned player below, so the blinking marker and the name
    // belong together. In steps 0 and 1 it is negative and no marker blinks.
    const int blinking = step - 2;
    for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) {
        const CPlayer& p = team.m_Players[i];
        const int gx = p.m_FormationSpot[0], gz = p.m_FormationSpot[1];
        const int role = p.m_nFormationLine <= 3 ? p.m_nFormationLine : 3;
        const int frame = i == blinking && (m_nFrameCounter % 8) < 4 ? 23 : 19 + role;
        // Scales formation spots to the pitch picture. The added constants are offsets: 5216 is
        // 326 * 16 and 2160 is 216 * 10, so spot (-16, -10) lands on the corner at (76, 9) and
        // spot (0, 0) at (234, 111).
        Frame(m_pPauseSprite, g, frame, 76 + (326 * gx + 5216) / 33, 9 + (216 * gz + 2160) / 21);
    }
    Frame(m_pPauseSprite, g, step == 0 ? 6 : 32, 38, 260);
    const bool jp = IsJapanese();
    if (step == 0) {
        DrawTeamFlag(g, side, 90, H - 63);
        DrawText(1, 0, CDataBase::GetTeamName(static_cast<uint8_t>(team.m_nTeamID)), 220, H - 53,
                 ANCHOR_LEFT | ANCHOR_TOP);
    } else if (step == 1) {
        const _TeamFormationInfo* form = team.GetFormation();
        const int8_t* d = form ? &form->Entry[0].x : nullptr;
        char digits[24];
        CFont* f = m_pGame->GetFont(1);
        // Japanese puts the digits before the label, other languages after it. Whichever comes
        // first is measured so the second can start where it ends, and the space that separates
        // them is part of the digits' text.
        if (jp) {
            std::snprintf(digits, sizeof digits, "%s ", FormationDigits(d).c_str());
            DrawText(1, 0, digits, 160, H - 53, ANCHOR_LEFT | ANCHOR_TOP, true);
            int x = 160;
            if (f) {
                f->UpdateStringSizeEN(digits);
                x += f->GetStringWidth();
            }
            DrawText(1, 0, StringInGame::GetText(331), x, H - 53, ANCHOR_LEFT | ANCHOR_TOP);
        } else {
            const char* label = StringInGame::GetText(331);
            DrawText(1, 0, label, 160, H - 53, ANCHOR_LEFT | ANCHOR_TOP);
            int x = 160;
            if (f) {
                f->UpdateStringSize(label, false);
                x += f->GetStringWidth();
            }
            std::snprintf(digits, sizeof digits, " %s", FormationDigits(d).c_str());
            DrawText(1, 0, digits, x, H - 53, ANCHOR_LEFT | ANCHOR_TOP, true);
        }
    } else if (step <= 12) {
        CPlayer* p = team.GetPlayer(step - 2);
        if (!p) return;
        DrawText(1, 0, PositionName(p), 100, H - 49, ANCHOR_LEFT | ANCHOR_TOP);
        DrawText(1, 0, DisplayName(p), 140, H - 49, ANCHOR_LEFT | ANCHOR_TOP);
        // A player without a database entry is shown with age 0.
        const int age = p->m_pDataBase ? p->m_pDataBase->m_nAge : 0;
        CFont* f = m_pGame->GetFont(1);
        char text[24];
        if (jp) {
            int w114 = 0;
            if (f) {
                f->UpdateStringSize(114);
                w114 = f->GetStringWidth();
            }
            DrawText(1, 0, StringInGame::GetText(114), W - 100 - w114, H - 49, ANCHOR_RIGHT | ANCHOR_TOP);
            std::snprintf(text, sizeof text, ": %d", age);
            DrawText(1, 0, text, W - 100, H - 48, ANCHOR_RIGHT | ANCHOR_TOP);
        } else {
            // French sets a space before the colon.
            std::snprintf(text, sizeof text, m_pGame->GetLanguageIndex() == kLanguageFrench ? " : %d" : ": %d", age);
            DrawText(1, 0, text, W - 100, H - 49, ANCHOR_RIGHT | ANCHOR_TOP, true);
            // The age is right-aligned first, and its width then gives the label's right edge, so
            // the two texts meet whatever the number of digits.
            int w = 0;
            if (f) {
                f->UpdateStringSizeEN(text);
                w = f->GetStringWidth();
            }
            DrawText(1, 0, StringInGame::GetText(114), W - 100 - w, H - 49, ANCHOR_RIGHT | ANCHOR_TOP);
        }
    }
}

// ---- replay and speed controls, tips, overlays ----

int CGSMatchPlaying::ReplayFrameCount() const {
    // Without an animation manager the count is 0, which the replay bar treats as nothing to draw.
    CAIManager* ai = AI();
    return ai && ai->m_pAnimationManager ? ai->m_pAnimationManager->ReplayFrameCount() : 0;
}
int CGSMatchPlaying::ReplayCursor() const {
    CAIManager* ai = AI();
    return ai && ai->m_pAnimationManager ? ai->m_pAnimationManager->ReplayCursorSteps() : 0;
}

void CGSMatchPlaying::RenderReplayInterface() {
    CGraphics* g = Gfx();
    CAIManager* ai = AI();
    if (!g || !ai) return;
    ASprite* s = m_pReplaySprite;
    if (m_nReplayMode) {
        // An empty ring has no progress to show (its count divides).
        const int count = ReplayFrameCount();
        if (count > 0) {
            // Multiplies before dividing so that integer arithmetic keeps the fraction: cursor 50
            // of 200 gives 116 of the 466 pixels.
            const int p = ReplayCursor() * 466 / count;
            {
                CKeepColor keep(g);
                g->m_nColor = 0xA0FFFFFFu;
                g->FillRect(8, 250, 466, 11);
                g->m_nColor = 0xFF000000u;
                g->DrawRect(8, 250, 466, 11);
            }
            g->m_nColor = kWhite;
            // A width of 0 stands for a missing module. The loop below must test it, since k * w
            // would otherwise stay at 0 and never reach its limit.
            const int w = s && s->GetModuleCount() > 11 ? s->GetModuleWidth(11) : 0;
            // Whole tiles stop short of the end, and one last piece is set back to finish exactly
            // at p. With w = 10 and p = 35, tiles start at 0, 10 and 20, and the last piece covers
            // 25 to 35, overlapping the third.
            for (int k = 0; w > 0 && k * w < p - w; ++k) Frame(s, g, 11, 9 + k * w, 250);
            if (s && s->GetModuleCount() > 12) {
                // Near the start p is smaller than the piece, which then begins left of the bar;
                // the clip cuts that part off. It is reset before the knob, which is centred on
                // the progress point and may extend beyond the bar.
                g->SetClip(9, 250, 466, 11);
                s->PaintModule(g, 11, p - w + 9, 250, 0);
                g->ResetClip();
                s->PaintModule(g, 12, p + 8 - s->GetModuleWidth(12) / 2, 256 - s->GetModuleHeight(12) / 2, 0);
            }
        }
        Frame(s, g, 33, -10, 272);
        int x = 13;
        for (int i = 0; i < 10; ++i) {
            if (i == 3 || i == 9) x += 8;
            // The first button has two looks: frame 0 in modes 1 and 3, frame 10 in the others.
            const int frame = i == 0 && m_nReplayMode != 1 && m_nReplayMode != 3 ? 10 : i;
            Frame(s, g, frame, x, 280);
            // Advances by the width of frame i, not of the frame drawn, so swapping the first
            // button's look does not shift the rest of the row.
            x += FrameWidth(s, i);
        }
    }
    // Tested apart from m_nReplayMode, so these items can appear without the control bar above.
    if (ReplayRuns()) {
        Frame(s, g, 32, 380, 10);
        if (ai->m_bReplaySkippable)
            DrawText(4, 0, StringInGame::GetText(1698), 240, 315, ANCHOR_HCENTER | ANCHOR_BOTTOM);
        if (ShowsStoreButton()) Frame(s, g, 15, 5, 10);
    }
    if (ShowsHighlightButtons()) {
        Frame(s, g, 14, 350, 260);
        Frame(s, g, 9, 420, 260);
    }
}

void CGSMatchPlaying::RenderCvCRatio() {
    CGraphics* g = Gfx();
    CAIManager* ai = AI();
    if (!g || !ai) return;
    CTouchScreen* touch = m_pGame->GetTouchScreen();
    // The buttons' look follows the touch screen's own enabled state, so what is drawn matches
    // what can be pressed. Without a touch screen both use their disabled frames.
    const bool slower = touch && touch->IsButtonEnable(CTouchScreen::TOUCH_SLOWER);
    const bool faster = touch && touch->IsButtonEnable(CTouchScreen::TOUCH_FASTER);
    Frame(m_pPauseSprite, g, 100, 370, 5);
    Frame(m_pPauseSprite, g, slower ? 103 : 101, 375, 5);
    Frame(m_pPauseSprite, g, faster ? 104 : 102, 450, 5);
    // Declared at function level so that the colour set next covers both texts below.
    CKeepColor keep(g);
    g->m_nColor = 0xFF004F04u;
    DrawText(3, CFont::COLOR_KEEP, "x", 418, 28, ANCHOR_HCENTER | ANCHOR_BOTTOM);
    char text[16];
    std::snprintf(text, sizeof text, "%d", ai->GetCvCUpdateRatio());
    DrawText(3, CFont::COLOR_KEEP, text, 435, 28, ANCHOR_HCENTER | ANCHOR_BOTTOM);
}

void CGSMatchPlaying::RenderTips() {
    CGraphics* g = Gfx();
    // Only the value 1 shows the tips, and a pause or a replay mode hides them.
    if (!g || m_nTips != 1 || m_nRunState == RS_PAUSED || m_nReplayMode) return;
    {
        CKeepColor keep(g);
        g->m_nColor = 0x7FD1EBFFu;
        g->FillRoundRect(190, 23, 100, 60);
    }
    // The box needs no sprite and is already drawn here; only its contents depend on one.
    if (!m_pPauseSprite) return;
    Slot(m_pPauseSprite, g, 8, 220, 30);
    Slot(m_pPauseSprite, g, 9, 198, 35);
    Slot(m_pPauseSprite, g, 5, 222, 66);
    Slot(m_pPauseSprite, g, 4, 258, 66);
}

void CGSMatchPlaying::RenderPlayerSpeed() {
    CGraphics* g = Gfx();
    if (!g) return;
    g->m_nColor = 0xC0C0C0C0u;
    g->FillRect(2, 40, 100, 10);
    DrawText(0, 0, "Speed:", 5, 40, ANCHOR_LEFT | ANCHOR_TOP);
    DrawText(0, 0, "1650", 60, 40, ANCHOR_LEFT | ANCHOR_TOP);
    // The colour is left at this opaque grey, not put back to what the caller had, so whatever
    // draws next has to set its own.
    g->m_nColor = 0xFFC0C0C0u;
}
