#pragma once

namespace QV
{

class LuaState;
class LuaVar;
struct KeyboardMessageData;
struct MouseMessageData;
struct ScaleMessageData;
struct ScrollMessageData;
struct TouchMessageData;

/// Mixed into the nodes that take input. The InputHandler offers each message to the listeners, top-most first, until a
/// handler returns true. The node is kept alive while its handler runs.
///
/// A node class that mixes this in overrides GameNode::IsInputListener (true), Setup, Serialize and ResetInputState.
/// The last three have the node's signatures, so one override serves both bases.
class iInputListener
{
public:
    iInputListener() = default;
    iInputListener(const iInputListener&) = default;
    iInputListener& operator=(const iInputListener&) = default;
    virtual ~iInputListener();

    /// Adds "inputActive", "resetInputState" and their kin to the Lua class of that name, which must exist.
    static void RegisterLua(LuaState* state, const char* className);

    /// Own and children's input on, not modal.
    virtual void ResetListener();
    /// Reads "inputActive", "selfInputActive", "childrenInputActive" and "modal".
    virtual void Setup(const LuaVar& description);
    virtual void Serialize(LuaVar& table) const;

    /// Sets both the own and the children's input.
    void SetInputActive(bool active);
    bool IsSelfInputActive() const { return selfInputActive; }
    /// Turning it off resets the input state.
    void SetSelfInputActive(bool active);
    bool IsChildrenInputActive() const { return childrenInputActive; }
    void SetChildrenInputActive(bool active) { childrenInputActive = active; }
    /// Nothing that is drawn beneath a modal listener gets input.
    bool IsModal() const { return modal; }
    void SetModal(bool value) { modal = value; }

    virtual bool OnKeyDown(const KeyboardMessageData& /*key*/) { return false; }
    virtual bool OnKeyUp(const KeyboardMessageData& /*key*/) { return false; }
    virtual bool OnChar(const KeyboardMessageData& /*key*/) { return false; }
    virtual bool OnMouseMove(const MouseMessageData& /*mouse*/) { return false; }
    virtual bool OnMouseLeftDown(const MouseMessageData& /*mouse*/) { return false; }
    virtual bool OnMouseLeftUp(const MouseMessageData& /*mouse*/) { return false; }
    virtual bool OnMouseMiddleDown(const MouseMessageData& /*mouse*/) { return false; }
    virtual bool OnMouseMiddleUp(const MouseMessageData& /*mouse*/) { return false; }
    virtual bool OnMouseRightDown(const MouseMessageData& /*mouse*/) { return false; }
    virtual bool OnMouseRightUp(const MouseMessageData& /*mouse*/) { return false; }
    virtual bool OnMouseWheel(const ScrollMessageData& /*wheel*/) { return false; }
    virtual bool OnCancel() { return false; }
    /// The three touch messages and the pinch. A desktop window sends none of them.
    virtual bool OnMessage33(const TouchMessageData& /*touch*/) { return false; }
    virtual bool OnMessage34(const TouchMessageData& /*touch*/) { return false; }
    virtual bool OnMessage35(const TouchMessageData& /*touch*/) { return false; }
    virtual bool OnMessage36(const ScaleMessageData& /*pinch*/) { return false; }

    /// True for a listener that turns its children's input off in order to forward it to them itself.
    virtual bool KeepsChildrenState() const { return false; }
    /// Forgets any hover or press. Called on listeners that input can no longer reach.
    virtual void ResetInputState() {}

private:
    bool selfInputActive = true;
    bool childrenInputActive = true;
    bool modal = false;
};

} // namespace QV
