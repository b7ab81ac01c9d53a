/*
 * Reads an offset table and a text block for each language, and getString returns pointers
 * straight into the block. Such a pointer is valid until that language is loaded again or the
 * manager is destroyed.
 */
#include "QuillmarLive/System/StringManager.h"
#include <cstring>
#include <new>
#include <string>
#include "QuillmarLive/QMLive.h"
#include "system/MemoryStream.h"

const char* const StringManager::kLanguageFile[LANGUAGES] = {"EN", "EN", "DE", "FR", "IT", "SP"};

StringManager::~StringManager() {
    for (int i = 0; i < LANGUAGES; ++i) {
        delete[] m_pOffsets[i];
        delete[] m_pTexts[i];
    }
}

void StringManager::load() {
    for (int i = 0; i < LANGUAGES; ++i) load(i);
}

int StringManager::load(int i) {
    if (i < 0 || i >= LANGUAGES) return 0;
    delete[] m_pOffsets[i];
    delete[] m_pTexts[i];
    // Cleared before anything can fail, so an early return leaves no freed pointer for getString
    // or the destructor.
    m_pOffsets[i] = nullptr;
    m_pTexts[i] = nullptr;
    m_nOffsets[i] = m_nTextBytes[i] = 0;

    CMemoryStream offsets((std::string(kLanguageFile[i]) + ".off").c_str());
    const unsigned char* o = offsets.GetBuffer();
    const int oLength = offsets.GetLength();
    // Count first, then that many offsets, as far as the file holds them.
    int n = oLength >= 2 ? (o[0] | o[1] << 8) : 0;
    // A count larger than the file is cut down: a 101-byte file holds at most (101 - 2) / 2 = 49
    // offsets.
    if (n > (oLength - 2) / 2) n = oLength >= 2 ? (oLength - 2) / 2 : 0;
    m_nCount = n;
    m_pOffsets[i] = new (std::nothrow) unsigned short[n > 0 ? n : 1];
    if (!m_pOffsets[i]) return ERROR_NO_OFFSETS;
    for (int k = 0; k < n; ++k) m_pOffsets[i][k] = static_cast<unsigned short>(o[2 + 2 * k] | o[3 + 2 * k] << 8);
    m_nOffsets[i] = n;

    CMemoryStream texts((std::string(kLanguageFile[i]) + ".bin").c_str());
    const int tLength = texts.GetLength();
    // One zero more, so that the last text ends even when the file's own zero is missing.
    m_pTexts[i] = new (std::nothrow) char[tLength + 1];
    if (!m_pTexts[i]) return ERROR_NO_TEXTS;
    if (tLength > 0) std::memcpy(m_pTexts[i], texts.GetBuffer(), static_cast<size_t>(tLength));
    m_pTexts[i][tLength] = 0;
    // A bar in the file marks a line break.
    for (int k = 0; k < tLength; ++k)
        if (m_pTexts[i][k] == '|') m_pTexts[i][k] = '\n';
    m_nTextBytes[i] = tLength;
    return 0;
}

const char* StringManager::getString(int id, int lang) const {
    // An index out of range means the host's language, and 0 when there is no host or its index is
    // out of range too.
    if (lang < 0 || lang >= LANGUAGES) lang = g_pQMLiveInstance ? g_pQMLiveInstance->m_nLanguage : 0;
    if (lang < 0 || lang >= LANGUAGES) lang = 0;
    // Text 0 has no entry, so an id equal to the entry count is still valid: 3 offsets serve texts
    // 0 to 3.
    if (id < 0 || id > LAST_TEXT || !m_pTexts[lang] || id > m_nOffsets[lang]) return "?";
    const int start = id == 0 ? 0 : m_pOffsets[lang][id - 1];
    return start < m_nTextBytes[lang] ? m_pTexts[lang] + start : "?";
}
