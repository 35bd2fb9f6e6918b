#pragma once

class FacebookManager;

/// What scenes and dialogs ask of the game's application, beyond the engine's.
class iGameApplication
{
public:
    /// The name of the quit question in its scene, and the id of its text.
    static constexpr const char* QuitQuestion = "QUESTION_QUIT";

    virtual ~iGameApplication() = default;

    /// Asks whether to quit, or quits where there is nothing to confirm.
    virtual void ShowQuitMessage() = 0;
    virtual FacebookManager* GetFacebookManager() = 0;
};

/// Null when the running application is not the game's.
iGameApplication* GetGameApplication();
