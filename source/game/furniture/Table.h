#pragma once

#include "source/cm/world/Character.h"
#include "source/game/furniture/PlateState.h"

#include <vector>

class Chair;
class CustomerGroup;

/// A dining table. Its chairs are level objects of their own, named "<table>_chair1", "<table>_chair2" and so on.
///
/// Its plate state decides which plates are shown and what work at it means: a dirty table is cleaned, the entertainer
/// entertains its group, and any other work serves that group. A click on a seated customer is a click on the table.
class Table : public Object
{
public:
    /// An empty place name stands for it too.
    static constexpr const char* DefaultPlace = "table";

    Table();
    ~Table() override;

    static void RegisterLuaClass(QV::LuaState* state);
    /// Collects the chairs and decorations. The scripts call it, once, when all objects of the level exist.
    virtual void OnLevelInitialized();

    bool IsInside(float screenX, float screenY) const override;
    void SetHighlightState(HighlightState state) override;

    // The group and its seats
    /// Null while no group holds the table.
    CustomerGroup* GetGroup() const { return group.Get(); }
    void SetGroup(CustomerGroup* newGroup);
    bool IsOccupied() const { return !group.IsExpired(); }
    /// From the back to the front.
    const std::vector<QV::SmartPtr<Chair>>& GetChairs() const { return chairs; }
    int GetChairCount() const { return static_cast<int>(chairs.size()); }
    /// By the number in its name: index 0 is "_chair1". Both are null when there is no such chair.
    Chair* GetChairByIndex(int index) const;
    Chair* GetChairOfOccupant(const Object* occupant) const;
    void StandUpCustomers();
    /// Gives later plates a place of their own among the table's children.
    void EnsurePlatesNode();
    /// Makes the upper bodies of the seated customers its children, so that they are drawn over it.
    void AdoptSeatedTopParts();
    /// To be called after every change of the group's state.
    virtual void UpdateCustomerHighlights();

    // Plates
    PlateState GetPlateState() const { return plateState; }
    /// Has all its effects for an unchanged state too, and calls "onTableStateChanged".
    virtual void SetPlateState(PlateState state);
    /// Lays a plate for each occupied chair unless there are plates, and shows them full or dirty.
    virtual void ShowPlates(PlateState state);
    const std::vector<QV::SmartPtr<QV::Sprite>>& GetPlates() const { return plates; }

    // Work (TableWork.cpp)
    virtual bool AllowWork(Character* worker);
    bool OnWorkStart(WorkTask* task) override;
    void OnWorkFinish(WorkTask* task) override;
    void OnWorkCancel(WorkTask* task) override;
    virtual void FinishCleaning(WorkTask& task);
    virtual void ResetAfterCleaning();
    virtual bool NeedsCleaning() const;
    /// In ms.
    int CalcCleanDuration(const SpriteExt& worker) const;

    /// Groups and queues match their place against it.
    QV::utf8string place = DefaultPlace;
    int minGroupSize = 1;
    /// A seated group orders at once.
    bool skipThink = false;
    /// The table becomes empty when it would become dirty.
    bool autoClean = false;
    bool noPlates = false;
    /// While they order, the seated customers highlight and click as parts of the table.
    bool highlightCustomers = false;

    QV::utf8string cleanAnimation = "clean";
    Character::Direction cleanDirection = Character::Up;
    /// The work position while it is dirty; (0, 0) keeps the usual one. Like the next two, in world coordinates.
    QV::PointF cleanPosition;
    QV::PointF entertainPosition;
    QV::PointF sparklePosition;
    /// Only kept for the scripts.
    QV::PointF veskaPos;

protected:
    static constexpr const char* DirtyImage = "exclamation";

    bool IsGroupIn(const char* groupState) const;
    void FireTrigger(const char* trigger);
    /// To the script's "dirtyPosition", if there is one.
    void MoveOverheadToDirtyPosition();
    /// Stores the state and tells the script.
    void CommitPlateState(PlateState state);

private:
    QV::utf8string GetChairName(int index) const;
    void CollectChairs(const Level& level);
    void AdoptDecorations(const Level& level);
    void ShareWorkPlaceWith(Object& customer);

    void RemovePlates();
    void LayPlate(const Chair& chair);
    void ShowDirty();
    void ShowNotDirty();

    bool StartEntertaining(WorkTask& task, Object& entertainer);
    void FinishEntertaining(Object& entertainer);
    bool StartCleaning(WorkTask& task, Object& worker);

    QV::WeakPtr<CustomerGroup> group;
    PlateState plateState = PlateState::Empty;
    std::vector<QV::SmartPtr<QV::Sprite>> plates;
    QV::SmartPtr<QV::GameNode> platesNode;
    std::vector<QV::SmartPtr<Chair>> chairs;
    /// The script's "workCharacter", as it was first read.
    QV::utf8string workCharacterName;
    /// The work position that cleanPosition replaced; (0, 0) until it has.
    QV::PointF savedWorkPos;
};

/// The tables among the node's children, or in its whole subtree, but for obsolete ones. A null node has none.
std::vector<QV::SmartPtr<Table>> CollectTables(const QV::GameNode* node, bool recursive);
/// Those of the current level's game layer.
std::vector<QV::SmartPtr<Table>> CollectLevelTables(bool recursive);
