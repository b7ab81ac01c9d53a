// What a test changes of a running match between two frames (the shared match status, the match
// camera's mode and the touchpad), kept when it is made and put back when it goes, so that the match
// runs on as it was.
#pragma once
#include "game/Game.h"
#include "game/KVCamera.h"
#include "game/ai/AIManager.h"
#include "game/ai/TeamManager.h"
#include "system/Touchpad.h"

namespace kvtest {

struct KeptMatchView {
    explicit KeptMatchView(CGame& g)
        : ss(g.GetAIManager()->GetTeamManager()->m_ShareStatus),
          camera(g.GetKVCamera()),
          tp(g.GetTouchpad()),
          keptStatus(ss),
          keptMode(camera->m_nMode),
          keptPad(*tp) {}
    ~KeptMatchView() {
        ss = keptStatus;
        camera->m_nMode = keptMode;
        *tp = keptPad;
    }
    KeptMatchView(const KeptMatchView&) = delete;
    KeptMatchView& operator=(const KeptMatchView&) = delete;

    _TeamShareStatus& ss;
    CKVCamera* camera;
    CTouchpad* tp;

private:
    const _TeamShareStatus keptStatus;
    const uint8_t keptMode;
    const CTouchpad keptPad;
};

}  // namespace kvtest
