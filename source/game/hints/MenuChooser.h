#pragma once

#include "engine/core/SmartPtr.h"
#include "engine/core/WeakPtr.h"
#include "engine/core/text/utf8string.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace QV
{
class Dialog;
class Modifier;
} // namespace QV

class MorLevel;
class MorPlayer;
class Object;

/// Runs and teaches the choice of the day's products: makes the stations clickable, marks and announces what is new,
/// and opens the product chooser. Hold it by std::shared_ptr: its buttons and delays link back to it weakly.
class MenuChooser : public std::enable_shared_from_this<MenuChooser>
{
public:
    /// The level owns the chooser, and may still be under construction.
    explicit MenuChooser(MorLevel& level);
    ~MenuChooser();

    void StartChoosing();
    /// Takes the buttons and marks away, and initialises the level.
    void EndChoosing();

    void OnObjectClicked(Object& station);
    void CloseChooser();
    /// True while a product chooser is open and for a moment afterwards, so that the click which closed it does nothing
    /// else.
    bool WasOpen() const { return wasOpen; }

private:
    /// The steps of each product group.
    using NewProducts = std::map<QV::utf8string, std::set<int>>;

    std::vector<QV::SmartPtr<Object>> GetStations() const;
    void MakeStationsOpaque();
    void ClearChooserMarks();
    void CreateObjectButtons();
    void AddButton(Object& station);
    static void AnnounceProducts(MorPlayer& player, const NewProducts& products);
    void ShowShopIntroduction();
    void FadeOutSparkles(const QV::utf8string& group);
    void OpenChooser();

    MorLevel& level;
    QV::SmartPtr<QV::Dialog> chooser;
    bool wasOpen = false;
};
