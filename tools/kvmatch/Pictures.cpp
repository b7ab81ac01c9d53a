// kvmatch --render-every K DIR: the match drawn on a headless surface as the match state draws it, one
// 800 x 480 PNG every K updates.
#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include "Runner.h"
#include "game/Game.h"
#include "game/KVCamera.h"
#include "game/MatchScene.h"
#include "game/PlayGround.h"
#include "game/ai/AIManager.h"
#include "game/ai/AnimationManager.h"
#include "host/Host.h"
#include "m3d/M3DDevice2.h"
#include "m3d/M3DTextureManager.h"

namespace kvmatch {

struct Pictures::Scene {
    CM3DTextureManager textures;
    CPlayGround ground;
};

Pictures::Pictures(CGame& game, CAIManager& ai, int every, const std::string& dir)
    : m_Game(game), m_Ai(ai), m_nEvery(every), m_Dir(dir) {}

Pictures::~Pictures() {
    if (m_pScene) m_Ai.m_pAnimationManager->ReleaseMeshAndTex();
    delete m_pScene;
    if (m_Game.m_pM3DDevice) m_Game.m_pM3DDevice->SetMatchStadium(-1);
}

bool Pictures::Open() {
    // A folder that takes no file is refused before the match, not found out once a frame.
    std::error_code ec;
    std::filesystem::create_directories(m_Dir, ec);
    const std::string probe = m_Dir + "/.kvmatch-probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (fd < 0) {
        std::fprintf(stderr, "kvmatch: --render-every: cannot write into %s (%s)\n", m_Dir.c_str(),
                     std::strerror(ec ? ec.value() : errno));
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    if (!host::MakeDrawingSurface()) {
        std::fprintf(stderr, "kvmatch: no headless drawing surface for the pictures\n");
        return false;
    }
    if (!m_Game.m_pM3DDevice) m_Game.m_pM3DDevice = new CM3DDevice2(&m_Game);
    m_Game.m_nScreenWidth = 480, m_Game.m_nScreenHeight = 320;
    m_Game.GetGLRender()->Init(&m_Game, nullptr);
    m_Game.GetGLCamera()->Init(&m_Game, false);
    CDevice* device = m_Ai.GetDevice();
    const _NewMatchInfo& info = device->m_NewMatchInfo;
    m_Game.m_pM3DDevice->SetMatchStadium(info.nStadium);
    m_Ai.m_pAnimationManager->m_pM3DDevice = m_Game.m_pM3DDevice;
    m_pScene = new Scene();
    // The match state's texture and mesh steps.
    MatchScene::AddMatchTextures(m_pScene->textures, info.nStadium, info.nWeather, info.nDayNight);
    m_pScene->textures.LoadTextureManager();
    m_pScene->ground.Initialize(m_Game.m_pM3DDevice, m_Game.GetKVCamera(), &m_pScene->textures, info.nStadium,
                                info.nWeather, info.nDayNight);
    while (m_Ai.LoadMeshAndTexture(&m_pScene->textures) != 0) {
    }
    return true;
}

void Pictures::AfterUpdate(int update) {
    if (!m_pScene) return;
    // The camera moves on every frame, as the game's does; the scene is drawn only for a picture (what
    // is drawn never moves the match).
    const bool due = update >= 0 && update % m_nEvery == 0 && update != m_nLastWritten;
    if (!due) {
        MatchScene::UpdateCamera(m_Game);
        return;
    }
    MatchScene::BeginFrame();
    MatchScene::Render(m_Game, m_Ai, m_pScene->ground);
    m_nLastWritten = update;
    std::vector<uint8_t> frame;
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%06d.png", update);
    if (!host::ReadFrame(frame) || !host::WritePng(m_Dir + name, frame, host::kViewWidth, host::kViewHeight)) {
        std::fprintf(stderr, "kvmatch: %s%s not written\n", m_Dir.c_str(), name);
        ++m_nFailed;
    } else {
        ++m_nWritten;
    }
}

}  // namespace kvmatch
