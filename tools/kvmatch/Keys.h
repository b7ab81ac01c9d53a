// The user's keys of a human match kvmatch plays: a key word for every update, fed to the game's main
// keypad as the match touch pad would write it. From a script (--keys FILE) or drawn (--monkey SEED).
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kvmatch {

class KeySource {
public:
    virtual ~KeySource() {}
    // The word held during match update number update (0 the first); asked in increasing order.
    virtual int Word(int update) = 0;
    // Starts again for the next match of a batch.
    virtual void Restart(unsigned matchIndex) = 0;
};

// A word of key names joined by '+' ("right+sprint"), numbers (0x800, 2048) or "none"; false on an
// unknown name.
bool ParseKeyWord(const std::string& text, int& word);
// The word as ParseKeyWord reads it: its names joined by '+', bits without a name in hex, "none".
std::string KeyWordText(int word);

// Lines "UPDATE WORD": the word is held from that update until the next line's; '#' starts a comment.
class KeyScript : public KeySource {
public:
    // False with the line and reason in error.
    bool Load(const std::string& path, std::string& error);
    bool Parse(const std::string& text, std::string& error);
    int Word(int update) override;
    void Restart(unsigned) override { m_nNext = 0, m_nWord = 0; }

private:
    std::vector<std::pair<int, int>> m_Lines;  // update, word; updates increasing
    size_t m_nNext = 0;
    int m_nWord = 0;
};

// Random gestures: runs with the stick, taps, held and charged keys, double taps, swipes and pauses,
// drawn from a generator of its own (the match's draws are not touched), the same for the same seed.
class Monkey : public KeySource {
public:
    explicit Monkey(unsigned seed) : m_nSeed(seed) { Restart(0); }
    int Word(int update) override;
    void Restart(unsigned matchIndex) override;

private:
    uint32_t Next();
    int Pick(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
    void NextGesture();

    unsigned m_nSeed;
    uint64_t m_nState = 0;
    std::vector<int> m_Queue;  // the words of the gesture under way, last first
};

}  // namespace kvmatch
