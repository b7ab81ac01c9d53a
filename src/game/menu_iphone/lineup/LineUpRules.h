// The rules the line-up screens apply to a team's squad table: who may not play, and which swap of two
// line-up positions a paused match allows as substitutions.
#pragma once

class CTeam;

namespace LineUpRules {

enum { PITCH = 11, SQUAD = 26 };

// Whether squad member member may not play this match: sent off (a red card, or two yellow ones) or
// banned by the competition.
bool IsBanned(const CTeam& team, int member);
// Whether the swap of line-up positions c (under the cursor) and m (marked), already made in order (26
// squad members by line-up position), is a legal change of the paused match, allowed substitutions
// (3 to 5) in all. Positions below 11 are on the pitch.
bool VerifySubstitution(const CTeam& team, const int* order, int c, int m, int allowed);
// Whether a whole new order (26 squad members by line-up position, as another device of a session
// sends it) is what legal swaps of the paused match could have made of the committed line-up.
bool VerifyOrder(const CTeam& team, const int* order, int allowed);
// The line-up entries of players who have taken part in the match: the eleven of the pitch (sent off
// or not) and those who left it, whose bench entry the substitutions mark.
int PlayedEntries(const CTeam& team);

}  // namespace LineUpRules
