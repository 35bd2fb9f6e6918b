#include "engine/core/SystemServices.h"
#include "engine/core/messages/MessageSender.h"
#include "tests/engine/core/support/ScopedService.h"

#include <gmock/gmock.h>

#include <functional>

namespace QV
{
namespace
{

using testing::ElementsAre;

struct Recorder : iMessageListener
{
    void OnMessage(const Message& message) override
    {
        ids.push_back(message.id);
        if (reaction)
            reaction(message);
    }

    std::vector<int> ids;
    std::function<void(const Message&)> reaction;
};

class MessageTest : public testing::Test
{
protected:
    MessageTest() { sender.AddListener(&first); }

    MessageSender sender;
    Testing::ScopedService<MessageSender> entry{&Services::messageSender, &sender};
    Recorder first;
};

TEST_F(MessageTest, QueueIsDrainedInOrderWithWhatIsSentMeanwhile)
{
    Recorder late;
    sender.AddListener(&first);
    first.reaction = [&](const Message& message) {
        if (message.id != 1)
            return;
        sender.SendMessage(Message(3));
        sender.AddListener(&late);
    };

    sender.SendMessage(Message(1));
    sender.SendMessage(Message(2));
    sender.SendMessage(Message(9), Delivery::Immediate);
    sender.DispatchQueued();
    sender.SendMessage(Message(4), Delivery::Immediate);

    EXPECT_THAT(first.ids, ElementsAre(9, 1, 2, 3, 4));
    EXPECT_THAT(late.ids, ElementsAre(4));
}

TEST_F(MessageTest, ListenersDestroyedDuringADeliveryAreNeverCalled)
{
    for (const Delivery delivery : {Delivery::Immediate, Delivery::Queued})
    {
        auto doomed = std::make_unique<Recorder>();
        doomed->reaction = [](const Message&) { ADD_FAILURE(); };
        Recorder last;
        sender.AddListener(doomed.get());
        sender.AddListener(&last);
        first.reaction = [&](const Message&) {
            doomed.reset();
            sender.AddListener(std::make_unique<Recorder>().get());
        };

        for (const int id : {1, 2})
        {
            sender.SendMessage(Message(id), delivery);
            sender.DispatchQueued();
        }

        EXPECT_THAT(last.ids, ElementsAre(1, 2));
    }
}

TEST_F(MessageTest, NestedDrainDeliversEachMessageOnce)
{
    first.reaction = [&](const Message&) { sender.DispatchQueued(); };
    sender.SendMessage(Message(1));
    sender.SendMessage(Message(2));

    sender.DispatchQueued();

    EXPECT_THAT(first.ids, ElementsAre(1, 2));
}

TEST_F(MessageTest, QuitRequestIsQueuedAndItsDataTyped)
{
    Message received;
    first.reaction = [&](const Message& message) { received = message; };

    RequestQuit();
    EXPECT_TRUE(first.ids.empty());
    sender.DispatchQueued();

    EXPECT_EQ(received.id, 2070);
    EXPECT_EQ(received.GetValue<bool>(), true);
    EXPECT_EQ(received.GetValue<void*>(), std::nullopt);
    EXPECT_EQ(received.GetMouseData(), nullptr);
}

TEST(ListenerListTest, SharedEntrySurvivesClearingTheListInItsOwnVisit)
{
    ListenerList<std::shared_ptr<int>> list;
    list.Add(std::make_shared<int>(1));
    list.Add(std::make_shared<int>(2));
    std::vector<int> visited;

    list.ForEach([&](int& value) {
        list.Clear();
        list.Add(std::make_shared<int>(3));
        visited.push_back(value);
    });

    EXPECT_THAT(visited, ElementsAre(1));
    EXPECT_THAT(list.GetAll(), ElementsAre(testing::Pointee(3)));
}

} // namespace
} // namespace QV
