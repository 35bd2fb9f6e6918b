#include "engine/ui/input/InputHandler.h"

#include "engine/core/Mutex.h"
#include "engine/core/iGameWindow.h"
#include "engine/scene/GameNode.h"
#include "engine/ui/input/CursorRequest.h"
#include "engine/ui/input/iInputListener.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace QV
{

namespace
{

constexpr const char* HandlerName = "InputHandler";

/// Hands a message to the listener's handler for it, and says whether that consumed it.
using Offer = bool (*)(iInputListener&, const Message&);

template <class Data, bool (iInputListener::*Handler)(const Data&)>
bool OfferData(iInputListener& listener, const Message& message)
{
    const auto* data = dynamic_cast<const Data*>(message.data.get());
    return data && (listener.*Handler)(*data);
}

bool OfferCancel(iInputListener& listener, const Message& /*message*/)
{
    return listener.OnCancel();
}

constexpr std::pair<int, Offer> InputMessages[] = {
    {MessageId::MouseMove, OfferData<MouseMessageData, &iInputListener::OnMouseMove>},
    {MessageId::MouseLeftDown, OfferData<MouseMessageData, &iInputListener::OnMouseLeftDown>},
    {MessageId::MouseLeftUp, OfferData<MouseMessageData, &iInputListener::OnMouseLeftUp>},
    {MessageId::MouseMiddleDown, OfferData<MouseMessageData, &iInputListener::OnMouseMiddleDown>},
    {MessageId::MouseMiddleUp, OfferData<MouseMessageData, &iInputListener::OnMouseMiddleUp>},
    {MessageId::MouseRightDown, OfferData<MouseMessageData, &iInputListener::OnMouseRightDown>},
    {MessageId::MouseRightUp, OfferData<MouseMessageData, &iInputListener::OnMouseRightUp>},
    {MessageId::MouseWheel, OfferData<ScrollMessageData, &iInputListener::OnMouseWheel>},
    {MessageId::InputCancel, OfferCancel},
    {MessageId::TouchBegin, OfferData<TouchMessageData, &iInputListener::OnMessage33>},
    {MessageId::TouchMove, OfferData<TouchMessageData, &iInputListener::OnMessage34>},
    {MessageId::TouchEnd, OfferData<TouchMessageData, &iInputListener::OnMessage35>},
    {MessageId::Scale, OfferData<ScaleMessageData, &iInputListener::OnMessage36>},
    {MessageId::KeyDown, OfferData<KeyboardMessageData, &iInputListener::OnKeyDown>},
    {MessageId::KeyUp, OfferData<KeyboardMessageData, &iInputListener::OnKeyUp>},
    {MessageId::Character, OfferData<KeyboardMessageData, &iInputListener::OnChar>},
};

/// Null for a message that is no input.
Offer FindOffer(int messageId)
{
    const auto* found = std::ranges::find(InputMessages, messageId, &std::pair<int, Offer>::first);
    return found != std::end(InputMessages) ? found->second : nullptr;
}

/// The listeners of a tree that input can reach. Collecting them resets the input state of the others.
class ReachableListeners
{
public:
    explicit ReachableListeners(GameNode* root)
    {
        if (root)
            Collect(*root);
    }

    void Deliver(Offer offer, const Message& message) const
    {
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        {
            const SmartPtr<GameNode> alive = entry->node.Lock();
            if (alive && offer(*entry->listener, message))
                return;
        }
    }

private:
    struct Entry
    {
        WeakPtr<GameNode> node;
        iInputListener* listener;
    };

    void Collect(GameNode& node)
    {
        if (node.IsObsolete() || !node.IsVisible())
        {
            node.ResetInputState();
            node.ResetInputStateOfChildren();
            return;
        }

        auto* listener = node.IsInputListener() ? dynamic_cast<iInputListener*>(&node) : nullptr;
        if (listener && listener->IsModal())
            DropAll();
        if (listener && listener->IsSelfInputActive())
            entries.push_back({&node, listener});

        if (!listener || listener->IsChildrenInputActive())
            CollectChildren(node);
        else if (!listener->KeepsChildrenState())
            node.ResetInputStateOfChildren();
    }

    void CollectChildren(const GameNode& node)
    {
        for (SmartPtr<GameNode> child = node.GetFirstChild(); child; child = child->GetSibling())
            Collect(*child);
    }

    void DropAll()
    {
        for (const Entry& entry : std::exchange(entries, {}))
        {
            if (const SmartPtr<GameNode> alive = entry.node.Lock())
                entry.listener->ResetInputState();
        }
    }

    /// In drawing order.
    std::vector<Entry> entries;
};

} // namespace

InputHandler::InputHandler(iGameWindow* window, const SmartPtr<GameNode>& root)
    : iTask(HandlerName), window(window), root(root), mutex(Mutex::Create(HandlerName))
{
}

InputHandler::~InputHandler() = default;

void InputHandler::OnMessage(const Message& message)
{
    if (IsInputLocked())
        return;
    if (message.id == MessageId::MouseMove && window && !window->IsActive())
        return;

    const MutexLock lock(*mutex);
    if (FindOffer(message.id))
        queue.push_back(message);
    else if (message.id == MessageId::ActiveChanged && message.GetValue<bool>() == true && root)
        root->ResetInputStateOfChildren();
}

void InputHandler::Update(int /*ms*/)
{
    if (window && window->IsResizing())
        return;

    const MutexLock lock(*mutex);
    lastMousePosition = NoMousePosition;
    if (!queue.empty())
        DeliverQueue();
    ShowWantedCursor();
}

void InputHandler::DeliverQueue()
{
    const ReachableListeners listeners(root.Get());
    while (!queue.empty())
    {
        const Message message = std::move(queue.front());
        queue.pop_front();
        if (const auto mouse = message.GetMouseData())
            lastMousePosition = mouse->GetPosition();

        const Offer offer = FindOffer(message.id);
        if (!listenersOutsideTree.ForEachUntil([&](iInputListener& listener) { return offer(listener, message); }))
            listeners.Deliver(offer, message);
    }
}

void InputHandler::ShowWantedCursor()
{
    const int wanted = static_cast<int>(CursorRequest::GetWantedKind());
    if (window && window->GetCursor() != wanted)
        window->SetCursor(wanted);
}

} // namespace QV
