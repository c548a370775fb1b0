#pragma once

#include "app/StartSettings.h"
#include "platform/core/Component.h"

namespace bingo {

// The start object: its start callback is the first of the game's own code to run. It applies the
// settings, prepares the app, creates the long-lived managers in order, opens the login screen and purges
// stale head pictures. Each step is guarded on its own, so one failing step does not stop the others.
class StartMain : public plat::Component {
public:
    explicit StartMain(StartSettings settings = {});

    [[nodiscard]] const StartSettings& settings() const { return settings_; }

    // Measures the world units per local unit of the start object.
    virtual void InitData();
    // Creates and initialises the managers.
    virtual void InitManager();

protected:
    void Start() override;

private:
    void ApplySettings();
    void ClearStoredData();
    void PrepareApplication();
    // Makes the component types of every layer known to templates.
    static void RegisterTemplateComponents();
    // Lets the puzzle table report its saves to the game progress.
    static void LinkPuzzleProgress();
    void OpenLoginScreen();
    void PurgeHeadPictureCache();

    StartSettings settings_;
};

} // namespace bingo
