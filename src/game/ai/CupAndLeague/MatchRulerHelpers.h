// The random helpers the rulers and careers share: shuffles, chances, weather and time-of-day draws,
// and picks from sets of team or player ids. Every draw goes through MathKV::Random.
#pragma once
#include <cstdint>
#include <set>
#include <vector>

// A random order (each place drawn from those not yet fixed, last first).
void ShuffleTeams(std::vector<uint16_t>& teams);
// True when p >= Random(0, 100): p is the chance in percent.
bool RandomSuccess(uint16_t p);
// 0 clear (a in 100), 1 rain (b in 100), else 2 snow.
int GetWeatherRandom(uint8_t a, uint8_t b);
// 0 day (a in 100), else 1 night.
int GetDayNightRandom(uint8_t a);
// The element at place Random(size - 1) in ascending order; 0xFFFF from an empty set.
uint16_t PickARandomElementOfSet(const std::set<uint16_t>& s);
// Removes random elements until n remain.
void SelectFixedElesSet(int n, std::set<uint16_t>& s);
// Moves random elements of from into out until out holds n (or from is empty).
void SelectFixedElesFromSet(int n, std::set<uint16_t>& out, std::set<uint16_t>& from);
