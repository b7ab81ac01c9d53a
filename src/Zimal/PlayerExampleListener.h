// Hears the intro video player's events and hands the ones that matter to its BVideoPlayer.
#pragma once
#include "osp/Media.h"

class BVideoPlayer;

class PlayerExampleListener : public Osp::Media::IPlayerEventListener {
public:
    explicit PlayerExampleListener(BVideoPlayer* owner) : m_pOwner(owner) {}
    ~PlayerExampleListener() override {}
    void OnPlayerOpened(Osp::Base::result r) override;
    void OnPlayerEndOfClip() override;
    // No effect on this device: these events need no answer; a player error ends the video through its per-frame step.
    void OnPlayerBuffering(int) override {}
    void OnPlayerErrorOccurred(Osp::Media::PlayerErrorReason) override {}
    void OnPlayerInterrupted() override {}
    void OnPlayerReleased() override {}

    BVideoPlayer* m_pOwner;
};
