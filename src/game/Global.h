// The global data beside the game object, created once by the shell after CGame and never deleted:
// the loaded texts (CTextTables), the math tables, fixed pitch points, the skin and hair colours, the tables
// the simulation fills, cached database streams and the profiling object.
// Every part reaches it through GetGlobal() and the game object through GameApp().
#pragma once
#include "system/TextTables.h"

class CGame;
class CProfile;
class CFMath;
class CStream;
struct _PlayerKeyFrameInfo;
struct _FOOTBALL_CaptureInfo;

class CGlobal : public CTextTables {
public:
    enum {
        SKIN_HAIR_COLORS = 55,
        KEYFRAME_INFO_COUNT = 225,
        JP_LANGUAGE_NAME_SIZE = 64,
        SCORE_URL_SIZE = 128,
        LANGUAGE_JAPANESE = 5,
        JP_LANGUAGE_NAME_TEXT = 310,
    };
    struct Point3 {
        int x, y, z;  // pitch units
    };

    explicit CGlobal(CGame* game);
    ~CGlobal();

    // Loads the Japanese texts and keeps the Japanese language's own name for the language menu.
    void InitMUILanguageStr();
    // Formats into the 16-bit glyph buffer with the Japanese font's character map (Japanese only):
    // %d a number, %s a text number, %c a character. Text after the last specifier is not copied.
    const unsigned short* FormatMultiLanguageStr(const char* format, ...);

    CGame* m_pGame;
    CProfile* m_pProfile;
    unsigned char* m_pReserved12;                    // 12 bytes, not used
    unsigned int m_SkinHairColor[SKIN_HAIR_COLORS];  // 0x00RRGGBB, five rows of 11
    Point3* m_pPitchCorners;                         // 4
    Point3* m_pGoalCentres;                          // 2
    int m_nDebugSelect;                              // stepped by the match's debug keys
    int m_nDebugValue;
    int m_nMenuValue;                               // 99 whenever a competition is left
    _FOOTBALL_CaptureInfo* m_pFootBallCaptureInfo;  // 36 entries, behaviours 150 to 185
    void* m_pOwnedObject;
    CStream* m_pTeamDBStream;  // kept open by the team loader between loads
    CStream* m_pPlayerDBStream;
    void* m_pOwnedObject2;
    CFMath* m_pFMath;
    _PlayerKeyFrameInfo* m_pKeyFrameInfo;  // KEYFRAME_INFO_COUNT records, filled by the key-frame loader
    char m_szScoreURL[SCORE_URL_SIZE];
    // The formation preview's court on screen, set by convCourtpos, and the point convFormationPos placed
    // last (screen pixels).
    struct CourtLine {
        int x, y, w;
    };
    int m_nCourtX = 0, m_nCourtY = 0, m_nCourtW = 0, m_nCourtH = 0;
    CourtLine m_FarLine = {0, 0, 0};
    CourtLine m_NearLine = {0, 0, 0};
    int m_nResultX = 0, m_nResultY = 0;

    static const unsigned int kSkinHairColor32_070604[SKIN_HAIR_COLORS];
};

void SetGlobal(CGlobal* global);
CGlobal* GetGlobal();
// The game object held by the global data.
CGame* GameApp();
CProfile* GetProfile();

// Whether the screen may turn with the phone (settings byte 8).
extern bool g_bEnableOrientation;
