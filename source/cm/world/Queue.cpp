#include "source/cm/world/Queue.h"

#include "engine/script/LuaClass.h"
#include "source/cm/level/Level.h"
#include "source/cm/world/Character.h"

#include <algorithm>

namespace
{

/// An occupant that is farther from its spot can still be sent elsewhere without looking odd.
constexpr float NearDistance = 200;
constexpr int BalancingPassesPerLine = 3;

bool IsFree(const Queue::PositionPtr& position)
{
    return position->IsFree();
}

bool IsOccupied(const Queue::PositionPtr& position)
{
    return !position->IsFree();
}

bool HasArrived(const Queue::PositionPtr& position)
{
    return position->GetOccupantDistance() <= 0;
}

bool IsWithinReach(const Queue::PositionPtr& position)
{
    return position->GetOccupantDistance() <= NearDistance;
}

int GetLength(const Queue::Line& line)
{
    return static_cast<int>(line.size());
}

/// The name of an object of the level, or a point. Empty for an unknown name.
Target ReadPlace(const QV::LuaVar& entry)
{
    if (!entry.IsString())
        return Target(QV::ToPoint(entry));
    const Level* level = GetCurrentLevel();
    Object* object = level ? level->GetObject(entry.ToString()) : nullptr;
    return object ? Target(object, true) : Target();
}

} // namespace

Queue::Queue()
{
    SetLuaClass("Queue");
}

Queue::~Queue()
{
    for (int line = 0; line < GetLineCount(); ++line)
        ClearLine(line);
}

void Queue::RegisterLuaClass(QV::LuaState* state)
{
    QV::LuaClass<Queue, QV::LuaObject>(state, "Queue")
        .Getter("numLines", &Queue::GetLineCount)
        .Getter("characters", &Queue::GetCharacters);
}

void Queue::Setup(const QV::LuaVar& description)
{
    LuaObject::Setup(description);
    GetLuaField("positions") = description.GetField("positions");
}

void Queue::CreatePositions()
{
    if (!lines.empty())
        return;

    for (const auto& [lineKey, entries] : GetLuaTable().GetField("positions"))
    {
        Line& line = lines.emplace_back();
        for (const auto& [key, entry] : entries)
        {
            if (const Target place = ReadPlace(entry); place.IsValid())
                line.push_back(std::make_shared<QueuePosition>(place, this));
        }
    }
}

void Queue::ClearLine(int line)
{
    if (!HasLine(line))
        return;
    for (const PositionPtr& position : lines[line])
        position->queue = nullptr;
    lines[line].clear();
}

Queue::PositionPtr Queue::FindFreePosition() const
{
    return rearrange ? FindInEmptiestLine() : FindFromTheBack();
}

// The frontmost free position of the line with the fewest occupants; between equal lines, the one further back.
Queue::PositionPtr Queue::FindInEmptiestLine() const
{
    PositionPtr best;
    int bestIndex = NotFound;
    int bestOccupants = 0;
    for (const Line& line : lines)
    {
        int candidate = NotFound;
        int occupants = 0;
        for (int index = GetLength(line) - 1; index >= 0; --index)
        {
            if (IsOccupied(line[index]))
                ++occupants;
            else if (!onlyEnterAtBack || occupants == 0)
                candidate = index;
        }
        if (candidate == NotFound)
            continue;
        if (occupants == 0)
            return line[candidate];
        if (!best || occupants < bestOccupants || (occupants == bestOccupants && candidate > bestIndex))
        {
            best = line[candidate];
            bestIndex = candidate;
            bestOccupants = occupants;
        }
    }
    return best;
}

// Each line in turn offers its backmost free position that is nearer to the front than the best so far.
Queue::PositionPtr Queue::FindFromTheBack() const
{
    PositionPtr best;
    int bestIndex = NotFound;
    for (const Line& line : lines)
    {
        for (int index = GetLength(line) - 1; index >= 0; --index)
        {
            if (IsOccupied(line[index]) && onlyEnterAtBack)
                break;
            if (IsFree(line[index]) && (!best || index < bestIndex))
            {
                best = line[index];
                bestIndex = index;
                break;
            }
        }
    }
    return best;
}

bool Queue::IsFinalPosition(const QueuePosition* position) const
{
    if (groupedLines)
        return GetLineIndex(position) == 0;
    return !collapse || GetIndexInLine(position) == 0;
}

void Queue::Rearrange()
{
    if (collapse)
        Collapse();
    if (groupedLines)
        AdvanceGroupedLines();
    if (rearrange)
        Balance();
}

void Queue::Collapse()
{
    for (const Line& line : lines)
    {
        std::size_t front = 0;
        for (const PositionPtr& position : line)
        {
            if (const auto occupant = position->GetOccupant())
                occupant->SetQueueLink(line[front++]);
        }
    }
}

void Queue::AdvanceGroupedLines()
{
    for (auto ahead = lines.begin(); ahead != lines.end(); ++ahead)
    {
        if (std::ranges::any_of(*ahead, IsWithinReach))
            continue;

        // A group that is still far from this line is overtaken only by one that stands waiting.
        const bool isClaimed = std::ranges::any_of(*ahead, IsOccupied);
        const auto behind = std::find_if(ahead + 1, lines.end(), [&](const Line& line) {
            return line.size() == ahead->size() && std::ranges::any_of(line, isClaimed ? HasArrived : IsOccupied);
        });
        if (behind == lines.end())
            continue;

        for (std::size_t index = 0; index < behind->size(); ++index)
        {
            if (IsOccupied((*behind)[index]))
                SwapOccupants((*behind)[index], (*ahead)[index]);
        }
    }
}

void Queue::Balance()
{
    for (int pass = 0; pass < BalancingPassesPerLine * GetLineCount(); ++pass)
    {
        const std::optional<Exchange> exchange = FindExchange();
        if (!exchange)
            return;
        if (exchange == lastExchange)
        {
            lastExchange.reset();
            return;
        }

        const Slot& free = exchange->free;
        SwapOccupants(lines[free.line][free.index], lines[exchange->longerLine][free.index + 1]);
        lastExchange = exchange;
    }
}

// Every line offers the places behind its last near occupant as free, and that occupant once it has arrived. The
// deepest such occupant and the frontmost free place make an exchange when somebody would gain a place by it.
std::optional<Queue::Exchange> Queue::FindExchange() const
{
    Slot deepest;
    Slot free;
    for (int line = 0; line < GetLineCount(); ++line)
    {
        for (int index = GetLength(lines[line]) - 1; index >= 0; --index)
        {
            const PositionPtr& position = lines[line][index];
            if (position->GetOccupantDistance() < NearDistance)
            {
                if (HasArrived(position) && index > deepest.index)
                    deepest = {line, index};
                break;
            }
            if (free.line == NotFound || index < free.index)
                free = {line, index};
        }
    }

    if (free.line == NotFound || deepest.index <= free.index)
        return std::nullopt;
    return Exchange{deepest.line, free};
}

void Queue::SwapOccupants(const PositionPtr& x, const PositionPtr& y)
{
    const QV::SmartPtr<Character> fromX = x->GetOccupant();
    const QV::SmartPtr<Character> fromY = y->GetOccupant();
    if (fromX && fromY)
        fromY->ResetQueueLink(true);
    if (fromX)
        fromX->SetQueueLink(y);
    if (fromY)
        fromY->SetQueueLink(x);
}

int Queue::GetPositionCount() const
{
    int count = 0;
    for (const Line& line : lines)
        count += GetLength(line);
    return count;
}

int Queue::CountFreePositions() const
{
    int count = 0;
    for (const Line& line : lines)
        count += static_cast<int>(std::ranges::count_if(line, IsFree));
    return count;
}

bool Queue::IsLineFree(int line) const
{
    return HasLine(line) && std::ranges::all_of(lines[line], IsFree);
}

Queue::Slot Queue::Locate(const QueuePosition* position) const
{
    for (int line = 0; line < GetLineCount(); ++line)
    {
        for (int index = 0; index < GetLength(lines[line]); ++index)
        {
            if (lines[line][index].get() == position)
                return {line, index};
        }
    }
    return {};
}

std::vector<QV::SmartPtr<Character>> Queue::GetCharacters() const
{
    std::vector<QV::SmartPtr<Character>> characters;
    for (const Line& line : lines)
    {
        for (const PositionPtr& position : line)
        {
            if (IsOccupied(position))
                characters.push_back(position->GetOccupant());
        }
    }
    return characters;
}
