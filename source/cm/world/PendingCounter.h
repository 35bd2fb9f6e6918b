#pragma once

#include <deque>
#include <limits>

/// A count that changes at once but is shown later: the score while its coins fly, a stock while its items do.
/// Add changes the value and leaves the amount pending; Settle lets the shown value catch up. Neither overflows.
class PendingCounter
{
public:
    /// Includes what is still pending.
    int GetValue() const { return value; }
    int GetSettled() const { return settled; }
    const std::deque<int>& GetPending() const { return pending; }
    int GetMaximum() const { return maximum; }

    void Add(int amount);
    /// Also takes the first pending entry of that amount off the list, if there is one.
    void Settle(int amount);
    /// Sets the value and the settled value; nothing stays pending.
    void Reset(int newValue);
    void ClearPending() { pending.clear(); }

    /// A limit applies to both values, now and from now on.
    void SetMinimum(int limit);
    void SetMaximum(int limit);

private:
    int Clamp(long long candidate) const;
    void ClampValues();

    int value = 0;
    int settled = 0;
    std::deque<int> pending;
    int minimum = std::numeric_limits<int>::min();
    int maximum = std::numeric_limits<int>::max();
};
