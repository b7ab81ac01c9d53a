// The few UI controls the intro video uses (form, overlay panel, slider, button), how touches reach
// them while a form stands in the frame, and how the host draws them over the game's picture.
#include <algorithm>
#include "HostInternal.h"
#include "osp/Ui.h"

namespace {

// Controls removed while an event is being delivered (an exit button deleting its own form) are
// deleted once the delivery is over.
std::vector<Osp::Ui::Control*>& Removed() {
    static std::vector<Osp::Ui::Control*> s_removed;
    return s_removed;
}

}  // namespace

namespace Osp {
namespace Ui {

using Osp::Base::E_INVALID_ARG;
using Osp::Base::E_OBJ_NOT_FOUND;
using Osp::Base::E_SUCCESS;
using Osp::Base::result;
using Osp::Graphics::Rectangle;

result Control::SetBounds(const Rectangle& r) {
    if (r.width < 0 || r.height < 0) return E_INVALID_ARG;
    m_x = r.x;
    m_y = r.y;
    m_width = r.width;
    m_height = r.height;
    return E_SUCCESS;
}

result Control::SetShowState(bool show) {
    m_shown = show;
    return E_SUCCESS;
}

result Control::Draw() {
    ++m_draws;
    return E_SUCCESS;
}

result Control::Show() {
    ++m_shows;
    return E_SUCCESS;
}

result Control::SetFocus() { return E_SUCCESS; }

Container::~Container() { RemoveAllControls(); }

// Stores a pointer to the control itself and takes it over in spite of the const reference:
// CollectControls deletes it after its removal, so it has to come from new. A control that still
// has a parent is refused.
result Container::AddControl(const Control& control) {
    Control* c = const_cast<Control*>(&control);
    if (c == this || c->m_parent) return E_INVALID_ARG;
    c->m_parent = this;
    m_children.push_back(c);
    return E_SUCCESS;
}

// Hands the control to the Removed list instead of deleting it, so the caller's pointer stays good
// until the next CollectControls. The pointer is copied out before erase, which invalidates the
// iterator.
result Container::RemoveControl(const Control& control) {
    auto it = std::find(m_children.begin(), m_children.end(), &control);
    if (it == m_children.end()) return E_OBJ_NOT_FOUND;
    Control* c = *it;
    m_children.erase(it);
    c->m_parent = nullptr;
    Removed().push_back(c);
    return E_SUCCESS;
}

void Container::RemoveAllControls() {
    for (Control* c : m_children) {
        c->m_parent = nullptr;
        Removed().push_back(c);
    }
    m_children.clear();
}

Control* Container::GetControl(int index) const {
    return index >= 0 && index < GetControlCount() ? m_children[index] : nullptr;
}

bool Container::HasControl(const Control& control) const {
    return std::find(m_children.begin(), m_children.end(), &control) != m_children.end();
}

// x and y are relative to this container, the results to the control found. With a panel at (20,
// 10) holding a 10 x 10 button at (25, 25), point (50, 40) becomes (30, 30) in the panel and (5,
// 5) in the button. A container whose children are missed is itself the hit.
const Control* Container::HitTest(int x, int y, int& localX, int& localY) const {
    // Later controls lie on top.
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        const Control* c = *it;
        if (!c->GetShowState() || !c->GetBounds().Contains(x, y)) continue;
        int cx = x - c->GetBounds().x, cy = y - c->GetBounds().y;
        if (auto* inner = dynamic_cast<const Container*>(c)) {
            if (const Control* hit = inner->HitTest(cx, cy, localX, localY)) return hit;
        }
        localX = cx;
        localY = cy;
        return c;
    }
    return nullptr;
}

namespace Controls {

// Searches from the end, so of several forms the one added last is current; children that are not
// forms are passed over.
Form* Frame::GetCurrentForm() const {
    for (int i = GetControlCount() - 1; i >= 0; --i)
        if (auto* f = dynamic_cast<Form*>(GetControl(i))) return f;
    return nullptr;
}

// Deletes the children right here, so it must not run while one of them is still handling an
// event. The assignment renews just the Control part, hence the separate line for the orientation.
void Frame::Reset() {
    RemoveAllControls();
    host::CollectControls();
    *static_cast<Control*>(this) = Control();
    m_orientation = ORIENTATION_NONE;
}

// Returns false if no shown form stands in the frame. The control is looked up afresh for each
// phase, so a finger sliding from one control to another is reported to the new one.
bool Frame::RouteTouchToForm(host::TouchPhase phase, int viewX, int viewY, int pointId) {
    Form* form = GetCurrentForm();
    if (!form || !form->GetShowState()) return false;
    int x = viewX, y = viewY;
    if (form->GetOrientation() != ORIENTATION_LANDSCAPE) host::ViewToDevice(viewX, viewY, x, y);
    int lx = 0, ly = 0;
    const Control* hit = host::PlatformAccess::HitTest(*form, x, y, lx, ly);
    if (!hit) hit = form, lx = x, ly = y;
    // The slider takes its value before the touch is delivered, so the receiver already finds the
    // new one; a release leaves the value alone.
    if (phase != host::TOUCH_RELEASED)
        if (auto* slider = dynamic_cast<const Slider*>(hit))
            host::PlatformAccess::SetValueFromX(const_cast<Slider&>(*slider), lx);
    host::PlatformAccess::DeliverTouch(*hit, phase, Point(lx, ly), pointId);
    return true;
}

void Frame::RouteKey(KeyCode key, bool pressed) const {
    if (Form* form = GetCurrentForm()) host::PlatformAccess::DeliverKey(*form, key, pressed);
}

// Sets the portrait size, so it has to come before SetOrientation: called afterwards it would put
// a portrait size on a landscape form.
result Form::Construct(int) {
    m_x = m_y = 0;
    m_width = host::kDeviceWidth;
    m_height = host::kDeviceHeight;
    return E_SUCCESS;
}

result Form::SetOrientation(Orientation o) {
    m_orientation = o;
    bool landscape = o == ORIENTATION_LANDSCAPE;
    m_width = landscape ? host::kViewWidth : host::kDeviceWidth;
    m_height = landscape ? host::kViewHeight : host::kDeviceHeight;
    return E_SUCCESS;
}

result OverlayPanel::Construct(const Rectangle& rect) {
    // The upper limit holds the buffer to 4096 * 4096 * 4 bytes, 64 MiB. DrawControls indexes the
    // pixels by the bounds, so the two have to change together.
    if (rect.width <= 0 || rect.height <= 0 || rect.width > 4096 || rect.height > 4096) return E_INVALID_ARG;
    SetBounds(rect);
    m_pixels.assign(static_cast<size_t>(rect.width) * rect.height * 4, 0);
    return E_SUCCESS;
}

result OverlayPanel::GetBackgroundBufferInfo(Osp::Graphics::BufferInfo& info) {
    if (m_pixels.empty()) return Osp::Base::E_INVALID_STATE;
    info.width = m_width;
    info.height = m_height;
    info.pitch = m_width * 4;
    info.bitsPerPixel = 32;
    info.pPixels = m_pixels.data();
    return E_SUCCESS;
}

// The destructor body runs while m_pixels still exists, so the players let go of the buffer before
// it is freed.
OverlayPanel::~OverlayPanel() { host::DetachVideoTarget(m_pixels.data()); }

result Slider::Construct(const Rectangle& rect, BackgroundStyle, bool, int minValue, int maxValue, GroupStyle) {
    if (minValue >= maxValue) return E_INVALID_ARG;
    SetBounds(rect);
    m_min = minValue;
    m_max = maxValue;
    m_value = minValue;
    return E_SUCCESS;
}

result Slider::SetValue(int value) {
    if (value < m_min || value > m_max) return E_INVALID_ARG;
    m_value = value;
    return E_SUCCESS;
}

// Maps the first pixel to the minimum and the last to the maximum, rounding down: width 101 and
// range 0 to 10 give 5 at x = 50 and 9 at x = 99. A width of 1 would divide by zero.
void Slider::SetValueFromX(int localX) {
    if (m_width <= 1) return;
    int x = std::max(0, std::min(localX, m_width - 1));
    m_value = m_min + (m_max - m_min) * x / (m_width - 1);
}

result Button::Construct(const Rectangle& rect, const Osp::Base::String& text) {
    SetBounds(rect);
    m_text = text;
    return E_SUCCESS;
}

result Button::SetText(const Osp::Base::String& text) {
    m_text = text;
    return E_SUCCESS;
}

}  // namespace Controls
}  // namespace Ui
}  // namespace Osp

namespace host {

namespace {

using namespace Osp::Ui;
using namespace Osp::Ui::Controls;

// Clips to the view and draws nothing for a zero or negative size, which can arise when a small
// button's inner area is shrunk by its border. rgba must have the full view size.
void Fill(std::vector<uint8_t>& rgba, int x, int y, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    for (int yy = std::max(0, y); yy < std::min(kViewHeight, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(kViewWidth, x + w); ++xx) {
            uint8_t* p = &rgba[(static_cast<size_t>(yy) * kViewWidth + xx) * 4];
            p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
        }
}

// The three labels the video uses, drawn as simple shapes in the button's middle.
void DrawLabel(std::vector<uint8_t>& rgba, const std::string& text, int x, int y, int w, int h) {
    int cx = x + w / 2, cy = y + h / 2, s = std::min(w, h) / 4;
    if (text == "||") {
        Fill(rgba, cx - s, cy - s, s * 2 / 3, 2 * s, 255, 255, 255);
        Fill(rgba, cx + s / 3, cy - s, s * 2 / 3, 2 * s, 255, 255, 255);
    } else if (text == "|>") {
        // The rows grow and then shrink to form a triangle pointing right: with s = 10, row 0 is 1
        // pixel wide, row 10 is 11 and row 19 is 2.
        for (int i = 0; i < 2 * s; ++i) Fill(rgba, cx - s, cy - s + i, std::min(i, 2 * s - i) + 1, 1, 255, 255, 255);
    } else {
        for (int i = -s; i <= s; ++i) {
            Fill(rgba, cx + i - 1, cy + i - 1, 3, 3, 255, 255, 255);
            Fill(rgba, cx + i - 1, cy - i - 1, 3, 3, 255, 255, 255);
        }
    }
}

// Draws in list order, so later controls cover earlier ones, the reverse of the order in which
// HitTest looks. A hidden control is skipped with its children. ox and oy are the parent's corner
// in the view.
void DrawControls(const Container& parent, int ox, int oy, std::vector<uint8_t>& rgba) {
    for (int i = 0; i < parent.GetControlCount(); ++i) {
        const Control* c = parent.GetControl(i);
        if (!c->GetShowState()) continue;
        Osp::Graphics::Rectangle r = c->GetBounds();
        int x = ox + r.x, y = oy + r.y;
        if (auto* panel = dynamic_cast<const OverlayPanel*>(c)) {
            const std::vector<uint8_t>& bg = host::PlatformAccess::Background(*panel);
            for (int yy = 0; yy < r.height; ++yy) {
                int vy = y + yy;
                if (vy < 0 || vy >= kViewHeight) continue;
                for (int xx = 0; xx < r.width; ++xx) {
                    int vx = x + xx;
                    if (vx < 0 || vx >= kViewWidth) continue;
                    const uint8_t* s = &bg[(static_cast<size_t>(yy) * r.width + xx) * 4];
                    uint8_t* d = &rgba[(static_cast<size_t>(vy) * kViewWidth + vx) * 4];
                    d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = 255;
                }
            }
        } else if (auto* slider = dynamic_cast<const Slider*>(c)) {
            Fill(rgba, x, y + r.height / 2 - 3, r.width, 6, 90, 90, 90);
            int span = slider->GetMaxValue() - slider->GetMinValue();
            // The inverse of SetValueFromX: value 5 of 0 to 10 at width 101 gives 50. The knob is
            // 12 wide and centred there.
            int pos = span > 0 ? (slider->GetValue() - slider->GetMinValue()) * (r.width - 1) / span : 0;
            Fill(rgba, x, y + r.height / 2 - 3, pos, 6, 230, 230, 230);
            Fill(rgba, x + pos - 6, y + 4, 12, r.height - 8, 255, 255, 255);
        } else if (auto* button = dynamic_cast<const Button*>(c)) {
            Fill(rgba, x, y, r.width, r.height, 200, 200, 200);
            Fill(rgba, x + 2, y + 2, r.width - 4, r.height - 4, 40, 40, 40);
            DrawLabel(rgba, button->GetText().Utf8(), x, y, r.width, r.height);
        }
        if (auto* inner = dynamic_cast<const Container*>(c)) DrawControls(*inner, x, y, rgba);
    }
}

}  // namespace

void CollectControls() {
    while (!Removed().empty()) {
        std::vector<Control*> batch;
        // Swapped out first because deleting a container pushes onto Removed(), which would upset
        // a loop running over it.
        batch.swap(Removed());
        for (Control* c : batch) delete c;  // a container's children join the next batch
    }
}

void ComposeForms(std::vector<uint8_t>& rgba) {
    Form* form = RT().frameControl.GetCurrentForm();
    // Only a landscape form covers the landscape view the way the host shows it.
    if (!form || !form->GetShowState() || form->GetOrientation() != ORIENTATION_LANDSCAPE) return;
    // The drawing functions index by the view size, so a picture of another size is left
    // untouched.
    if (rgba.size() != static_cast<size_t>(kViewWidth) * kViewHeight * 4) return;
    Fill(rgba, 0, 0, kViewWidth, kViewHeight, 0, 0, 0);
    DrawControls(*form, 0, 0, rgba);
}

}  // namespace host
