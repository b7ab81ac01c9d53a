// The kind of network link: 0 none, 1 to 3 the multiplayer kinds, 3 the online lobby.
#pragma once

class CGameNetwork {
public:
    static int m_iNetworkMode;
};
