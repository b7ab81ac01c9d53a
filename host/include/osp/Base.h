// Base types of the platform stand-in: results, objects, strings, lists and the one-shot timer.
// The game only sees these calls; the host behind them is ours (see host/src).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// What only the host may call on these classes is private, with the host's own door as friend
// (host/PlatformAccess.h, which lies outside the game's include path).
namespace host {
enum TouchPhase : int;
struct PlatformAccess;
}  // namespace host

namespace Osp {
namespace Base {

typedef int result;
enum : result {
    E_SUCCESS = 0,
    E_FAILURE = 1,
    E_INVALID_ARG,
    E_INVALID_STATE,
    E_OUT_OF_MEMORY,
    E_OBJ_NOT_FOUND,
    E_FILE_NOT_FOUND,
    E_END_OF_FILE,
    E_ILLEGAL_ACCESS,
    E_STORAGE_FULL,
    E_SYSTEM,
    E_DEVICE_UNAVAILABLE,
    E_UNSUPPORTED_OPERATION,
    E_FILE_ALREADY_EXIST,
    E_OBJECT_LOCKED,
    E_WOULD_BLOCK,           // a non-blocking call has nothing to do yet: ask again later
    E_HOST_NOT_FOUND,        // a name lookup found no address
    E_CONNECTION_FAILED,     // a connection could not be made, or broke
    E_CERTIFICATE_REJECTED,  // a secure peer's certificate did not verify for its name
    E_NETWORK_UNAVAILABLE,   // the device offers no network services
    E_OVERFLOW,              // what arrived does not fit the buffer given
};
inline bool IsFailed(result r) { return r != E_SUCCESS; }

// Result of the last platform call on this thread, as the platform reports it.
result GetLastResult();
void SetLastResult(result r);
const char* GetErrorMessage(result r);

class Object {
public:
    virtual ~Object() {}
};

// Text of the platform: kept as UTF-8; wide text is converted on the way in.
class String : public Object {
public:
    String() {}
    String(const char* text) : m_text(text ? text : "") {}
    String(const wchar_t* text);
    String(const std::string& text) : m_text(text) {}
    const std::string& Utf8() const { return m_text; }
    const char* GetPointer() const { return m_text.c_str(); }
    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool operator==(const String& o) const { return m_text == o.m_text; }
    bool operator!=(const String& o) const { return m_text != o.m_text; }
    result Append(const String& o) {
        m_text += o.m_text;
        return E_SUCCESS;
    }

private:
    std::string m_text;
};

namespace Collection {

// A list of object pointers; the list does not own them unless asked to free them.
class ArrayList : public Object {
public:
    result Construct(int capacity = 10);
    result Add(const Object& obj);
    Object* GetAt(int index) const;
    int GetCount() const { return static_cast<int>(m_items.size()); }
    result RemoveAt(int index, bool deallocate = false);
    void RemoveAll(bool deallocate = false);
    ~ArrayList() override;

private:
    std::vector<Object*> m_items;
};
typedef ArrayList IList;

}  // namespace Collection

namespace Runtime {

class Timer;
class ITimerEventListener {
public:
    virtual ~ITimerEventListener() {}
    virtual void OnTimerExpired(Timer& timer) = 0;
};

// One-shot timer: Start arms it once; the expiry arrives on the event loop.
class Timer : public Object {
public:
    Timer();
    ~Timer() override;
    result Construct(ITimerEventListener& listener);
    result Start(int ms);
    result Cancel();

private:
    friend struct ::host::PlatformAccess;
    bool IsArmed() const { return m_armed; }
    int64_t DueTick() const { return m_due; }
    // Called by the host's event loop when the timer is due.
    void Fire();

    ITimerEventListener* m_listener = nullptr;
    bool m_armed = false;
    int64_t m_due = 0;
};

// Only the calling thread waits; the event loop does not run meanwhile.
class Thread {
public:
    static result Sleep(long milliSeconds);
};

}  // namespace Runtime
}  // namespace Base
}  // namespace Osp
