/*
 * Feeds samples of the acceleration sensor into the shared accBase and accD arrays, where
 * MainUpdate picks up the change on each frame. RegisterSensor must succeed before StartSensor
 * adds the object as a listener, and StopSensor, which the destructor also calls, takes it off
 * again.
 */
#include "bada/AccelerometerPlayer.h"
#include "bada/Kavrin.h"
#include "osp/Log.h"

using namespace Osp::Base;
using namespace Osp::Uix;

AccelerometerPlayer::~AccelerometerPlayer() { StopSensor(); }

bool AccelerometerPlayer::RegisterSensor() {
    if (IsFailed(m_SensorManager.Construct())) {
        AppLog("[Fail]InitSensor in RegisterSensor");
        return false;
    }
    return true;
}

bool AccelerometerPlayer::StartSensor() {
    if (m_bStarted) return true;
    if (!m_SensorManager.IsAvailable(SENSOR_TYPE_ACCELERATION)) {
        AppLog("Acceleration sensor is not available.");
        return false;
    }
    result r = m_SensorManager.AddSensorListener(*this, SENSOR_TYPE_ACCELERATION, 100, false);
    if (IsFailed(r)) {
        AppLog("Acceleration sensor can't start ! %s", GetErrorMessage(r));
        return false;
    }
    m_bStarted = 1;
    return true;
}

bool AccelerometerPlayer::StopSensor() {
    if (m_bStarted) {
        // On failure the started flag stays set, so a later call tries the removal again.
        if (IsFailed(m_SensorManager.RemoveSensorListener(*this, SENSOR_TYPE_ACCELERATION))) {
            AppLog("[Fail] RemoveSensorListener in __StopSensor.");
            return false;
        }
        m_bStarted = 0;
    }
    return true;
}

void AccelerometerPlayer::OnDataReceived(SensorType type, SensorData& data, result) {
    if (type != SENSOR_TYPE_ACCELERATION) return;
    // accD holds the previous sample until the last loop turns it into a difference: 0.2 followed
    // by 0.5 gives 0.3. The first sample is measured against zeros.
    for (int i = 0; i < 3; ++i) accD[i] = accBase[i];
    float x = 0, y = 0, z = 0;
    data.GetValue(ACCELERATION_DATA_KEY_X, x);
    data.GetValue(ACCELERATION_DATA_KEY_Y, y);
    data.GetValue(ACCELERATION_DATA_KEY_Z, z);
    // The sensor's y runs the other way from the game's.
    accBase[0] = x;
    accBase[1] = -y;
    accBase[2] = z;
    for (int i = 0; i < 3; ++i) accD[i] = accBase[i] - accD[i];
}
