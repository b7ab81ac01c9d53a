// The news feed; reports nothing busy and no items.
#pragma once

class CRSSUtility {
public:
    static void Destory() {}
    // Requests the news feed of a language.
    static void GetRSS(int, int) {}
    // Pumps the news download.
    static void UpdateNet() {}
};
