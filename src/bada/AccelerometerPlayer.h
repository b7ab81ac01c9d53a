// Listener of the acceleration sensor: keeps the last sample and the change between the last two.
#pragma once
#include "osp/Uix.h"

class AccelerometerPlayer : public Osp::Uix::ISensorEventListener {
public:
    ~AccelerometerPlayer() override;
    bool RegisterSensor();
    bool StartSensor();
    bool StopSensor();
    bool UnRegisterSensor() { return StopSensor(); }
    void OnDataReceived(Osp::Uix::SensorType type, Osp::Uix::SensorData& data, Osp::Base::result r) override;

private:
    Osp::Uix::SensorManager m_SensorManager;
    unsigned char m_bStarted = 0;
};
