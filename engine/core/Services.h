#pragma once

namespace QV
{

class AnimTree;
class ArchiveManager;
class DataManager;
class GameNode;
class GameSettings;
class iApplication;
class iGameWindow;
class InputHandler;
class LuaState;
class MessageSender;
class ObjectFactory;
class ParticleManager;
class PlayerManager;
class Renderer;
class ResourceManager;
class SceneManager;
class SoundManager;
class TaskManager;

/// How the lower layers reach the application's components. Nothing here is owned and any member may be null: whoever
/// owns a component (the application, or a test) enters it, and clears the entry before destroying it.
struct Services
{
    iApplication* application = nullptr;
    iGameWindow* window = nullptr;
    MessageSender* messageSender = nullptr;

    LuaState* luaState = nullptr;
    ObjectFactory* objectFactory = nullptr;
    GameSettings* settings = nullptr;

    ArchiveManager* archiveManager = nullptr;
    DataManager* dataManager = nullptr;
    ResourceManager* resourceManager = nullptr;
    PlayerManager* playerManager = nullptr;

    Renderer* renderer = nullptr;
    SoundManager* soundManager = nullptr;
    ParticleManager* particleManager = nullptr;

    GameNode* gameTree = nullptr;
    AnimTree* animTree = nullptr;

    TaskManager* taskManager = nullptr;
    InputHandler* inputHandler = nullptr;
    SceneManager* sceneManager = nullptr;
};

inline Services& GetServices()
{
    static constinit Services services;
    return services;
}

} // namespace QV
