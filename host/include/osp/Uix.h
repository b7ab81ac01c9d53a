// Acceleration sensor of the platform stand-in.
#pragma once
#include "osp/Base.h"

namespace Osp {
namespace Uix {

enum SensorType { SENSOR_TYPE_ACCELERATION = 1 };

// Keys of an acceleration sample: 0 time stamp, then x, y, z.
enum AccelerationDataKey {
    ACCELERATION_DATA_KEY_TIMESTAMP = 0,
    ACCELERATION_DATA_KEY_X = 1,
    ACCELERATION_DATA_KEY_Y = 2,
    ACCELERATION_DATA_KEY_Z = 3,
};

class SensorData {
public:
    // Key is one of the AccelerationDataKey values. This overload is for the float axes and the
    // long one for the time stamp.
    Osp::Base::result GetValue(int key, float& value) const;
    Osp::Base::result GetValue(int key, long& value) const;
    // The event loop writes these fields directly: the injected tilt goes to x, y and z, and
    // timestamp takes the host's millisecond clock.
    float x = 0, y = 0, z = 0;
    long timestamp = 0;
};

class ISensorEventListener {
public:
    virtual ~ISensorEventListener() {}
    // The loop passes a sample that lives only for the call, so a listener copies what it wants to
    // keep.
    virtual void OnDataReceived(SensorType type, SensorData& data, Osp::Base::result r) = 0;
};

class SensorManager : public Osp::Base::Object {
public:
    ~SensorManager() override;
    Osp::Base::result Construct();
    bool IsAvailable(SensorType type) const;
    Osp::Base::result AddSensorListener(ISensorEventListener& listener, SensorType type, long intervalMs,
                                        bool dataChanged);
    Osp::Base::result RemoveSensorListener(ISensorEventListener& listener, SensorType type);

private:
    bool m_constructed = false;
    // A single pointer, so a manager remembers one listener at a time.
    ISensorEventListener* m_listener = nullptr;
};

}  // namespace Uix
}  // namespace Osp
