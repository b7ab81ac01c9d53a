/*
 * Turns key names, key files and random draws into the integer key words a match is fed, one per
 * update. ParseKeyWord and KeyWordText share one name table, so the text of a non-negative word
 * reads back as the same word. KeyScript parses its whole text up front and then only moves a
 * cursor forward, while Monkey draws one gesture at a time into a queue and hands it out word by
 * word. Both keep their place between calls, so Restart has to come before each further match.
 */
#include "Keys.h"
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include "PackWriter.h"

namespace kvmatch {

namespace {

struct KeyName {
    const char* name;
    int bits;
};

// The touch pad's key bits in play.
const KeyName kKeyNames[] = {
    {"up-left", 0x2},        {"up", 0x4},           {"up-right", 0x8},     {"left", 0x10},        {"right", 0x40},
    {"down-left", 0x80},     {"down", 0x100},       {"down-right", 0x200}, {"pass", 0x1},         {"through", 0x20},
    {"long-through", 0x400}, {"shoot", 0x800},      {"lob", 0x1000},       {"tap", 0x2000},       {"hold", 0x4000},
    {"swipe", 0x8000},       {"long", 0x10000},     {"switch", 0x80000},   {"one-two", 0x200000}, {"rush", 0x400000},
    {"stop", 0x800000},      {"sprint", 0x1000000}, {"fake", 0x4000000},
};

const int kStick[8] = {0x4, 0x8, 0x40, 0x200, 0x100, 0x80, 0x10, 0x2};

bool ParseOne(const std::string& part, int& bits) {
    if (part == "none" || part == "0") {
        bits = 0;
        return true;
    }
    for (const KeyName& k : kKeyNames)
        if (part == k.name) {
            bits = k.bits;
            return true;
        }
    // Base 0 takes 0x800, 2048 and octal with a leading zero. The test for an empty part is needed
    // because strtol turns "" into 0 with end at the terminator, which would let "up++left"
    // through.
    char* end = nullptr;
    long v = std::strtol(part.c_str(), &end, 0);
    if (part.empty() || *end || v < 0 || v > 0x7FFFFFFF) return false;
    bits = static_cast<int>(v);
    return true;
}

}  // namespace

// An empty text has no parts and fails, while a trailing '+' adds none, so "shoot+" gives 0x800.
// On false, word may hold the parts read before the bad one.
bool ParseKeyWord(const std::string& text, int& word) {
    word = 0;
    std::stringstream parts(text);
    std::string part;
    bool any = false;
    while (std::getline(parts, part, '+')) {
        int bits = 0;
        if (!ParseOne(part, bits)) return false;
        word |= bits;
        any = true;
    }
    return any;
}

std::string KeyWordText(int word) {
    std::string text;
    for (const KeyName& k : kKeyNames)
        if ((word & k.bits) == k.bits) {
            text += (text.empty() ? "" : "+") + std::string(k.name);
            // Clearing the named bits leaves the unnamed ones for the hex tail: 0x20002 becomes
            // "up-left+0x20000".
            word &= ~k.bits;
        }
    if (word) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%x", static_cast<unsigned>(word));
        text += (text.empty() ? "" : "+") + std::string(hex);
    }
    return text.empty() ? "none" : text;
}

bool KeyScript::Load(const std::string& path, std::string& error) {
    // A key file is a few lines a match; a device, a folder or a huge file is refused unread.
    std::vector<uint8_t> bytes;
    if (!kvtools::ReadInputFile(path, 1 << 20, bytes, error)) return false;
    return Parse(std::string(bytes.begin(), bytes.end()), error);
}

bool KeyScript::Parse(const std::string& text, std::string& error) {
    m_Lines.clear();
    std::stringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        line = line.substr(0, line.find('#'));
        std::stringstream fields(line);
        std::string update, keys, extra;
        if (!(fields >> update)) continue;
        char* end = nullptr;
        long u = std::strtol(update.c_str(), &end, 10);
        int word = 0;
        // The tests run left to right and each read moves the stream on, so the keys must be read
        // before the check for a leftover field. Spaces within the keys, as in "right + sprint",
        // are refused that way.
        if (*end || u < 0 || u > 100000000 || !(fields >> keys) || !ParseKeyWord(keys, word) || (fields >> extra)) {
            error = "line " + std::to_string(number) + ": want UPDATE KEYS, the keys names joined by + or a number";
            return false;
        }
        if (!m_Lines.empty() && u <= m_Lines.back().first) {
            error = "line " + std::to_string(number) + ": updates must increase";
            return false;
        }
        m_Lines.emplace_back(static_cast<int>(u), word);
    }
    Restart(0);
    return true;
}

// With lines "10 right" and "25 none", updates 0 to 9 give 0, 10 to 24 give 0x40 and later ones 0.
// The loop stops at the first line still ahead, which is why Parse insists on strictly increasing
// updates.
int KeyScript::Word(int update) {
    while (m_nNext < m_Lines.size() && m_Lines[m_nNext].first <= update) m_nWord = m_Lines[m_nNext++].second;
    return m_nWord;
}

void Monkey::Restart(unsigned matchIndex) {
    // An xorshift state of zero would stay zero for ever; the + 1 keeps seed 0 in match 0 away
    // from it.
    m_nState = (static_cast<uint64_t>(m_nSeed) << 32) ^ (0x9E3779B97F4A7C15ull * (matchIndex + 1));
    m_Queue.clear();
}

uint32_t Monkey::Next() {
    // xorshift64*: small, and the same on every platform.
    m_nState ^= m_nState >> 12;
    m_nState ^= m_nState << 25;
    m_nState ^= m_nState >> 27;
    return static_cast<uint32_t>((m_nState * 0x2545F4914F6CDD1Dull) >> 32);
}

// Each call uses up one word whatever update is asked for, so it has to be called exactly once per
// update.
int Monkey::Word(int) {
    if (m_Queue.empty()) NextGesture();
    int word = m_Queue.back();
    m_Queue.pop_back();
    return word;
}

void Monkey::NextGesture() {
    std::vector<int> words;
    auto hold = [&words](int word, int frames) { words.insert(words.end(), frames, word); };
    const int stick = kStick[Pick(8)];
    static const int kTaps[] = {0x1, 0x800, 0x10000, 0x20, 0x400, 0x80000, 0x200000, 0x2000, 0x8000};
    static const int kCharges[] = {0x800, 0x10000, 0x20, 0x400};
    switch (Pick(10)) {
        case 0:
        case 1:  // a run with the stick, perhaps sprinting
            hold(stick | (Pick(3) == 0 ? 0x1000000 : 0), 5 + Pick(36));
            break;
        case 2:  // a tap of a key, the stick held or not
            hold(Pick(2) ? stick : 0, Pick(3));
            hold((Pick(2) ? stick : 0) | kTaps[Pick(9)], 1);
            break;
        case 3: {  // a kick charged and let go, maybe with a lob or a fake
            int key = kCharges[Pick(4)];
            hold(stick | key, 1 + Pick(18));
            if (Pick(4) == 0) hold(stick | key | (Pick(2) ? 0x1000 : 0x4000000), 1);
            break;
        }
        case 4:  // a double tap on the free screen
            hold(stick | 0x2000, 1);
            hold(stick, 1 + Pick(4));
            hold(stick | 0x2000, 1);
            break;
        case 5:  // the free screen held, then a direction pressed
            hold(0x4000, 1 + Pick(5));
            hold(0x4000 | stick, 2 + Pick(15));
            break;
        case 6:  // a swipe
            hold(stick | 0x8000, 1 + Pick(3));
            break;
        case 7:  // rarer keys: the keeper rush, the stop key, the tackle keys held
            // The three choices are equally likely. 0x10421 is 0x10000, 0x400, 0x20 and 0x1
            // together: long, long-through, through and pass.
            hold(Pick(3) == 0 ? 0x800000 : Pick(2) ? 0x400000 : 0x10421, 2 + Pick(25));
            break;
        default:  // nothing
            hold(0, 1 + Pick(30));
            break;
    }
    // This word also guarantees that the queue is not empty after a gesture, which Word needs
    // before it calls back().
    hold(0, 1);  // every gesture ends with the keys let go
    m_Queue.assign(words.rbegin(), words.rend());
}

}  // namespace kvmatch
