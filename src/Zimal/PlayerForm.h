// The form that stands in the application frame while the intro video plays; it holds the video's
// overlay panel. Built by BVideoPlayer; the frame deletes it when it is removed.
#pragma once
#include "osp/Media.h"
#include "osp/Ui.h"

class PlayerForm : public Osp::Ui::Controls::Form {
public:
    PlayerForm() {}
    ~PlayerForm() override;

    Osp::Media::Player* m_pPlayer = nullptr;  // the player shown, or null
};
