// The picker's way on and back: what each purpose does with the chosen team and which menu it opens.
#include "game/Game.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/IMatchRuler.h"
#include "game/ai/TeamManager.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/cup/CupTeamSelectionMenu.h"
#include "game/menu_iphone/cup/CupTeamSelectionPurposes.h"

using namespace picker;

// Turns the picker's confirm and cancel into a menu change, chosen by the purpose the factory
// holds. GoNext takes the highlighted team, writes it to the factory, the tournament store or the
// device as the purpose requires, and then calls ChangeMenu. The editor's purposes go on to
// NextInEditor with the values GoNext has already worked out. A refused choice opens no menu: it
// sets m_nRefusal or m_bOwnTeamMessage and the picker stays. GoBack reads the same purpose and
// edit mode, which live in the factory and outlast this menu, so a path that leaves them changed
// decides how the next dispatch runs.
void CCupTeamSelectionMenu::GoNext() {
    // While the own-club message is up m_bShowNext is 0, so the second test is what lets its OK
    // through.
    if (!m_bShowNext && !m_bOwnTeamMessage) return;
    CMenuFactory* f = m_pFactory;
    if (m_bOwnTeamMessage) {
        // OK on the own-club message: back to picking.
        m_bOwnTeamMessage = false;
        // The message had hidden both buttons; without this GoBack would keep returning at its
        // first line.
        m_bShowNext = m_bShowBack = 1;
        m_nNextLabel = 1;
        m_nTouchPage = 0;
        return;
    }
    m_bShowNext = 1;
    m_nTouchPage = 0;
    f->ClearPlayerSeq();
    const int team = ChosenTeam();
    const uint16_t t16 = static_cast<uint16_t>(team);
    TeamValue& w = GetCurTeamValue();
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    CDevice* device = ai ? ai->GetDevice() : nullptr;
    CTeamManager* tm = ai ? ai->GetTeamManager() : nullptr;
    // Comes from the factory's own-side entry, not from the chosen team; a flag index of 5 gives
    // 4. Only the editor's cases use it.
    const int homeTeam = f->m_TeamValues[F::TEAM_MINE].team.m_nFlagIndex - 1;
    int purpose = f->m_nPurpose;
    // Purpose 7 also arrives here for the game's own league. The factory's purpose is cleared,
    // while the local copy becomes 10 so that the switch takes the league's case.
    if (purpose == P_CUP_ROAD && CurType() == CL_KV_LEAGUE) {
        f->m_nPurpose = F::PURPOSE_NONE;
        purpose = P_KVLEAGUE;
    }
    switch (purpose) {
        case P_TRAINING:
            // Both sides get the same team, and the loop below loads its formation and statistics
            // into each of the team manager's sides.
            f->m_TeamValues[F::TEAM_MINE] = w;
            f->m_TeamValues[F::TEAM_OTHER] = w;
            if (tm)
                for (CTeam& side : tm->m_Team) {
                    side.LoadFormationInfo(w.team.m_nFormation);
                    side.LoadTeamAndPlayerStatisticInfo(t16);
                }
            if (device) {
                device->m_NewMatchInfo.nRefereeLeniency = 11;
                device->m_NewMatchInfo.nZero = 0;
            }
            f->ChangeMenu(F::MENU_TRAINING, 0, 0);
            break;
        case P_CUP_ROAD:
            f->m_nPurpose = F::PURPOSE_NONE;
            m_pStore->InitTournament(t16);
            m_pStore->SaveTournament();
            f->ChangeMenu(F::MENU_CUP_LEAGUE_MAIN, 0, 0);
            break;
        case P_MANUAL_GROUPS: f->ChangeMenu(M_MANUAL_GROUPS, 0, 0); break;
        case P_KVLEAGUE:
            // With a saved league only the club is replaced; InitTournament is kept for the case
            // without one. Either way the save comes last, so it includes the choice.
            if (m_bHasSaved)
                m_pStore->SetKVLeagueTeam(t16);
            else
                m_pStore->InitTournament(t16);
            m_pStore->SaveTournament();
            f->ChangeMenu(F::MENU_KVLEAGUE_MAIN, 0, 0);
            break;
        case P_CLUB_OWN:
            m_pStore->InitTournament(t16);
            m_pStore->SaveTournament();
            f->ChangeMenu(F::MENU_MASTER_LEAGUE, 0, 0);
            break;
        case P_CLUB_OTHER: {
            IMatchRuler* r = CTournament::GetCurTournament();
            // Without a current tournament there is no own club to compare with, and the choice
            // goes through.
            if (r && team == r->GetMyTeamId()) {
                m_bOwnTeamMessage = true;
                // Hiding both buttons blocks GoBack, so the message is left through GoNext's first
                // branch.
                m_bShowNext = m_bShowBack = 0;
                m_nPressed = 0;
                m_nTouchPage = TOUCH_PAGE_MESSAGE;
                break;
            }
            // Only the id is replaced; the rest of the entry keeps its values, unlike training,
            // which copies the whole entry.
            f->m_TeamValues[F::TEAM_MINE].nTeamID = team;
            f->ChangeMenu(M_CLUB_BUY, 0, 0);
            break;
        }
        case P_LEGEND_NATION:
            // The team is passed on in 8 bits, so it has to lie between 0 and 255.
            m_pStore->RegistPlayerNation(static_cast<uint8_t>(team));
            f->ChangeMenu(M_LEGEND_STYLE, 0, 0);
            break;
        case P_LEGEND_TRANSFER:
            m_pStore->DoTransfer(team);
            f->ChangeMenu(M_LEGEND_TRANSFER_RESULT, 0, 0);
            break;
        case P_EDIT_SOURCE:
        case P_EDIT_TARGET:
        case P_EDIT_LINEUP:
        case P_EDIT_STRATEGY:
        case P_EDIT_RENAME_PLAYER:
        case P_EDIT_RENAME1:
        case P_EDIT_RENAME2:
        case P_EDIT_RENAMED1:
        case P_EDIT_RENAMED2: NextInEditor(purpose, team, w, device, homeTeam); break;
        default: break;
    }
}

// The team editor's purposes: the chosen team is the source or target of a transfer, the team whose
// line-up, strategy or names are edited, or one of the two teams to rename.
void CCupTeamSelectionMenu::NextInEditor(int purpose, int team, TeamValue& w, CDevice* device, int homeTeam) {
    CMenuFactory* f = m_pFactory;
    // The mode splits the source and target purposes: as a target, 1 transfers a player, 2 goes on
    // to a swap and 3 to the empty-team menu, while other values do nothing.
    const int mode = f->m_nEditMode;
    switch (purpose) {
        case P_EDIT_SOURCE:
            if (mode == 2) {
                f->ChangeMenu(M_EDIT_EMPTY_TEAM, 0, 0);
            } else if (w.team.m_nSquadCount <= kFewPlayers) {
                // A squad of 16 is refused and one of 17 passes, so giving up one player still
                // leaves 16.
                m_nRefusal = REFUSED_FEW;
            } else {
                f->m_nSourceTeam = team;
                if (device) device->m_NewMatchInfo.nTeamID[0] = static_cast<uint16_t>(homeTeam);
                f->ChangeMenu(M_EDIT_PLAYERS, 0, 0);
            }
            break;
        case P_EDIT_TARGET:
            if (mode == 1) {
                // A squad of 25 passes and reaches 26 with the new player. This test runs before
                // the same-team one, so picking a full source team again reports REFUSED_FULL.
                if (w.team.m_nSquadCount >= kFullSquad) {
                    m_nRefusal = REFUSED_FULL;
                } else if (team == f->m_nSourceTeam) {
                    m_nRefusal = REFUSED_SAME;
                } else {
                    f->m_nTargetTeam = team;
                    // Needs the source team and player index that earlier steps left in the
                    // factory; the save must follow the transfer to include it.
                    m_pStore->TransferPlayerByIndex(f->m_nSourceTeam, team, f->m_nPlayerIndex);
                    m_pStore->Save();
                    f->m_nPurpose = P_EDIT_TRANSFERRED;
                    f->ChangeMenu(M_EDIT_PLAYERS, 0, 0);
                }
            } else if (mode == 2) {
                f->m_nSwapTeam = team;
                f->m_nPurpose = P_EDIT_SWAP;
                f->ChangeMenu(M_EDIT_PLAYERS, 0, 0);
            } else if (mode == 3) {
                f->m_nPurpose = P_EDIT_EMPTY;
                f->ChangeMenu(M_EDIT_EMPTY_TEAM, 0, 0);
            }
            break;
        case P_EDIT_LINEUP:
            f->m_nLineupTeam = team;
            f->ChangeMenu(M_EDIT_LINEUP, 0, 0);
            break;
        case P_EDIT_STRATEGY:
            f->m_nStrategyTeam = team;
            f->ChangeMenu(M_EDIT_STRATEGY, 0, 0);
            break;
        case P_EDIT_RENAME_PLAYER:
            f->m_nRenameTeam = team;
            if (device) device->m_NewMatchInfo.nTeamID[0] = static_cast<uint16_t>(homeTeam);
            f->ChangeMenu(M_EDIT_PLAYERS, 0, 0);
            break;
        case P_EDIT_RENAME1:
            // The two teams to rename have separate fields, so choosing the second keeps the
            // first.
            f->m_nRename1Area = w.nArea;
            f->m_nRename1Index = w.nIndex;
            f->m_nRename1Team = team;
            f->ChangeMenu(M_EDIT_RENAME, 0, 0);
            break;
        case P_EDIT_RENAME2:
            f->m_nRename2Area = w.nArea;
            f->m_nRename2Index = w.nIndex;
            f->m_nRename2Team = team;
            f->ChangeMenu(M_EDIT_RENAME, 0, 0);
            break;
        case P_EDIT_RENAMED1:
        case P_EDIT_RENAMED2:
            f->ChangeMenu(M_EDITOR_TEAM, 0, 0);
            f->m_nPurpose = F::PURPOSE_EDITOR;
            break;
        default: break;
    }
}

void CCupTeamSelectionMenu::GoBack() {
    if (!m_bShowBack) return;
    CMenuFactory* f = m_pFactory;
    const int mode = f->m_nEditMode;
    switch (f->m_nPurpose) {
        case P_TRAINING: f->ChangeMenu(F::MENU_GAME_MODE, 0, 0); break;
        case P_KVLEAGUE:
            // Coming from the rules menu, going back abandons the tournament and clears the
            // purpose; otherwise the league goes on and its hub reopens.
            if (f->m_nPrevMenu == F::MENU_KVRULE) {
                if (Store()) Store()->ExitTournament();
                f->m_nPurpose = F::PURPOSE_NONE;
                f->ChangeMenu(F::MENU_KVRULE, 0, 0);
            } else {
                f->ChangeMenu(F::MENU_KVLEAGUE_MAIN, 0, 0);
            }
            break;
        case P_CLUB_OWN: f->ChangeMenu(M_CLUB_RULES, 0, 0); break;
        case P_CLUB_OTHER:
            if (!m_bOwnTeamMessage) f->ChangeMenu(F::MENU_MASTER_LEAGUE, 0, 0);
            break;
        case P_LEGEND_NATION: f->ChangeMenu(M_LEGEND_REGISTER, 0, 0); break;
        case P_LEGEND_TRANSFER: f->ChangeMenu(M_LEGEND_TRANSFER_POPUP, 0, 0); break;
        case P_EDIT_SOURCE:
            f->m_nPurpose = F::PURPOSE_EDITOR;
            // Clearing the mode keeps a later choice from running under the old one.
            f->m_nEditMode = 0;
            f->ChangeMenu(M_EDITOR_TEAM, 0, 0);
            break;
        case P_EDIT_TARGET:
            // Steps back to choosing the source: mode 1 returns to the players, 2 and 4 to the
            // empty-team menu, with 4 becoming 2. In other modes, such as 3, Back does nothing.
            if (mode == 1 || mode == 2 || mode == 4) {
                f->m_nPurpose = P_EDIT_SOURCE;
                if (mode == 4) f->m_nEditMode = 2;
                f->ChangeMenu(mode == 1 ? M_EDIT_PLAYERS : M_EDIT_EMPTY_TEAM, 0, 0);
            }
            break;
        case P_EDIT_LINEUP:
        case P_EDIT_STRATEGY:
        case P_EDIT_RENAME1:
        case P_EDIT_RENAME2:
            f->m_nPurpose = F::PURPOSE_EDITOR;
            f->ChangeMenu(M_EDITOR_TEAM, 0, 0);
            break;
        case P_EDIT_RENAME_PLAYER:
            f->m_nPurpose = F::PURPOSE_EDITOR;
            f->ChangeMenu(F::MENU_EDITOR, 0, 0);
            break;
        // These purposes ignore Back; without their own case they would fall to the default and
        // open the cup settings.
        case 47:
        case P_EDIT_RENAMED1:
        case P_EDIT_RENAMED2: break;
        default: f->ChangeMenu(F::MENU_CUP_LEAGUE_SETTINGS, 0, 0); break;
    }
}
