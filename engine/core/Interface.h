#pragma once

namespace QV
{

/// The polymorphic root: whatever travels untyped (message data, light userdata) is cast back from this.
class Interface
{
public:
    Interface() = default;
    Interface(const Interface&) {}
    Interface& operator=(const Interface&) { return *this; }
    virtual ~Interface()
    {
        if (published)
            Withdraw();
    }

    /// The address under which FindPublished knows this object until it dies. Scripts hold such addresses for as long
    /// as they like, so none is trusted without that check. Main thread only.
    void* Publish() const;
    /// Null unless the address is that of a live, published object.
    static Interface* FindPublished(void* address);

private:
    void Withdraw();

    mutable bool published = false;
};

} // namespace QV
