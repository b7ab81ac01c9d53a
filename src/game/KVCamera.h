// The match camera: decides every frame where the eye is and where it looks. Normal play follows the
// ball; the match control pushes the other modes (entrance, set pieces, throw-in, injury, card, period
// ends, celebration, replay) over it and pops them when they end. The game object owns the one camera;
// every match resets it; the match scene updates it each frame and reads its view.
// Positions are render units (engine units of the simulation >> 4).
#pragma once
#include <cstdint>
#include "game/ai/AIBase.h"
#include "m3d/M3DXMath.h"
#include "m3d/M3DXVector3.h"

class CPlayer;

enum CAMERAMODE {
    CAMERA_PLAY = 1,
    CAMERA_ENTRANCE = 2,
    CAMERA_RETURN = 3,  // back to play after a replay
    CAMERA_PLACEMENT = 4,
    CAMERA_THROWIN = 5,
    CAMERA_INJURY = 6,
    CAMERA_CARD = 7,
    CAMERA_HALF_TIME = 8,
    CAMERA_END_MATCH = 9,
    CAMERA_CELEBRATION = 10,
    CAMERA_REPLAY = 11,
};

// Ranks players by how straight ahead of a viewpoint they stand: the set-piece taker's receiver is the
// team-mate nearest his line of aim. Positions are render units.
class CNearByPlayerSort {
public:
    enum { CAPACITY = 10, UNUSED_SCORE = -4096 };
    struct Entry {
        int32_t nScore;  // cosine of the angle off the view direction, 4096 = straight ahead
        int32_t nIndex;
    };

    virtual ~CNearByPlayerSort() {}

    void BeginNewSort(const M3DXVector3& origin, const M3DXVector3& direction);
    // The sort of a taker on the other device: from his spot (engine units) along his aim (16-bit angle).
    void BeginNewSort_ForClientPlacement(const M3DXVector3& position, int angle);
    // A player beyond the tenth is ignored: the table has ten places.
    void AddPlayerPositionToSort(const M3DXVector3& position, int index);
    // Sorts the ten entries, best first, and gives the best one's index (0 when nobody was added).
    int GetNearByPlayerIndex();

    int GetCount() const { return m_nCount; }
    const Entry& GetEntry(int i) const { return m_Entry[i]; }

private:
    int m_nCount = 0;
    Entry m_Entry[CAPACITY] = {};
    M3DXVector3 m_vOrigin;
    M3DXVector3 m_vDirection;  // 4096 long
};

// CAMERAREPLAYMODE: 0 the user's free orbit, 1 to 8 fixed eyes, 9 to 12 framing a player.
enum { CAMERA_REPLAY_MODE_COUNT = 13 };

class CKVCamera : public CAIBase {
public:
    // Modes are pushed over normal play; a push past the top or a pop of an empty stack changes nothing.
    enum { STACK_SIZE = 8 };
    enum {
        KEY_CLOSER = 4,
        KEY_FARTHER = 256,
        KEY_YAW_UP = 2,
        KEY_YAW_DOWN = 8,
        KEY_PITCH_UP = 128,
        KEY_PITCH_DOWN = 512
    };

    CKVCamera();
    virtual ~CKVCamera() {}

    // Mode stack.
    void PushCameraMode(int mode);
    void PopCameraMode();
    void ResetCameraModeStack(int ignored);
    void SetCameraMode(int mode);
    void SetReplayCameraMode(int mode);
    void ResetStatus();
    // Starts the sorter at the look-at point on the ground, looking along the view direction.
    void BeginNewSort();
    CNearByPlayerSort& GetNearByPlayerSort() { return m_NearBySort; }

    // Entering modes.
    void SetEntranceMode(int variant);
    // angle points at the aim the taker turns while the camera frames him (16-bit angle).
    void SetPlacementMode(const M3DXVector3& point, const uint16_t* angle, int variant);
    void SetThrowInMode(CPlayer* thrower);
    void SetInjuryMode();
    void SetRefereeRaiseCardMode();
    void SetHalfMatchMode();
    void SetEndMatchMode();
    void SetCeleberateMode();
    void ResetPlacementMode();
    void ResetThrowInMode();

    // The frame's step: the focus (unless the mode frames a still scene), then the view.
    void UpdateCamera();
    void GetFocusPos();
    void AddXDisplaceToLookAtPos();
    void GenerateViewMatrix();
    void UpdateEntranceCamera();
    void UpdateReplayCamera();
    void SmoothFocusCursorToFocus(const M3DXVector3& p);
    void GetViewMatrix(MtxFx44* out) const;
    // eye = look-at + the orbit of distance, pitch and yaw.
    void Orbit();

    int GetCameraMode() const { return m_nMode; }
    int GetPrevCameraMode() const { return m_nPrevMode; }
    int GetReplayCameraMode() const { return m_nReplayMode; }
    int GetStackDepth() const { return m_nStackDepth; }
    int GetZoom() const { return m_nZoom; }
    // 0, 1 or 2: the player's view setting.
    void SetZoom(int zoom) { m_nZoom = zoom >= 0 && zoom <= 2 ? zoom : 0; }
    const M3DXVector3& GetEye() const { return m_vEye; }
    const M3DXVector3& GetLookAt() const { return m_vLookAt; }

    uint8_t m_nMode = CAMERA_PLAY;
    uint8_t m_nPrevMode = CAMERA_PLAY;
    int m_nReplayMode = 0;
    int m_nReplayVariant = 0;
    int m_nDistance = 0;  // render units
    int m_nPitch = 0;     // 16-bit angles
    int m_nYaw = 0;
    int m_nXDisplace = 0;  // -400 .. 400
    M3DXVector3 m_vFocus, m_vPrevFocus;
    M3DXVector3 m_vCursor;
    M3DXVector3 m_vEye, m_vLookAt;
    M3DXVector3 m_vTarget;         // the entrance shot's target
    M3DXVector3 m_vViewDirection;  // 4096 long
    M3DXVector3 m_vPlacementPoint;
    const uint16_t* m_pPlacementAngle = nullptr;
    CPlayer* m_pThrower = nullptr;
    int m_nVariant = 0;
    int m_nCounter = 0;    // frames in the mode
    int m_nParameter = 0;  // entrance yaw offset, index of a nearby player, ...
    int m_bEntranceJumped = 0;
    int m_nZoom = 0;
    uint8_t m_nModeStack[STACK_SIZE] = {};
    int m_nStackDepth = 0;
    CNearByPlayerSort m_NearBySort;

private:
    int Stadium() const;
    bool IsGuest() const;
    int MatchState() const;
    // The ball's drawn position (render units).
    M3DXVector3 BallRenderPos() const;
    // A player's drawn position, or the ball's without one.
    M3DXVector3 PlayerPos(const CPlayer* p) const;
    // The player the match control names for the injury (mode 6) or the card (7).
    CPlayer* StoppagePlayer(int mode) const;
    CPlayer* NearbyPlayer() const;
    // Injury and card (6, 7); half time and end of match (8, 9).
    void EnterStoppage(int mode);
    void EnterPeriodEnd(int mode);
    // Modes 8 and 9 share these phases.
    void HalfTimeFlyBy();
    void HalfTimeOrbit();
    void NearbyPlayerShot();
    void PlayView();
};
