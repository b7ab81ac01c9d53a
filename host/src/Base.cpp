/*
 * Holds the basic services of the host: the last result, error names, wide text turned into UTF-8,
 * a list of object pointers, sleeping and timers. A timer does not run by itself: Construct enters
 * it in the runtime's shared list, Start notes when it is due, and the event loop picks the
 * earliest armed one and calls Fire. Timer times come from the host's clock, so headless they
 * follow virtual time, while Sleep takes real time.
 */
#include <time.h>
#include <algorithm>
#include <cerrno>
#include <cwchar>
#include "HostInternal.h"

namespace Osp {
namespace Base {

// One value for the whole process, shared by its threads.
static result s_lastResult = E_SUCCESS;
result GetLastResult() { return s_lastResult; }
void SetLastResult(result r) { s_lastResult = r; }

const char* GetErrorMessage(result r) {
    switch (r) {
        case E_SUCCESS: return "E_SUCCESS";
        case E_FAILURE: return "E_FAILURE";
        case E_INVALID_ARG: return "E_INVALID_ARG";
        case E_INVALID_STATE: return "E_INVALID_STATE";
        case E_OUT_OF_MEMORY: return "E_OUT_OF_MEMORY";
        case E_OBJ_NOT_FOUND: return "E_OBJ_NOT_FOUND";
        case E_FILE_NOT_FOUND: return "E_FILE_NOT_FOUND";
        case E_END_OF_FILE: return "E_END_OF_FILE";
        case E_ILLEGAL_ACCESS: return "E_ILLEGAL_ACCESS";
        case E_STORAGE_FULL: return "E_STORAGE_FULL";
        case E_SYSTEM: return "E_SYSTEM";
        case E_DEVICE_UNAVAILABLE: return "E_DEVICE_UNAVAILABLE";
        case E_UNSUPPORTED_OPERATION: return "E_UNSUPPORTED_OPERATION";
        case E_FILE_ALREADY_EXIST: return "E_FILE_ALREADY_EXIST";
        case E_OBJECT_LOCKED: return "E_OBJECT_LOCKED";
        case E_WOULD_BLOCK: return "E_WOULD_BLOCK";
        case E_HOST_NOT_FOUND: return "E_HOST_NOT_FOUND";
        case E_CONNECTION_FAILED: return "E_CONNECTION_FAILED";
        case E_CERTIFICATE_REJECTED: return "E_CERTIFICATE_REJECTED";
        case E_NETWORK_UNAVAILABLE: return "E_NETWORK_UNAVAILABLE";
    }
    return "E_UNKNOWN";
}

String::String(const wchar_t* text) {
    // Null gives an empty string.
    if (!text) return;
    // Wide text is UTF-32 here; encode it as UTF-8.
    for (; *text; ++text) {
        uint32_t c = static_cast<uint32_t>(*text);
        if (c < 0x80) {
            m_text += static_cast<char>(c);
        } else if (c < 0x800) {
            m_text += static_cast<char>(0xC0 | (c >> 6));
            m_text += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits: the euro sign, 0x20AC, becomes E2 82 AC.
            m_text += static_cast<char>(0xE0 | (c >> 12));
            m_text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            m_text += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            m_text += static_cast<char>(0xF0 | (c >> 18));
            m_text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            m_text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            m_text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
}

namespace Collection {

result ArrayList::Construct(int capacity) {
    if (capacity < 0) return E_INVALID_ARG;
    // Only reserves room; the list stays empty and can grow past it.
    m_items.reserve(static_cast<size_t>(capacity));
    return E_SUCCESS;
}

result ArrayList::Add(const Object& obj) {
    // The pointer is stored, not a copy, so the object must live as long as its entry is used.
    m_items.push_back(const_cast<Object*>(&obj));
    return E_SUCCESS;
}

Object* ArrayList::GetAt(int index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return m_items[static_cast<size_t>(index)];
}

result ArrayList::RemoveAt(int index, bool deallocate) {
    if (index < 0 || index >= GetCount()) return E_INVALID_ARG;
    if (deallocate) delete m_items[static_cast<size_t>(index)];
    // Later entries move down by one, so a loop that removes several goes from the end.
    m_items.erase(m_items.begin() + index);
    return E_SUCCESS;
}

void ArrayList::RemoveAll(bool deallocate) {
    if (deallocate)
        for (Object* o : m_items) delete o;
    m_items.clear();
}

// Leaves the objects alone; an owner calls RemoveAll(true) first.
ArrayList::~ArrayList() {}

}  // namespace Collection

namespace Runtime {

result Thread::Sleep(long milliSeconds) {
    if (milliSeconds < 0) return E_INVALID_ARG;
    struct timespec t = {milliSeconds / 1000, (milliSeconds % 1000) * 1000000L};
    // A signal can end the sleep early. The time left is written back into t, so the next round
    // sleeps only for the rest.
    while (::nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
    return E_SUCCESS;
}

Timer::Timer() {}

Timer::~Timer() {
    auto& t = host::RT().timers;
    // Without this the event loop would follow a pointer to a destroyed timer.
    t.erase(std::remove(t.begin(), t.end(), this), t.end());
}

result Timer::Construct(ITimerEventListener& listener) {
    m_listener = &listener;
    host::RT().timers.push_back(this);
    return E_SUCCESS;
}

result Timer::Start(int ms) {
    if (!m_listener) return E_INVALID_STATE;
    if (ms < 0) return E_INVALID_ARG;
    m_armed = true;
    // Starting a timer that is already armed just moves its due time.
    m_due = host::NowMs() + ms;
    return E_SUCCESS;
}

result Timer::Cancel() {
    // The timer stays in the list with its listener and can be started again.
    m_armed = false;
    return E_SUCCESS;
}

void Timer::Fire() {
    // Disarmed before the call, because the listener may call Start again; clearing the flag
    // afterwards would undo that. Each Start gives one expiry.
    m_armed = false;
    if (m_listener) m_listener->OnTimerExpired(*this);
}

}  // namespace Runtime
}  // namespace Base
}  // namespace Osp
