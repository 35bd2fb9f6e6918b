#include "engine/framework/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/messages/MessageSender.h"
#include "engine/framework/Scene.h"
#include "engine/io/DataManager.h"
#include "engine/io/resources/ResourceManager.h"
#include "engine/scene/AnimTree.h"
#include "engine/script/LuaState.h"

namespace QV
{

SceneManager::SceneManager(GameNode& root, std::shared_ptr<AnimTree> animTree, LuaState& lua,
                           std::shared_ptr<DataManager> data, ObjectFactory& factory)
    : iTask("SceneManager"), animTree(animTree), lua(lua), data(std::move(data)), factory(factory),
      scenesNode(MakeSmart<GameNode>()), rootModifier(std::make_shared<ModifierRoot>("Scene Manager"))
{
    root.AddChildShared(scenesNode);
    animTree->AtEnd(rootModifier);
    animTree->SetCurrentSceneSource([this] { return currentScene.Get(); });
    DefineLuaGlobals();
    if (MessageSender* sender = GetServices().messageSender)
        sender->AddListener(this);
}

SceneManager::~SceneManager()
{
    animTree->SetCurrentSceneSource(nullptr);
    scenesNode->SetObsolete(true);
    rootModifier->SetCancelled(true);
}

void SceneManager::DefineLuaGlobals()
{
    LuaVar globals = lua.GetGlobals();
    globals["scenesNode"] = scenesNode;
    globals["getScene"] = [] { return LuaVar(); };

    // Scripts may keep these functions longer than the manager lives.
    globals["createScene"] = [](const LuaVar& wanted) {
        SceneManager* manager = GetServices().sceneManager;
        return manager ? manager->CreateScene(wanted) : nullptr;
    };
    globals["gotoScene"] = [](const LuaVar& wanted) {
        SceneManager* manager = GetServices().sceneManager;
        if (wanted.IsString())
            QV::GotoScene(wanted.ToString());
        else if (Scene* scene = wanted.ToObject<Scene>(); scene && manager)
            manager->SetNextScene(*scene);
    };
}

bool SceneManager::GotoScene(const utf8string& name)
{
    requestedName = name;
    state = name == "splash" ? State::Switching : State::Waiting;
    return state == State::Switching;
}

SmartPtr<Scene> SceneManager::CreateScene(const LuaVar& nameOrDescription)
{
    if (nameOrDescription.IsString())
        return CreateNamedScene(nameOrDescription.ToString());

    const SmartPtr<Scene> scene = factory.CreateObjectFromDescription<Scene>(nameOrDescription);
    if (scene)
        AddScene(scene->GetName(), scene.Get());
    else
        QV_LOG_ERROR("The description makes no scene.");
    return scene;
}

SmartPtr<Scene> SceneManager::CreateNamedScene(const utf8string& name)
{
    const SmartPtr<Scene> scene = data->CreateSceneFromData(name);
    if (!scene)
        QV_LOG_ERROR("There is no scene '%s'.", name.c_str());
    AddScene(name, scene.Get());
    return scene;
}

void SceneManager::AddScene(const utf8string& name, Scene* scene)
{
    if (!scene)
        return;
    scene->SetName(name);
    scenesNode->AddChild(scene);
    rootModifier->AtEnd(scene->GetAnimationGroup());
}

void SceneManager::SetNextScene(Scene& scene)
{
    nextScene = &scene;
    requestedName = scene.GetName();
}

void SceneManager::HideScenes()
{
    for (const SmartPtr<Scene>& scene : {currentScene, nextScene})
    {
        if (scene)
            scene->Hide();
    }
}

void SceneManager::Update(int /*ms*/)
{
    if (state == State::Waiting)
        state = State::Switching;
    else if (state == State::Switching)
        SwitchScene();
}

void SceneManager::SwitchScene()
{
    // Idle first, so that a request from any of the scenes' hooks is kept.
    state = State::Idle;
    if (const SmartPtr<Scene> scene = CreateNamedScene(std::exchange(requestedName, {})))
    {
        nextScene = scene;
        ActivateNextScene();
    }
}

void SceneManager::ActivateNextScene()
{
    const SmartPtr<Scene> scene = nextScene;
    if (currentScene)
    {
        currentScene->Deactivate();
        currentScene->SetObsolete(true);
    }
    currentScene = scene;
    PublishCurrentScene();

    if (ResourceManager* resources = GetServices().resourceManager)
        resources->Purge();
    scene->Activate();
}

void SceneManager::PublishCurrentScene()
{
    LuaVar globals = lua.GetGlobals();
    globals["scene"] = currentScene;
    globals["transition"].SetNil();
}

void SceneManager::OnMessage(const Message& message)
{
    if (message.id != MessageId::CloseRequested || !currentScene)
        return;
    if (const auto request = message.GetData<CancelMessage>(); request && currentScene->OnCloseRequest())
        request->cancelled = true;
}

Scene* GetCurrentScene()
{
    const SceneManager* manager = GetServices().sceneManager;
    return manager ? manager->GetCurrentScene() : nullptr;
}

void GotoScene(const utf8string& name)
{
    if (SceneManager* manager = GetServices().sceneManager)
        manager->GotoScene(name);
}

} // namespace QV
