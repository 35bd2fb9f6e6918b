#include "engine/ui/Label.h"

#include "engine/core/Services.h"
#include "engine/core/text/Format.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/io/DataManager.h"
#include "engine/io/resources/ResourceManager.h"
#include "engine/ui/text/LineWrapping.h"

namespace QV
{

namespace
{

/// Text that is scaled down further than this is not drawn.
constexpr float SmallestScale = 0.001f;

std::shared_ptr<Font> FindFont(const utf8string& id, float size)
{
    ResourceManager* resources = GetServices().resourceManager;
    return resources ? resources->GetFont(id, size) : nullptr;
}

bool IsValidLayer(int layer)
{
    return layer >= 0 && layer < Label::MaxLayerCount;
}

/// The share of a line's free space that lies before it.
float GetLeadingShare(TextAlign align)
{
    return align == TextAlign::Left ? 0.0f : align == TextAlign::Center ? 0.5f : 1.0f;
}

} // namespace

Label::Label(const utf8string& fontId, float x, float y) : Sprite(x, y)
{
    // Glyphs blur between pixels.
    SetRoundPos(true);
    SetLuaClass("Label");
    Label::SetFontId(fontId);
}

Label::Label(const Label& other)
    : Sprite(other), text(other.text), textId(other.textId), fontId(other.fontId), font(other.font),
      layerColors(other.layerColors), style(other.style), escapeNewlines(other.escapeNewlines), layout(other.layout),
      textBounds(other.textBounds), lineCount(other.lineCount)
{
    SetLuaClass("Label");
}

void Label::Reset()
{
    Sprite::Reset();
    text.Clear();
    textId.Clear();
    font.reset();
    layerColors.clear();
    style = {.textSize = 1};
    escapeNewlines = true;
    ClearLayout();
}

utf8string Label::ToString() const
{
    utf8string escaped = text;
    escaped.Replace("\r", "\\r");
    escaped.Replace("\n", "\\n");
    escaped.Replace("\t", "\\t");
    return Sprite::ToString() + " \"" + escaped + "\"; ";
}

void Label::Render(Graphics& graphics)
{
    RenderGlyphs(graphics, layout);
}

void Label::RenderGlyphs(Graphics& graphics, const TextLayout& glyphs)
{
    const bool hasArea = std::abs(GetScaleX()) > SmallestScale && std::abs(GetScaleY()) > SmallestScale;
    if (!font || glyphs.layers.empty() || GetAlpha() <= 0 || !hasArea)
        return;

    graphics.CopyFrom(*this);
    font->DrawLayers(graphics, glyphs, layerColors);
}

void Label::SetAnchorType(Anchor::Type type)
{
    if (type == GetAnchor().type)
        return;

    Sprite::SetAnchorType(type);
    LayoutText();
}

void Label::SetAnchor(const Anchor& value)
{
    if (value != GetAnchor())
        Sprite::SetAnchor(value);
}

void Label::SetText(const utf8string& newText)
{
    utf8string shown = newText;
    if (escapeNewlines)
        shown.Replace("\\n", "\n");
    if (shown == text)
        return;

    text = std::move(shown);
    LayoutText();
}

void Label::SetTextId(const utf8string& id)
{
    if (DataManager* data = GetServices().dataManager)
        SetText(data->GetText(id));
    textId = id;
}

void Label::SetFont(const std::shared_ptr<Font>& newFont)
{
    font = newFont;
    LayoutText();
}

void Label::SetFontId(const utf8string& id)
{
    if (id.empty())
    {
        fontId.Clear();
        return;
    }

    const int sizeMark = id.FindCodePoint('@', 1);
    if (sizeMark != utf8string::NotFound)
        style.textSize = StringToFloat(id.Substr(sizeMark + 1));
    font = FindFont(id, style.textSize);
    fontId = sizeMark != utf8string::NotFound ? id.Substr(0, sizeMark) : id;
    LayoutText();
}

void Label::SetTextSize(float size)
{
    if (size != style.textSize && !fontId.empty())
        font = FindFont(fontId, size);
    ChangeStyle(style.textSize, size);
}

float Label::GetTextScale() const
{
    return font && font->GetSize() != 0 ? style.textSize / font->GetSize() : style.textSize;
}

float Label::GetLineHeight() const
{
    return font && style.lineHeight < 0 ? font->GetLineHeight() * GetTextScale() : style.lineHeight;
}

void Label::EnsureLayerCount(int count)
{
    if (count > std::ssize(layerColors))
        layerColors.resize(std::min(count, MaxLayerCount));
}

Color Label::GetLayerColor(int layer) const
{
    return layer >= 0 && layer < std::ssize(layerColors) ? layerColors[layer] : Color::White;
}

// The colours are applied while drawing, so changing them needs no layout.
void Label::SetLayerColor(const Color& value, int layer)
{
    if (!IsValidLayer(layer))
        return;

    EnsureLayerCount(layer + 1);
    layerColors[layer].SetRGB(value);
}

void Label::SetLayerAlpha(float alpha, int layer)
{
    if (!IsValidLayer(layer))
        return;

    EnsureLayerCount(layer + 1);
    layerColors[layer].a = alpha;
}

template <class T>
void Label::ChangeStyle(T& member, T value)
{
    if (member == value)
        return;

    member = value;
    LayoutText();
}

void Label::SetLineHeight(float height)
{
    ChangeStyle(style.lineHeight, height);
}

void Label::SetAlign(TextAlign align)
{
    ChangeStyle(style.align, align);
}

void Label::SetWrapStyle(WrapStyle wrapStyle)
{
    ChangeStyle(style.wrapStyle, wrapStyle);
}

void Label::SetTextOrientation(TextOrientation orientation)
{
    ChangeStyle(style.orientation, orientation);
}

void Label::SetMaxWidth(float width)
{
    ChangeStyle(style.maxWidth, std::max(0.0f, width));
}

void Label::SetMaxHeight(float height)
{
    ChangeStyle(style.maxHeight, height);
}

void Label::SetAutoFitHeight(bool fit)
{
    ChangeStyle(style.autoFitHeight, fit);
}

float Label::MeasureText(const utf8string& measured, int start, int count, int kerningStart) const
{
    if (!font)
        return 0;

    // A font measures only the characters that it has cached.
    font->CacheGlyphs(measured, IsVertical());
    return font->MeasureText(measured, IsVertical(), start, count, kerningStart) * GetTextScale();
}

void Label::ClearLayout()
{
    layout = {};
    lineCount = 0;
    textBounds = {};
}

void Label::LayoutText()
{
    ClearLayout();
    if (!font || text.empty())
        return;

    font->CacheGlyphs(text, IsVertical());
    std::vector<TextLine> lines = BreakLines();
    lineCount = static_cast<int>(lines.size());
    if (!lines.empty())
    {
        const PointF size = PlaceLines(lines) * GetTextScale();
        textBounds = IsVertical() ? RectF(0, 0, size.y, size.x) : RectF(0, 0, size.x, size.y);
        BuildGlyphs(lines);
    }
    SizeToText();
}

std::vector<TextLine> Label::BreakLines() const
{
    const TextMeasure measure = [this](const utf8string& measured, std::vector<float>* advances) {
        return font->MeasureText(measured, IsVertical(), 0, -1, 0, advances);
    };
    const float maxWidth = style.maxWidth / GetTextScale();

    std::vector<utf8string> texts;
    switch (style.wrapStyle)
    {
    case WrapStyle::Auto:
        texts = SplitLines(text);
        break;
    case WrapStyle::Word:
        texts = WrapWords(text, maxWidth, measure);
        break;
    case WrapStyle::Truncate:
        font->CacheGlyphs(Ellipsis, IsVertical());
        texts = TruncateLines(text, maxWidth, measure);
        break;
    }

    std::vector<TextLine> lines;
    for (const utf8string& line : texts)
        lines.push_back({.text = line, .width = measure(line, nullptr)});
    return lines;
}

PointF Label::PlaceLines(std::vector<TextLine>& lines) const
{
    const float outline = font->GetMaxOutlineWidth();
    const bool hasOwnStep = style.lineHeight >= 0 && GetTextScale() != 0;
    const float lineStep = hasOwnStep ? style.lineHeight / GetTextScale() : font->GetLineHeight();
    const float width = std::ranges::max(lines, {}, &TextLine::width).width;
    // The last line counts in full, however close the lines stand.
    const float height = lineStep * static_cast<float>(lines.size() - 1) + font->GetLineHeight();

    float top = 0;
    for (TextLine& line : lines)
    {
        PointF origin(outline + (width - line.width) * GetLeadingShare(style.align), outline + top);
        if (GetAnchor().roundDown)
            origin = {std::floor(origin.x), std::floor(origin.y)};
        // Vertical lines follow each other from right to left.
        line.x = IsVertical() ? height - origin.y - lineStep : origin.x;
        line.y = IsVertical() ? origin.x : origin.y;
        top += lineStep;
    }
    return {width + 2 * outline, height + 2 * outline};
}

void Label::BuildGlyphs(const std::vector<TextLine>& lines)
{
    font->Layout(layout, lines, IsVertical());

    const float textScale = GetTextScale();
    if (textScale == 1)
        return;

    for (std::vector<GlyphQuad>& glyphs : layout.layers)
    {
        for (GlyphQuad& glyph : glyphs)
            glyph.quad.Scale({textScale, textScale});
    }
}

void Label::SizeToText()
{
    const bool limitsWidth = style.wrapStyle != WrapStyle::Auto;
    if (limitsWidth && style.maxWidth <= 0)
        return;

    const float width = limitsWidth ? std::min(textBounds.width, style.maxWidth) : textBounds.width;
    const float height = style.autoFitHeight ? textBounds.height : std::min(textBounds.height, style.maxHeight);
    SetSize(std::ceil(width), std::ceil(height));
}

} // namespace QV
