#include "engine/core/RefCount.h"

#include <limits>

namespace QV
{

namespace
{
// Far from zero, so that a SmartPtr taken and dropped inside a destructor does not delete the object a second time.
constexpr int CountWhileDying = std::numeric_limits<int>::min() / 2;
} // namespace

void WeakFlag::RemoveHolder()
{
    if (--holders == 0)
        delete this;
}

RefCount::~RefCount()
{
    if (weakFlag)
    {
        weakFlag->object = nullptr;
        weakFlag->RemoveHolder();
    }
}

WeakFlag* RefCount::GetWeakFlag() const
{
    if (!weakFlag)
        weakFlag = new WeakFlag(this);
    return weakFlag;
}

void RefCount::DeleteSelf() const
{
    refCount = CountWhileDying;
    delete this;
}

} // namespace QV
