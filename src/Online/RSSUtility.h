// The news feed; reports nothing busy and no items.
#pragma once

class CRSSUtility {
public:
    static void Destory() {}
};
