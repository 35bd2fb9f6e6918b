#include "source/game/hints/HintDialogDescription.h"

#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "engine/script/LuaConversions.h"
#include "engine/script/LuaState.h"
#include "source/cm/level/NodeSearch.h"
#include "source/game/objects/StationaryCharacter.h"

namespace
{

using Description = HintDialogDescription;

constexpr std::pair<const char*, const char*> HelperTypesByTarget[] = {
    {"ENTERTAINER", "entertainer"},
    {"CLEANER", "cleaner"},
    {"RESTOCKER", "restocker"},
};

constexpr std::pair<const char*, Description::Flag> FlagsByName[] = {
    {"ShowButton", Description::ShowButton},
    {"BlockInputToLevel", Description::BlockInputToLevel},
    {"UnblockInputToSubject", Description::UnblockInputToSubject},
    {"SubjectCountsForIsInside", Description::SubjectCountsForIsInside},
    {"SelfCountsForIsInside", Description::SelfCountsForIsInside},
    {"CloseOnClickSubject", Description::CloseOnClickSubject},
    {"CloseOnClickAnywhere", Description::CloseOnClickAnywhere},
    {"CloseOnClickInside", Description::CloseOnClickInside},
    {"OnlyDuringGamePlay", Description::OnlyDuringGamePlay},
    {"SubjectHighlight", Description::SubjectHighlight},
    {"DoSubjectTick", Description::DoSubjectTick},
    {"DoDarkenBackground", Description::DoDarkenBackground},
    {"HintShowMultipleTimes", Description::HintShowMultipleTimes},
};

constexpr std::array PointerNames = {"TopLeft", "TopRight", "BottomLeft", "BottomRight", "Auto", "None"};

void ReadFlags(const QV::LuaVar& value, int& flags)
{
    if (value.TryGet(flags) || !value.IsTable())
        return;
    flags = 0;
    for (const QV::LuaVar& listed : value.Items())
    {
        for (const auto& [name, flag] : FlagsByName)
            flags |= listed.ToStringView() == name ? flag : 0;
    }
}

void ReadPointer(const QV::LuaVar& value, Description::Pointer& pointer)
{
    const int index = value.IsNumber() ? value.ToInt() : value.ToEnumIndex(PointerNames);
    if (index >= 0 && index < std::ssize(PointerNames))
        pointer = static_cast<Description::Pointer>(index);
}

} // namespace

void HintDialogDescription::LoadFromHintDesc(const QV::utf8string& id)
{
    hintId = id;
    data = QV::GetLuaGlobal("hintDesc").GetField(id);

    data.Read("dialog", dialogName);
    if (const QV::LuaVar name = data.GetField("target"); name.IsString())
        target = FindTarget(name.ToString());
    for (const QV::LuaVar& name : data.GetField("subjects").Items())
    {
        if (QV::GameNode* subject = FindTarget(name.ToString()))
            subjects.emplace_back(subject);
    }
    if (const QV::LuaVar anchor = data.GetField("targetAnchor"))
        targetAnchor = QV::ToAnchor(anchor);
    targetOffset = QV::ToPoint(data.GetField("targetOffset"), targetOffset);
    ReadFlags(data.GetField("flags"), flags);
    ReadPointer(data.GetField("pointerType"), pointerType);
}

QV::GameNode* HintDialogDescription::FindTarget(const QV::utf8string& name)
{
    const QV::Scene* scene = QV::GetCurrentScene();
    if (!scene || name.empty())
        return nullptr;
    if (QV::GameNode* node = scene->FindChild(name))
        return node;

    for (const auto& helper : HelperTypesByTarget)
    {
        const auto isOfType = [&helper](StationaryCharacter& found) { return found.helperType == helper.second; };
        if (name == helper.first)
            return FindDescendant<StationaryCharacter>(scene, isOfType, true);
    }
    return nullptr;
}

void HintDialogDescription::PointAt(QV::GameNode* node)
{
    target = node;
    subjects.clear();
    if (node)
        subjects.emplace_back(node);
}
