#pragma once

#include "engine/core/SmartPtr.h"
#include "engine/core/text/utf8string.h"

#include <vector>

class IngredientButton;
class Level;
struct HintSurvey;

/// What the hero has for her guests or is about to get. It is made only in the frames that hint at an order.
struct SupplySurvey
{
    using Names = std::vector<QV::utf8string>;

    SupplySurvey(const Level& level, const HintSurvey& survey);
    ~SupplySurvey();

    /// The ingredients that are being prepared, and those available that have a "." suffix such as ".ready".
    std::vector<QV::SmartPtr<IngredientButton>> preparedIngredients;
    Names trayProducts;
    /// The products, or starts of products, that the trays' placeholders announce.
    Names queuedProducts;
    /// The single ingredients of those, and of the work tasks.
    Names ingredientsInProgress;
    /// Her queued work will fill her tray.
    bool trayAboutToBeFull = false;

private:
    void ListIngredients(const HintSurvey& survey);
    void ListTrays(const Level& level, bool heroBusy);
};
