#pragma once

#include "engine/graphics/TextLayout.h"
#include "engine/ui/Sprite.h"

#include <array>
#include <vector>

namespace QV
{

class Font;

enum class WrapStyle
{
    Auto,     ///< Lines end only at line breaks, whatever the maximum width.
    Word,     ///< Lines are wrapped at the maximum width.
    Truncate, ///< Lines are cut at the maximum width and end in "...".
};

enum class TextOrientation
{
    Horizontal,
    Vertical,
};

/// How the lines stand against the widest one.
enum class TextAlign
{
    Left,
    Center,
    Right,
};

/// The names that scripts use, in the order of the values.
inline constexpr std::array<const char*, 3> WrapStyleNames = {"auto", "word", "truncate"};
inline constexpr std::array<const char*, 2> TextOrientationNames = {"horizontal", "vertical"};
inline constexpr std::array<const char*, 3> TextAlignNames = {"left", "center", "right"};

/// The text sprite. It takes the size of its text, and draws each layer of its font (0 the fill, 1 and 2 the outlines)
/// in a colour of its own.
///
/// The text is laid out by every setter that really changes something, never while drawing. Without a font or a text
/// nothing is drawn, and the label keeps the size that it had.
class Label : public Sprite
{
public:
    explicit Label(const utf8string& fontId = {}, float x = 0, float y = 0);
    Label(const Label& other);

    static void RegisterLuaClass(LuaState* state);
    void Setup(const LuaVar& description) override;
    void Serialize(LuaVar& out) const override;
    /// Keeps the font id, and leaves a text size of 1.
    void Reset() override;
    utf8string ToString() const override;
    void Render(Graphics& graphics) override;
    void SetAnchorType(Anchor::Type type) override;
    /// Only another point counts as a change: a named anchor given again with other rounding is left as it was.
    void SetAnchor(const Anchor& value) override;

    // Text

    const utf8string& GetText() const { return text; }
    /// Leaves the text id as it is.
    virtual void SetText(const utf8string& newText);
    const utf8string& GetTextId() const { return textId; }
    /// Shows that entry of the text tables.
    void SetTextId(const utf8string& id);
    /// While set, as it is at first, a backslash and an "n" in later texts become a line break.
    void SetLabelFlag(bool escape) { escapeNewlines = escape; }

    // Font

    const std::shared_ptr<Font>& GetFont() const { return font; }
    virtual void SetFont(const std::shared_ptr<Font>& newFont);
    /// Without its size.
    const utf8string& GetFontId() const { return fontId; }
    /// "name:section", or "name:section@size", which sets the text size too.
    virtual void SetFontId(const utf8string& id);
    float GetTextSize() const { return style.textSize; }
    virtual void SetTextSize(float size);
    /// From the font's units to the label's.
    float GetTextScale() const;
    /// The distance between lines. A negative value stands for the font's own.
    float GetLineHeight() const;
    void SetLineHeight(float height);

    // Layer colours. A layer starts opaque white; one outside 0 to MaxLayerCount - 1 is ignored.

    static constexpr int MaxLayerCount = 256;

    void EnsureLayerCount(int count);
    Color GetLayerColor(int layer) const;
    /// Takes red, green and blue; the layer's alpha stays.
    virtual void SetLayerColor(const Color& value, int layer);
    float GetLayerAlpha(int layer) const { return GetLayerColor(layer).a; }
    virtual void SetLayerAlpha(float alpha, int layer);

    // Layout

    TextAlign GetAlign() const { return style.align; }
    void SetAlign(TextAlign align);
    WrapStyle GetWrapStyle() const { return style.wrapStyle; }
    void SetWrapStyle(WrapStyle wrapStyle);
    TextOrientation GetTextOrientation() const { return style.orientation; }
    void SetTextOrientation(TextOrientation orientation);
    float GetMaxWidth() const { return style.maxWidth; }
    void SetMaxWidth(float width);
    /// Limits the label's height, not its text, and only while the height does not follow the text.
    float GetMaxHeight() const { return style.maxHeight; }
    void SetMaxHeight(float height);
    bool GetAutoFitHeight() const { return style.autoFitHeight; }
    void SetAutoFitHeight(bool fit);

    void LayoutText();
    int GetLineCount() const { return lineCount; }
    /// Where the laid-out text lies, outlines included; all zero when there is none.
    const RectF& GetTextBounds() const { return textBounds; }
    /// The width that `count` characters (negative: all) of any text would have in this label; 0 without a font.
    float MeasureText(const utf8string& measured, int start = 0, int count = -1, int kerningStart = 0) const;

protected:
    void ReadAnimationKeys(AnimationStep& step) override;

    /// The glyphs in the label's units: one list a font layer, without entries for white space.
    const TextLayout& GetTextLayout() const { return layout; }
    /// Draws those glyphs, or a selection of them, in the label's settings and layer colours.
    void RenderGlyphs(Graphics& graphics, const TextLayout& glyphs);

private:
    struct Style
    {
        WrapStyle wrapStyle = WrapStyle::Auto;
        TextOrientation orientation = TextOrientation::Horizontal;
        TextAlign align = TextAlign::Left;
        bool autoFitHeight = true;
        float maxWidth = 0;
        float maxHeight = 0;
        float textSize = 38;
        float lineHeight = -1;
    };

    template <class T>
    void ChangeStyle(T& member, T value);
    bool IsVertical() const { return style.orientation == TextOrientation::Vertical; }
    void ClearLayout();
    std::vector<TextLine> BreakLines() const;
    /// Returns the size of the whole block, in the font's units.
    PointF PlaceLines(std::vector<TextLine>& lines) const;
    void BuildGlyphs(const std::vector<TextLine>& lines);
    void SizeToText();
    void SetupLayers(const LuaVar& description);

    utf8string text;
    utf8string textId;
    utf8string fontId;
    std::shared_ptr<Font> font;
    std::vector<Color> layerColors;
    Style style;
    bool escapeNewlines = true;

    TextLayout layout;
    RectF textBounds;
    int lineCount = 0;
};

} // namespace QV
