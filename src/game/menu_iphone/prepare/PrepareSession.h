// The preparation menus in a two-device session: the phase object they follow, and whether a
// session runs at all.
#pragma once
#include "Wireless/MultiPlayerManager3.h"
#include "game/Game.h"

namespace PrepareSession {

inline CMultiPlayerManager3* Manager(const CGame* game) { return game ? game->m_pMultiPlayerManager : nullptr; }

// The session's phase object while it is of that kind, else null.
template <class T>
T* Phase(const CGame* game) {
    CMultiPlayerManager3* mp = Manager(game);
    return mp ? mp->GetStateAs<T>() : nullptr;
}

inline bool IsHost(const CGame* game) {
    const CMultiPlayerManager3* mp = Manager(game);
    return !mp || mp->m_bIsHost;
}

}  // namespace PrepareSession
