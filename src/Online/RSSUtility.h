// The news feed; reports nothing busy and no items.
#pragma once

// No effect on this device: the news feed is not fetched here; it is never busy and has no items.
class CRSSUtility {
public:
    static void Destory() {}
    // Requests the news feed of a language.
    static void GetRSS(int, int) {}
    // Pumps the news download.
    static void UpdateNet() {}
    static bool IsBusy() { return false; }
    static int GetCount() { return 0; }
};
