#include "engine/scene/Modifier.h"
#include "engine/script/LuaClass.h"
#include "source/game/tray/Tray.h"
#include "source/game/tray/TrayQueue.h"

namespace
{
/// Makes a member of TrayQueue a method of the tray whose first argument is the character.
template <class Result, class... Arguments>
auto OnQueue(Result (TrayQueue::*member)(Arguments...))
{
    return [member](Tray& tray, Object* character, Arguments... arguments) {
        const QV::SmartPtr<Tray> held(&tray);
        return (tray.GetTrayQueue(character).*member)(arguments...);
    };
}

template <class Result, class... Arguments>
auto OnQueue(Result (TrayQueue::*member)(Arguments...) const)
{
    return [member](Tray& tray, Object* character, Arguments... arguments) {
        const QV::SmartPtr<Tray> held(&tray);
        return (tray.GetTrayQueue(character).*member)(arguments...);
    };
}

/// {character, duration, point, style, closeOnStart, source}
bool StartIngredient(Tray& tray, const QV::LuaVar& arguments)
{
    const QV::SmartPtr<Tray> held(&tray);
    const int styleIndex = arguments.GetAt(4).ToEnumIndex(BalloonTipTypeNames);
    const auto style = styleIndex < 0 ? BalloonTipType::Point : static_cast<BalloonTipType>(styleIndex);

    return tray.GetTrayQueue(arguments.GetAt(1).ToObject<Object>())
        .StartIngredient(arguments.GetAt(2).ToInt(), QV::ToPoint(arguments.GetAt(3)), style,
                         arguments.GetAt(5).Equals(true), arguments.GetAt(6).ToObject<Object>());
}

const IngredientList& GetIngredients(Tray& tray, Object* character)
{
    return tray.GetTrayQueue(character).GetCurrentIngredients();
}

QV::utf8string GetJoinedIngredients(Tray& tray, Object* character)
{
    return JoinIngredientNames(GetIngredients(tray, character));
}

std::vector<QV::SmartPtr<Object>> GetIngredientSources(Tray& tray, Object* character)
{
    std::vector<QV::SmartPtr<Object>> sources;
    for (const IngredientEntry& ingredient : GetIngredients(tray, character))
        sources.push_back(ingredient.source);
    return sources;
}

int GetIngredientCount(Tray& tray, Object* character)
{
    return static_cast<int>(GetIngredients(tray, character).size());
}

Object* GetIngredientSource(Tray& tray, Object* character, int number)
{
    const IngredientList& ingredients = GetIngredients(tray, character);
    return number >= 1 && number <= std::ssize(ingredients) ? ingredients[number - 1].source.Get() : nullptr;
}

void SetAutoCloseDuration(Tray& tray, Object* character, int ms)
{
    tray.GetTrayQueue(character).autoCloseDuration = ms;
}

QV::ModifierPtr RemoveIconToTarget(QV::Sprite* sprite, QV::GameNode* target)
{
    return sprite ? Tray::ThrowToTarget(*sprite, target) : nullptr;
}

/// Without a tray the listed sprites themselves are thrown.
void RemoveProductsToTarget(Tray* tray, const QV::LuaVar& list, QV::GameNode* target)
{
    Tray::ProductList sprites;
    for (const auto& [key, value] : list)
    {
        if (auto* sprite = value.ToObject<QV::Sprite>())
            sprites.emplace_back(sprite);
    }

    if (tray)
        return tray->ThrowProductsTo(sprites, target);
    for (const Tray::Product& sprite : sprites)
        Tray::ThrowToTarget(*sprite, target);
}
} // namespace

void Tray::RegisterLuaClass(QV::LuaState* state)
{
    QV::LuaClass<Tray, Object>(state, "Tray")
        .Getter("maxSize", &Tray::GetMaxSize)
        .Getter("full", &Tray::IsFull)
        .Getter("products", &Tray::GetProducts)
        .Method("doBlink", &Tray::DoBlink)
        .Function("removeIconToTarget", &RemoveIconToTarget)
        .Function("removeProductsToTarget", &RemoveProductsToTarget)
        .Method("startIngredient", &StartIngredient)
        .Method("commitIngredient", OnQueue(&TrayQueue::CommitIngredient))
        .Method("commitProduct", OnQueue(&TrayQueue::CommitProduct))
        .Method("clearCurrentIngredients", OnQueue(&TrayQueue::ClearCurrentIngredients))
        .Method("checkCompoundIngredients", OnQueue(&TrayQueue::CheckCompoundIngredients))
        .Method("isValidNextIngredient", OnQueue(&TrayQueue::IsValidNextIngredient))
        .Method("makesValidProduct", OnQueue(&TrayQueue::MakesValidProduct))
        .Method("makesValidProductOrStart", OnQueue(&TrayQueue::MakesValidProductOrStart))
        .Method("getProductScreenPos", OnQueue(&TrayQueue::GetProductScreenPos))
        .Method("getCurrentIngredients", &GetJoinedIngredients)
        .Method("getCurrentIngredientList", &GetIngredientSources)
        .Method("getCurrentIngredientCount", &GetIngredientCount)
        .Method("getIngredientSource", &GetIngredientSource)
        // The scripts know it by this spelling.
        .Method("setCompoundBallonAutoCloseDuration", &SetAutoCloseDuration);
}
