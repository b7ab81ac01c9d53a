// Controls, touch and key listeners of the platform stand-in.
#pragma once
#include <vector>
#include "osp/Base.h"

namespace Osp {
namespace Ui {

struct Point {
    int x = 0, y = 0;
    Point() {}
    Point(int px, int py) : x(px), y(py) {}
};

enum KeyCode {
    KEY_INVALID = 0,
    KEY_SIDE_UP = 1,
    KEY_SIDE_DOWN = 2,
};

enum Orientation { ORIENTATION_NONE = 0, ORIENTATION_PORTRAIT = 1, ORIENTATION_LANDSCAPE = 2 };

class Control;

class TouchEventInfo {
public:
    explicit TouchEventInfo(int pointId = 0) : m_pointId(pointId) {}
    int GetPointId() const { return m_pointId; }

private:
    int m_pointId;
};

class ITouchEventListener {
public:
    virtual ~ITouchEventListener() {}
    virtual void OnTouchPressed(const Control& source, const Point& pos, const TouchEventInfo& info) = 0;
    virtual void OnTouchMoved(const Control& source, const Point& pos, const TouchEventInfo& info) = 0;
    virtual void OnTouchReleased(const Control& source, const Point& pos, const TouchEventInfo& info) = 0;
    virtual void OnTouchLongPressed(const Control&, const Point&, const TouchEventInfo&) {}
    virtual void OnTouchDoublePressed(const Control&, const Point&, const TouchEventInfo&) {}
    virtual void OnTouchFocusIn(const Control&, const Point&, const TouchEventInfo&) {}
    virtual void OnTouchFocusOut(const Control&, const Point&, const TouchEventInfo&) {}
};

class IKeyEventListener {
public:
    virtual ~IKeyEventListener() {}
    virtual void OnKeyPressed(const Control& source, KeyCode key) = 0;
    virtual void OnKeyReleased(const Control& source, KeyCode key) = 0;
    virtual void OnKeyLongPressed(const Control& source, KeyCode key) = 0;
};

class Control : public Osp::Base::Object {
public:
    Osp::Base::result AddTouchEventListener(ITouchEventListener& listener);
    Osp::Base::result AddKeyEventListener(IKeyEventListener& listener);
    void RemoveTouchEventListener(ITouchEventListener& listener);
    void RemoveKeyEventListener(IKeyEventListener& listener);
    Osp::Base::result SetMultipointTouchEnabled(bool enable);
    bool IsMultipointTouchEnabled() const { return m_multipoint; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

    // Host side: deliver input to the listeners.
    void DeliverTouch(int phase, const Point& pos, int pointId) const;
    void DeliverKey(KeyCode key, bool pressed) const;

protected:
    int m_width = 480, m_height = 800;

private:
    std::vector<ITouchEventListener*> m_touchListeners;
    std::vector<IKeyEventListener*> m_keyListeners;
    bool m_multipoint = false;
};

namespace Controls {

class Frame : public Control {
public:
    void SetOrientation(Orientation o) { m_orientation = o; }
    Orientation GetOrientation() const { return m_orientation; }

private:
    Orientation m_orientation = ORIENTATION_NONE;
};

}  // namespace Controls
}  // namespace Ui
}  // namespace Osp
