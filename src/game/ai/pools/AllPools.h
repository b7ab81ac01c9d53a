// Every pool class of a side, and the making of the eighteen in the order of their index.
#pragma once
#include "game/ai/pools/DribblePool.h"
#include "game/ai/pools/FormationPool.h"
#include "game/ai/pools/GoForBallPool.h"
#include "game/ai/pools/MarkPool.h"
#include "game/ai/pools/PlacementCard.h"
#include "game/ai/pools/PlacementCornerKick.h"
#include "game/ai/pools/PlacementEmotion.h"
#include "game/ai/pools/PlacementEntrance.h"
#include "game/ai/pools/PlacementFreekick.h"
#include "game/ai/pools/PlacementGoalKick.h"
#include "game/ai/pools/PlacementHalfTime.h"
#include "game/ai/pools/PlacementKickOffPool.h"
#include "game/ai/pools/PlacementPenaltyPool.h"
#include "game/ai/pools/PlacementThrowIn.h"
#include "game/ai/pools/PressPool.h"
#include "game/ai/pools/SpeechControlPool.h"
#include "game/ai/pools/SupportPool.h"
#include "game/ai/pools/TacticPool.h"

// Constructs one pool for each slot and writes it under its named index, so the enum and not the
// order of these lines decides where a pool lands. The array is taken by reference to its full
// size, so a shorter one does not compile. Old pointers are overwritten without being read, so
// pools already in the array must be released first, and the new ones are the caller's to delete.
// A new index needs a line here, or its slot keeps its former content.
inline void CreatePools(CAIPool* (&pools)[AI_POOL_COUNT]) {
    pools[AI_POOL_FORMATION] = new CFormationPool();
    // The pool gets no team here: InitializePool has to set it before Add can find a player.
    pools[AI_POOL_DRIBBLE] = new CDribblePool();
    pools[AI_POOL_TACTIC] = new CTacticPool();
    pools[AI_POOL_SUPPORT] = new CSupportPool();
    pools[AI_POOL_SPEECHCONTROL] = new CSpeechControlPool();
    pools[AI_POOL_MARK] = new CMarkPool();
    pools[AI_POOL_PRESS] = new CPressPool();
    pools[AI_POOL_GOFORBALL] = new CGoForBallPool();
    pools[AI_POOL_EMOTION] = new CPlacementEmotion();
    pools[AI_POOL_KICKOFF] = new CPlacementKickOffPool();
    pools[AI_POOL_GOALKICK] = new CPlacementGoalKick();
    pools[AI_POOL_CORNERKICK] = new CPlacementCornerKick();
    pools[AI_POOL_THROWIN] = new CPlacementThrowIn();
    pools[AI_POOL_CARD] = new CPlacementCard();
    pools[AI_POOL_FREEKICK] = new CPlacementFreekick();
    pools[AI_POOL_PENALTY] = new CPlacementPenaltyPool();
    pools[AI_POOL_HALFTIME] = new CPlacementHalfTime();
    pools[AI_POOL_ENTRANCE] = new CPlacementEntrance();
}
