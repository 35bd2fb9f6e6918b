#include "source/scenes/decoration/MetagameScene.h"

#include "engine/core/BindWeakly.h"
#include "engine/core/Services.h"
#include "engine/core/text/Format.h"
#include "engine/io/DataManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "source/scenes/decoration/ChoiceStatus.h"
#include "source/scenes/decoration/DecorationParts.h"

using namespace QV;

namespace
{

constexpr const char* ProductModel = "product";
constexpr const char* ProductCircle = "product_selector_circle";
constexpr const char* ProductHighlight = "product_selector_highlight";
constexpr const char* PriceTag = "product_selector_price";
constexpr const char* PriceLabel = "product_price";
constexpr const char* ColorHighlight = "color_selector_highlight";

} // namespace

Button* MetagameScene::FindProductButton(const MetagameProductInfo* product) const
{
    return product ? FindPart<Button>(productPanel.Get(), "product_" + product->productName) : nullptr;
}

void MetagameScene::BuildProductSelector()
{
    Sprite* row = FindChild<Sprite>("product_selector");
    const Button* model = FindChild<Button>(ProductModel);
    if (!row || !model)
        return;

    const int count = static_cast<int>(GetCurrentObject()->GetProducts().size());
    const float spacing = static_cast<float>(productsSpacing);
    const Button* previous = nullptr;
    for (int index = 0; index < count; ++index)
    {
        Button* button = AddProductButton(*row, *model, index);
        if (previous)
            button->SetX(previous->GetRight() + spacing);
        previous = button;
    }

    for (const char* modelName : {ProductModel, ProductCircle, ProductHighlight, PriceTag, PriceLabel})
        SetPartVisible(FindChild(modelName), false);
    FitProductPanel(*row, static_cast<float>(count) * (model->GetWidth() + spacing) - spacing + 2 * model->GetX());
}

Button* MetagameScene::AddProductButton(GameNode& row, const Button& model, int productIndex)
{
    const MetagameProductInfo& product = *GetCurrentObject()->GetProduct(productIndex);
    Button* button = AddCopy(&row, &model, product.productName);
    button->SetVisible(true);
    button->GetOnClick() =
        BindWeakly(this, [productIndex](MetagameScene* scene) { scene->OnProductClicked(productIndex); });

    // The copies keep their models' names, so the layout must list the models before the product buttons.
    AddCopy(button, FindChild<Sprite>(ProductCircle));
    AddCopy(button, FindChild<Sprite>(ProductHighlight));
    if (GetChoiceStatus(product.productName) == ChoiceStatus::NotBought)
    {
        AddCopy(button, FindChild<Sprite>(PriceTag));
        if (Label* price = AddCopy(button, FindChild<Label>(PriceLabel)))
            price->SetText(IntToString(product.price));
    }
    for (const SmartPtr<GameNode>& part : button->GetChildren())
        part->SetVisible(true);
    return button;
}

void MetagameScene::FitProductPanel(Sprite& row, float rowWidth)
{
    const float oldRight = row.GetRight();
    row.SetWidth(rowWidth);
    if (Button* ok = okButton.Get())
        ok->SetX(ok->GetX() + row.GetRight() - oldRight);
    Layout();
}

void MetagameScene::UpdateProductSelector()
{
    for (const MetagameProductInfo& product : GetCurrentObject()->GetProducts())
    {
        Button* button = FindProductButton(&product);
        ShowColorIcon(button, product.GetProductColor());
        SetPartVisible(FindPart(button, ProductHighlight), &product == GetCurrentProduct());
    }
}

void MetagameScene::BuildColorSelector()
{
    const MetagameProductInfo* product = GetCurrentProduct();
    Button* button = FindProductButton(product);
    const auto selector = GetServices().dataManager->CreateFromBlueprint<Sprite>("metagame_color_selector");
    if (!button || !selector)
        return;

    float itemsWidth = 0;
    for (const utf8string& color : product->colors)
    {
        if (const SmartPtr<Button> item = CreateColorItem(*product, color))
        {
            item->SetX(itemsWidth);
            itemsWidth = item->GetRight() + colorSpacing;
            selector->AddChildShared(item);
        }
    }

    // Where the selector's left edge lies depends on its width.
    selector->SetWidth(itemsWidth - colorSpacing + 2 * colorMargin);
    for (const utf8string& color : product->colors)
    {
        if (GameNode* item = selector->FindChild(color))
            item->SetX(item->GetX() + selector->GetLocalLeft() + colorMargin);
    }

    selector->SetName(selector->GetName() + "_" + product->productName);
    button->AddChildShared(selector);
    colorSelector = selector;
    hasShownSecondColor |= currentProductIndex == 0 && product->colors.size() > 1;
}

SmartPtr<Button> MetagameScene::CreateColorItem(const MetagameProductInfo& product, const utf8string& color)
{
    const auto item = GetServices().dataManager->CreateFromBlueprint<Button>("metagame_color");
    if (!item)
        return nullptr;

    // Colours of the same number share their swatch.
    utf8string number = color;
    number.Remove(product.productName);
    item->SetImageById("icon" + number + ":metagame_ui");
    item->SetName(color);
    item->SetVisible(true);
    item->GetOnClick() = BindWeakly(this, [color](MetagameScene* scene) { scene->OnColorClicked(color); });

    if (GameNode* highlight = item->FindChild(ColorHighlight))
    {
        AppendChild(item.Get(), highlight);
        highlight->SetX(item->GetWidth() / 2);
    }
    return item;
}

void MetagameScene::HighlightColor()
{
    SetPartVisible(okButton.Get(), !IsChoiceInUse(currentColor));
    if (const MetagameProductInfo* product = GetCurrentProduct())
    {
        for (const utf8string& color : product->colors)
            SetPartVisible(FindPart(FindPart(colorSelector.Get(), color), ColorHighlight), color == currentColor);
    }
}
