// The news feed: a web component and service observer whose every operation is inert on this device,
// so it is never busy and has no items. The game calls it through the class: at the splash screen and
// in the options for a language, each splash frame to pump it, and at shutdown.
#pragma once
#include "QuillmarLive/Online/Common/QMVarnetComponent.h"
#include "QuillmarLive/Online/Common/QMVarnetWebComponent.h"

enum eRSSType { RSS_NEWS = 0 };

class CRSSUtility : public QMVarnetWebComponent, public QMVarnetObserver {
public:
    // No effect on this device: no feed is kept, so there is nothing to release.
    static void Destory() {}
    // No effect on this device: the news feed is not fetched here.
    static void GetRSS(int, int) {}
    // No effect on this device: no download runs.
    static void UpdateNet() {}
    static bool IsBusy() { return false; }
    static int GetCount() { return 0; }

    // No effect on this device: the feed has no source to ask.
    void getRSS(int, eRSSType) {}
    // No effect on this device: nothing is pending.
    void Update() override {}
    // No effect on this device: no request is sent.
    int SendByGet(char*) override { return 0; }
    // No effect on this device: no reply comes.
    void OnUpdateParse() override {}
    // No effect on this device: no request can fail.
    void OnNetworkError() override {}
    // No effect on this device: no request can time out.
    void OnRequestTimeout(int) override {}
};
