#include "engine/ui/BorderSprite.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/script/LuaClass.h"
#include "engine/script/LuaConversions.h"

namespace QV
{

namespace
{

constexpr int CellsPerSide = 3;

/// The four grid lines of one axis.
using GridLines = std::array<float, CellsPerSide + 1>;

struct Grid
{
    GridLines columns;
    GridLines rows;
};

/// The middle cell takes what the borders leave.
GridLines StretchMiddle(float start, float length, const BorderSprite::Borders& borders)
{
    const float middleStart = start + borders.start;
    const float middleEnd = middleStart + std::max(length - borders.start - borders.end, 0.0f);
    return {start, middleStart, middleEnd, middleEnd + borders.end};
}

/// The middle cell keeps the size and the relative place that it has in the image.
GridLines StretchBorders(float start, float length, const BorderSprite::Borders& borders, float imageLength,
                         float offset)
{
    const float half = std::max(imageLength - borders.start - borders.end, 0.0f) / 2;
    const float relativeCenter = imageLength > 0 ? (borders.start + half) / imageLength : 0.5f;
    const float center = start + relativeCenter * length + offset;
    return {start, center - half, center + half, start + length};
}

GridLines CutTexture(float start, float length, const BorderSprite::Borders& borders, int contentPixels)
{
    const float pixel = length / static_cast<float>(std::max(contentPixels, 1));
    return {start, start + borders.start * pixel, start + length - borders.end * pixel, start + length};
}

Quad MakeCell(const Grid& positions, const Grid& texture, int column, int row, const Color& color)
{
    constexpr PointI CornerSteps[Quad::CornerCount] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

    Quad cell;
    for (int corner = 0; corner < Quad::CornerCount; ++corner)
    {
        const auto [i, j] = PointI(column, row) + CornerSteps[corner];
        cell.GetCornerForWrite(corner) =
            Corner({positions.columns[i], positions.rows[j]}, color, texture.columns[i], texture.rows[j]);
    }
    return cell;
}

void DrawCell(Graphics& graphics, const Quad& cell)
{
    // It keeps its memory from draw to draw.
    static ClipResult clipped;

    const std::shared_ptr<ImageFrame>& frame = graphics.GetImageFrame();
    const bool mayClip = !graphics.HasFlag(eGraphicsSettingsFlag::NoClip);
    const ClipState state = mayClip ? cell.ClipTest(graphics.GetClip()) : ClipState::Inside;
    if (state == ClipState::Inside)
        graphics.DrawQuad(cell, frame, true);
    else if (state == ClipState::Crossing)
    {
        ClipQuad(cell, graphics.GetClip(), clipped, Corner::ColorsAndTexCoords);
        graphics.DrawFans(clipped, frame, true);
    }
}

void DrawCells(Graphics& graphics, const Grid& positions, const Grid& texture)
{
    Matrix3x3 transform;
    graphics.ApplyTransform(transform);
    const Color color = graphics.GetColor();

    for (int row = 0; row < CellsPerSide; ++row)
    {
        for (int column = 0; column < CellsPerSide; ++column)
        {
            Quad cell = MakeCell(positions, texture, column, row, color);
            cell.Transform(transform);
            DrawCell(graphics, cell);
        }
    }
}

PointF GetFirstFrameSize(const std::shared_ptr<Image>& image)
{
    const std::shared_ptr<ImageFrame> first = image ? image->GetFirstFrame() : nullptr;
    if (!first)
        return {};
    return {static_cast<float>(first->GetContentWidth()), static_cast<float>(first->GetContentHeight())};
}

} // namespace

BorderSprite::BorderSprite(float x, float y, const std::shared_ptr<Image>& image)
    : Sprite(x, y, image), imageSize(GetFirstFrameSize(image))
{
    SetLuaClass("BorderSprite");
}

BorderSprite::BorderSprite(const BorderSprite& other)
    : Sprite(other), horizontal(other.horizontal), vertical(other.vertical), stretchOutside(other.stretchOutside),
      imageSize(other.imageSize), centerOffset(other.centerOffset)
{
    SetLuaClass("BorderSprite");
}

void BorderSprite::RegisterLuaClass(LuaState* state)
{
    LuaClass<BorderSprite, Sprite> luaClass(state, "BorderSprite");
    const auto bind = [&luaClass](const char* name, auto setter) {
        luaClass.Method(name, setter).Setter(name, setter).SkipSetupKeys({name});
    };
    bind("borderLeft", &BorderSprite::SetBorderLeft);
    bind("borderRight", &BorderSprite::SetBorderRight);
    bind("borderTop", &BorderSprite::SetBorderTop);
    bind("borderBottom", &BorderSprite::SetBorderBottom);
    bind("stretch", &BorderSprite::SetStretch);
    bind("centerOffset", &BorderSprite::SetCenterOffset);
}

void BorderSprite::Setup(const LuaVar& description)
{
    Sprite::Setup(description);

    // A description that names any border means all four.
    Borders columns;
    Borders rows;
    bool hasBorder = description.Read("borderLeft", columns.start);
    hasBorder |= description.Read("borderRight", columns.end);
    hasBorder |= description.Read("borderTop", rows.start);
    hasBorder |= description.Read("borderBottom", rows.end);
    if (hasBorder)
        SetBorders(columns.start, columns.end, rows.start, rows.end);

    description.Apply("stretch", this, &BorderSprite::SetStretch);
    description.Apply("centerOffset", this, &BorderSprite::SetCenterOffset);
}

void BorderSprite::SetImage(const std::shared_ptr<Image>& newImage)
{
    imageSize = GetFirstFrameSize(newImage);
    Sprite::SetImage(newImage);
}

void BorderSprite::SetBorders(float left, float right, float top, float bottom)
{
    horizontal = {left, right};
    vertical = {top, bottom};
}

bool BorderSprite::HasBorders() const
{
    return horizontal.start != 0 || horizontal.end != 0 || vertical.start != 0 || vertical.end != 0;
}

RectF BorderSprite::GetContentRect(const ImageFrame& shown) const
{
    const RectF box = GetShape()->GetBounds();
    if (shown.IsUntrimmed() || shown.GetWidth() <= 0 || shown.GetHeight() <= 0)
        return box;

    return {box.x + shown.GetDrawOffsetX(IsFlippedHorizontal()), box.y + shown.GetDrawOffsetY(IsFlippedVertical()),
            box.width * shown.GetContentWidth() / shown.GetWidth(),
            box.height * shown.GetContentHeight() / shown.GetHeight()};
}

void BorderSprite::Render(Graphics& graphics)
{
    if (!HasBorders())
    {
        Sprite::Render(graphics);
        return;
    }

    const ImageFrame* shown = GetImageFrame().get();
    if (!shown || !GetShape() || GetShape()->GetBounds().IsEmpty())
        return;

    const RectF box = GetContentRect(*shown);
    const Grid positions =
        stretchOutside ? Grid{StretchBorders(box.x, box.width, horizontal, imageSize.x, centerOffset.x),
                              StretchBorders(box.y, box.height, vertical, imageSize.y, centerOffset.y)}
                       : Grid{StretchMiddle(box.x, box.width, horizontal), StretchMiddle(box.y, box.height, vertical)};
    const RectF& area = shown->GetTextureArea();
    const Grid texture{CutTexture(area.x, area.width, horizontal, shown->GetContentWidth()),
                       CutTexture(area.y, area.height, vertical, shown->GetContentHeight())};

    graphics.CopyFrom(*this);
    DrawCells(graphics, positions, texture);
}

} // namespace QV
