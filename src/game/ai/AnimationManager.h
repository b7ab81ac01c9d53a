// Owner of the 138 animation sets, the match renderer of players, ball, referee and nets, and the
// replay ring. Simulation code asks it for an action's set and length and a behaviour's action and
// key-frame record; drawing only reads match state. Its sets and nets live for one match
// (Initialize at the start, ReleaseAnimationInfo at the end), its meshes and textures from the first
// LoadMeshAndTexture step to ReleaseMeshAndTex; the manager for the whole run.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include "game/ai/AIBase.h"
#include "game/ai/AnimationTables.h"
#include "game/ai/PlayerKeyFrameInfo.h"
#include "game/ai/PlayerStatus.h"
#include "game/ai/ReplayRecord.h"
#include "m3d/M3DXVector3.h"

class CM3DDevice2;
class CM3DTextureManager;
class CM3DXAnimationController;
class CM3DXAnimationSet;
class CKineticGoal;
class CM3DTexture2;
class CM3DXDisplayList;
class CM3DXMesh;
class CM3DXSkinMesh;
class CPlayer;

// One action's set, its period (1024 a key frame) and its duration in 50-ms ticks plus a margin.
struct _AnimationSetInfo {
    CM3DXAnimationSet* pSet;
    int nPeriod;
    int nTickCount;
};

// The 138 sets as one match's manager read them, handed on to the next match's instead of being read
// again (kvmatch keeps them across the matches of a batch). Owns the controller while it holds it.
struct _LoadedAnimationSets {
    _LoadedAnimationSets() = default;
    _LoadedAnimationSets(const _LoadedAnimationSets&) = delete;
    _LoadedAnimationSets& operator=(const _LoadedAnimationSets&) = delete;
    ~_LoadedAnimationSets();
    CM3DXAnimationController* pController = nullptr;
    _AnimationSetInfo Info[AnimationTables::ACTION_COUNT] = {};
    int bComplete = 0;  // every set was there
};

class CAnimationManager : public CAIBase {
public:
    enum {
        ACTION_COUNT = AnimationTables::ACTION_COUNT,
        BEHAVIOR_COUNT = AnimationTables::BEHAVIOR_COUNT,
        GOAL_COUNT = 2,
        NAME_SIZE = AnimationTables::NAME_SIZE,
        NET_SETTLE_LIMIT = 2000,
    };
    static constexpr const char (&szActName)[ACTION_COUNT][NAME_SIZE] = AnimationTables::kActionFile;

    CAnimationManager();
    virtual ~CAnimationManager();
    CAnimationManager(const CAnimationManager&) = delete;
    CAnimationManager& operator=(const CAnimationManager&) = delete;

    // Loads the 138 sets, places the 22 players at the origin, reads the key-frame records and builds
    // and settles both goal nets. 1 when every set and record was there; 0 (logged) otherwise, with
    // action 0's set standing in for a missing one.
    int Initialize(CM3DDevice2* device);
    // The same with the sets of an earlier match taken over from sets (left empty) when it holds any.
    int Initialize(CM3DDevice2* device, _LoadedAnimationSets* sets);
    // Gives the sets up into sets (whose own are released first); the manager keeps none.
    void HandOverAnimationSets(_LoadedAnimationSets* sets);
    void ReleaseAnimationInfo();
    // Action 0's entry for an action outside 0..137.
    const _AnimationSetInfo* GetAnimationSetInfo(int action) const;
    static int TickCountOfPeriod(int period) { return ((period / 1024) + 2) * 2 / 3; }
    static int GetPlayerActionFromBehavior(int behavior);
    // Fills the global key-frame table from "KeyFrameInfo.dat" (a plain file wins over the packs):
    // 1, or 0 when the file is found nowhere. records (optional) gets the number read.
    static int LoadKeyFrameInfo(int* records = nullptr);
    // Reads a whole "KeyFrameInfo.dat" into table (225 records, zeroed first): the records read; *isShort
    // tells a count above the records present.
    static int ParseKeyFrameInfo(const uint8_t* data, int size, _PlayerKeyFrameInfo* table, bool* isShort);
    // Copies the behaviour's record (record 0 for one outside 0..224); 1.
    static int GetPlayerKeyFrameInfo(int behavior, _PlayerKeyFrameInfo* out);

    CKineticGoal* GetGoal(int index) const { return index >= 0 && index < GOAL_COUNT ? m_pGoal[index] : nullptr; }
    CM3DXAnimationController* GetAnimationController() const { return m_pAnimController; }

    // ---- the replay ring and the highlights (AnimationManager_Replay.cpp, _ReplayImage.cpp) ----

    enum { HIGHLIGHT_SLOTS = 6, OFFSIDE_PAUSE_CALLS = 50 };
    // Zeroes the ring, its counters and the saved live frame.
    void StartNewReplayRecord();
    // Records this simulation frame unless its match state keeps it out (SkipsReplayFrame).
    void StorageReplayInfo();
    static bool SkipsReplayFrame(int matchState, int placementState, int framesInState, int prevMatchState);
    void StorageReplayInfo_OneFrame(_ReplayInfo_OneFrame* frame);
    void StorageReplayInfo_OneFrame_Goal(_DoorNetReplayInfo* net);
    void RecoverReplayInfo_OneFrame(const _ReplayInfo_OneFrame* frame);
    void RecoverReplayInfo_OneFrame_Goal(const _DoorNetReplayInfo* net);
    // A player shown as his record has him: place, facing, mirror, action and its clock; wrapClock
    // brings a clock past the set's length back once (a host's frames on its guest).
    void ShowRecordedPlayer(CPlayer& p, const _ReplayPlayerInfo& e, bool wrapClock);
    // The ring index the next frame is stored at: an offside called during this update is shown there.
    int GetCurrentReplayFrame() const;
    int ReplayFrameCount() const { return m_pRing->nCount; }
    int ReplayCursorSteps() const { return m_pRing->nSteps; }

    // The instant replay: the cursor starts at the oldest frame; the owner draws a frame with
    // RenderReplayAll, then moves the cursor.
    void StartReplay();
    void EndReplay();
    // One frame on (held while the offside line blinks); true, without moving, once at the newest frame.
    bool ForwardReplayCursor();
    void BackwardReplayCursor();
    // Back to the oldest frame.
    void RewindReplayCursor();
    bool IsReplayCursorReachEnd() const;
    void RenderReplayAll();

    // Keeps the ring as a highlight; kind is the match state the replay starts in (a goal's kick-off
    // makes a goal highlight).
    void SaveReplayInfo(int kind);
    // Fills image from the ring and the match; a goal's image takes the latest goal's time and names.
    void SaveReplayInfo(_ReplayInHalfMatch* image, bool isGoal);
    // Null when image may be applied, else why not.
    const char* CheckReplayImage(const _ReplayInHalfMatch& image) const;
    // Loads image into the ring and the match: false, changing nothing, when it fails the check.
    bool ApplaySavedReplay(const _ReplayInHalfMatch* image);
    void StartReplayInHalfMatch();
    // The next highlight applied (looping); false when there is none.
    bool SwitchToNextReplay(bool unused);
    void EndReplayInHalfMatch();
    int GetHighlightCount() const { return m_nGoalHighlights + m_nOtherHighlights; }
    int GetGoalHighlightCount() const { return m_nGoalHighlights; }
    int GetHighlightIndex() const { return m_nHighlightIndex; }
    const _ReplayInHalfMatch* GetHighlight(int slot) const {
        return slot >= 0 && slot < HIGHLIGHT_SLOTS ? m_pHighlight[slot] : nullptr;
    }
    // The image a replay read from the file is read into before it is applied.
    _ReplayInHalfMatch* GetSavedReplayBuffer() { return m_pSavedReplay.get(); }
    // 16 bytes: the database name of playerId cut to 15 characters and terminated, zeros for 0xFFFF.
    static void SavePlayerName(int playerId, char* out);
    static void CopyReplayName(const char* name, char* out);
    // A multiplayer host's frame on its guest: players and ball placed and moved, then recorded.
    void RecoverRemoteInfo_OneFrame(const _ReplayInfo_Remote* remote);
    // On a multiplayer host: the current frame as its client applies it.
    void StorageRemoteInfo_OneFrame(_ReplayInfo_Remote* remote) const;
    // A side's squad as an image keeps it, and back into the side (a replay read from the file).
    void FillReplaySquad(int side, _ReplaySquadBlock* block) const;
    void ApplyReplaySquad(int side, const _ReplaySquadBlock& block);

    // ---- the match renderer (AnimationManager_Load.cpp, _Render.cpp, _Props.cpp) ----

    enum {
        PLAYER_COUNT = 22,
        KIT_SIZE = 256,       // kit textures are 256 x 256, 16-bit
        CACHED_ACTIONS = 40,  // the cached mesh's poses of actions 0 to 39
        LAST_LOAD_STEP = 7,
        KIT_LOAD_STEP = 3,    // the loading step that builds the kits
        DETAIL_DEPTH = 5500,  // only players nearer than this get the detailed mesh
        BALL_NEAR_DEPTH = 2500,
        CORNER_FLAGS = 4,
        TEAM_FLAGS = 16,
        GOAL_POINTS = 4,
        SLIDE_TRACES = 16,
        KEEPER_KITS = 5,
        SCALE_PLAYER = 5500,  // 4096 = 1.0
        FREE_KICK_CIRCLE_START = 64,
    };
    enum { NOT_FINISHED = static_cast<int>(0x80004005) };

    // One loading step per call: NOT_FINISHED while steps remain, 0 when done.
    int LoadMeshAndTexture(CM3DTextureManager* textures);
    void ReleaseMeshAndTex();
    void BuildPlayerTexture();
    // The pictures kits are drawn from (number sprite, skins, hair, boots, both teams' kits and keeper
    // kits, the keeper kits chosen first), kept until FreeKitParts.
    void LoadKitParts();
    void FreeKitParts();
    // Draws one player's kit into pixels (KIT_SIZE x KIT_SIZE RGB565) from the loaded parts; the
    // keeper's kit for a keeper.
    void ComposePlayerTexture(const CPlayer& player, int team, uint16_t* pixels) const;
    void GetPlayerStripName(int team, char* out, int size) const;
    // The team's number style (0 to 15) from "PlayerNumber.bin", 0 without the file.
    int GetNumberStyle(int team) const;
    static int NumberStyleOf(int styleByte, int kitVariant) {
        return kitVariant == 0 ? styleByte & 15 : styleByte >> 4;
    }
    // Database team id + 1: the number of the team's kit pictures and flags.
    int GetTeamKitNumber(int team) const;
    int GetTeamKitVariant(int team) const;  // 0 home ('A'), 1 away ('B')
    // The keeper kits of both teams (0 to 4): given ones kept, unset or out-of-range ones drawn, team 1's
    // differing from team 0's; drawn values are written back into the match settings.
    void ChooseKeeperKits();
    int GetKeeperKit(int team) const { return team >= 0 && team < 2 ? m_nKeeperKit[team] : 0; }

    // The ball's mesh by the match's ball number.
    static const char* BallMeshName(int ball) {
        return ball < 9 ? "FootBall0.mesh" : (ball <= 10 ? "FootBall1.mesh" : "FootBall2.mesh");
    }

    void SortAllPlayerWithDistance(int bodyTest);
    // The detail budget: max(1, (10 - visible) * 2) live, 4 with the body test (replays).
    static int DetailBudget(int visible, int bodyTest);
    void DrawPlayer(CPlayer* player, int force);
    void DrawReferee(CPlayer* referee);
    void DrawPlayerShadow(CPlayer* player, int force);
    void DrawPlayerShadows(CPlayer* arrowFor);
    // The keeper's shadow offset in render units (x, z); zero for everybody else.
    M3DXVector3 GetShadowOffset(const CPlayer& player) const;
    void DrawFootBallShadow(int scale);
    void DrawFootBall(int scale);
    void DrawPlayerArrow(CPlayer* player);
    // The control ring's colour (fixed-point channels) on the counter-th drawing: button a touch button
    // held, holds the player on the ball, twoUsers two users on his side, human his player theirs.
    struct RingColour {
        int r, g, b;
    };
    static RingColour GetRingColour(int counter, bool button, bool holds, bool twoUsers, bool human);
    void UpdatePlayerHairRotate(CPlayer* player);
    void InitializeReferee();
    void SetRefereeCardType(int type);
    void EnableFreeKickCircle(const M3DXVector3& centre);
    void RenderFreeKickCircle();
    // The segments the circle shows at its counter, 0 once it has gone.
    static int FreeKickCircleSegments(int counter);
    void RenderOffsideLine();
    void RenderCornerFlag();
    void InitializeTeamFlag(CM3DTextureManager* textures);
    void RenderTeamFlag();
    void RenderAll(int ignored);

    struct SSlideTrace {
        _PlayerVisibleStatus Status;
        M3DXVector3 vPos;  // render units
        int nFrame;        // the player's animation frame, 1/512 key frame
        int nFacing;
        int nAction;  // 90 or 91
        bool SameMark(const SSlideTrace& o) const {
            return vPos == o.vPos && nFrame == o.nFrame && nFacing == o.nFacing;
        }
    };
    struct SSlideTraceKeeper {
        int bFrozen;
        SSlideTrace Trace;
        int nKey;    // player index + team << 16, -1 free
        int nStart;  // match frame when last matched
        int nFade;   // 0 .. 200
        void Clear() { nKey = -1, nStart = 0, nFade = 0, bFrozen = 0; }
    };
    enum { SLIDE_FADE = 200, SLIDE_FREE_AFTER = 350 };
    void UpdateAllSlideTrace();
    void SaveKeepSlideTraceInfo(int key, int now, SSlideTrace& trace);
    void RenderOneSlideTrace(SSlideTrace& trace, int fade);
    void RenderOneSlideTrace(SSlideTraceKeeper& keeper);
    void RenderAllSlideTrace();
    // The match frame the slide marks count in: the match clock over the clock step.
    int SlideTraceNow() const;

    const _PlayerVisibleStatus& GetBallStatus() const { return m_BallStatus; }
    bool IsBallNear() const { return m_bBallNear != 0; }
    int GetLoadStep() const { return m_nLoadStep; }
    // Whether a thing tested counts as seen.
    static bool IsSeen(const _PlayerVisibleStatus& s) { return s.bVisible && !s.bClipped; }

    CM3DDevice2* m_pM3DDevice = nullptr;
    CM3DXAnimationController* m_pAnimController = nullptr;
    _AnimationSetInfo m_AnimationSetInfo[ACTION_COUNT] = {};
    int m_bAnimationSetsComplete = 0;
    CKineticGoal* m_pGoal[GOAL_COUNT] = {nullptr, nullptr};

    // Scene resources of one match, all owned; null where a file was missing (logged when loading).
    int m_nLoadStep = 0;
    int m_nCacheProgress = 0;              // 1024 an action
    CM3DXSkinMesh* m_pPlayerMesh[2] = {};  // 0 cached poses, 1 skinned every frame
    CM3DXMesh* m_pHairMesh[3] = {};
    CM3DTexture2* m_pRefereeTexture = nullptr;
    CM3DXDisplayList* m_pCardList = nullptr;
    int m_bCardShown = 0;
    int m_nCardType = 0;
    CM3DTexture2* m_pBallTexture = nullptr;
    CM3DXMesh* m_pBallMesh = nullptr;
    CM3DXDisplayList* m_pPlayerShadowList = nullptr;
    CM3DXDisplayList* m_pBallShadowList = nullptr;
    CM3DTexture2* m_pPlayerShadowTexture = nullptr;
    CM3DTexture2* m_pBallShadowTexture = nullptr;
    CM3DXDisplayList* m_pOffsideList = nullptr;
    CM3DXAnimationController* m_pCornerFlagAnim = nullptr;
    CM3DXMesh* m_pCornerFlagPole = nullptr;
    CM3DXSkinMesh* m_pCornerFlagCloth = nullptr;
    CM3DTexture2* m_pCornerFlagTexture = nullptr;  // the texture manager's
    int m_nCornerFlagTime = 0;
    CM3DXAnimationController* m_pTeamFlagAnim = nullptr;
    CM3DXSkinMesh* m_pTeamFlagMesh = nullptr;
    CM3DTexture2* m_pFlagPalette[2] = {};  // "forPal.gtx", "forPal2.gtx" of the texture manager
    CM3DTexture2* m_pTeamFlagTexture[2] = {};
    int m_nTeamFlagTime = 0;
    CM3DXAnimationController* m_pTraceAnim = nullptr;
    CM3DXSkinMesh* m_pTraceMesh = nullptr;
    CM3DTexture2* m_pTraceTexture = nullptr;
    CM3DXDisplayList* m_pTraceList = nullptr;
    CM3DXDisplayList* m_pRingList = nullptr;
    CM3DTexture2* m_pRingTexture = nullptr;
    CM3DXDisplayList* m_pArrowList = nullptr;
    CM3DTexture2* m_pArrowTexture = nullptr;
    CM3DTexture2* m_pKitTexture[PLAYER_COUNT] = {};
    // What each kit texture was composed from (kit, variant, keeper kit, skin, hair, hair style, boots,
    // keeper, shirt number): every switch of the highlights asks for the kits again, mostly unchanged.
    using KitLook = std::array<int, 9>;
    KitLook KitLookOf(const CPlayer& player, int team) const;
    KitLook m_KitLook[PLAYER_COUNT] = {};
    int m_nKeeperKit[2] = {0, 1};

    // Visibility of the things tested each drawn frame.
    _PlayerVisibleStatus m_BallStatus;
    int m_bBallNear = 0;
    _PlayerVisibleStatus m_CornerFlagStatus[CORNER_FLAGS];
    _PlayerVisibleStatus m_TeamFlagStatus[TEAM_FLAGS];
    _PlayerVisibleStatus m_GoalPointStatus[GOAL_POINTS];
    M3DXVector3 m_GoalPoint[GOAL_POINTS];
    CPlayer* m_pSorted[PLAYER_COUNT] = {};  // nearest first

    SSlideTrace m_LiveTrace[SLIDE_TRACES] = {};
    int m_nLiveTraces = 0;
    SSlideTraceKeeper m_TraceKeeper[SLIDE_TRACES] = {};
    struct {
        int nCounter;
        M3DXVector3 vCentre;  // render units
    } m_FreeKickCircle = {0, M3DXVector3()};
    int m_nRingCounter = 0;

    // Highlights back to none (the loader's last step).
    void ResetHighlights();

private:
    // The replay state, allocated (zeroed) with the manager: the ring, the saved live frame, the frame
    // being assembled, the six highlight slots' buffers, the live state kept while highlights play
    // and the buffer a replay from the file is read into.
    std::unique_ptr<_ReplayRing> m_pRing = std::make_unique<_ReplayRing>();
    std::unique_ptr<_ReplayInfo_OneFrame> m_pSavedLiveFrame = std::make_unique<_ReplayInfo_OneFrame>();
    std::unique_ptr<_ReplayInfo_OneFrame> m_pCurrentFrame = std::make_unique<_ReplayInfo_OneFrame>();
    std::unique_ptr<_ReplayInHalfMatch[]> m_pImages = std::make_unique<_ReplayInHalfMatch[]>(HIGHLIGHT_SLOTS);
    std::unique_ptr<_ReplayInHalfMatch> m_pLiveImage = std::make_unique<_ReplayInHalfMatch>();
    std::unique_ptr<_ReplayInHalfMatch> m_pSavedReplay = std::make_unique<_ReplayInHalfMatch>();
    // Slots P0..P5: goals (in the order scored), then the other highlights; pointers, so that the
    // store reorders buffers instead of copying images.
    _ReplayInHalfMatch* m_pHighlight[HIGHLIGHT_SLOTS] = {&m_pImages[0], &m_pImages[1], &m_pImages[2],
                                                         &m_pImages[3], &m_pImages[4], &m_pImages[5]};
    int m_nGoalHighlights = 0, m_nOtherHighlights = 0;
    int m_nHighlightIndex = -1;  // the highlight shown or written last, -1 none
    int m_bLiveBackedUp = 0;
    struct {
        int nBlink;
        int bPaused;
    } m_OffsidePause = {0, 0};
    void ClearReplayKeys() const;
    // Entry index of the ring's players: side 0's pitch slots 0..10, then side 1's.
    CPlayer* ReplayPlayer(int index) const;
    // The 22 players of a frame, team 0 then team 1.
    void StoragePlayers(_ReplayPlayerInfo* out) const;
    // How far the replayed frame lies behind the newest one (0 outside a replay).
    int ReplayFramesBehindNewest() const;
    const _ReplayInHalfMatch* ShownHighlight() const;

    // Kit composition parts, alive while BuildPlayerTexture runs.
    struct KitParts;
    KitParts* m_pKitParts = nullptr;
    int LoadAnimationSets();
    int CreateGoalNets();
    // What ReleaseMeshAndTex frees, without touching the players (the destructor's part: the match
    // objects may be gone by then).
    void ReleaseOwnResources();
    void LoadPlayerMeshes();
    void LoadSceneProps(CM3DTextureManager* textures);
    void FillKeyFrameCache();
    CM3DTexture2* LoadTexture(const char* name) const;
    CM3DXMesh* LoadMesh(const char* name, CM3DTextureManager* textures = nullptr) const;
    CM3DXSkinMesh* LoadSkinMesh(const char* name) const;
    CM3DXAnimationController* LoadAnimation(const char* name) const;
    CM3DXDisplayList* BuildQuad(int x0, int z0, int x1, int z1, bool textured) const;
    int MatchState() const;
    int CameraMode() const;
    bool InMultiplayer() const;
    void TestVisibility(const M3DXVector3& p, _PlayerVisibleStatus* out) const;
    void DrawGroundQuad(const CM3DXDisplayList* list, const CM3DTexture2* texture, const M3DXVector3& at, int scale);
    // Nets are moved a step first unless a replay frame has put them where they were.
    void DrawGoalNets(bool update = true);
    int OffsideLineX() const;
};
