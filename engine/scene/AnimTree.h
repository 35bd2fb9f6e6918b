#pragma once

#include "engine/scene/modifiers/ModifierRoot.h"

#include <functional>

namespace QV
{

/// The root of every running modifier. Each frame it is updated after the node tree and pruned after drawing.
/// It also keeps the state of the sequence that a script is building with "addSequentialAnimation".
///
/// The static functions work on the application's tree, and do nothing without one.
class AnimTree : public ModifierRoot
{
public:
    AnimTree();

    /// Registers the class and the functions of the tables QV and QV.anim.
    static void RegisterLuaClass(LuaState* state);
    /// The application's tree, or null.
    static AnimTree* Get();

    // The frame

    /// Does nothing while the tree is paused.
    void Update(int ms);
    /// Drops every modifier that has ended or was cancelled.
    void Prune();
    /// The same below a modifier that is ticked by hand.
    static void PruneChildren(Modifier& modifier);
    int GetPassNumber() const { return passNumber; }

    // Scenes. A scene is a node that has an animation group (GameNode::GetAnimationGroup).

    /// The scene manager tells the tree here how to find the current scene.
    void SetCurrentSceneSource(std::function<GameNode*()> source) { currentSceneSource = std::move(source); }
    GameNode* GetCurrentScene() const { return currentSceneSource ? currentSceneSource() : nullptr; }
    /// A new group that runs, pauses and ends with the scene. Never empty, so a chain can be built on it unchecked:
    /// without a scene it stands in no tree and never runs.
    static ModifierPtr AddGroupToScene(NodeArg scene, const utf8string& name = {});
    static ModifierPtr AddGroupToCurrentScene(const utf8string& name = {});

    // Requests. Only groups and roots are found by name.

    static ModifierPtr FindAnimation(const utf8string& name);
    static void PauseAnimation(const utf8string& name, bool paused);
    static void CancelModifier(const ModifierPtr& modifier);
    /// The first of that name, or all of them.
    static void CancelAnimation(const utf8string& name);
    static void CancelAllAnimations(const utf8string& name);
    /// Finishes everything below the modifier, paused or not. What those steps start in turn is left running.
    static void CompleteModifier(const ModifierPtr& modifier);
    static void CompleteAnimation(const utf8string& name);
    static void CompleteAll();

    // The sequence builder

    /// Starts a sequence in a new group under the scene's.
    ModifierPtr BeginAnimation(Modifier& sceneGroup, const utf8string& name);
    /// The modifier that the next step is added to.
    void SetCurrentTarget(const ModifierPtr& target) { currentTarget = target; }
    /// Makes the node the modifier's client and places it. The duration only sets the length of a simultaneous block.
    ModifierPtr AddAnimation(NodeArg node, const ModifierPtr& modifier, int durationMs);
    /// The steps added in between start together, and the next one waits for the longest.
    void BeginSimultaneous();
    void EndSimultaneous(NodeArg node);

private:
    static void PruneList(Modifier& owner, ModifierList& list);
    static void ApplyEndOptions(Modifier& modifier);
    static void CompleteBelow(const Modifier& modifier, int pass);
    static void CompleteList(ModifierList list, int pass);

    int passNumber = 0;
    std::function<GameNode*()> currentSceneSource;
    bool simultaneous = false;
    /// Weak, so that the last step of a sequence dies with its group: a looping sound stops only then.
    std::weak_ptr<Modifier> currentTarget;
    std::weak_ptr<Modifier> lastSimultaneous;
    int longestDuration = 0;
};

} // namespace QV
