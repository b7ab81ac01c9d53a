// The hub the competition screens lead back to: the club career's, the single-player career's, or the
// cup and league hub for every other competition.
#pragma once

namespace CupHub {

int Menu();

}  // namespace CupHub
