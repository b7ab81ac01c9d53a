// Application life cycle and frame of the platform stand-in.
#pragma once
#include "osp/Base.h"
#include "osp/Ui.h"

namespace Osp {
namespace App {

class AppRegistry {};

enum BatteryLevel { BATTERY_FULL, BATTERY_HIGH, BATTERY_LOW, BATTERY_CRITICAL, BATTERY_EMPTY };

// The application frame: owner of the one frame control the game draws into.
class AppFrame {
public:
    Osp::Ui::Controls::Frame* GetFrame();
};

class Application;
typedef Application* (*ApplicationInstanceFactory)();

class Application : public Osp::Base::Object {
public:
    Application();
    ~Application() override;

    // Creates the application, runs its life cycle and the event loop until it terminates.
    static Osp::Base::result Execute(ApplicationInstanceFactory factory, Osp::Base::Collection::IList* args);
    static Application* GetInstance();

    AppFrame* GetAppFrame();
    // The arguments the application was launched with, as new strings in a new list the caller
    // deletes (RemoveAll(true), then the list).
    Osp::Base::Collection::IList* GetAppArgumentListN() const;
    // Asks the event loop to end; OnAppTerminating follows.
    Osp::Base::result Terminate();

    virtual bool OnAppInitializing(AppRegistry& registry) = 0;
    virtual bool OnAppTerminating(AppRegistry& registry, bool urgentTermination = false) = 0;
    virtual void OnForeground() {}
    virtual void OnBackground() {}
    virtual void OnLowMemory() {}
    virtual void OnBatteryLevelChanged(BatteryLevel) {}
};

class AppManager {
public:
    static AppManager* GetInstance();
    // Opening other applications is not possible here; reported as unsupported.
    Osp::Base::result LaunchApplication(const Osp::Base::String& appId, Osp::Base::Collection::IList* args = nullptr);
};

}  // namespace App
}  // namespace Osp
