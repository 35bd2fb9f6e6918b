#include "source/game/level/Pantry.h"

#include <algorithm>

using QV::utf8string;

namespace
{

utf8string WithoutSuffix(const utf8string& name)
{
    return name.str().substr(0, name.str().find('.'));
}

} // namespace

std::vector<Pantry::Component> Pantry::ListComponents(const utf8string& product)
{
    std::vector<Component> components;
    for (const utf8string& part : product.Split("#"))
    {
        for (const utf8string& component : part.Split("+"))
            components.push_back({component, WithoutSuffix(component)});
    }
    return components;
}

void Pantry::AddIngredient(const utf8string& name, const utf8string& group, int happiness)
{
    Ingredient& ingredient = ingredients[name];
    if (!group.empty())
        ingredient.group = group;
    if (happiness > 0)
        ingredient.happiness = happiness;
}

Pantry::Match Pantry::MatchProduct(const utf8string& product) const
{
    Match match;
    std::vector<Component> missing = ListComponents(product);
    for (const auto& [name, ingredient] : ingredients)
    {
        for (const utf8string& part : name.Split("#"))
        {
            const auto supplied = std::ranges::find(missing, WithoutSuffix(part), &Component::matchedAs);
            if (supplied == missing.end())
                continue;

            missing.erase(supplied);
            if (!ingredient.group.empty())
                match.groups.insert(ingredient.group);
            if (ingredient.happiness > 0)
                match.happiness = ingredient.happiness;
        }
    }
    match.possible = missing.empty() && !ingredients.empty();
    return match;
}
