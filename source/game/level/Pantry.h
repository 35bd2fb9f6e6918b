#pragma once

#include "engine/core/text/utf8string.h"

#include <map>
#include <set>
#include <vector>

/// The ingredients that a level's stations supply, and which products can be made of them.
/// PossibleProducts explains the names.
class Pantry
{
public:
    struct Match
    {
        /// Every component of every part is supplied.
        bool possible = false;
        /// The product groups of the ingredients that are used.
        std::set<QV::utf8string> groups;
        /// That of the last ingredient used that has one; else 0.
        int happiness = 0;
    };

    struct Component
    {
        QV::utf8string name;
        /// Without its suffix.
        QV::utf8string matchedAs;
    };

    /// Those of all its parts, without separators.
    static std::vector<Component> ListComponents(const QV::utf8string& product);

    /// An empty group, and a happiness of 0 or less, leave what an earlier station said of the ingredient.
    void AddIngredient(const QV::utf8string& name, const QV::utf8string& group = {}, int happiness = 0);
    /// An ingredient supplies each of its own parts once. Suffixes don't count.
    Match MatchProduct(const QV::utf8string& product) const;

private:
    struct Ingredient
    {
        QV::utf8string group;
        int happiness = 0;
    };

    std::map<QV::utf8string, Ingredient> ingredients;
};
