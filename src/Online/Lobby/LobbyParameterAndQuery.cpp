/*
 * Collects up to seven text settings by slot and packs the filled ones into one byte block. Values
 * and search conditions share the same slots, so a later call for an index replaces the earlier
 * one, kind included. Packing leaves the slots filled.
 */
#include "Online/Lobby/LobbyParameterAndQuery.h"
#include <cstring>

const unsigned char CLobbyParameterAndQuery::MY_LOBBY_PARAMETER_DATA[kSlots] = {0, 0, 0, 0, 0, 2, 0};

CLobbyParameterAndQuery::CLobbyParameterAndQuery() {}
CLobbyParameterAndQuery::~CLobbyParameterAndQuery() {}

void CLobbyParameterAndQuery::Set(int index, unsigned char kind, const char* text) {
    // The length travels in 16 bits.
    if (index < 0 || index >= kSlots || !text || std::strlen(text) > 0xFFFF) return;
    // Empty text also marks the slot filled, so it is packed as a record of length 0.
    m_bFilled[index] = true;
    m_kind[index] = kind;
    m_text[index] = text;
}

void CLobbyParameterAndQuery::SetParameterValue(int index, char* text) {
    if (index >= 0 && index < kSlots) Set(index, MY_LOBBY_PARAMETER_DATA[index], text);
}

void CLobbyParameterAndQuery::AddQueryCondition(int index, compareOptT op, char* text) {
    Set(index, static_cast<unsigned char>(op), text);
}

unsigned char* CLobbyParameterAndQuery::PackParameter(int& len) {
    len = 0;
    // One count byte, then four header bytes plus the text for each record. Values "5" in slot 0
    // and "map" in slot 5 give 1 + 5 + 7 = 13 bytes: 02, 00 00 00 01 '5', 05 02 00 03 'map'.
    int count = 0, size = 1;
    for (int i = 0; i < kSlots; ++i)
        if (m_bFilled[i]) ++count, size += 4 + static_cast<int>(m_text[i].size());
    if (count == 0) return nullptr;
    unsigned char* block = new unsigned char[size];
    unsigned char* p = block;
    *p++ = static_cast<unsigned char>(count);
    for (int i = 0; i < kSlots; ++i) {
        if (!m_bFilled[i]) continue;
        const int n = static_cast<int>(m_text[i].size());
        *p++ = static_cast<unsigned char>(i);
        *p++ = m_kind[i];
        *p++ = static_cast<unsigned char>(n >> 8);
        *p++ = static_cast<unsigned char>(n);
        std::memcpy(p, m_text[i].data(), n);
        p += n;
    }
    len = size;
    return block;
}
