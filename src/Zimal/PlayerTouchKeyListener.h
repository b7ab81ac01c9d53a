// The side keys while the intro video plays: they change the video's volume in steps of 3, up to 30.
// Registered by BVideoPlayer on its form.
#pragma once
#include "osp/Media.h"
#include "osp/Ui.h"

class PlayerTouchKeyListener : public virtual Osp::Ui::IKeyEventListener, public virtual Osp::Ui::ITouchEventListener {
public:
    explicit PlayerTouchKeyListener(Osp::Media::Player* player) : m_pPlayer(player) {}
    ~PlayerTouchKeyListener() override {}
    void OnKeyPressed(const Osp::Ui::Control& source, Osp::Ui::KeyCode key) override;
    // No effect on this device: only a pressed side key changes the volume; touches go to the video form.
    void OnKeyReleased(const Osp::Ui::Control&, Osp::Ui::KeyCode) override {}
    void OnKeyLongPressed(const Osp::Ui::Control&, Osp::Ui::KeyCode) override {}
    void OnTouchPressed(const Osp::Ui::Control&, const Osp::Ui::Point&, const Osp::Ui::TouchEventInfo&) override {}
    void OnTouchLongPressed(const Osp::Ui::Control&, const Osp::Ui::Point&, const Osp::Ui::TouchEventInfo&) override {}
    void OnTouchReleased(const Osp::Ui::Control&, const Osp::Ui::Point&, const Osp::Ui::TouchEventInfo&) override {}
    void OnTouchMoved(const Osp::Ui::Control&, const Osp::Ui::Point&, const Osp::Ui::TouchEventInfo&) override {}
    void OnTouchDoublePressed(const Osp::Ui::Control&, const Osp::Ui::Point&, const Osp::Ui::TouchEventInfo&) override {
    }
    void OnTouchFocusIn(const Osp::Ui::Control&, const Osp::Ui::Point&, const Osp::Ui::TouchEventInfo&) override {}
    void OnTouchFocusOut(const Osp::Ui::Control&, const Osp::Ui::Point&, const Osp::Ui::TouchEventInfo&) override {}

    Osp::Media::Player* m_pPlayer;
};
