/*
 * Offers the accelerometer through one listener slot shared by the whole host. A manager fills the
 * slot when a listener is added and remembers which one it set, so that it later clears only its
 * own.
 */
#include "osp/Uix.h"
#include "HostInternal.h"

namespace Osp {
namespace Uix {

using namespace Osp::Base;

result SensorData::GetValue(int key, float& value) const {
    switch (key) {
        case ACCELERATION_DATA_KEY_X: value = x; return E_SUCCESS;
        case ACCELERATION_DATA_KEY_Y: value = y; return E_SUCCESS;
        case ACCELERATION_DATA_KEY_Z: value = z; return E_SUCCESS;
        // A float holds whole numbers exactly only up to 16777216, so a larger timestamp may be
        // rounded; the long overload returns it exactly.
        case ACCELERATION_DATA_KEY_TIMESTAMP: value = static_cast<float>(timestamp); return E_SUCCESS;
    }
    return E_INVALID_ARG;
}

result SensorData::GetValue(int key, long& value) const {
    if (key != ACCELERATION_DATA_KEY_TIMESTAMP) return E_INVALID_ARG;
    value = timestamp;
    return E_SUCCESS;
}

SensorManager::~SensorManager() {
    // Another manager may have taken the slot since, and its listener must stay.
    if (m_listener && host::RT().sensorListener == m_listener) host::RT().sensorListener = nullptr;
}

result SensorManager::Construct() {
    m_constructed = true;
    return E_SUCCESS;
}

bool SensorManager::IsAvailable(SensorType type) const { return m_constructed && type == SENSOR_TYPE_ACCELERATION; }

result SensorManager::AddSensorListener(ISensorEventListener& listener, SensorType type, long intervalMs, bool) {
    if (!IsAvailable(type)) return E_DEVICE_UNAVAILABLE;
    if (intervalMs <= 0) return E_INVALID_ARG;
    m_listener = &listener;
    // Replaces whatever listener was there, even another manager's.
    host::RT().sensorListener = &listener;
    host::RT().sensorIntervalMs = intervalMs;
    // The first sample is due a full interval from now: added at 1000 with 50, it is due at 1050.
    host::RT().nextSensorMs = host::NowMs() + intervalMs;
    return E_SUCCESS;
}

result SensorManager::RemoveSensorListener(ISensorEventListener& listener, SensorType) {
    if (m_listener != &listener) return E_OBJ_NOT_FOUND;
    if (host::RT().sensorListener == &listener) host::RT().sensorListener = nullptr;
    m_listener = nullptr;
    return E_SUCCESS;
}

}  // namespace Uix
}  // namespace Osp
