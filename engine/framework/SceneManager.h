#pragma once

#include "engine/core/SmartPtr.h"
#include "engine/core/iTask.h"
#include "engine/core/messages/iMessageListener.h"

#include <memory>

namespace QV
{

class AnimTree;
class DataManager;
class GameNode;
class LuaState;
class LuaVar;
class Modifier;
class ObjectFactory;
class Scene;

/// Switches from one scene to the next by name, at the start of a frame, and lets the current scene veto the closing
/// of the window. Scripts get the globals `scene`, `scenesNode`, `gotoScene`, `createScene` and `getScene`.
class SceneManager : public iTask, public iMessageListener
{
public:
    SceneManager(GameNode& root, std::shared_ptr<AnimTree> animTree, LuaState& lua, std::shared_ptr<DataManager> data,
                 ObjectFactory& factory);
    ~SceneManager() override;

    /// Asks for a new scene from the data of that name, in place of any earlier request. It comes with the second
    /// frame from now; "splash" with the next, and only then is the answer true. An unknown name is logged and leaves
    /// the current scene.
    bool GotoScene(const utf8string& name);
    /// Null before the first switch.
    Scene* GetCurrentScene() const { return currentScene.Get(); }

    /// From a name or a description. The scene joins the tree but is not activated.
    SmartPtr<Scene> CreateScene(const LuaVar& nameOrDescription);
    void AddScene(const utf8string& name, Scene* scene);
    /// Starts no switch; a pending one now goes to this scene's name.
    void SetNextScene(Scene& scene);
    void HideScenes();

    /// Every scene's animation group hangs on it.
    Modifier& GetRootModifier() const { return *rootModifier; }

    void Update(int ms) override;
    void OnMessage(const Message& message) override;

private:
    enum class State
    {
        Idle,
        Waiting,
        Switching,
    };

    void DefineLuaGlobals();
    SmartPtr<Scene> CreateNamedScene(const utf8string& name);
    void SwitchScene();
    void ActivateNextScene();
    void PublishCurrentScene();

    std::shared_ptr<AnimTree> animTree;
    LuaState& lua;
    std::shared_ptr<DataManager> data;
    ObjectFactory& factory;
    SmartPtr<GameNode> scenesNode;
    std::shared_ptr<Modifier> rootModifier;
    SmartPtr<Scene> currentScene;
    SmartPtr<Scene> nextScene;
    State state = State::Idle;
    utf8string requestedName;
};

/// The application's current scene; null when there is none.
Scene* GetCurrentScene();

/// SceneManager::GotoScene on the application's scene manager, if there is one.
void GotoScene(const utf8string& name);

} // namespace QV
