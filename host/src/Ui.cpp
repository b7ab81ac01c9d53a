/*
 * Keeps each control's touch and key listeners and passes the host's input to them in the order
 * they were added. The lists hold bare pointers, so a listener must be removed before it is
 * destroyed. Delivery walks the live list, so a callback must not add or remove listeners of the
 * same kind on that control.
 */
#include "osp/Ui.h"
#include <algorithm>
#include "HostInternal.h"

namespace Osp {
namespace Ui {

using Osp::Base::E_SUCCESS;
using Osp::Base::result;

result Control::AddTouchEventListener(ITouchEventListener& listener) {
    m_touchListeners.push_back(&listener);
    return E_SUCCESS;
}

result Control::AddKeyEventListener(IKeyEventListener& listener) {
    m_keyListeners.push_back(&listener);
    return E_SUCCESS;
}

void Control::RemoveTouchEventListener(ITouchEventListener& listener) {
    // A listener added twice is called twice for each event, and one removal drops both entries.
    m_touchListeners.erase(std::remove(m_touchListeners.begin(), m_touchListeners.end(), &listener),
                           m_touchListeners.end());
}

void Control::RemoveKeyEventListener(IKeyEventListener& listener) {
    m_keyListeners.erase(std::remove(m_keyListeners.begin(), m_keyListeners.end(), &listener), m_keyListeners.end());
}

result Control::SetMultipointTouchEnabled(bool enable) {
    m_multipoint = enable;
    return E_SUCCESS;
}

// Any phase other than pressed or moved is delivered as a release.
void Control::DeliverTouch(host::TouchPhase phase, const Point& pos, int pointId) const {
    TouchEventInfo info(pointId);
    for (ITouchEventListener* l : m_touchListeners) {
        if (phase == host::TOUCH_PRESSED)
            l->OnTouchPressed(*this, pos, info);
        else if (phase == host::TOUCH_MOVED)
            l->OnTouchMoved(*this, pos, info);
        else
            l->OnTouchReleased(*this, pos, info);
    }
}

void Control::DeliverKey(KeyCode key, bool pressed) const {
    for (IKeyEventListener* l : m_keyListeners) {
        if (pressed)
            l->OnKeyPressed(*this, key);
        else
            l->OnKeyReleased(*this, key);
    }
}

}  // namespace Ui
}  // namespace Osp
