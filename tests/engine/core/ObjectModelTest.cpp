#include "engine/core/BaseObject.h"
#include "engine/core/Lockable.h"
#include "engine/core/WeakPtr.h"
#include "engine/core/text/ToStringable.h"

#include <gmock/gmock.h>

#include <functional>

namespace QV
{

struct DescribedObject : ToStringable
{
};

namespace
{

struct Node : Interface, RefCount
{
    ~Node() override
    {
        if (onDestroy)
            onDestroy();
    }

    std::function<void()> onDestroy;
    SmartPtr<Node> next;
};

struct Leaf : Node
{
};

TEST(SmartPtrTest, ObjectDiesWithItsLastStrongHolder)
{
    SmartPtr<Node> first = MakeSmart<Leaf>();
    const WeakPtr<Node> weak = first;
    const Node* address = first.Get();
    SmartPtr<Leaf> second = DynamicCast<Leaf>(first);

    first.Reset();
    EXPECT_EQ(weak.Lock(), second);

    second = nullptr;
    EXPECT_FALSE(weak.Lock());
    EXPECT_TRUE(weak == address);
    EXPECT_FALSE(DynamicCast<Leaf>(MakeSmart<Node>()));
}

TEST(SmartPtrTest, CanBeAssignedFromWhatItsOwnObjectHolds)
{
    SmartPtr<Node> head = new Node;
    head->next = new Node;
    const WeakPtr<Node> oldHead = head;

    head = head->next;

    EXPECT_TRUE(oldHead.IsExpired());
    EXPECT_EQ(head->GetRefCount(), 1);
}

TEST(SmartPtrTest, DyingObjectIsNeitherLockedNorDeletedTwice)
{
    Node* node = new Node;
    const WeakPtr<Node> weak = node;
    EXPECT_FALSE(weak.Lock()) << "locking a node that nobody holds yet would delete it";

    int destructions = 0;
    node->onDestroy = [&] {
        ++destructions;
        const SmartPtr<Node> self(node);
        EXPECT_FALSE(weak.Lock());
        EXPECT_TRUE(weak == node);
    };
    SmartPtr<Node>(node).Reset();

    EXPECT_EQ(destructions, 1);
}

TEST(SharedFromThisTest, SeveralBasesShareOneOwner)
{
    struct Other : InheritableSharedFromThis<Other>
    {
    };
    struct Both : BaseObject, Other
    {
    };

    const auto both = std::make_shared<Both>();
    const std::shared_ptr<Other> other = static_cast<Other&>(*both).SharedFromThis();
    const std::shared_ptr<Both> again = SharedFrom(both.get());
    EXPECT_EQ(other, both);
    EXPECT_EQ(both.use_count(), 3);

    Both unowned;
    EXPECT_EQ(SharedFrom(&unowned), nullptr);
}

TEST(ToStringableTest, NamesTheDynamicClassWithoutTheEngineNamespace)
{
    const DescribedObject object;
    EXPECT_THAT(object.ToString().str(), testing::MatchesRegex("DescribedObject 0x[0-9A-F]{8}"));
    EXPECT_EQ(GetClassName(typeid(testing::Test)), "testing::Test");
}

TEST(LockableTest, NestsAndRefusesWritingInsideAReadLock)
{
    struct Counting : Lockable
    {
        bool OnUnlock() override { return ++unlocks > 0; }
        int unlocks = 0;
    };
    const auto lockable = std::make_shared<Counting>();
    EXPECT_FALSE(lockable->Lock(0));

    LockHandle outer(lockable);
    LockHandle inner(lockable);
    EXPECT_FALSE(LockHandle(lockable, Lockable::Write).IsLocked());
    EXPECT_EQ(lockable->GetLockCount(), 2);

    outer = std::move(inner);
    EXPECT_EQ(lockable->GetLockCount(), 1);
    EXPECT_EQ(lockable->unlocks, 0);

    outer.Release();
    EXPECT_TRUE(lockable->Unlock());
    EXPECT_EQ(lockable->unlocks, 1);
    EXPECT_TRUE(lockable->Lock(Lockable::Write));
}

} // namespace
} // namespace QV
