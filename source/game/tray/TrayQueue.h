#pragma once

#include "engine/core/WeakPtr.h"
#include "engine/core/geometry/Point.h"
#include "engine/script/LuaVar.h"
#include "source/game/tray/CompoundBalloon.h"

#include <vector>

namespace QV
{
class Sprite;
}

class Object;
class Task;
class Tray;

struct IngredientEntry
{
    QV::utf8string name;
    QV::SmartPtr<Object> source;
};

using IngredientList = std::vector<IngredientEntry>;

/// The names without a separator, which is how ingredients spell a product.
QV::utf8string JoinIngredientNames(const IngredientList& ingredients);

/// One character's assembly of products on a tray.
///
/// It keeps only the ingredients that have been committed to the next product. What is still to come is read, whenever
/// it is needed, from the character's work tasks, by asking the script of each work object for its ingredient.
class TrayQueue
{
public:
    /// Without a character it takes everybody's work.
    TrayQueue(Tray& owner, Object* character);
    TrayQueue(const TrayQueue&) = delete;
    TrayQueue& operator=(const TrayQueue&) = delete;

    Tray& GetTray() const { return owner; }
    /// Null for a shared queue, and once the character is gone.
    Object* GetCharacter() const { return character.Get(); }
    /// Null asks whether it is shared.
    bool BelongsTo(const Object* someone) const { return someone ? GetCharacter() == someone : shared; }

    // The assembly
    const IngredientList& GetCurrentIngredients() const { return currentIngredients; }
    bool HasIngredientFrom(const Object* source) const;
    /// Shows the source's ingredient joining the product, in a balloon at that point of the game layer. It commits
    /// nothing, and is false when the source adds nothing to the next product. With closeOnStart the balloon closes on
    /// the start of a product as it does on a whole one.
    bool StartIngredient(int durationMs, const QV::PointF& point, BalloonTipType style, bool closeOnStart,
                         Object* source);
    /// Commits the next ingredient if the source is part of the next product. False when there is none to commit.
    bool CommitIngredient(const Object* source);
    void ClearCurrentIngredients();
    /// Clears an assembly that can no longer become a product.
    void CheckCompoundIngredients();
    /// Puts the product on the tray unless that is full, and throws it there from the point. The ingredients stay.
    void CommitProduct(const QV::utf8string& name, const QV::PointF& point, const QV::LuaVar& description);

    // Questions
    /// The committed ingredients and those of the queued work, split into the products that they will make. The
    /// method is the one of the sources' scripts that names their ingredient.
    std::vector<IngredientList> CollectCandidates(const char* method) const;
    /// Whether it may be queued after all that is queued now.
    bool IsValidNextIngredient(const QV::utf8string& name) const;
    /// These two look at the committed ingredients only.
    bool MakesValidProduct(const QV::utf8string& name) const;
    bool MakesValidProductOrStart(const QV::utf8string& name) const;
    /// Whether the queued work will fill the tray.
    bool WillTrayBeFull() const;
    /// Where the finished product appears: in the balloon, else at the object's "getProductCenter".
    QV::LuaVar GetProductScreenPos(const QV::LuaVar& object) const;

    // Looks
    bool HasCompoundBalloon() const { return balloon.Get() != nullptr; }
    OrderBalloon* GetCompoundBalloon() const { return balloon.Get(); }
    /// Each is named after the product, or the start of one, that it announces; an unused one has no name.
    const std::vector<QV::SmartPtr<QV::Sprite>>& GetPlaceholderIcons() const { return placeholderIcons; }
    /// There is always at least one afterwards.
    void EnsurePlaceholderIcons(int count);

    /// Lets every source of queued work get ready for a round of "getIngredientNameForTrayIcon".
    static void PrepareSourcesForIcons();
    /// The tray's tick. The placeholders start at `nextSlot`, which is moved past them.
    void Tick(int ms, QV::PointF& nextSlot);

    /// The assembly is cleared this many ms after the last StartIngredient; 0 or less is never.
    int autoCloseDuration = -1;

private:
    bool TakesWorkOf(const Task& task) const;
    void ShowMerge(const QV::utf8string& ingredient, int durationMs, bool closeOnStart);
    /// Whether an unfinished assembly is kept when the queued work goes on with that ingredient.
    bool MayWaitFor(const QV::utf8string& nextName, const QV::utf8string& firstName) const;
    void ForgetFirstPlaceholder();
    void TickAutoClose(int ms);
    void ShowPlaceholders(QV::PointF& nextSlot);

    Tray& owner;
    QV::WeakPtr<Object> character;
    const bool shared;
    IngredientList currentIngredients;
    std::vector<QV::SmartPtr<QV::Sprite>> placeholderIcons;
    CompoundBalloon balloon;
    int autoCloseElapsed = 0;
};
