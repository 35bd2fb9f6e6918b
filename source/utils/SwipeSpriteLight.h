#pragma once

#include "engine/core/messages/iMessageListener.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/input/iInputListener.h"

#include <functional>
#include <vector>

/// A horizontal scroller whose own x is the scroll offset of its children. It is dragged or flicked, and always comes
/// to rest with one of its stops under the needle. It moves per frame, not per millisecond.
///
/// It hands the mouse to its children and grandchildren itself, and to nothing deeper. Scripts hear of its movement
/// through the hooks "scrollStart" and "scrollStop", which get the index of the target stop.
class SwipeSpriteLight : public QV::Sprite, public QV::iInputListener, public QV::iMessageListener
{
public:
    /// Gets the stop's index, and whether ScrollToStop is the cause. It is also called while dragging and on arrival.
    using StopCallback = std::function<void(int, bool)>;

    /// For JumpToStop: the target stop stays.
    static constexpr int CurrentStop = 99;

    SwipeSpriteLight();

    static void RegisterLuaClass(QV::LuaState* state);

    /// Give "scrollLimitMin" and "scrollLimitMax" along with "stops": the limits derived without them are inverted.
    void Setup(const QV::LuaVar& description) override;
    void Serialize(QV::LuaVar& out) const override { Sprite::Serialize(out); }
    void Layout() override;
    void Tick(int ms) override;
    void OnMessage(const QV::Message& message) override;

    // Stops. An index outside the list stands for the nearest end. Speeds are units per frame.

    /// The centres of the named children, if there are at least two.
    void GetStopsFromChildren();
    /// The fractional index of the stop under the needle; 0 when the needle is beyond the last.
    float GetNeedleStopPosition() const;
    void ScrollToStop(int index, float speed);
    void ScrollNext(float speed);
    void ScrollPrevious(float speed);
    void JumpToStop(int index);
    int GetTargetStop() const { return targetStop; }
    bool IsAtFirstStop() const { return targetStop == 0; }
    bool IsAtLastStop() const { return targetStop == GetLastStop(); }

    void SetDragEnabled(bool enabled) { dragEnabled = enabled; }
    /// The x in the parent under which the selected stop rests.
    void SetNeedlePosition(float position) { needlePosition = position; }
    void SetStopCallback(StopCallback callback) { stopCallback = std::move(callback); }

    // Input

    /// Visits the visible listeners among the children and grandchildren until a visit returns true, and says so.
    bool ForEachChildListener(const std::function<bool(QV::iInputListener&)>& visit);

    bool IsInputListener() const override { return true; }
    bool KeepsChildrenState() const override { return true; }
    /// A drag outlasts the resets that it causes itself.
    void ResetInputState() override {}
    bool OnMouseMove(const QV::MouseMessageData& mouse) override;
    bool OnMouseLeftDown(const QV::MouseMessageData& mouse) override;
    bool OnMouseLeftUp(const QV::MouseMessageData& mouse) override;

private:
    void SetupStops(const QV::LuaVar& description);
    float GetHalfStopSpacing() const;
    int GetLastStop() const { return static_cast<int>(stops.size()) - 1; }
    int ClampStop(int index) const;
    float ClampX(float value) const;
    float GetDistanceToTarget() const;
    float GetDirectionToTarget() const;
    bool IsClippedAt(const QV::PointF& screenPoint) const;
    void NotifyStop(int index, bool scrolling);

    void Hover(const QV::MouseMessageData& mouse);
    void Move();
    void Coast();
    void Snap();
    void UpdateStopAnimation();
    void FinishApproach();

    // Shared by all scrollers
    static inline float dragThreshold = 13;
    static inline bool resyncRequested = false;

    // Stops and limits are in the content's units, before the scale.
    std::vector<float> stops;
    float scrollLimitMin = -12288;
    float scrollLimitMax = 0;
    float needlePosition = 1024;
    int targetStop = 0;
    StopCallback stopCallback;

    float scrollSpeed = 0;
    bool animating = false;
    /// The animation has reached the zone in which it slows down.
    bool eased = false;
    bool stopped = true;
    bool wasStopped = true;

    bool dragEnabled = true;
    bool pressed = false;
    bool dragging = false;
    /// The held mouse has moved since the last snap.
    bool moved = false;
    /// The held mouse's last step.
    float velocity = 0;
    float lastX = 0;
    float downX = 0;
    float downContentX = 0;
};
