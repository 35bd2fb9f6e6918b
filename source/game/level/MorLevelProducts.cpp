#include "source/game/level/MorLevel.h"

#include "engine/core/KeepAlive.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/text/Format.h"
#include "engine/io/resources/ResourceManager.h"
#include "engine/script/LuaState.h"
#include "source/cm/progress/EpisodesConfig.h"
#include "source/cm/progress/ProductGroups.h"
#include "source/cm/world/Object.h"
#include "source/game/challenges/Challenge.h"
#include "source/game/level/Pantry.h"
#include "source/game/profile/MorPlayer.h"
#include "source/game/profile/MorTrophyManager.h"

using namespace QV;

namespace
{

// The states of a product group's step
constexpr int StepLocked = 0;
constexpr int StepUnlocked = 2;

/// What a level's stations have to offer.
struct Supplies
{
    Pantry pantry;
    std::map<utf8string, int> tipOfGroup;
    /// For the log, a line for each station.
    std::multiset<utf8string> report;
};

void RecordChoice(const Object& station)
{
    MorPlayer* player = GetCurrentMorPlayer();
    if (!player || station.GetProductGroup().empty())
        return;
    player->GetGameStatistics().AddChoice(player->GetRoom() + "_" + station.GetProductGroup() + "_" +
                                          IntToString(station.GetProductChoice()));
}

void AddStation(Supplies& supplies, const Object& station)
{
    const LuaVar& table = station.GetLuaTable();
    const utf8string& group = station.GetProductGroup();
    utf8string line = station.GetName() + ": ";

    for (const auto& [key, value] : station.CallHook("listPossibleIngredients"))
    {
        const utf8string ingredient = value.ToString();
        if (ingredient.empty())
            continue;

        line += ingredient + ", ";
        supplies.pantry.AddIngredient(ingredient, group, table.Get("increaseHappiness", 0));
        if (int tip = 0; !group.empty() && table.Read("tip", tip))
            supplies.tipOfGroup[group] = tip;
    }
    supplies.report.insert(line);
}

Supplies SurveyStations(const std::vector<SmartPtr<Object>>& stations)
{
    Supplies supplies;
    for (const SmartPtr<Object>& station : stations)
    {
        if (station->GetLuaField("dontUseInLevel").Equals(true))
            continue;
        RecordChoice(*station);
        if (station->HasHook("listPossibleIngredients"))
            AddStation(supplies, *station);
    }
    return supplies;
}

void NoteInSettings(const LuaVar& allSettings, const utf8string& product, const Pantry::Match& match,
                    const Supplies& supplies)
{
    if (allSettings.IsTable() && match.happiness > 0)
        allSettings[product]["increaseHappiness"] = match.happiness;

    const LuaVar settings = allSettings[product];
    if (!match.possible || !settings.IsTable())
        return;

    LuaVar groups = settings["productChoiceGroup"].EnsureTable();
    for (const utf8string& group : match.groups)
    {
        groups.Append(group);
        if (const auto tip = supplies.tipOfGroup.find(group); tip != supplies.tipOfGroup.end())
            settings["productTip"] = tip->second;
    }
}

void LogProducts(const Supplies& supplies, const std::vector<utf8string>& candidates, const PossibleProducts& possible)
{
    utf8string text = "Buttons:";
    for (const utf8string& line : supplies.report)
        text += "\n\t\t" + line;

    text += "\n\tAvailable products:";
    for (const utf8string& product : candidates)
    {
        text += "\n\t\t" + product;
        for (const auto& [component, matchedAs] : Pantry::ListComponents(product))
        {
            if (component != matchedAs)
                text += " (#" + component + " -> #" + matchedAs + ")";
        }
        text += possible.Contains(product) ? " => valid!" : "";
    }
    QV_LOG("%s", text.c_str());
}

/// Every product has an icon, so the icons are the list of products.
std::vector<utf8string> ListCandidates(const utf8string& iconSection)
{
    const ResourceManager* resources = GetServices().resourceManager;
    std::vector<utf8string> candidates = resources ? resources->GetProductNames(iconSection) : QVVector<utf8string>();
    std::ranges::sort(candidates);
    return candidates;
}

} // namespace

void MorLevel::DeterminePossibleProducts()
{
    const auto self = KeepAlive(this);
    const LuaVar settings = GetLuaField("productSettings");
    const Supplies supplies = SurveyStations(CollectInGameLayer<Object>());
    const std::vector<utf8string> candidates = ListCandidates(GetIconSection());

    possibleProducts.Clear();
    for (const utf8string& product : candidates)
    {
        const Pantry::Match match = supplies.pantry.MatchProduct(product);
        NoteInSettings(settings, product, match, supplies);
        if (match.possible)
            possibleProducts.Add(product);
    }
    if (GetLuaGlobal("PRINT_POSSIBLE_PRODUCTS"))
        LogProducts(supplies, candidates, possibleProducts);

    if (Challenge* challenge = GetChallenge())
        challenge->OnAvailableProductsChosen();
    for (const auto& [product, productSettings] : settings)
    {
        if (bool valid = true; productSettings.Read("validForTray", valid))
            possibleProducts.SetValidForTray(product.ToString(), valid);
    }
}

bool MorLevel::IsValidProduct(const utf8string& product, bool forTray) const
{
    return possibleProducts.IsValid(product, forTray);
}

bool MorLevel::IsValidProductStart(const utf8string& product) const
{
    return possibleProducts.IsStart(product);
}

bool MorLevel::IsValidProductOrStart(const utf8string& product, bool forTray) const
{
    return possibleProducts.IsValidOrStart(product, forTray);
}

bool MorLevel::IsCompoundProductPrefix(const utf8string& product) const
{
    return possibleProducts.IsCompoundPrefix(product);
}

bool MorLevel::HasPossibleProductContaining(const utf8string& prefix, const utf8string& part) const
{
    return possibleProducts.HasProductContaining(prefix, part);
}

utf8string MorLevel::GetProductIconId(const utf8string& product) const
{
    return (possibleProducts.Contains(product) ? "product" : "icon") + product;
}

std::shared_ptr<Image> MorLevel::GetProductIconImage(const utf8string& product) const
{
    ResourceManager* resources = GetServices().resourceManager;
    const utf8string id = GetProductIconId(product);
    const utf8string section = GetIconSection();
    return resources && resources->HasResourceInSection(id, section) ? resources->GetImage(id + ":" + section)
                                                                     : nullptr;
}

void MorLevel::CheckProductGroupUnlocks(const utf8string& group)
{
    MorPlayer* player = GetCurrentMorPlayer();
    if (!player)
        return;

    const int episode = ClampToEpisodeCount(player->GetEpisode());
    const int stepCount = GetProductGroupField(episode, group).CountPairs();
    for (int step = 1; step <= stepCount; ++step)
    {
        if (player->GetProductGroupState(episode, group, step) != StepLocked ||
            GetProductGroupStepProgress(episode, group, step) < GetProductGroupStepGoal(episode, group, step))
            continue;

        player->RaiseProductGroupState(episode, group, step, StepUnlocked);
        player->GetTrophyManager()->ShowProductUnlockedPopup(group, step, GetServices().gameTree);
    }
}
