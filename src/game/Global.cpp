#include "game/Global.h"
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include "bada/Kavrin.h"
#include "game/Game.h"
#include "game/Profile.h"
#include "game/ai/FootBallCaptureInfo.h"
#include "game/ai/PlayerKeyFrameInfo.h"
#include "system/FMath.h"
#include "system/Font.h"
#include "system/StringInGame.h"

bool g_bEnableOrientation = false;

// The shell's pointers are the registered ones, so that a new run of the shell starts from them alone.
void SetGlobal(CGlobal* global) { g_pGlobal = global; }
CGlobal* GetGlobal() { return g_pGlobal; }
// The game the global data holds is the shell's game object; reading the shell's pointer also serves
// code that runs before the global data exists.
CGame* GameApp() { return g_pGameApp; }
CProfile* GetProfile() { return g_pGlobal ? g_pGlobal->m_pProfile : nullptr; }

// Skin and hair colours of the player heads: five rows of 11, one palette each.
const unsigned int CGlobal::kSkinHairColor32_070604[SKIN_HAIR_COLORS] = {
    0x000000, 0x000000, 0x000000, 0x020000, 0x000000, 0x100B09, 0x100B0A, 0x050000, 0x090403, 0x0F0908, 0x0D0807,
    0x231516, 0x241516, 0x251516, 0x271516, 0x271516, 0x2F1C16, 0x2F1C16, 0x281516, 0x2B1716, 0x2D1A16, 0x2C1A16,
    0x452E2D, 0x482E2D, 0x482E2D, 0x4A2E2D, 0x4A2E2D, 0x52332E, 0x52332E, 0x4C2F2E, 0x4F302E, 0x51322E, 0x50322E,
    0xA67225, 0xA87424, 0xAC7928, 0xB0812E, 0xAE7D2A, 0xC39942, 0xC39A44, 0xB58733, 0xB98C38, 0xC29542, 0xC0943E,
    0x000000, 0x000000, 0x000000, 0x020000, 0x000000, 0x100B09, 0x100B0A, 0x050000, 0x090403, 0x0F0908, 0x0D0807,
};

// The score web page's base address; a build setting.
#ifndef KAVRIN_SCORE_URL
#define KAVRIN_SCORE_URL "http://scores.kavrin.invalid/"
#endif

CGlobal::CGlobal(CGame* game)
    : m_pGame(game),
      m_pProfile(new CProfile()),
      m_pReserved12(new unsigned char[12]()),
      m_pPitchCorners(new Point3[4]{{-8448, 0, -5376}, {-8448, 0, 5376}, {8448, 0, 5376}, {8448, 0, -5376}}),
      m_pGoalCentres(new Point3[2]{{-8448, 0, 0}, {8448, 0, 0}}),
      m_nDebugSelect(5),
      m_nDebugValue(0),
      m_nMenuValue(99),
      m_pFootBallCaptureInfo(nullptr),
      m_pOwnedObject(nullptr),
      m_pTeamDBStream(nullptr),
      m_pPlayerDBStream(nullptr),
      m_pOwnedObject2(nullptr),
      m_pFMath(new CFMath()),
      m_pKeyFrameInfo(new _PlayerKeyFrameInfo[KEYFRAME_INFO_COUNT]()),
      m_szScoreURL() {
    std::memcpy(m_SkinHairColor, kSkinHairColor32_070604, sizeof m_SkinHairColor);
    InitFootBallCaptureInfo(&m_pFootBallCaptureInfo);
    std::snprintf(m_szScoreURL, sizeof m_szScoreURL, "%s", KAVRIN_SCORE_URL);
}

CGlobal::~CGlobal() {
    delete[] m_pFootBallCaptureInfo;
    delete[] m_pKeyFrameInfo;
    delete[] m_pReserved12;
    delete[] m_pPitchCorners;
    delete[] m_pGoalCentres;
    delete m_pProfile;
    delete m_pFMath;
    delete[] m_pJPLanguageName;
}

void CGlobal::InitMUILanguageStr() {
    if (m_pGame) m_pGame->SetLanguageIndex(LANGUAGE_JAPANESE);
    StringInGame::Load(LANGUAGE_JAPANESE);
    delete[] m_pJPLanguageName;
    m_pJPLanguageName = nullptr;
    if (m_nTextCount <= JP_LANGUAGE_NAME_TEXT) return;
    // The text is 16-bit; it is copied with its terminator, at most the buffer's length.
    const unsigned char* t = reinterpret_cast<const unsigned char*>(m_pTextTable[JP_LANGUAGE_NAME_TEXT]);
    m_pJPLanguageName = new unsigned short[JP_LANGUAGE_NAME_SIZE]();
    for (int i = 0; i < JP_LANGUAGE_NAME_SIZE - 1; ++i) {
        unsigned short c = static_cast<unsigned short>(t[2 * i] | (t[2 * i + 1] << 8));
        if (c == 0) break;
        m_pJPLanguageName[i] = c;
    }
}

// The glyph code of an 8-bit character in the Japanese font: a blank is 1, a glyph g is g + 2. A
// character the font ignores gives 0, which the caller drops rather than ending the text early.
static unsigned short GlyphCode(unsigned char c) {
    if (c == ' ') return 1;
    int d = CFont::s_font_jp.GetStyleRecord(0).table.map[c];
    return d == GLFontTable::MAP_BLANK ? 1 : (d < 0 ? 0 : static_cast<unsigned short>(d + 2));
}

const unsigned short* CGlobal::FormatMultiLanguageStr(const char* format, ...) {
    int n = 0;
    const int last = FORMAT_BUFFER_SIZE - 1;  // room for the terminator
    auto put = [&](unsigned short code) {
        if (code != 0 && n < last) m_FormatBuffer[n++] = code;
    };
    int specifiers = 0;
    for (const char* p = format; p && *p; ++p) specifiers += *p == '%';
    va_list args;
    va_start(args, format);
    const char* p = format;
    for (int k = 0; k < specifiers && *p; ++k) {
        for (; *p && *p != '%'; ++p) put(GlyphCode(static_cast<unsigned char>(*p)));
        if (!*p || !p[1]) break;  // a '%' that ends the format has no argument
        char kind = p[1];
        int value = va_arg(args, int);
        if (kind == 'd') {
            char digits[16];
            std::snprintf(digits, sizeof digits, "%d", value);
            for (const char* d = digits; *d; ++d) put(GlyphCode(static_cast<unsigned char>(*d)));
        } else if (kind == 's' && !m_bJapanese) {
            // 8-bit texts are loaded: read as such, never two bytes a character past their end.
            for (const char* t = StringInGame::GetText(value); t && *t; ++t)
                put(GlyphCode(static_cast<unsigned char>(*t)));
        } else if (kind == 's') {
            // A Japanese text: 16-bit codes as they stand.
            const unsigned char* t = reinterpret_cast<const unsigned char*>(StringInGame::GetText(value));
            for (int i = 0; t && n < last; ++i) {
                unsigned short c = static_cast<unsigned short>(t[2 * i] | (t[2 * i + 1] << 8));
                if (c == 0) break;
                m_FormatBuffer[n++] = c;
            }
        } else if (kind == 'c') {
            put(GlyphCode(static_cast<unsigned char>(value)));
        }
        p += 2;
    }
    va_end(args);
    m_FormatBuffer[n] = 0;
    return m_FormatBuffer;
}
