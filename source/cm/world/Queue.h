#pragma once

#include "engine/core/BaseObject.h"
#include "engine/script/LuaObject.h"
#include "source/cm/world/QueuePosition.h"

#include <memory>
#include <optional>
#include <vector>

/// A set of waiting lines. It hands out positions and moves its characters' links between them; walking there is left
/// to their tasks. Lines and positions count from 0, the front.
class Queue : public QV::BaseObject, public QV::LuaObject
{
public:
    using PositionPtr = std::shared_ptr<QueuePosition>;
    using Line = std::vector<PositionPtr>;

    static constexpr int NotFound = -1;

    Queue();
    ~Queue() override;

    static void RegisterLuaClass(QV::LuaState* state);
    void Setup(const QV::LuaVar& description) override;

    /// Builds the lines from the script's "positions", once. The objects that it names must exist by now.
    void CreatePositions();
    /// The line stays, without positions. An index without a line is ignored.
    void ClearLine(int line);

    /// The position that an arriving character should take; empty when there is none.
    PositionPtr FindFreePosition() const;
    /// Whether a walk that has reached the position ends there, and does not wait to move up.
    bool IsFinalPosition(const QueuePosition* position) const;
    /// Closes gaps, moves groups up and balances the lines, each as its option says.
    void Rearrange();
    /// Either may be free. When neither is, the one that ends up on `x` counts as rearranged.
    static void SwapOccupants(const PositionPtr& x, const PositionPtr& y);

    const std::vector<Line>& GetLines() const { return lines; }
    int GetLineCount() const { return static_cast<int>(lines.size()); }
    int GetPositionCount() const;
    int CountFreePositions() const;
    /// False for an index without a line.
    bool IsLineFree(int line) const;
    int GetLineIndex(const QueuePosition* position) const { return Locate(position).line; }
    int GetIndexInLine(const QueuePosition* position) const { return Locate(position).index; }
    bool ContainsPosition(const QueuePosition* position) const { return GetLineIndex(position) != NotFound; }
    /// Line by line, each from the front.
    std::vector<QV::SmartPtr<Character>> GetCharacters() const;

    /// Gaps within a line are closed.
    bool collapse = false;
    /// Characters are balanced between the lines, and arrivals take the front of the emptiest. Without it they take
    /// places at the back.
    bool rearrange = false;
    /// Each line holds one group, which moves up to an idle line of the same length.
    bool groupedLines = false;
    /// Arrivals never pass an occupant.
    bool onlyEnterAtBack = false;

private:
    struct Slot
    {
        int line = NotFound;
        int index = NotFound;

        bool operator==(const Slot&) const = default;
    };

    /// The character one place behind the free slot's index, in the longer line, moves to that slot.
    struct Exchange
    {
        int longerLine;
        Slot free;

        bool operator==(const Exchange&) const = default;
    };

    Slot Locate(const QueuePosition* position) const;
    bool HasLine(int line) const { return line >= 0 && line < GetLineCount(); }
    PositionPtr FindInEmptiestLine() const;
    PositionPtr FindFromTheBack() const;
    void Collapse();
    void AdvanceGroupedLines();
    void Balance();
    std::optional<Exchange> FindExchange() const;

    std::vector<Line> lines;
    /// Kept between calls: making the same exchange again would undo it.
    std::optional<Exchange> lastExchange;
};
