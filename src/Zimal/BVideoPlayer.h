// The intro video player over the platform's media player.
#pragma once

class BVideoPlayer {
public:
    static void PauseVideo() {}
    static void ResumeVideo() {}
};
