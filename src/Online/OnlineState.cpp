#include "Online/OnlineState.h"

int COnlineState::m_nProcessState = 0;
int COnlineState::m_nState = 0;
char COnlineState::m_szPartnerName[64] = {};
unsigned char COnlineState::m_nMatchState = 0;
