// The menu roads of scripts/roads/ as kavrin runs them (headless, a fresh home): each screenshot shows
// the screen its name says and is not drawn empty, each tap lands in the touch region its comment names
// (content/menus/touch.txt, on the list and page of the screen shown), no text is drawn without wording,
// no resource is missing, and a road that ends with the quit question's yes ends the game.
#include <gtest/gtest.h>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include "HeadlessGame.h"
#include "LocalServers.h"
#include "Online/OnlineState.h"
#include "ToolRun.h"
#include "TouchWriter.h"
#include "bada/Kavrin.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/IMatchRuler.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/TeamManager.h"
#include "game/gamestate/GSMatchPlaying.h"
#include "game/menu_iphone/LoadingMenu.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/NewMainMenu.h"
#include "game/menu_iphone/career/MasterLeagueMenu.h"
#include "game/menu_iphone/career/TransferMenus.h"
#include "game/menu_iphone/editor/EditorDatabaseMenus.h"
#include "game/menu_iphone/front/ConfirmMenu.h"
#include "game/menu_iphone/hero/HeroGrowth.h"
#include "game/menu_iphone/hero/HeroHub.h"
#include "game/menu_iphone/hero/HeroLookMenus.h"
#include "game/menu_iphone/hero/HeroOfferMenus.h"
#include "game/menu_iphone/lineup/FormationMenu.h"
#include "game/menu_iphone/online/IGPMenu.h"
#include "game/menu_iphone/online/MPOnlineMainMenu.h"
#include "game/menu_iphone/online/UploadReplayMenu.h"
#include "game/menu_iphone/options/OptionsMenu.h"
#include "game/menu_iphone/prepare/SettingMenu.h"
#include "game/menu_iphone/prepare/TeamSelectionMenu.h"
#include "game/menu_iphone/replay/SelectReplayMenu.h"
#include "game/menu_iphone/trophies/TrophiesMenu.h"
#include "game/ui/CustomControl.h"
#include "host/Host.h"

namespace {

using F = CMenuFactory;

// The defeat stands on a black screen by design: what is drawn on it is counted instead.
int LitPixels(const std::vector<uint8_t>& rgba) {
    // Alpha is left out: a pixel counts as soon as red, green or blue is not 0, so (0, 0, 1)
    // counts and (0, 0, 0) with full alpha does not. The bound i + 3 keeps the reads inside the
    // buffer; an empty frame gives 0.
    int n = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) n += (rgba[i] | rgba[i + 1] | rgba[i + 2]) != 0;
    return n;
}

// Null once the game is gone. Shown() tests for that, while Current() does not, so a rule has to
// go through Shown() first.
CMenuFactory* Menus() { return g_pGameApp ? g_pGameApp->GetMenuFactory() : nullptr; }

// The cast holds because the state object is looked at only while the game says it is in GS_MATCH.
// In any other state the result is null, which lets the rules below chain "Match() && ..." and
// come out false instead of reading a match that is not there.
CGSMatchPlaying* Match() {
    CGame* g = g_pGameApp;
    return g && g->GetCurrenGameState() == CGameState::GS_MATCH ? static_cast<CGSMatchPlaying*>(g->GetCurrenState())
                                                                : nullptr;
}

// The menu shown: in the menus and trophy states, or over a paused match; -1 otherwise.
int Shown() {
    CGame* g = g_pGameApp;
    // Without a game or its menu factory there is no menu to name. -1 is no screen of the table
    // below, and RunRoad takes a negative menu as a tap that fell on no menu at all.
    if (!g || !Menus()) return -1;
    const int state = g->GetCurrenGameState();
    if (state == CGameState::GS_MENU || state == CGameState::GS_TROPHY) return Menus()->m_nCurMenu;
    // A running or loading match gives -1 whatever m_nCurMenu holds, so a screen rule for a menu
    // over the match also proves that the match is paused.
    if (Match() && Match()->m_nRunState == CGameState::RS_PAUSED) return Menus()->m_nCurMenu;
    return -1;
}

// An unchecked downcast: M must be the class of the menu whose id Shown() has just returned, and
// there must be a current menu. Each rule below therefore compares Shown() first and relies on &&
// or an early return to keep this call from being reached on another screen.
template <class M>
M* Current() {
    return static_cast<M*>(Menus()->GetCurrentMenu());
}

// Follows pointers without a test. The rules call it after Match() has proved that a match state
// is there, and that order has to stay.
int MatchState() { return g_pGameApp->GetAIManager()->GetTeamManager()->m_ShareStatus.nMatchState; }
// In a competition the match on the pitch is the user's fixture of the round.
bool PlaysTheCompetitionsFixture() {
    CTournament* store = CTournament::GetTournament();
    IMatchRuler* ruler = CTournament::GetCurTournament();
    // Outside a competition there is no fixture to compare, so the answer is true. That lets the
    // one "kick-off" rule serve friendlies and competitions alike.
    if (!store || !store->IsInTournament() || !ruler) return true;
    // The fixture is one int: the id of team 0 in the low 16 bits, that of team 1 in the next 16.
    // For 80 against 5 it is 5 * 65536 + 80 = 327760; & 0xFFFF gives 80, >> 16 gives 5. -1 stands
    // for no match and is tested first, as it would otherwise unpack to 65535 twice.
    const int match = ruler->GetCurMatch();
    const CTeamManager* tm = g_pGameApp->GetAIManager()->GetTeamManager();
    return match != -1 && tm->m_Team[0].m_nTeamID == (match & 0xFFFF) &&
           tm->m_Team[1].m_nTeamID == (match >> 16 & 0xFFFF);
}

using ScreenChecks = std::map<std::string, std::function<bool()>>;

// A map built from a list keeps the first of two equal names: a second screen of a name would never
// be checked.
ScreenChecks EachNamedOnce(std::initializer_list<ScreenChecks::value_type> list) {
    // The list is inserted one by one because insert() reports a name that is already there. The
    // first rule of that name stays in the map and the failure is not fatal, so the remaining
    // names are still checked.
    ScreenChecks out;
    for (const ScreenChecks::value_type& screen : list)
        if (!out.insert(screen).second) ADD_FAILURE() << "two screens are named " << screen.first;
    return out;
}

// The online main menu at a page, with the service's screens hidden.
bool OnlinePage(int page) {
    return Shown() == F::MENU_MP_ONLINE_MAIN && !g_pGameApp->m_bOnlineShown &&
           Current<CMPOnlineMainMenu>()->m_nPage == page;
}

// What each screenshot's name promises ("friendly-07-team-away.png": "team-away").
const ScreenChecks& Screens() {
    // Built on the first call and kept for the process, so a doubled name is reported in whichever
    // test gets here first. The rules capture nothing and read the live game, which means they
    // have to be called from inside a run, as RunRoad's frame callback does. A screenshot with a
    // new name needs its rule here, or RunRoad fails it.
    static const ScreenChecks screens = EachNamedOnce({
        {"title", [] { return Shown() == F::MENU_NEW_MAIN && Current<CNewMainMenu>()->m_nPage == 0; }},
        {"title-more", [] { return Shown() == F::MENU_NEW_MAIN && Current<CNewMainMenu>()->m_nPage == 1; }},
        {"about", [] { return Shown() == F::MENU_ABOUT; }},
        {"options-1", [] { return Shown() == F::MENU_OPTIONS && !Match() && Current<COptionsMenu>()->m_nPage == 0; }},
        {"options-2", [] { return Shown() == F::MENU_OPTIONS && !Match() && Current<COptionsMenu>()->m_nPage == 1; }},
        {"options-match", [] { return Match() && Shown() == F::MENU_OPTIONS; }},
        {"training", [] { return Shown() == F::MENU_TRAINING; }},
        {"replays-match",
         [] {
             // The replay list over a match has no message up here: the timer is below 0.
             // "replay-saved" wants the same menu with the timer at 0 or more and the saved text,
             // so one picture cannot pass for both.
             return Match() && Shown() == F::MENU_SELECT_REPLAY && Current<CSelectReplayMenu>()->m_nMessageTimer < 0;
         }},
        {"replay-stars", [] { return Shown() == F::MENU_SET_REPLAY_RANKING; }},
        {"cabinet-1", [] { return Shown() == F::MENU_TROPHIES && Current<CTrophiesMenu>()->m_nPage == 0; }},
        {"cabinet-2", [] { return Shown() == F::MENU_TROPHIES && Current<CTrophiesMenu>()->m_nPage == 1; }},
        {"cabinet-3", [] { return Shown() == F::MENU_TROPHIES && Current<CTrophiesMenu>()->m_nPage == 2; }},
        {"replay-saved",
         [] {
             // The text is compared as well as the timer, since a running timer alone would let
             // another message of this menu pass as the saved one.
             return Shown() == F::MENU_SELECT_REPLAY && Current<CSelectReplayMenu>()->m_nMessageTimer >= 0 &&
                    Current<CSelectReplayMenu>()->m_nMessageText == CSelectReplayMenu::TEXT_SAVED;
         }},
        {"replays",
         [] { return !Match() && Shown() == F::MENU_SELECT_REPLAY && Current<CSelectReplayMenu>()->m_bRowValid[0]; }},
        {"lesson", [] { return Match() && Match()->m_bTraining && Match()->m_nRunState == CGameState::RS_RUNNING; }},
        {"tips", [] { return Shown() == F::MENU_LOADING && Current<CLoadingMenu>()->IsBrowser(); }},
        {"game-modes", [] { return Shown() == F::MENU_GAME_MODE; }},
        {"upload",
         [] { return Shown() == CSelectReplayMenu::MENU_UPLOAD && !Current<CUploadReplayMenu>()->ShowingResult(); }},
        {"other-games", [] { return Shown() == F::MENU_IGP && Current<CIGPMenu>()->m_nNotice == 0; }},
        {"news", [] { return Shown() == F::MENU_RSS_FEED; }},
        {"other-games-refused", [] { return Shown() == F::MENU_IGP && Current<CIGPMenu>()->m_nNotice > 0; }},
        {"team-home",
         [] {
             // Both sides are picked in one menu with one id; the step alone tells "team-home"
             // from "team-away".
             return Shown() == F::MENU_TEAM_SELECTION &&
                    Current<CTeamSelectionMenu>()->m_nStep == CTeamSelectionMenu::STEP_HOME;
         }},
        {"team-away",
         [] {
             return Shown() == F::MENU_TEAM_SELECTION &&
                    Current<CTeamSelectionMenu>()->m_nStep == CTeamSelectionMenu::STEP_AWAY;
         }},
        {"team-unlocked",
         [] {
             // Leaves before Current() when another menu is shown, as the cast below would
             // otherwise read a foreign object.
             if (Shown() != F::MENU_TEAM_SELECTION) return false;
             const int area = Current<CTeamSelectionMenu>()->GetCurTeamValue().nArea;
             // Two conditions: the picker rests on area 4, and that area counts 12 teams with the
             // game's present unlocks. Resting on the area is not enough, since the count is
             // worked out from what UnlockedTeams() returns at that moment.
             return area == 4 && CTeamSelectionMenu::AreaCount(area, F::UnlockedTeams()) == 12;
         }},
        {"dbcheck-waiting", [] { return Shown() == 115 && Current<CEditorDBCheckingMenu>()->m_nState == 0; }},
        {"dbcheck-offered", [] { return Shown() == 115 && Current<CEditorDBCheckingMenu>()->m_nState == 2; }},
        {"dbupdate-downloading",
         [] {
             // State 0 alone would also fit a download that has not moved yet; the progress above
             // 0 makes the picture show one under way.
             return Shown() == 116 && Current<CEditorDBUpdatingMenu>()->m_nState == 0 &&
                    Current<CEditorDBUpdatingMenu>()->m_nProgress > 0;
         }},
        {"dbupdate-installed", [] { return Shown() == 116 && Current<CEditorDBUpdatingMenu>()->m_nState == 1; }},
        {"stadium", [] { return Shown() == F::MENU_SELECT_STADIUM; }},
        {"settings-1", [] { return Shown() == F::MENU_SETTING && Current<CSettingMenu>()->m_nPage == 0; }},
        {"settings-2", [] { return Shown() == F::MENU_SETTING && Current<CSettingMenu>()->m_nPage == 1; }},
        {"kits", [] { return Shown() == F::MENU_STRIP_SELECTION; }},
        {"start", [] { return Shown() == F::MENU_START_MATCH; }},
        {"loading", [] { return Match() && Match()->m_nRunState == CGameState::RS_LOADING; }},
        {"kick-off",
         [] {
             // The run state is asked before the match state: the match has to be running, not
             // paused or loading, and at the kick-off. The last condition adds that, in a
             // competition, the two teams on the pitch are those of the round's fixture.
             return Match() && Match()->m_nRunState == CGameState::RS_RUNNING && MatchState() == MATCH_STATE_KICKOFF &&
                    PlaysTheCompetitionsFixture();
         }},
        {"pause", [] { return Match() && Shown() == F::MENU_PAUSE; }},
        {"leave-question",
         [] {
             // MENU_CONFIRM is shared by many questions, so the kind has to be compared too. The
             // id alone would accept, say, the quit question in place of the one about leaving the
             // match.
             return Match() && Shown() == F::MENU_CONFIRM &&
                    Current<CConfirmMenu>()->m_nKind == CConfirmMenu::KIND_LEAVE_MATCH;
         }},
        {"rematch-question",
         [] {
             return Shown() == F::MENU_CONFIRM &&
                    Current<CConfirmMenu>()->m_nKind == CConfirmMenu::KIND_LEAVE_AFTER_REMATCH;
         }},
        {"quit-question",
         [] { return Shown() == F::MENU_CONFIRM && Current<CConfirmMenu>()->m_nKind == CConfirmMenu::KIND_QUIT; }},
        {"shoot-out",
         [] {
             return Match() && Match()->m_nRunState == CGameState::RS_RUNNING && MatchState() == MATCH_STATE_PENALTY;
         }},
        {"statistics", [] { return Match() && Shown() == F::MENU_STATISTICS; }},
        // The match's own menus from the pause.
        {"lineup",
         [] {
             // The line-up and its question are one menu in two modes. Any mode but MODE_CONFIRM
             // counts as the line-up, and "lineup-question" takes the remaining one. The editor's
             // pair further down splits the same class in the same way under menu id 70.
             return Match() && Shown() == F::MENU_FORMATION &&
                    Current<CFormationMenu>()->m_nMode != CFormationMenu::MODE_CONFIRM;
         }},
        {"lineup-question",
         [] {
             return Match() && Shown() == F::MENU_FORMATION &&
                    Current<CFormationMenu>()->m_nMode == CFormationMenu::MODE_CONFIRM;
         }},
        {"strategy", [] { return Match() && Shown() == F::MENU_STRATEGY; }},
        {"substitution",
         [] {
             // The announcement has to be up in a running match, so the picture must be taken
             // while nSubstitutionAnnounce is not 0; a frame before or after that time fails.
             return Match() && Match()->m_nRunState == CGameState::RS_RUNNING &&
                    g_pGameApp->GetAIManager()->GetTeamManager()->m_ShareStatus.nSubstitutionAnnounce != 0;
         }},
        {"taker", [] { return Match() && Shown() == F::MENU_SELECT_KICK_PLAYER; }},
        {"free-kick",
         [] {
             // "free-kick" and "free-kick-taken" differ in the match state alone:
             // MATCH_STATE_FREEKICK while the kick is awaited, MATCH_STATE_PLAY once the ball is
             // in play.
             return Match() && Match()->m_nRunState == CGameState::RS_RUNNING && MatchState() == MATCH_STATE_FREEKICK;
         }},
        {"free-kick-taken",
         [] { return Match() && Match()->m_nRunState == CGameState::RS_RUNNING && MatchState() == MATCH_STATE_PLAY; }},
        {"rematch", [] { return Shown() == F::MENU_REMATCH; }},
        // Cups and leagues.
        {"wheel", [] { return Shown() == F::MENU_CUP_LEAGUE_MODE; }},
        {"competition-settings", [] { return Shown() == F::MENU_CUP_LEAGUE_SETTINGS; }},
        {"team-picker", [] { return Shown() == F::MENU_CUP_TEAM_SELECTION; }},
        {"groups", [] { return Shown() == 17; }},
        {"competition-hub", [] { return Shown() == F::MENU_CUP_LEAGUE_MAIN; }},
        {"standings", [] { return Shown() == 82; }},
        {"debug-menu", [] { return Shown() == 118; }},
        {"tree", [] { return Shown() == 30; }},
        {"top-players", [] { return Shown() == 29; }},
        {"next-match", [] { return Shown() == 18; }},
        {"achievement",
         [] { return g_pGameApp->GetCurrenGameState() == CGameState::GS_TROPHY && Shown() == F::MENU_TROPHY_DISPLAY; }},
        {"all-results", [] { return Shown() == 48; }},
        {"game-results", [] { return Shown() == 120; }},
        {"game-over", [] { return Shown() == 31; }},
        {"own-league-rules", [] { return Shown() == F::MENU_KVRULE; }},
        {"own-league-hub", [] { return Shown() == F::MENU_KVLEAGUE_MAIN; }},
        {"own-league-fixtures", [] { return Shown() == 36; }},
        // Local multiplayer, one device.
        {"multiplayer", [] { return Shown() == F::MENU_MP; }},
        {"service-login", [] { return Shown() == F::MENU_MP && g_pGameApp->m_bOnlineShown; }},
        {"online-main", [] { return OnlinePage(CMPOnlineMainMenu::PAGE_MAIN); }},
        {"online-kind", [] { return OnlinePage(CMPOnlineMainMenu::PAGE_KIND_1); }},
        {"online-rankings", [] { return OnlinePage(CMPOnlineMainMenu::PAGE_RANKINGS); }},
        {"online-profile", [] { return Shown() == 61; }},
        {"online-ranking", [] { return Shown() == 53; }},
        {"online-history", [] { return Shown() == 58; }},
        {"create-room", [] { return Shown() == 59 && COnlineState::m_nState == COnlineState::STATE_NONE; }},
        {"room-wait", [] { return Shown() == 59 && COnlineState::m_nState == COnlineState::STATE_WAIT_IN_ROOM; }},
        {"search-conditions", [] { return Shown() == 60; }},
        {"room-list", [] { return Shown() == 54; }},
        {"automatic-match", [] { return Shown() == 62; }},
        {"logout-question", [] { return Shown() == F::MENU_CONFIRM; }},
        {"host-list", [] { return Shown() == F::MENU_MP_GROUP_LIST; }},
        {"player-list", [] { return Shown() == F::MENU_MP_PLAYER_LIST; }},
        // The team editor.
        {"editor", [] { return Shown() == F::MENU_EDITOR; }},
        {"editor-teams", [] { return Shown() == 110; }},
        {"editor-rename", [] { return Shown() == 73; }},
        {"editor-reset", [] { return Shown() == 76; }},
        {"editor-players", [] { return Shown() == 69; }},
        {"editor-lineup",
         [] { return Shown() == 70 && Current<CFormationMenu>()->m_nMode != CFormationMenu::MODE_CONFIRM; }},
        {"editor-lineup-question",
         [] { return Shown() == 70 && Current<CFormationMenu>()->m_nMode == CFormationMenu::MODE_CONFIRM; }},
        {"editor-formation", [] { return Shown() == 71; }},
        {"editor-refused", [] { return Shown() == 77; }},
        {"save-question",
         [] {
             return Shown() == F::MENU_CONFIRM &&
                    Current<CConfirmMenu>()->m_nKind == CConfirmMenu::KIND_SAVE_COMPETITION;
         }},
        // The club career.
        {"rules", [] { return Shown() == 84; }},
        {"calendar", [] { return Shown() == 81; }},
        {"squads", [] { return Shown() == 114; }},
        {"records", [] { return Shown() == 78; }},
        {"release", [] { return Shown() == 83 && !Current<CMLTransferBaseMenu>()->m_bConfirm; }},
        {"release-question", [] { return Shown() == 83 && Current<CMLTransferBaseMenu>()->m_bConfirm; }},
        {"buy", [] { return Shown() == 100 && !Current<CMLTransferBaseMenu>()->m_bConfirm; }},
        {"buy-question", [] { return Shown() == 100 && Current<CMLTransferBaseMenu>()->m_bConfirm; }},
        {"pending", [] { return Shown() == 101; }},
        {"transfer-results", [] { return Shown() == 102; }},
        {"season-records", [] { return Shown() == 113; }},
        {"season-trophies", [] { return Shown() == 121; }},
        {"summary", [] { return Shown() == 117; }},
        {"promotion", [] { return Shown() == 119; }},
        {"club-hub", [] { return Shown() == F::MENU_MASTER_LEAGUE && !Current<CMasterLeagueMenu>()->m_pMiniMenu; }},
        {"club-panel",
         [] {
             // p is null both on another menu and on the hub with no panel open. "club-hub" wants
             // no panel, "club-panel" an open one at its outer level and "club-inner-panel" one
             // inside a sub menu, so a picture fits at most one of the three.
             const CMiniMenu* p =
                 Shown() == F::MENU_MASTER_LEAGUE ? Current<CMasterLeagueMenu>()->m_pMiniMenu : nullptr;
             return p && !p->InSubMenu();
         }},
        {"club-inner-panel",
         [] {
             const CMiniMenu* p =
                 Shown() == F::MENU_MASTER_LEAGUE ? Current<CMasterLeagueMenu>()->m_pMiniMenu : nullptr;
             return p && p->InSubMenu();
         }},
        {"club-day",
         [] { return Shown() == F::MENU_CONFIRM && Current<CConfirmMenu>()->m_nKind == CConfirmMenu::KIND_CLUB_DAY; }},
        // The single-player career.
        {"saved-career", [] { return Shown() == F::MENU_LOAD_ARCHIVE; }},
        {"hero-hub", [] { return Shown() == F::MENU_BECOME_LEGEND && !Current<CBecomeLegendMenu>()->m_pMiniMenu; }},
        {"hero-panel",
         [] {
             // The hero's hub is split as the club's is, into no panel, outer panel and inner
             // panel, with its own menu class behind the cast.
             const CMiniMenu* p =
                 Shown() == F::MENU_BECOME_LEGEND ? Current<CBecomeLegendMenu>()->m_pMiniMenu : nullptr;
             return p && !p->InSubMenu();
         }},
        {"hero-inner-panel",
         [] {
             const CMiniMenu* p =
                 Shown() == F::MENU_BECOME_LEGEND ? Current<CBecomeLegendMenu>()->m_pMiniMenu : nullptr;
             return p && p->InSubMenu();
         }},
        {"hero-growth",
         [] { return Shown() == 94 && Current<CBALPlayerGrowthMenu>()->m_nTab == CBALPlayerGrowthMenu::TAB_GROWTH; }},
        {"hero-growth-profile",
         [] { return Shown() == 94 && Current<CBALPlayerGrowthMenu>()->m_nTab == CBALPlayerGrowthMenu::TAB_PROFILE; }},
        {"hero-records", [] { return Shown() == 127; }},
        {"hero-history", [] { return Shown() == 97; }},
        {"hero-news", [] { return Shown() == 99; }},
        {"hero-transfer", [] { return Shown() == 95; }},
        {"hero-transfer-result", [] { return Shown() == 96; }},
        {"hero-day",
         [] {
             return Shown() == F::MENU_CONFIRM && Current<CConfirmMenu>()->m_nKind == CConfirmMenu::KIND_LEGEND_DAY;
         }},
        // The single-player career's creation.
        {"hero-rules", [] { return Shown() == 86; }},
        {"hero-name", [] { return Shown() == 87 && !CCustomControl::s_bIsEditMode; }},
        {"hero-keyboard", [] { return Shown() == 87 && CCustomControl::s_bIsEditMode; }},
        {"hero-name-refused", [] { return Shown() == 88; }},
        {"hero-nation", [] { return Shown() == 125; }},
        {"hero-looks", [] { return Shown() == 89; }},
        {"hero-card-1", [] { return Shown() == 90 && Current<CBALShowPlayerMenu>()->m_nPage == 0; }},
        {"hero-card-2", [] { return Shown() == 90 && Current<CBALShowPlayerMenu>()->m_nPage == 1; }},
        {"hero-league", [] { return Shown() == 91; }},
        {"hero-offers-notice", [] { return Shown() == 92 && !Current<CBALOfferSelectionMenu>()->m_bReady; }},
        {"hero-offers", [] { return Shown() == 92 && Current<CBALOfferSelectionMenu>()->m_bReady; }},
        {"view-offer", [] { return Shown() == 103; }},
    });
    return screens;
}

// Turns a screenshot's file name into a key of Screens(). A name that does not have the expected
// shape comes back whole, is not found there and so fails the road instead of being skipped.
std::string ScreenOf(const std::string& file) {
    // "dir/friendly-07-team-away.png": the part after the road's name and the number.
    std::string base = file.substr(file.rfind('/') + 1);
    // In "friendly-07-team-away.png" the hyphens are at 8 and 11 and the dot at 21, so 9
    // characters from 12 on are taken: "team-away". Hyphens after the second belong to the screen.
    // The part before the number must hold none: "hero-x-01-title.png" would give "01-title",
    // which is no known screen.
    const size_t first = base.find('-'), second = base.find('-', first + 1), dot = base.rfind('.');
    if (first == std::string::npos || second == std::string::npos || dot == std::string::npos) return base;
    return base.substr(second + 1, dot - second - 1);
}

// A tap of the script: its frame, view point and the region its comment names.
struct Tap {
    // TapsOf fills this struct by position, so the order of the members matters.
    int frame, x, y;
    std::string region;
    // -2 stays when the run never came to the tap's frame; -1 means that it did but no menu was
    // shown. Both fail the check after the run.
    int menu = -2, page = -1;  // where it fell, filled in by the run
    int line;
};

// Reads the script's raw text because the region a tap means stands in the comment at the end of
// its line. The order of the file is kept.
std::vector<Tap> TapsOf(const std::string& script) {
    std::vector<Tap> taps;
    std::istringstream in(script);
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        // Counts every line, skipped ones too, so that n is the line's number in the file when a
        // failure is traced.
        ++n;
        std::istringstream words(line);
        int frame, x, y;
        std::string kind;
        // Comment lines, empty lines, "up" events and other kinds of event drop out here. "250
        // down 640 205  # game modes" becomes frame 250, point (640, 205) and region "game modes".
        if (!(words >> frame >> kind >> x >> y) || kind != "down") continue;
        const size_t hash = line.find('#');
        std::string comment = hash == std::string::npos ? "" : line.substr(hash + 1);
        while (!comment.empty() && comment.front() == ' ') comment.erase(0, 1);
        // Only leading spaces have been cut from the region. Whatever stands at the line's end
        // stays part of it and counts when it is compared with the name in the layout.
        taps.push_back({frame, x, y, comment, -2, -1, n});
    }
    return taps;
}

// A road that starts from a prepared home names the kvcomp runs that prepare it, one a line:
// "# before: kvcomp ARGS" (the home and the content are added).
std::vector<std::string> BeforeRuns(const std::string& script) {
    std::vector<std::string> runs;
    std::istringstream in(script);
    // The mark has to open the line, with exactly these spaces. "# before: kvcomp play --rounds 3"
    // yields "play --rounds 3". The runs come back in file order, which matters where a later one
    // builds on the save of an earlier one.
    const std::string mark = "# before: kvcomp ";
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, mark.size(), mark) == 0) runs.push_back(line.substr(mark.size()));
    return runs;
}

// The topmost region of a list's page under a view point, or null.
const kvtools::TouchRegion* RegionAt(const kvtools::TouchLayout& layout, int list, int page, int vx, int vy) {
    // Menu ids and pages come straight from the running game, and a page can be -1, so both are
    // checked before they index the layout's table.
    if (list < 0 || list >= TouchFormat::LISTS || page < 0 || page >= TouchFormat::PAGES) return nullptr;
    // The view is the 480 x 320 screen scaled by 5/3 and 3/2.
    const int x = vx * 3 / 5, y = vy * 2 / 3;
    // There is no break on a hit: regions may overlap and the last one in the list wins. A view
    // point (640, 205) is (384, 136) on the screen, fractions cut off. The right and bottom edges
    // are exclusive, so two regions that share an edge do not both hold it. The pointer goes into
    // layout and is good as long as that is.
    const kvtools::TouchRegion* hit = nullptr;
    for (const kvtools::TouchRegion& r : layout.blocks[list][page])
        if (x >= r.r.x && x < r.r.x + r.r.w && y >= r.r.y && y < r.r.y + r.r.h) hit = &r;
    return hit;
}

// Carries no set-up of its own; it exists to hand TEST_P the road's name as its parameter.
class RoadScripts : public ::testing::TestWithParam<const char*> {};

// Runs a road in home and checks its screenshots, taps and log.
void RunRoad(const std::string& road, const std::string& home) {
    // The ASSERTs below leave this function only, not the test that called it: the caller goes on
    // to its own checks after a road that broke off. What the run shows is recorded while it plays
    // and mostly judged afterwards.
    const std::string file = "scripts/roads/" + road + ".txt";
    const std::string text = kvtest::ReadSourceFile(file);
    ASSERT_FALSE(text.empty()) << file;
    // The layout is parsed from its source text because the taps are compared with the comments
    // that name the regions there.
    kvtools::TouchLayout layout;
    std::string err;
    ASSERT_TRUE(kvtools::ParseTouchSource(kvtest::ReadSourceFile("content/menus/touch.txt"), layout, err)) << err;

    kvtest::RunOptions o;
    o.home = home;
    // These runs write into the same home the game is about to use, so they have to be done before
    // RunGame. One that fails ends the road, as the game would start from the wrong save.
    for (const std::string& args : BeforeRuns(text)) {
        const kvtest::ToolResult run =
            kvtest::RunTool("kvcomp", args + " --home '" + o.home + "' --res '" KAVRIN_TEST_RES_DIR "'");
        ASSERT_EQ(run.exitCode, 0) << "kvcomp " << args << ":\n" << run.output;
    }
    // The same file as text above, now as events for the host. The text is kept beside it for the
    // tap comments.
    ASSERT_TRUE(host::LoadScript(std::string(KAVRIN_TEST_SOURCE_DIR) + "/" + file, o.script, err)) << err;
    const std::string dir = kvtest::FreshDir(road);
    struct Shot {
        int frame;
        std::string file, screen;
        // Stays false if the run ends before the shot's frame, so a picture that was never reached
        // is reported like one of the wrong screen.
        bool shown = false;
        std::vector<uint8_t> pixels;
    };
    std::vector<Shot> shots;
    int lastEvent = 0;
    // Sends the pictures to the fresh directory and sets lastEvent, from which the run's length is
    // worked out below.
    for (const kvtest::ScriptShot& m : kvtest::MoveScreenshots(o.script, dir, lastEvent)) {
        Shot s;
        s.frame = m.frame;
        s.file = m.file;
        s.screen = ScreenOf(m.file);
        shots.push_back(s);
        // Not fatal: the road still plays, and the frame callback counts a screen without a rule
        // as not shown.
        EXPECT_EQ(Screens().count(s.screen), 1u) << m.file << " names no screen this test knows";
    }
    ASSERT_FALSE(shots.empty());
    std::vector<Tap> taps = TapsOf(text);
    const bool endsWithQuit = text.find("quit-question") != std::string::npos;
    // A road with the quit question gets 300 frames to spare, so that the game can end by itself
    // before the limit. With the last event at 900 the limit is 1200, against 901 for any other
    // road.
    o.frames = lastEvent + (endsWithQuit ? 300 : 1);
    int lastFrame = 0;
    o.onFrame = [&](int f) {
        lastFrame = f;
        // The rule and the frame's pixels have to be taken now, while the game is alive and on
        // this very frame; after the run there is no game left to ask. All shots are looked
        // through, so several may share a frame.
        for (Shot& s : shots) {
            if (s.frame != f) continue;
            auto rule = Screens().find(s.screen);
            s.shown = rule != Screens().end() && rule->second();
            EXPECT_TRUE(host::ReadFrame(s.pixels));
        }
        for (Tap& t : taps) {
            if (t.frame != f) continue;
            // The menu and its touch page are noted at the tap's own frame, because the tap itself
            // can lead to another screen or page. Without a current menu the page stays -1, for
            // which RegionAt finds nothing.
            t.menu = Shown();
            t.page = t.menu >= 0 && Menus()->GetCurrentMenu() ? Menus()->GetCurrentMenu()->m_nTouchPage : -1;
        }
    };
    // A new process draws from a generator seeded with 1; earlier runs of this one have drawn from it.
    std::srand(1);
    // The run deletes the game at its end. Everything below works from the recorded shots and taps
    // and from the host's log.
    ASSERT_EQ(kvtest::RunGame(o), 0);

    for (const Shot& s : shots) {
        EXPECT_TRUE(s.shown) << "frame " << s.frame << " is not " << s.screen;
        // A defeat needs more than a fiftieth of the view lit: 800 * 480 / 50 = 7680 pixels. The
        // other screens go through DrawnEmpty.
        if (s.screen == "game-over")
            EXPECT_GT(LitPixels(s.pixels), host::kViewWidth * host::kViewHeight / 50) << s.file << " shows no player";
        else
            EXPECT_FALSE(kvtest::DrawnEmpty(s.pixels)) << s.file << " is drawn empty";
    }
    for (const Tap& t : taps) {
        // A bracketed place lies on a screen's own drawing (the match's, a hub's corner), not in the
        // menus' layout.
        if (!t.region.empty() && t.region.front() == '(') continue;
        // Adds the script's file and line to each failure in this turn of the loop, so a tap that
        // fell wrong can be found in the road.
        SCOPED_TRACE(file + ":" + std::to_string(t.line));
        ASSERT_FALSE(t.region.empty()) << "a tap without the region it means";
        ASSERT_GE(t.menu, 0) << "frame " << t.frame << ": no menu shown for " << t.region;
        // The promotion list reads the layout the match shares with it.
        const int list = t.menu == F::MENU_IGP ? F::TOUCH_LIST_IGP : t.menu;
        const kvtools::TouchRegion* hit = RegionAt(layout, list, t.page, t.x, t.y);
        ASSERT_NE(hit, nullptr) << "frame " << t.frame << ": no region of list " << t.menu << " page " << t.page;
        // The whole names have to be equal, so renaming a region in touch.txt means changing the
        // taps' comments in the roads as well.
        EXPECT_EQ(hit->comment, t.region) << "frame " << t.frame << ", list " << t.menu << " page " << t.page;
    }
    if (endsWithQuit) {
        // lastFrame is the last frame the callback saw. If the game had gone on to the limit it
        // would equal o.frames; a smaller value shows that the run ended early.
        EXPECT_LT(lastFrame, o.frames) << "the quit question's yes ends the game";
    }

    for (const std::string& line : host::GetStats().log) {
        // Goes by words in the log's lines, so a new wording of those messages has to be carried
        // over here or the check passes without looking at anything.
        const bool missing = line.find("not found") != std::string::npos ||
                             line.find("cannot load") != std::string::npos || line.find("missing") != std::string::npos;
        if (missing) ADD_FAILURE() << "logged: " << line;
        if (line.find("has no wording") != std::string::npos) ADD_FAILURE() << "logged: " << line;
    }
}

}  // namespace

// Each road starts from its own empty home, so that no save or unlock of one road reaches another
// and each can be run alone.
TEST_P(RoadScripts, EachShotShowsItsScreenAndEachTapHitsItsRegion) { RunRoad(GetParam(), kvtest::FreshHome()); }

// The database update against the local service's sample world, which offers a newer database; the
// new version and unlocks are in the save file after the run.
TEST(ServiceRoads, TheDataBaseUpdateInstallsTheOfferedDataBase) {
    // Has to outlive the road: the game talks to these servers during the run, and their home
    // holds the save that is read afterwards.
    kvtest::ChatServers servers;
    ASSERT_TRUE(servers.Start(true));
    RunRoad("dbupdate", servers.Home());
    // Reads the save from the same home once the run is over, so what it prints was really written
    // to disk and not just held by the game.
    const kvtest::ToolResult dump = kvtest::RunTool("kvsave", "dump '" + servers.Home() + "/kvbsav'");
    EXPECT_NE(dump.output.find("database version 46, new-team unlock 3"), std::string::npos) << dump.output;
}

// The transfer window's road moves the hero: kvcomp, reading the career the road saved, finds him at the
// club the picker chose and the season's record of the club he left.
namespace {

// What kvcomp reads of the hero in the career a road leaves.
kvtest::ToolResult HeroAfter(const std::string& road) {
    // The road has to finish first, since kvcomp knows the hero only from the save in this home.
    // The exit code is left to the caller, who looks for lines in the output.
    const std::string home = kvtest::FreshHome();
    RunRoad(road, home);
    return kvtest::RunTool("kvcomp", "show hero --home '" + home + "' --res '" KAVRIN_TEST_RES_DIR "'");
}

}  // namespace

TEST(HeroRoads, TheTransferWindowMovesTheHeroToTheChosenClub) {
    const kvtest::ToolResult hero = HeroAfter("hero-transfer");
    EXPECT_NE(hero.output.find("club: Union Gormmere (70, England)"), std::string::npos) << hero.output;
    // The text runs across the line break, so the old club must be the very first entry under the
    // heading and not just somewhere in the list.
    EXPECT_NE(hero.output.find("season records:\n  2009-2010 club Mabbcrest"), std::string::npos) << hero.output;
}

// One side of the online lobby against the local service and its lobby, with the sample world's users.
TEST(ServiceRoads, TheLobbyRoadShowsEachLobbyScreen) {
    kvtest::ChatServers servers;
    ASSERT_TRUE(servers.Start(true));
    // The checks are those of RunRoad itself: each screenshot's rule, each tap's region and the
    // log.
    RunRoad("online-lobby", servers.Home());
}

// The call-up's road spends the points the hero lacks on the growth screen: the news says so, and
// kvcomp finds him in his national team's squad.
TEST(HeroRoads, TheGrowthScreenCallsTheHeroUp) {
    // Finding the line in kvcomp's output shows that the call-up reached the save and is not just
    // a line of news on the screen.
    const kvtest::ToolResult hero = HeroAfter("hero-callup");
    EXPECT_NE(hero.output.find("national team: called up"), std::string::npos) << hero.output;
}

// The online information menus of a logged-in user: her profile, a ranking and her match history.
TEST(ServiceRoads, TheInformationRoadShowsProfileRankingAndHistory) {
    kvtest::ChatServers servers;
    ASSERT_TRUE(servers.Start(true));
    RunRoad("online-info", servers.Home());
}

// Roads that need nothing but a fresh home and RunRoad's checks. The ones that talk to the local
// servers or are read back by kvcomp have their own tests above. Scripts are not picked up from
// the directory: a new road has to be named here or get its own test, under its file name without
// ".txt".
INSTANTIATE_TEST_SUITE_P(Roads, RoadScripts,
                         ::testing::Values("friendly", "shootout", "inmatch", "cup", "league", "ownleague", "options",
                                           "multiplayer", "training", "club", "replays", "cabinet", "editor", "hero",
                                           "news"));
