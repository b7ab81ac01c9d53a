// Controls, touch and key listeners of the platform stand-in.
#pragma once
#include <string>
#include <vector>
#include "osp/Base.h"

namespace Osp {
namespace Graphics {

struct Rectangle {
    int x = 0, y = 0, width = 0, height = 0;
    Rectangle() {}
    Rectangle(int px, int py, int w, int h) : x(px), y(py), width(w), height(h) {}
    bool Contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

// A drawing buffer of 32-bit RGBA pixels, rows top first.
struct BufferInfo {
    int width = 0, height = 0;
    int pitch = 0;  // bytes per row
    int bitsPerPixel = 32;
    void* pPixels = nullptr;
};

}  // namespace Graphics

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
    KEY_END = 3,  // the phone's end key (Escape in the window)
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

class Container;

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

    Osp::Graphics::Rectangle GetBounds() const { return Osp::Graphics::Rectangle(m_x, m_y, m_width, m_height); }
    Osp::Base::result SetBounds(const Osp::Graphics::Rectangle& r);
    Osp::Base::result SetShowState(bool show);
    bool GetShowState() const { return m_shown; }
    Osp::Base::result Draw();
    Osp::Base::result Show();
    Osp::Base::result SetFocus();
    Container* GetParent() const { return m_parent; }

protected:
    friend class Container;
    int m_x = 0, m_y = 0;
    int m_width = 480, m_height = 800;
    bool m_shown = true;
    Container* m_parent = nullptr;

private:
    friend struct ::host::PlatformAccess;
    // Input delivered to the listeners.
    void DeliverTouch(host::TouchPhase phase, const Point& pos, int pointId) const;
    void DeliverKey(KeyCode key, bool pressed) const;
    // What the host has drawn of the control: how often Draw and Show were called.
    int DrawCount() const { return m_draws; }
    int ShowCount() const { return m_shows; }

    std::vector<ITouchEventListener*> m_touchListeners;
    std::vector<IKeyEventListener*> m_keyListeners;
    bool m_multipoint = false;
    int m_draws = 0, m_shows = 0;
};

// A control holding others. Controls added belong to the container: removing one deletes it.
class Container : public Control {
public:
    ~Container() override;
    Osp::Base::result AddControl(const Control& control);
    Osp::Base::result RemoveControl(const Control& control);
    void RemoveAllControls();
    int GetControlCount() const { return static_cast<int>(m_children.size()); }
    Control* GetControl(int index) const;
    bool HasControl(const Control& control) const;

private:
    friend struct ::host::PlatformAccess;
    // The deepest shown control under a point of this container's coordinates.
    const Control* HitTest(int x, int y, int& localX, int& localY) const;

    std::vector<Control*> m_children;
};

namespace Controls {

class Form;

// The application frame. A form added to it stands in front of the game's surface and takes the
// touches while it is there; the side keys reach the frame's listeners and then the form's.
class Frame : public Container {
public:
    void SetOrientation(Orientation o) { m_orientation = o; }
    Orientation GetOrientation() const { return m_orientation; }
    // The form in front, or null.
    Form* GetCurrentForm() const;

private:
    friend struct ::host::PlatformAccess;
    // The frame as a new run has it (no listeners, no forms).
    void Reset();
    // A touch at a point of the landscape view; false when no form takes it.
    bool RouteTouchToForm(host::TouchPhase phase, int viewX, int viewY, int pointId);
    void RouteKey(KeyCode key, bool pressed) const;

    Orientation m_orientation = ORIENTATION_NONE;
};

class Form : public Container {
public:
    Osp::Base::result Construct(int formStyle);
    Osp::Base::result SetOrientation(Orientation o);
    Orientation GetOrientation() const { return m_orientation; }

private:
    Orientation m_orientation = ORIENTATION_PORTRAIT;
};

// A panel with a background buffer that a media player draws into.
class OverlayPanel : public Container {
public:
    ~OverlayPanel() override;
    Osp::Base::result Construct(const Osp::Graphics::Rectangle& rect);
    Osp::Base::result GetBackgroundBufferInfo(Osp::Graphics::BufferInfo& info);

private:
    friend struct ::host::PlatformAccess;
    // The background pixels (RGBA, the panel's size).
    const std::vector<uint8_t>& Background() const { return m_pixels; }

    std::vector<uint8_t> m_pixels;
};

enum BackgroundStyle { BACKGROUND_STYLE_DEFAULT = 0, BACKGROUND_STYLE_NONE = 1 };
enum GroupStyle { GROUP_STYLE_NONE = 0 };

// A horizontal slider; a touch on it moves the value to the touched place before the listeners hear.
class Slider : public Control {
public:
    Osp::Base::result Construct(const Osp::Graphics::Rectangle& rect, BackgroundStyle style, bool showTitle,
                                int minValue, int maxValue, GroupStyle group = GROUP_STYLE_NONE);
    Osp::Base::result SetValue(int value);
    int GetValue() const { return m_value; }
    int GetMinValue() const { return m_min; }
    int GetMaxValue() const { return m_max; }

private:
    friend struct ::host::PlatformAccess;
    void SetValueFromX(int localX);

    int m_min = 0, m_max = 100, m_value = 0;
};

class Button : public Control {
public:
    Osp::Base::result Construct(const Osp::Graphics::Rectangle& rect, const Osp::Base::String& text);
    Osp::Base::result SetText(const Osp::Base::String& text);
    Osp::Base::String GetText() const { return m_text; }

private:
    Osp::Base::String m_text;
};

}  // namespace Controls
}  // namespace Ui
}  // namespace Osp
