#pragma once

#include "source/scenes/decoration/MetagameObjectInfo.h"

#include <map>

/// The decoration room's objects, as the global "metagameObjects" of its room script describes them.
class DecorationCatalog
{
public:
    using Objects = std::map<QV::utf8string, MetagameObjectInfo>;

    /// Part of the path of every level that plays in the room.
    static constexpr const char* RoomName = "metagameroom";

    /// This and BindRoomObjects run the room script, and leave the global "levelDesc" nil.
    void LoadObjectDescriptions();
    /// Finds the room's objects of the class "DiamondUnlockable" below `root`, and shows the player's choices on them.
    /// Those with a free product then leave the catalogue: there is nothing to choose.
    void BindRoomObjects(const QV::GameNode& root);

    const Objects& GetObjects() const { return objects; }
    /// Null for an unknown name.
    const MetagameObjectInfo* Find(const QV::utf8string& name) const;

private:
    void BindObject(const QV::utf8string& name, const QV::GameNode& root);
    void HideLockedFreeObjects() const;

    Objects objects;
    Objects freeObjects;
};
