// The records of the replay ring and of a stored replay: one frame of the visible match (players, ball,
// the moving net), the ring of 150 of them, the highlight image that the replay file keeps in a slot,
// and the frame a multiplayer host sends. Their bytes are a file and wire format (little-endian, sizes
// checked below), so the in-memory structs are never written as they stand: WriteReplayImage and
// ReadReplayImage turn them into and out of the exact bytes on any host. Header-only, so the tools read
// the same definitions as the game.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include "game/ai/NewMatchInfo.h"

enum {
    REPLAY_RING_FRAMES = 150,
    REPLAY_PLAYERS = 22,  // team 0 players 0..10, then team 1 players 0..10
    REPLAY_NET_COLUMNS = 14,
    REPLAY_NET_ROWS = 42,  // roof and back net; a side net has 14
    REPLAY_NET_SIDE_ROWS = 14,
    REPLAY_NET_NODES = REPLAY_NET_COLUMNS * REPLAY_NET_ROWS,
    REPLAY_NAME_SIZE = 16,
    REPLAY_LINEUP_BYTES = 33,  // 11 players x 3 bytes
    REPLAY_SQUAD_MEMBERS = 26,
    REPLAY_SQUAD_NAME_SIZE = 17,
    REPLAY_SQUAD_SHORT_SIZE = 4,
    REPLAY_SQUAD_ABILITIES = 14,
    REPLAY_SQUAD_SKILLS = 8,

    // Bytes on file (the structs below may carry alignment padding of their own).
    REPLAY_PLAYER_BYTES = 16,
    REPLAY_NET_BYTES = 1186,
    REPLAY_FRAME_BYTES = 1552,
    REPLAY_RING_BYTES = REPLAY_RING_FRAMES * REPLAY_FRAME_BYTES + 16,  // 232,816: frames and counters
    REPLAY_SQUAD_MEMBER_BYTES = 52,
    REPLAY_SQUAD_BLOCK_BYTES = 1488,
    REPLAY_IMAGE_BYTES = 236520,
    REPLAY_REMOTE_BYTES = REPLAY_PLAYERS * REPLAY_PLAYER_BYTES + 10,  // 362
};

// Which part of a goal net a frame recorded (the goal's own order of sub-nets).
enum REPLAY_SUB_NET {
    REPLAY_NET_NONE = 0,
    REPLAY_NET_ROOF = 1,
    REPLAY_NET_BACK = 2,
    REPLAY_NET_SIDE_NEG_Z = 3,
    REPLAY_NET_SIDE_POS_Z = 4,
};

// One player of a frame (16 bytes).
struct _ReplayPlayerInfo {
    int16_t x, y, z;   // render units (internal / 16)
    uint16_t nFacing;  // the pending facing override for the current action, else the render facing
    int16_t nMirror;
    int16_t nAction;  // PLAYER_ACTION, low byte significant
    uint32_t nFrame;  // animation frame, 1/512 key frame; a remote frame uses its low 16 bits
};
static_assert(sizeof(_ReplayPlayerInfo) == REPLAY_PLAYER_BYTES, "replay player entry");

// One sub-net of one goal (1,186 bytes on file).
struct _DoorNetReplayInfo {
    int32_t nColumns;                 // 14
    int32_t nRows;                    // 42 for roof and back, 14 for a side net
    uint8_t nSubNet;                  // REPLAY_SUB_NET
    int8_t nGoal;                     // 0 or 1
    int16_t nNode[REPLAY_NET_NODES];  // displacements row by row, 14 a row; rows past nRows unused
};
static_assert(offsetof(_DoorNetReplayInfo, nNode) == 10, "layout");

// One frame of the visible match (1,552 bytes).
struct _ReplayInfo_OneFrame {
    _ReplayPlayerInfo Player[REPLAY_PLAYERS];
    int16_t nBallX, nBallY, nBallZ;  // render units
    int16_t nBallRotX, nBallSpinY, nBallRotZ;
    _DoorNetReplayInfo Net;
};
static_assert(offsetof(_ReplayInfo_OneFrame, nBallX) == 352, "layout");
static_assert(offsetof(_ReplayInfo_OneFrame, Net) == 364, "layout");
static_assert(sizeof(_ReplayInfo_OneFrame) == REPLAY_FRAME_BYTES, "replay frame");

// The ring with its counters, copied as one block into and out of an image (232,816 bytes).
struct _ReplayRing {
    _ReplayInfo_OneFrame Frame[REPLAY_RING_FRAMES];
    int32_t nWrite;   // next index written, 0..149
    int32_t nCount;   // frames stored, at most 150
    int32_t nCursor;  // ring index of the frame being replayed
    int32_t nSteps;   // frames advanced since the replay began
};
static_assert(sizeof(_ReplayRing) == REPLAY_RING_BYTES, "replay ring");

// One member of a side's squad as a stored replay needs him to rebuild names, line-ups and kits
// (52 bytes): his database record without the birth date and age.
struct _ReplaySquadMember {
    uint16_t nPlayerID;                   // 0xFFFF for an empty place
    uint8_t nTeam;                        // the database team his record names
    uint8_t nFlags;                       // REPLAY_MEMBER_*
    char szName[REPLAY_SQUAD_NAME_SIZE];  // NUL-terminated
    char szShort[REPLAY_SQUAD_SHORT_SIZE];
    uint8_t nAbilities[REPLAY_SQUAD_ABILITIES];  // skin, hair and hair style at 9, 10, 11
    uint8_t nFoot;
    uint8_t nValue2;
    uint8_t nSkills[REPLAY_SQUAD_SKILLS];
    uint8_t nFlag;
    uint16_t nPosFlags;
};
static_assert(sizeof(_ReplaySquadMember) == REPLAY_SQUAD_MEMBER_BYTES, "squad member");
enum { REPLAY_MEMBER_SENT_OFF = 1, REPLAY_MEMBER_INJURED = 2 };

// A side as it stood when the image was taken (1,488 bytes): its kit, its squad table (pitch slots
// 0..10, then the bench) and its members.
struct _ReplaySquadBlock {
    uint16_t nTeamID;     // database team id
    uint8_t nKitVariant;  // 0 home, 1 away
    uint8_t nKeeperKit;   // 0..4
    uint8_t nFormation;
    uint8_t nMentality;  // 0..4
    uint8_t nMembers;    // members recorded, at most 26
    uint8_t pad7;
    uint8_t Squad[REPLAY_SQUAD_MEMBERS][3];  // played, committed member, pending member
    uint8_t pad86[2];
    _ReplaySquadMember Member[REPLAY_SQUAD_MEMBERS];
    uint8_t reserved[48];  // zero
};
static_assert(offsetof(_ReplaySquadBlock, Squad) == 8, "layout");
static_assert(offsetof(_ReplaySquadBlock, Member) == 88, "layout");
static_assert(sizeof(_ReplaySquadBlock) == REPLAY_SQUAD_BLOCK_BYTES, "squad block");

// One replay image: a highlight in memory and a slot of the replay file (236,520 bytes).
struct _ReplayInHalfMatch {
    _NewMatchInfo MatchInfo;           // the settings as they were; the keeper kits come back from it
    int32_t nClock;                    // the goal's time for a goal, else the clock when taken
    char szName[2][REPLAY_NAME_SIZE];  // scorer and the other player of the goal; zeros when none
    // Per pitch slot 0..10: the player's database id (low, high byte), then his record's team byte.
    uint8_t LineUp[2][REPLAY_LINEUP_BYTES];
    uint8_t pad722[2];
    _ReplayRing Ring;
    _ReplaySquadBlock Squad[2];
    int16_t nGoals[2];
};
static_assert(offsetof(_ReplayInHalfMatch, nClock) == 620, "layout");
static_assert(offsetof(_ReplayInHalfMatch, szName) == 624, "layout");
static_assert(offsetof(_ReplayInHalfMatch, LineUp) == 656, "layout");
static_assert(offsetof(_ReplayInHalfMatch, Ring) == 724, "layout");
static_assert(offsetof(_ReplayInHalfMatch, Squad) == 233540, "layout");
static_assert(offsetof(_ReplayInHalfMatch, nGoals) == 236516, "layout");
static_assert(sizeof(_ReplayInHalfMatch) == REPLAY_IMAGE_BYTES, "replay image");

// The frame a multiplayer host sends (362 bytes on the wire): the players as in a frame, only the
// low 16 bits of the frame word meaningful, then the ball.
struct _ReplayInfo_Remote {
    _ReplayPlayerInfo Player[REPLAY_PLAYERS];
    int16_t nBallX, nBallY, nBallZ;
    int16_t nBallRotX, nBallSpinY;
};
static_assert(offsetof(_ReplayInfo_Remote, nBallX) == 352, "layout");

// Little-endian codec of the records above. A writer advances over out, a reader over in; both
// work byte by byte, so neither the host's byte order nor struct padding leaks into the bytes.
namespace ReplayBytes {

struct Writer {
    uint8_t* p;
    void U8(uint8_t v) { *p++ = v; }
    void U16(uint16_t v) { p[0] = uint8_t(v), p[1] = uint8_t(v >> 8), p += 2; }
    void U32(uint32_t v) { U16(uint16_t(v)), U16(uint16_t(v >> 16)); }
    void S16(int16_t v) { U16(uint16_t(v)); }
    void S32(int32_t v) { U32(uint32_t(v)); }
    void Raw(const void* v, size_t n) { std::memcpy(p, v, n), p += n; }
    void Zero(size_t n) { std::memset(p, 0, n), p += n; }
};

struct Reader {
    const uint8_t* p;
    uint8_t U8() { return *p++; }
    uint16_t U16() {
        uint16_t v = uint16_t(p[0] | p[1] << 8);
        p += 2;
        return v;
    }
    uint32_t U32() {
        uint32_t lo = U16();
        return lo | uint32_t(U16()) << 16;
    }
    int16_t S16() { return int16_t(U16()); }
    int32_t S32() { return int32_t(U32()); }
    void Raw(void* v, size_t n) { std::memcpy(v, p, n), p += n; }
    void Skip(size_t n) { p += n; }
};

inline void Put(Writer& w, const _ReplayPlayerInfo& e) {
    w.S16(e.x), w.S16(e.y), w.S16(e.z), w.U16(e.nFacing), w.S16(e.nMirror), w.S16(e.nAction), w.U32(e.nFrame);
}
inline void Get(Reader& r, _ReplayPlayerInfo& e) {
    e.x = r.S16(), e.y = r.S16(), e.z = r.S16(), e.nFacing = r.U16(), e.nMirror = r.S16(), e.nAction = r.S16();
    e.nFrame = r.U32();
}

inline void Put(Writer& w, const _ReplayInfo_OneFrame& f) {
    for (const _ReplayPlayerInfo& e : f.Player) Put(w, e);
    w.S16(f.nBallX), w.S16(f.nBallY), w.S16(f.nBallZ);
    w.S16(f.nBallRotX), w.S16(f.nBallSpinY), w.S16(f.nBallRotZ);
    w.S32(f.Net.nColumns), w.S32(f.Net.nRows), w.U8(f.Net.nSubNet), w.U8(uint8_t(f.Net.nGoal));
    for (int16_t n : f.Net.nNode) w.S16(n);
    w.Zero(REPLAY_FRAME_BYTES - 364 - REPLAY_NET_BYTES);
}
inline void Get(Reader& r, _ReplayInfo_OneFrame& f) {
    for (_ReplayPlayerInfo& e : f.Player) Get(r, e);
    f.nBallX = r.S16(), f.nBallY = r.S16(), f.nBallZ = r.S16();
    f.nBallRotX = r.S16(), f.nBallSpinY = r.S16(), f.nBallRotZ = r.S16();
    f.Net.nColumns = r.S32(), f.Net.nRows = r.S32(), f.Net.nSubNet = r.U8(), f.Net.nGoal = int8_t(r.U8());
    for (int16_t& n : f.Net.nNode) n = r.S16();
    r.Skip(REPLAY_FRAME_BYTES - 364 - REPLAY_NET_BYTES);
}

inline void Put(Writer& w, const _NewMatchInfo& m) {
    w.U16(m.nRefereeLeniency), w.U16(m.nZero);
    w.U8(m.nWeather), w.U8(m.nDayNight), w.U8(m.nMatchType), w.U8(m.nAIType), w.U8(m.nCareerHeroMode), w.U8(m.pad9);
    w.S16(m.nHeroSlot), w.U16(m.nHeroCurrentSlot);
    w.U8(m.bTutorial), w.U8(m.nDifficulty), w.U8(m.nTimeType), w.U8(m.pad17);
    w.U16(m.nStadium), w.U16(m.nBallType), w.S16(m.nUnset0), w.S16(m.nUnset1), w.U16(m.nSubstitutions);
    w.U16(m.nTeamID[0]), w.U16(m.nTeamID[1]), w.U16(m.nFormation[0]), w.U16(m.nFormation[1]);
    w.U8(m.bAutoLineUp[0]), w.U8(m.bAutoLineUp[1]);
    for (const auto& side : m.Squad)
        for (const _NewMatchSquadEntry& e : side) w.U8(e.nCondition), w.U8(e.nMember);
    w.U16(m.nKit[0]), w.U16(m.nKit[1]), w.U8(m.nMentality[0]), w.U8(m.nMentality[1]);
    for (const auto& side : m.Discipline)
        for (const _NewMatchDiscipline& d : side) w.S32(d.nYellowCards), w.U8(d.bRedCard), w.Raw(d.pad, 3);
    w.Raw(m.nInjury, sizeof m.nInjury), w.U16(m.nWind), w.S16(m.nTemperature);
}
inline void Get(Reader& r, _NewMatchInfo& m) {
    m.nRefereeLeniency = r.U16(), m.nZero = r.U16();
    m.nWeather = r.U8(), m.nDayNight = r.U8(), m.nMatchType = r.U8(), m.nAIType = r.U8();
    m.nCareerHeroMode = r.U8(), m.pad9 = r.U8();
    m.nHeroSlot = r.S16(), m.nHeroCurrentSlot = r.U16();
    m.bTutorial = r.U8(), m.nDifficulty = r.U8(), m.nTimeType = r.U8(), m.pad17 = r.U8();
    m.nStadium = r.U16(), m.nBallType = r.U16(), m.nUnset0 = r.S16(), m.nUnset1 = r.S16(), m.nSubstitutions = r.U16();
    m.nTeamID[0] = r.U16(), m.nTeamID[1] = r.U16(), m.nFormation[0] = r.U16(), m.nFormation[1] = r.U16();
    m.bAutoLineUp[0] = r.U8(), m.bAutoLineUp[1] = r.U8();
    for (auto& side : m.Squad)
        for (_NewMatchSquadEntry& e : side) e.nCondition = r.U8(), e.nMember = r.U8();
    m.nKit[0] = r.U16(), m.nKit[1] = r.U16(), m.nMentality[0] = r.U8(), m.nMentality[1] = r.U8();
    for (auto& side : m.Discipline)
        for (_NewMatchDiscipline& d : side) d.nYellowCards = r.S32(), d.bRedCard = r.U8(), r.Raw(d.pad, 3);
    r.Raw(m.nInjury, sizeof m.nInjury), m.nWind = r.U16(), m.nTemperature = r.S16();
}

inline void Put(Writer& w, const _ReplaySquadBlock& b) {
    w.U16(b.nTeamID), w.U8(b.nKitVariant), w.U8(b.nKeeperKit), w.U8(b.nFormation), w.U8(b.nMentality);
    w.U8(b.nMembers), w.U8(0);
    w.Raw(b.Squad, sizeof b.Squad), w.Zero(2);
    for (const _ReplaySquadMember& m : b.Member) {
        w.U16(m.nPlayerID), w.U8(m.nTeam), w.U8(m.nFlags);
        w.Raw(m.szName, sizeof m.szName), w.Raw(m.szShort, sizeof m.szShort);
        w.Raw(m.nAbilities, sizeof m.nAbilities), w.U8(m.nFoot), w.U8(m.nValue2);
        w.Raw(m.nSkills, sizeof m.nSkills), w.U8(m.nFlag), w.U16(m.nPosFlags);
    }
    w.Zero(sizeof b.reserved);
}
inline void Get(Reader& r, _ReplaySquadBlock& b) {
    b.nTeamID = r.U16(), b.nKitVariant = r.U8(), b.nKeeperKit = r.U8(), b.nFormation = r.U8();
    b.nMentality = r.U8(), b.nMembers = r.U8(), b.pad7 = r.U8();
    r.Raw(b.Squad, sizeof b.Squad), r.Raw(b.pad86, sizeof b.pad86);
    for (_ReplaySquadMember& m : b.Member) {
        m.nPlayerID = r.U16(), m.nTeam = r.U8(), m.nFlags = r.U8();
        r.Raw(m.szName, sizeof m.szName), r.Raw(m.szShort, sizeof m.szShort);
        r.Raw(m.nAbilities, sizeof m.nAbilities), m.nFoot = r.U8(), m.nValue2 = r.U8();
        r.Raw(m.nSkills, sizeof m.nSkills), m.nFlag = r.U8(), m.nPosFlags = r.U16();
    }
    r.Raw(b.reserved, sizeof b.reserved);
}

}  // namespace ReplayBytes

// The frame as its 1,552 bytes, and back.
inline void WriteReplayFrame(const _ReplayInfo_OneFrame& f, uint8_t* out) {
    ReplayBytes::Writer w{out};
    ReplayBytes::Put(w, f);
}
inline void ReadReplayFrame(const uint8_t* in, _ReplayInfo_OneFrame* f) {
    ReplayBytes::Reader r{in};
    ReplayBytes::Get(r, *f);
}

// The image as the 236,520 bytes of a replay-file slot, and back. Reading takes the bytes as they
// stand: whether they may be applied is for the caller to check.
inline void WriteReplayImage(const _ReplayInHalfMatch& img, uint8_t* out) {
    ReplayBytes::Writer w{out};
    ReplayBytes::Put(w, img.MatchInfo);
    w.S32(img.nClock), w.Raw(img.szName, sizeof img.szName), w.Raw(img.LineUp, sizeof img.LineUp), w.Zero(2);
    for (const _ReplayInfo_OneFrame& f : img.Ring.Frame) ReplayBytes::Put(w, f);
    w.S32(img.Ring.nWrite), w.S32(img.Ring.nCount), w.S32(img.Ring.nCursor), w.S32(img.Ring.nSteps);
    for (const _ReplaySquadBlock& b : img.Squad) ReplayBytes::Put(w, b);
    w.S16(img.nGoals[0]), w.S16(img.nGoals[1]);
}
inline void ReadReplayImage(const uint8_t* in, _ReplayInHalfMatch* img) {
    ReplayBytes::Reader r{in};
    ReplayBytes::Get(r, img->MatchInfo);
    img->nClock = r.S32(), r.Raw(img->szName, sizeof img->szName), r.Raw(img->LineUp, sizeof img->LineUp);
    r.Raw(img->pad722, sizeof img->pad722);
    for (_ReplayInfo_OneFrame& f : img->Ring.Frame) ReplayBytes::Get(r, f);
    img->Ring.nWrite = r.S32(), img->Ring.nCount = r.S32(), img->Ring.nCursor = r.S32(), img->Ring.nSteps = r.S32();
    for (_ReplaySquadBlock& b : img->Squad) ReplayBytes::Get(r, b);
    img->nGoals[0] = r.S16(), img->nGoals[1] = r.S16();
}

// What a stored image may hold before it is applied: every field that indexes a table or builds a
// name. The set lengths (animation clock units, 1/512 key frame) are the game's; without them only
// the clock's own range is checked.
struct ReplayImageLimits {
    int nActions = 138;
    const int* pSetLength = nullptr;  // nActions entries
    int nStadiums = 13;
    int nTeams = 252;  // team ids 0..251
    int nKeeperKits = 5;
    int nAITypes = 10;
    int nDifficulties = 5;
    int nMatchLengths = 5;
    int nBalls = 12;
    int nMaxPlayerID = 5229;
    int nFormations = 24;
};
// The settings' own ranges, and the longest clock: 150 minutes at 12,000 a minute.
enum {
    REPLAY_LENIENCY_MIN = 5,
    REPLAY_LENIENCY_MAX = 15,
    REPLAY_WEATHER_MAX = 2,
    REPLAY_MENTALITY_MAX = 4,
    REPLAY_GOALS_MAX = 255,
    REPLAY_CLOCK_MAX = 150 * 12000,
};

// The settings, score and clock a stored image may hold; null when they are in their ranges.
inline const char* ReplaySettingsFault(const _ReplayInHalfMatch& img, const ReplayImageLimits& lim) {
    const _NewMatchInfo& m = img.MatchInfo;
    if (m.nRefereeLeniency < REPLAY_LENIENCY_MIN || m.nRefereeLeniency > REPLAY_LENIENCY_MAX)
        return "referee leniency out of range";
    if (m.nWeather > REPLAY_WEATHER_MAX || m.nDayNight > 1) return "weather out of range";
    if (m.nAIType >= lim.nAITypes || m.bTutorial > 1) return "match kind out of range";
    if (m.nDifficulty >= lim.nDifficulties || m.nTimeType >= lim.nMatchLengths)
        return "difficulty or length out of range";
    if (m.nBallType >= lim.nBalls && m.nBallType != 0xFFFF) return "ball out of range";
    if (m.nTeamID[0] == m.nTeamID[1]) return "one team on both sides";
    for (int t = 0; t < 2; ++t)
        if (m.nMentality[t] > REPLAY_MENTALITY_MAX || m.bAutoLineUp[t] > 1) return "team settings out of range";
    if (img.nClock < 0 || img.nClock > REPLAY_CLOCK_MAX) return "clock out of range";
    for (int16_t goals : img.nGoals)
        if (goals < 0 || goals > REPLAY_GOALS_MAX) return "score out of range";
    for (const auto& side : img.LineUp)
        for (int slot = 0; slot < REPLAY_LINEUP_BYTES / 3; ++slot) {
            int id = side[3 * slot] | side[3 * slot + 1] << 8;
            if (id > lim.nMaxPlayerID && id != 0xFFFF) return "line-up player out of range";
        }
    for (const _ReplaySquadBlock& b : img.Squad)
        if (b.nMentality > REPLAY_MENTALITY_MAX) return "team settings out of range";
    return nullptr;
}

// The set-up, clock and names at the head of an image (what a list of replays reads and shows): null
// when they are in their ranges, else the first fault found.
inline const char* ReplayHeaderFault(const _ReplayInHalfMatch& img,
                                     const ReplayImageLimits& lim = ReplayImageLimits()) {
    auto terminated = [](const char* s, size_t n) { return std::memchr(s, 0, n) != nullptr; };
    const _NewMatchInfo& m = img.MatchInfo;
    if (const char* fault = ReplaySettingsFault(img, lim)) return fault;
    if (m.nStadium >= lim.nStadiums) return "stadium out of range";
    for (int t = 0; t < 2; ++t) {
        if (m.nTeamID[t] >= lim.nTeams) return "team id out of range";
        if (m.nFormation[t] >= lim.nFormations) return "formation out of range";
        for (const _NewMatchSquadEntry& e : m.Squad[t])
            if (e.nMember >= REPLAY_SQUAD_MEMBERS) return "squad index out of range";
    }
    // 0xFFFF is the unset mark: the game draws that kit anew.
    for (uint16_t kit : {uint16_t(m.nUnset0), uint16_t(m.nUnset1)})
        if (kit >= lim.nKeeperKits && kit != 0xFFFF) return "keeper kit out of range";
    for (const char* name : img.szName)
        if (!terminated(name, REPLAY_NAME_SIZE)) return "name not terminated";
    return nullptr;
}

// Null when the image may be applied, else what is wrong with it (the first fault found).
inline const char* ReplayImageFault(const _ReplayInHalfMatch& img, const ReplayImageLimits& lim = ReplayImageLimits()) {
    auto terminated = [](const char* s, size_t n) { return std::memchr(s, 0, n) != nullptr; };
    const _NewMatchInfo& m = img.MatchInfo;
    if (const char* fault = ReplayHeaderFault(img, lim)) return fault;
    const _ReplayRing& r = img.Ring;
    if (r.nWrite < 0 || r.nWrite >= REPLAY_RING_FRAMES || r.nCount < 0 || r.nCount > REPLAY_RING_FRAMES)
        return "ring counters out of range";
    for (const _ReplayInfo_OneFrame& f : r.Frame) {
        for (const _ReplayPlayerInfo& p : f.Player) {
            if (p.nAction < 0 || p.nAction >= lim.nActions) return "action out of range";
            const uint32_t length = lim.pSetLength ? uint32_t(lim.pSetLength[p.nAction]) : 0x10000u;
            if (p.nFrame >= length && p.nFrame != 0) return "frame beyond its set";
        }
        if (f.Net.nSubNet > REPLAY_NET_SIDE_POS_Z) return "net sub-net out of range";
        if (f.Net.nGoal != 0 && f.Net.nGoal != 1) return "net goal out of range";
    }
    for (int t = 0; t < 2; ++t) {
        const _ReplaySquadBlock& b = img.Squad[t];
        if (b.nTeamID != m.nTeamID[t]) return "squad block of another team";
        if (b.nKeeperKit >= lim.nKeeperKits) return "keeper kit out of range";
        if (b.nMembers > REPLAY_SQUAD_MEMBERS) return "squad index out of range";
        for (const auto& e : b.Squad)
            if (e[1] >= REPLAY_SQUAD_MEMBERS || e[2] >= REPLAY_SQUAD_MEMBERS) return "squad index out of range";
        for (const _ReplaySquadMember& p : b.Member)
            if (!terminated(p.szName, sizeof p.szName) || !terminated(p.szShort, sizeof p.szShort))
                return "name not terminated";
    }
    return nullptr;
}
