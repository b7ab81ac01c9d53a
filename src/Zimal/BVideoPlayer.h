// The intro video player over the platform's media player.
#pragma once
#include "osp/Base.h"
#include "osp/Ui.h"

class BVideoPlayer {
public:
    BVideoPlayer(Osp::Base::String, Osp::Ui::Controls::Frame*) {}
    virtual ~BVideoPlayer() {}
    // The per-frame step: 1 while the video goes on, 0 when it has ended.
    int UpdateVideo() { return 0; }
    static void PauseVideo() {}
    static void ResumeVideo() {}
};
