#pragma once

#include "engine/ui/input/iInputListener.h"
#include "source/cm/world/Object.h"

/// The object of a scripted shift event. It highlights under the mouse during play, and may replace the cursor by the
/// picture that the level's event describes in "customCursor", until that event is "completed".
class EventObject : public Object, public QV::iInputListener
{
public:
    EventObject();
    ~EventObject() override;

    static void RegisterLuaClass(QV::LuaState* state);
    void Setup(const QV::LuaVar& description) override;
    void Serialize(QV::LuaVar& out) const override { Object::Serialize(out); }
    /// Makes the cursor from {image, x, y, mousePointer}, where x and y are its hot spot. The scripts call it.
    virtual void OnLevelInitialized();

    void Render(QV::Graphics& graphics) override;
    bool IsInputListener() const override { return true; }
    void ResetInputState() override { Object::ResetInputState(); }
    bool OnMouseMove(const QV::MouseMessageData& mouse) override;
    void UpdateCursor(float screenX, float screenY);

    bool doRender = true;
    bool useCustomCursor = true;
    /// Both are only kept for the scripts.
    int numSteps = 1;
    int stepsDone = 0;

private:
    void SetupCursor(const QV::LuaVar& description, const Level& level);

    QV::SmartPtr<QV::Sprite> customCursor;
};
