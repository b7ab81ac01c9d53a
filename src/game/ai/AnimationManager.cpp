/*
 * Prepares a match's animation data: the action sets with their lengths, the global key-frame
 * table and two goal nets at rest. Initialize first frees what an earlier match left, then takes
 * over or reads the sets, and carries on past a failed part, so a result of 0 still leaves the
 * other parts in place. HandOverAnimationSets passes the controller on between matches, and
 * whoever gives it up nulls its pointer, so that one owner deletes it.
 */
#include "game/ai/AnimationManager.h"
#include <cstdio>
#include <cstring>
#include <vector>
#include "game/Global.h"
#include "game/ai/KineticGoal.h"
#include "game/ai/TeamManager.h"
#include "m3d/M3DXAnimationController.h"
#include "m3d/M3DXAnimationSet.h"
#include "osp/Log.h"
#include "system/FileStream.h"
#include "system/MemoryStream.h"

CAnimationManager::CAnimationManager() {}

CAnimationManager::~CAnimationManager() {
    FreeKitParts();
    ReleaseOwnResources();
    ReleaseAnimationInfo();
}

_LoadedAnimationSets::~_LoadedAnimationSets() { delete pController; }

int CAnimationManager::Initialize(CM3DDevice2* device) { return Initialize(device, nullptr); }

int CAnimationManager::Initialize(CM3DDevice2* device, _LoadedAnimationSets* sets) {
    // Must come before the pointers below are overwritten, or the previous controller and nets
    // would leak.
    ReleaseAnimationInfo();
    m_pM3DDevice = device;
    int ok;
    if (sets && sets->pController) {
        m_pAnimController = sets->pController;
        // Ownership moves here; left set, the pointer would be deleted again by the destructor of
        // sets.
        sets->pController = nullptr;
        std::memcpy(m_AnimationSetInfo, sets->Info, sizeof m_AnimationSetInfo);
        // The completeness flag travels with the sets, so a reused incomplete load still makes
        // this return 0.
        ok = m_bAnimationSetsComplete = sets->bComplete;
    } else {
        ok = m_bAnimationSetsComplete = LoadAnimationSets();
    }
    if (m_pTeamManager) {
        const M3DXVector3 origin;
        for (CTeam& team : m_pTeamManager->m_Team)
            for (CPlayer& p : team.m_Players) {
                p.SetPosition(&origin);
                p.SetRotation(0);
            }
    }
    int records = 0;
    // A file that was found but holds fewer than 225 records also counts as a failure.
    if (!LoadKeyFrameInfo(&records) || records < BEHAVIOR_COUNT) ok = 0;
    if (!CreateGoalNets()) ok = 0;
    return ok;
}

// Fills every entry even when some files fail; the result of 0 tells that at least one did.
int CAnimationManager::LoadAnimationSets() {
    m_pAnimController = new CM3DXAnimationController();
    int ok = 1;
    for (int a = 0; a < ACTION_COUNT; ++a) {
        char path[64];
        std::snprintf(path, sizeof path, "Act\\%.35s", szActName[a]);
        CM3DXAnimationSet* set = m_pAnimController->Load(path, 1);
        int period = set ? set->GetPeriod() : 0;
        _AnimationSetInfo& info = m_AnimationSetInfo[a];
        if (period <= 0) {
            // A length of 0 would hold the clock below the first key frame: action 0 plays instead.
            AppLogException("animation \"%s\" missing or empty: action 0 stands in", path);
            ok = 0;
            info = a > 0 ? m_AnimationSetInfo[0] : _AnimationSetInfo{nullptr, 0, 0};
            continue;
        }
        info.pSet = set;
        info.nPeriod = period;
        // Whole-number arithmetic: a period of 20480 is 20 key frames, and (20 + 2) * 2 / 3 gives
        // 14 ticks.
        info.nTickCount = TickCountOfPeriod(period);
    }
    return ok;
}

// Both nets get the same point and differ by index. Settling them here spends the time during
// loading instead of in the match.
int CAnimationManager::CreateGoalNets() {
    const M3DXVector3 at(8668, 50, 0);
    int settled = 1;
    for (int g = 0; g < GOAL_COUNT; ++g) {
        m_pGoal[g] = new CKineticGoal(g, &at);
        // Bounded, so that a net that never comes to rest cannot hold the loading up.
        int n = 0;
        while (m_pGoal[g]->Update() > 0 && ++n < NET_SETTLE_LIMIT) {
        }
        // The net itself is asked, because the count alone cannot tell one that came to rest on
        // the last permitted update from one still moving.
        if (m_pGoal[g]->NeedUpdate()) {
            AppLogException("goal net %d not settled after %d updates", g, NET_SETTLE_LIMIT);
            settled = 0;
        }
    }
    return settled;
}

// Whatever sets held before is deleted first. Afterwards the manager has no sets until Initialize
// runs again.
void CAnimationManager::HandOverAnimationSets(_LoadedAnimationSets* sets) {
    delete sets->pController;
    sets->pController = m_pAnimController;
    if (m_pAnimController) {
        // Bound to this match's meshes, which go with it.
        m_pAnimController->ResetMappedFrame();
        m_pAnimController->m_nBindingSlot = 0;
    }
    std::memcpy(sets->Info, m_AnimationSetInfo, sizeof sets->Info);
    sets->bComplete = m_bAnimationSetsComplete;
    m_pAnimController = nullptr;
    // The entries point at sets of the controller just given away, so they must not stay behind.
    std::memset(m_AnimationSetInfo, 0, sizeof m_AnimationSetInfo);
}

// Each pointer is nulled after its delete, so a repeated call, as from Initialize and then the
// destructor, frees nothing twice.
void CAnimationManager::ReleaseAnimationInfo() {
    for (CKineticGoal*& g : m_pGoal) {
        delete g;
        g = nullptr;
    }
    delete m_pAnimController;
    m_pAnimController = nullptr;
    std::memset(m_AnimationSetInfo, 0, sizeof m_AnimationSetInfo);
}

// The returned pointer is never null, but the pSet inside it can be.
const _AnimationSetInfo* CAnimationManager::GetAnimationSetInfo(int action) const {
    return &m_AnimationSetInfo[action >= 0 && action < ACTION_COUNT ? action : 0];
}

int CAnimationManager::GetPlayerActionFromBehavior(int behavior) { return AnimationTables::ActionOfBehavior(behavior); }

// The data is a four-byte count, lowest byte first, then fixed-size records. The number read is
// the least of the count, 225 and the whole records present: a count of 300 with 200 present reads
// 200 and reports short, while 300 with 300 present reads 225 and does not. Records not read stay
// zero, and the early returns leave the short flag set.
int CAnimationManager::ParseKeyFrameInfo(const uint8_t* data, int size, _PlayerKeyFrameInfo* table, bool* isShort) {
    using namespace KeyFrameInfoFile;
    std::memset(table, 0, sizeof(_PlayerKeyFrameInfo) * BEHAVIOR_COUNT);
    *isShort = true;
    if (!data || size < 4) return 0;
    int32_t count = static_cast<int32_t>(data[0] | (data[1] << 8) | (data[2] << 16) | (uint32_t(data[3]) << 24));
    if (count < 0) return 0;
    const int present = (size - 4) / RECORD_SIZE;
    const int wanted = count < BEHAVIOR_COUNT ? count : BEHAVIOR_COUNT;
    const int n = wanted < present ? wanted : present;
    *isShort = count > present;
    for (int i = 0; i < n; ++i) {
        const uint8_t* b = data + 4 + i * RECORD_SIZE;
        // Bytes are widened as signed values, so 0xFF reads as -1; the auxiliary frames below are
        // taken unsigned instead.
        auto s = [b](int at) { return static_cast<int16_t>(static_cast<int8_t>(b[at])); };
        _PlayerKeyFrameInfo& r = table[i];
        r.nContactFrame = s(CONTACT);
        r.nWindowEnd = s(WINDOW_END);
        r.nAuxFrames = b[AUX_FRAMES];
        r.nReach = static_cast<int16_t>(s(REACH) * DISTANCE_SCALE);
        r.nNearBound = static_cast<int16_t>(s(NEAR_BOUND) * DISTANCE_SCALE);
        r.nFarBound = static_cast<int16_t>(s(FAR_BOUND) * DISTANCE_SCALE);
        r.nLowHeight = static_cast<int16_t>(s(LOW_HEIGHT) * DISTANCE_SCALE);
        r.nHighHeight = static_cast<int16_t>(s(HIGH_HEIGHT) * DISTANCE_SCALE);
        r.nContactDir = s(DIRECTION);
        r.nRunFrames = s(RUN_FRAMES);
        // Action and behaviour do not come from the file; they follow from the record's index.
        r.nAction = static_cast<int16_t>(GetPlayerActionFromBehavior(i));
        r.nBehavior = static_cast<uint8_t>(i);
    }
    return n;
}

// Returns 1 even for a short file, so a caller that needs the full table must check records, as
// Initialize does.
int CAnimationManager::LoadKeyFrameInfo(int* records) {
    static const char kName[] = "KeyFrameInfo.dat";
    if (records) *records = 0;
    CGlobal* global = GetGlobal();
    if (!global || !global->m_pKeyFrameInfo) return 0;
    std::vector<uint8_t> bytes;
    CFileStream file;
    if (file.Open(kName, CRawFile::OPEN_READ) == 1) {
        bytes.resize(file.GetLength() > 0 ? file.GetLength() : 0);
        // Cut down to the bytes really read, so that the parser does not take unread zeros for
        // records.
        bytes.resize(bytes.empty() ? 0 : file.Read(bytes.data(), static_cast<int>(bytes.size())));
        file.Close();
    } else {
        CMemoryStream mem(kName);
        if (mem.GetLength() <= 0) {
            // The table is global and may still hold the records of an earlier load.
            std::memset(global->m_pKeyFrameInfo, 0, sizeof(_PlayerKeyFrameInfo) * BEHAVIOR_COUNT);
            AppLogException("%s: not found; every behaviour has contact frame 0", kName);
            return 0;
        }
        bytes.assign(mem.GetBuffer(), mem.GetBuffer() + mem.GetLength());
    }
    bool isShort = false;
    int n = ParseKeyFrameInfo(bytes.data(), static_cast<int>(bytes.size()), global->m_pKeyFrameInfo, &isShort);
    if (isShort) AppLogException("%s: short file, %d records read", kName, n);
    if (n < BEHAVIOR_COUNT) AppLogException("%s: %d of %d records", kName, n, int(BEHAVIOR_COUNT));
    if (records) *records = n;
    return 1;
}

// Only a null out gives 0. Without the global table the record is zeroed and the result is still
// 1, so success does not prove that data was loaded.
int CAnimationManager::GetPlayerKeyFrameInfo(int behavior, _PlayerKeyFrameInfo* out) {
    CGlobal* global = GetGlobal();
    if (!out) return 0;
    if (!global || !global->m_pKeyFrameInfo) {
        std::memset(out, 0, sizeof *out);
        return 1;
    }
    *out = global->m_pKeyFrameInfo[behavior >= 0 && behavior < BEHAVIOR_COUNT ? behavior : 0];
    return 1;
}
