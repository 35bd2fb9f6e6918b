#pragma once

#include "engine/script/LuaVar.h"
#include "source/game/hints/HintSurvey.h"
#include "source/game/hints/SupplySurvey.h"

#include <optional>

class CustomerGroup;
class Hints;
class SpriteExt;

/// Leads the player through one order, for one frame: the arrow points at what makes the next missing ingredient, and
/// when nothing is missing at whoever ordered.
class OrderHint
{
public:
    /// The subject is a customer, or an object with an order of its own.
    OrderHint(Hints& hints, Level& level, const HintSurvey& survey, Object& subject, float importance);
    ~OrderHint();

    /// Whether the subject is waiting for an order that it may get hints for.
    static bool Suits(Object& subject);
    /// Requests the arrow, if one is called for.
    void Offer();

private:
    using Names = SupplySurvey::Names;

    bool OfferToMake(const QV::utf8string& product);
    std::optional<int> FindMissingPart(const Names& parts) const;
    IngredientButton* FindPreparedIngredient(const QV::utf8string& product) const;
    bool IsInProgress(const QV::utf8string& ingredient) const;
    void RequestMake(const QV::utf8string& product, SpriteExt& maker);
    void RequestDelivery(const QV::utf8string& hintId);
    QV::utf8string GetDeliveryHintId() const;
    bool AreAllOnTheirWay(const Names& products) const;

    Hints& hints;
    Level& level;
    const HintSurvey& survey;
    const SupplySurvey supplies;
    Object& subject;
    QV::SmartPtr<CustomerGroup> group;
    /// Where the order is handed over.
    QV::SmartPtr<Object> receiver;
    float importance;
    /// For the level's script: the queued products that are not those asked about.
    Names otherQueuedProducts;
};
