#pragma once

#include "engine/core/ListenerList.h"
#include "engine/core/Lockable.h"
#include "engine/core/SmartPtr.h"
#include "engine/core/iTask.h"
#include "engine/core/messages/Message.h"
#include "engine/core/messages/iMessageListener.h"

#include <deque>
#include <memory>

namespace QV
{

class GameNode;
class iGameWindow;
class iInputListener;
class Mutex;

/// Queues the player's input and, once a frame, offers each message to the input listeners of the node tree, top-most
/// first, until one takes it. It also shows the cursor that the cursor requests ask for.
///
/// The listeners are collected before the frame's first message: one that a handler creates, shows or hides counts
/// from the next frame on, while one that it destroys is never called again.
/// Its owner adds it to the message sender and the task manager, and enters it in the services.
class InputHandler : public iMessageListener, public iTask
{
public:
    static constexpr PointF NoMousePosition{-9999, -9999};

    /// The window may be null; otherwise it outlives the handler.
    InputHandler(iGameWindow* window, const SmartPtr<GameNode>& root);
    ~InputHandler() override;

    void OnMessage(const Message& message) override;
    void Update(int ms) override;

    /// While any such handle lives, arriving input is dropped. What is already queued is still delivered.
    [[nodiscard]] LockHandle LockInput() { return LockHandle(inputLock); }
    bool IsInputLocked() const { return inputLock->IsLocked(); }

    /// NoMousePosition, except in a frame that delivered a mouse message.
    const PointF& GetLastMousePosition() const { return lastMousePosition; }

    /// For a listener that is no node. It is offered every message before the tree is, and leaves when it is destroyed.
    void AddListener(iInputListener* listener) { listenersOutsideTree.Add(listener); }
    void RemoveListener(iInputListener* listener) { listenersOutsideTree.Remove(listener); }

private:
    void DeliverQueue();
    void ShowWantedCursor();

    iGameWindow* window;
    SmartPtr<GameNode> root;
    std::deque<Message> queue;
    std::unique_ptr<Mutex> mutex;
    std::shared_ptr<Lockable> inputLock = std::make_shared<Lockable>();
    ListenerList<iInputListener*> listenersOutsideTree;
    PointF lastMousePosition = NoMousePosition;
};

} // namespace QV
