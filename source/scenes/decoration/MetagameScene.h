#pragma once

#include "source/game/objects/iScreenshotScene.h"
#include "source/scenes/MorScene.h"
#include "source/scenes/decoration/DecorationCatalog.h"

namespace QV
{
class Button;
}
class ScreenshotPreviewDialog;
class SwipeSpriteLight;

/// The decoration room, where diamonds buy furniture. Two panels take turns along the bottom: a strip with a slot for
/// each object, and the products and colours of the object whose slot was clicked. Every pick is previewed in the room;
/// only the ok button changes the profile.
///
/// script/scenes/MetagameScene.lua has the layout. What needs a node that the layout lacks is skipped.
class MetagameScene : public MorScene, public iScreenshotScene
{
public:
    MetagameScene();
    ~MetagameScene() override;

    static void RegisterLuaClass(QV::LuaState* state);

    void LoadLevel() override;
    void Layout() override;
    bool HandleCommand(const QV::utf8string& command, QV::BaseObject* sender) override;
    /// Every story of the room must end in this, or the room stays locked.
    void OnEndStoryTaskStart(const QV::utf8string& taskName) override;

    // Screenshots

    /// The label "link" and the sprite "logo", which only pictures of the room show.
    void SetBrandingVisible(bool visible) override;
    /// The name of the object that is being decorated; empty while there is none.
    QV::utf8string GetScreenshotTitle() const override { return currentObject; }
    /// The preview whose offer of a diamond ends with the command "update_diamonds".
    void SetScreenshotPreview(QV::Dialog* preview) override;

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    enum class eDirection
    {
        In,
        Out,
    };

    static constexpr int NoProduct = -1;

    /// Returns the button of that name; null when there is none.
    QV::Button* ConnectButton(const char* buttonName, void (MetagameScene::*handler)());
    void UpdateHud();
    void OnBackClicked();
    void OnScreenshotClicked();

    // The strip of slots
    void BuildSlots();
    void ConnectStrip();
    void LayoutSlots();
    void RefreshSlots();
    void UpdateCurrentSlotIcon();
    void UpdateScrollArrows();
    QV::Button* FindSlot(int number) const;

    // The selection. These three are null without one.
    const MetagameObjectInfo* GetCurrentObject() const { return catalog.Find(currentObject); }
    const MetagameProductInfo* GetCurrentProduct() const;
    QV::Button* FindProductButton(const MetagameProductInfo* product) const;
    /// An object is selected, and its panel is not on its way out.
    bool IsChoosing() const { return GetCurrentObject() && !isSelectionClosing; }
    void OnSlotClicked(const QV::utf8string& objectName);
    void OnProductClicked(int productIndex);
    void OnColorClicked(const QV::utf8string& color);
    void OnOkClicked();
    void OnCloseClicked();
    /// False, with the dialog about diamonds open, when the player cannot afford it.
    bool Buy(const MetagameProductInfo& product);
    void SwitchProduct(int productIndex);
    void ShowChoice(const MetagameObjectInfo::Choice& choice);
    void CloseSelection(bool thenSlotPanel);
    void ClearSelection();

    // The selectors
    void BuildProductSelector();
    QV::Button* AddProductButton(QV::GameNode& row, const QV::Button& model, int productIndex);
    void FitProductPanel(QV::Sprite& row, float rowWidth);
    void UpdateProductSelector();
    void BuildColorSelector();
    QV::SmartPtr<QV::Button> CreateColorItem(const MetagameProductInfo& product, const QV::utf8string& color);
    void HighlightColor();

    // Transitions
    /// Slides the panel, and returns the pause that follows.
    QV::ModifierPtr SlidePanel(QV::GameNode* panel, eDirection direction);
    void MoveSlotPanel(eDirection direction);
    void MoveProductPanel(eDirection direction, bool thenSlotPanel);
    /// Having closed it, switches to the product.
    void AnimateColorSelector(eDirection direction, int productIndex);
    void SetApplyButtonActive(bool active);
    void SetBackButtonShown(bool shown);
    void SetBackButtonActive(bool active);

    // The first visit
    void StartTutorial();
    void OnIntroductionEnded();
    void ShowColorHint();
    void ShowConfirmHint();
    /// A target replaces that of the hint's data.
    void ShowRoomHint(const QV::utf8string& hintId, QV::GameNode* target);
    void OnHintClosed(const QV::utf8string& hintId);
    void CloseHint();
    void SetControlsLocked(bool locked);

    DecorationCatalog catalog;

    QV::utf8string currentObject;
    int currentProductIndex = NoProduct;
    QV::utf8string currentColor;
    bool isSelectionClosing = false;
    bool isBuilt = false;
    /// A first product has offered a choice of colours, so the hint about them makes sense.
    bool hasShownSecondColor = false;

    QV::WeakPtr<SwipeSpriteLight> slotStrip;
    QV::WeakPtr<QV::GameNode> slotPanel;
    QV::WeakPtr<QV::GameNode> productPanel;
    QV::WeakPtr<QV::GameNode> hudCounters;
    QV::WeakPtr<QV::Sprite> colorSelector;
    QV::WeakPtr<QV::Button> scrollLeftButton;
    QV::WeakPtr<QV::Button> scrollRightButton;
    QV::WeakPtr<QV::Button> backButton;
    QV::WeakPtr<QV::Button> okButton;
    QV::WeakPtr<QV::Button> closeButton;
    QV::WeakPtr<QV::Button> screenshotButton;
    QV::WeakPtr<ScreenshotPreviewDialog> screenshotPreview;

    // Set by the description
    int slotSpacing = 0;
    int numVisibleSlots = 0;
    int productsSpacing = 0;
    /// Accepted, but the first product button's x is the margin.
    int productsMargin = 0;
    float colorSpacing = 0;
    float colorMargin = 0;
};
