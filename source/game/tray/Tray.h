#pragma once

#include "source/cm/world/Object.h"
#include "source/game/tray/ProductTag.h"

#include <memory>
#include <vector>

namespace QV
{
class ModifierBlink;
}

class TrayQueue;

/// The slots in which the hero carries her products, with a TrayQueue for each character that assembles them.
///
/// A product is a sprite without an image. It has the product's name and a ProductTag, and its first child is its icon.
/// It leaves by the player's click, by delivery or by melting, and the level's challenge hears of every change.
class Tray : public Object
{
public:
    using Product = QV::SmartPtr<QV::Sprite>;
    using ProductList = std::vector<Product>;

    Tray();
    Tray(const Tray&) = delete;
    ~Tray() override;

    static void RegisterLuaClass(QV::LuaState* state);
    void Setup(const QV::LuaVar& description) override;
    /// A tray does nothing that other objects do in their tick.
    void Tick(int ms) override;
    /// Removes the removable product under the pointer. Always takes the click.
    bool OnClick() override;

    // Slots
    int GetMaxSize() const { return maxSize; }
    /// Products beyond the new size stay.
    void SetMaxSize(int size);
    bool IsFull() const { return GetProductCount() >= maxSize; }
    /// A tray that is not shown holds products all the same, but has no picture and ignores clicks.
    bool IsShown() const { return shown; }
    void SetShown(bool value);
    void UpdateTrayImage();
    /// Puts every product on its slot at once.
    void ResetLayout();
    /// In the tray's frame; slots count from 0.
    static QV::PointF GetSlotPosition(int slot);
    static QV::PointF GetSlotSpacing();
    QV::PointF GetNextSlotPosition() const;
    /// Only adds a picture, for good, to each slot that is set.
    void ShowLockedSlots(const std::vector<bool>& locked);
    /// A warning is red, and sounds.
    void DoBlink(bool warning);

    // Products
    /// Oldest first. Walk a copy when products may leave meanwhile.
    const ProductList& GetProducts() const { return products; }
    int GetProductCount() const { return static_cast<int>(products.size()); }
    /// Empty when the tray is full. `source` becomes the product's Lua field of that name.
    Product MakeProduct(const QV::utf8string& productName, const QV::LuaVar& source);
    void AddProduct(Product product);
    /// Throws it away. The level's "onRemoveProductFromTray" may take over the animation.
    void RemoveProduct(Product product);
    /// The product's first child; null when that is no sprite.
    static QV::Sprite* GetIcon(const QV::Sprite& product);
    /// An entry of the level's "productSettings" for the product; nil when there is none.
    static QV::LuaVar GetProductSetting(const QV::utf8string& productName, QV::LuaText key);

    // Flights and melting (TrayFlights.cpp)
    /// The script global "globalThrowDuration", in ms.
    static int GetThrowDuration();
    /// Flies any sprite to the target and removes it; without a target it only shrinks. Returns the last step.
    static std::shared_ptr<QV::Modifier> ThrowToTarget(QV::Sprite& sprite, QV::GameNode* target);
    /// Delivers the products: they leave the list at once, and their icons fly to the target, which may be null.
    void ThrowProductsTo(ProductList delivered, QV::GameNode* target);
    /// Flies the picture of a new product from a point of the level's top layer to its slot, and from then on lets it
    /// melt if it is of a kind that does.
    void ThrowProductOntoTray(const Product& product, const QV::PointF& from, bool fadeIn);
    /// The product decays, and holds its slot until that is over.
    void OnProductMelted(Product product);
    void RemoveMeltedProduct(Product product);

    // Assembly
    /// Made on first use; it stays where it is for as long as the tray lives. The queue of null is a shared one,
    /// which takes everybody's work.
    TrayQueue& GetTrayQueue(Object* character);
    /// Null when the character has not used the tray.
    TrayQueue* FindTrayQueue(const Object* character) const;
    /// In the order of their making. Scripts may add to it, so walk it by index when they can run.
    const std::vector<std::unique_ptr<TrayQueue>>& GetQueues() const { return queues; }
    /// Whether an ingredient from that source has been committed to any queue.
    bool HasIngredientFrom(const Object* source) const;
    /// For the queues: a pulsing node on the tray, whose first child is to show the icon.
    QV::SmartPtr<QV::Sprite> CreatePlaceholderIcon();

    /// The level falls back to it for a character that has no tray.
    bool isMainTray = false;

private:
    /// The carried and the leaving products, in slot order.
    std::vector<QV::GameNode*> GetSlotNodes() const;
    void SlideProducts(int ms);
    void TickQueues(int ms);
    /// Takes it off the list, and tells the challenge of this one product.
    void TakeOff(const Product& product, bool delivered);
    void ReportChange(int previousCount, bool delivered) const;
    std::shared_ptr<QV::Modifier> AddMelting(QV::Modifier& start, const Product& product, QV::Sprite& flash);
    /// A step that calls the member with the product, unless the product's modifiers are cancelled or the tray is gone.
    std::shared_ptr<QV::Modifier> CreateProductStep(const Product& product, void (Tray::*member)(Product));

    ProductList products;
    std::vector<std::unique_ptr<TrayQueue>> queues;
    /// The parent of the products and the placeholders.
    QV::SmartPtr<QV::Sprite> holder;
    std::shared_ptr<QV::ModifierBlink> placeholderBlink;
    int maxSize = 3;
    bool shown = true;
};
