#pragma once

#include "engine/core/WeakPtr.h"
#include "engine/core/geometry/Anchor.h"
#include "engine/script/LuaVar.h"

#include <functional>
#include <vector>

namespace QV
{
class GameNode;
}

/// What a hint dialog says, where it points and how it is closed.
struct HintDialogDescription
{
    enum Flag
    {
        ShowButton = 0x1,
        BlockInputToLevel = 0x2,
        UnblockInputToSubject = 0x4,
        SubjectCountsForIsInside = 0x8,
        SelfCountsForIsInside = 0x10,
        CloseOnClickSubject = 0x20,
        CloseOnClickAnywhere = 0x40,
        CloseOnClickInside = 0x80,
        OnlyDuringGamePlay = 0x100,
        SubjectHighlight = 0x200,
        DoSubjectTick = 0x400,
        DoDarkenBackground = 0x800,
        HintShowMultipleTimes = 0x2000,
    };

    /// The player goes on by clicking the subject.
    static constexpr int DefaultFlags = BlockInputToLevel | UnblockInputToSubject | SubjectCountsForIsInside |
                                        SelfCountsForIsInside | CloseOnClickSubject | OnlyDuringGamePlay;
    /// A remark that any click dismisses.
    static constexpr int TipFlags = BlockInputToLevel | CloseOnClickAnywhere;

    /// The corner of the bubble that points at the target.
    enum class Pointer
    {
        TopLeft,
        TopRight,
        BottomLeft,
        BottomRight,
        Auto,
        /// The bubble is centred on the target.
        None,
    };

    explicit HintDialogDescription(QV::utf8string id = {}) : hintId(std::move(id)) {}

    /// Takes the id, and what the global "hintDesc" has under it:
    ///
    ///     {dialog = "hint", target = "name", subjects = {"name"}, targetAnchor = "top", targetOffset = {x, y},
    ///      pointerType = "BottomLeft" or its number, flags = {"CloseOnClickAnywhere", ...} or their sum}
    void LoadFromHintDesc(const QV::utf8string& id);
    /// The node of that name in the current scene. Failing that, "ENTERTAINER", "CLEANER" and "RESTOCKER" stand for the
    /// first helper of that kind.
    static QV::GameNode* FindTarget(const QV::utf8string& name);

    /// Makes the node the target and the only subject.
    void PointAt(QV::GameNode* node);
    bool HasFlag(Flag flag) const { return (flags & flag) != 0; }

    /// Also the id of the text.
    QV::utf8string hintId;
    QV::utf8string dialogName = "hint";
    /// What the hint is about; the flags say what a click on them does.
    std::vector<QV::WeakPtr<QV::GameNode>> subjects;
    /// The bubble points at this anchor of the target's box, plus the offset.
    QV::WeakPtr<QV::GameNode> target;
    QV::Anchor targetAnchor = QV::Anchor::Top;
    QV::PointF targetOffset;
    int flags = DefaultFlags;
    Pointer pointerType = Pointer::Auto;
    /// Called with the hint id, once the dialog has left its scene.
    std::function<void(const QV::utf8string&)> onClose;
    /// The entry of "hintDesc"; nil for a description that was not loaded.
    QV::LuaVar data;
};
