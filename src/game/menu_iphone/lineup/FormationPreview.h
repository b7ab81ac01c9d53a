// The small pitch with a team's formation on it that the line-up and strategy screens draw, one object
// shared through the menu factory; and the mapping of formation places onto a court on screen, whose
// fields in the global data the match's line-up intro sets as well.
#pragma once

class ASprite;
class CGame;
class CGraphics;
class CMenuFactory;
class CTeam;
class CTeamManager;

// The court on screen: the rectangle, its far line (top) and its near line (bottom), in the global data.
void convCourtpos(int x, int y, int width, int height);
// A formation point on the court: depth 0 (the far line) to 528 (the near line), side -336 to 336 across
// the court's width (0 its middle). The first argument is not used; the result is the global result point.
void convFormationPos(int, int depth, int side);
// Applies a formation to a team. During a match the players stay where they stand and make for their new
// places from the next update, since the formation's loading also puts them on its spots.
void ApplyTeamFormation(CGame* game, CTeam* team, int formation);

// The team screens need the two teams of the coming match; entered directly, before any team was chosen
// (the program's --menu), they take the match set-up's two teams.
void EnsureChosenTeams(CMenuFactory* factory);
// What the team screens ask of the moment: opened from the pause menu of a match (purpose 3); in the
// single-player career, whose team screens only show; whether this device may change its team, which
// only a session's team leader does (always on a single device).
bool InMatchMenus(const CMenuFactory* factory);
bool InSinglePlayerCareer();
bool IsSessionTeamLeader();
// A session's team talk hears of this device's line-up and strategy (its team leader's, or a lone
// host's) at once.
void PublishSessionLineUp();
// The name of formation n: its line digits joined by " - ", such as "4 - 4 - 2"; empty without one.
void FormationName(int n, char* out, int size);

class CFormationPreview {
public:
    // Frames and animations of the menus' common sprite (slot 11).
    enum {
        FRAME_PITCH_SMALL = 0,
        FRAME_PITCH_BIG = 1,
        FRAME_MARKER = 8,           // + the player's line: the big view, and the small one elsewhere
        FRAME_MARKER_LINEUP = 196,  // + the line: the small view in the line-up menus
        ANIM_HIGHLIGHT = 2,         // the highlighted player of the small view
        ANIM_ARROW = 40,            // the attack arrow of the big view, five frames
        SLOT_HIGHLIGHT = 5,         // the sprite's animation slot the highlight plays in
        MARKER_Y_LIMIT = 241,
    };
    // The line colour (the current alpha is kept).
    static const unsigned LINE_COLOUR = 0xAACCBB;

    explicit CFormationPreview(CMenuFactory* factory);
    // The team drawn; null draws nothing.
    void SetControlTeam(CTeam* team) { m_pControlTeam = team; }
    // Applies formation n to the control team (without one: the home team for the career's offers,
    // else the user's side).
    void SelectFormation(int n);
    // The pitch at (x, y): big with an attack arrow c percent up, or small with the personal offsets,
    // the player at line-up position highlight lit and banned players left out.
    void Paint(CGraphics* g, int x, int y, int highlight, bool big, int c);
    void PaintPlayer(CGraphics* g, int x, int y, int frame, bool highlighted, bool big);
    // No effect on this device: each Paint places the pitch.
    void SetPosition() {}

    CMenuFactory* m_pFactory;
    CTeamManager* m_pTeamManager = nullptr;
    ASprite* m_pSprite = nullptr;  // taken at each paint: the factory frees its sprites for the match
    int m_nFrameW = 0, m_nFrameH = 0;
    CTeam* m_pControlTeam = nullptr;
    int m_nCounter = 0;  // paints

private:
    // Whether the current menu is one of the line-up menus, which draw the small markers their way.
    bool InLineUpMenu() const;
};
