#include "Online/Multiplayer/Common/GameNetwork.h"

int CGameNetwork::m_iNetworkMode = 0;
