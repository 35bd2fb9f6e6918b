#include "engine/graphics/Image.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/iGameWindow.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/ImageData.h"
#include "engine/graphics/iRenderTarget.h"
#include "engine/script/LuaConversions.h"
#include "engine/script/LuaVar.h"

#include <algorithm>

namespace QV
{
namespace
{

int DivideRoundingUp(int dividend, int divisor)
{
    return (dividend + divisor - 1) / divisor;
}

int BoundCount(int count)
{
    return std::clamp(count, 0, Image::MaxFrameCount);
}

float ReadScale(const LuaVar& description)
{
    const float createdWidth = description.Get("createdWidth", 0.0f);
    const iGameWindow* window = GetServices().window;
    return createdWidth != 0 && window ? static_cast<float>(window->GetBuiltForWidth()) / createdWidth : 1;
}

FrameGeometry ReadGeometry(const LuaVar& entry)
{
    FrameGeometry geometry;
    FromLua(geometry.source, entry);
    geometry.contentSize = {entry.Get("sw", geometry.source.width), entry.Get("sh", geometry.source.height)};
    geometry.logicalSize = {entry.Get("ow", geometry.contentSize.x), entry.Get("oh", geometry.contentSize.y)};
    geometry.offset = {entry.Get("rx", 0), entry.Get("ry", 0)};
    return geometry;
}

} // namespace

Image::Image(const std::shared_ptr<ImageData>& data, int frameCount, int columns) : columns(BoundCount(columns))
{
    SetFrameCount(frameCount);
    AssignData(data);
}

Image::Image(const Image& source) : Image()
{
    name = source.name;
    columns = source.columns;
    scale = source.scale;
    for (const auto& frame : source.frames)
        frames.push_back(std::make_shared<ImageFrame>(*frame));
}

void Image::Setup(const LuaVar& description)
{
    scale = ReadScale(description);
    if (const LuaVar list = description.GetField("f"); list.IsTable())
        SetupFrameList(list);
    else
        SetupGrid(description);

    PointI size;
    const bool hasSize = description.Read("w", size.x) && description.Read("h", size.y);
    for (const auto& frame : frames)
    {
        if (hasSize)
            frame->SetLogicalSize(size.x, size.y);
        frame->Scale(scale);
    }
}

void Image::SetupFrameList(const LuaVar& list)
{
    columns = NoGrid;
    frames.clear();
    for (const LuaVar& entry : list.Items())
        frames.push_back(std::make_shared<ImageFrame>(entry.Get("filePath", name), ReadGeometry(entry)));
}

void Image::SetupGrid(const LuaVar& description)
{
    columns = BoundCount(description.Get("cols", 1));
    int frameCount = columns;
    const bool hasFrameCount = description.Read("frames", frameCount);

    if (const int rows = BoundCount(description.Get("rows", 0)); rows > 0)
    {
        if (hasFrameCount)
            columns = DivideRoundingUp(BoundCount(frameCount), rows);
        else
            frameCount = columns * rows;
    }
    SetFrameCount(std::max(frameCount, columns));
}

void Image::SetFrameCount(int count)
{
    if (count > MaxFrameCount)
        QV_LOG_WARNING("Image '%s' is limited to %d of its %d frames.", name.c_str(), MaxFrameCount, count);

    frames.resize(static_cast<size_t>(BoundCount(count)));
    std::ranges::generate(frames, [this] { return std::make_shared<ImageFrame>(name); });
}

std::shared_ptr<ImageFrame> Image::GetFrame(int index) const
{
    return index >= 0 && index < GetFrameCount() ? frames[static_cast<size_t>(index)] : nullptr;
}

utf8string Image::GetFrameName(int index) const
{
    const auto frame = GetFrame(index);
    return frame ? frame->GetName() : utf8string();
}

std::shared_ptr<ImageData> Image::GetImageData() const
{
    return frames.empty() ? nullptr : frames.front()->GetImageData();
}

void Image::AssignData(const std::shared_ptr<ImageData>& data)
{
    for (int index = 0; index < GetFrameCount(); ++index)
        AssignFrameData(data, index);
}

void Image::AssignFrameData(const std::shared_ptr<ImageData>& data, int index)
{
    const auto frame = GetFrame(index);
    if (!frame)
        return;

    frame->SetImageData(data);
    // Listed frames were scaled by Setup; a cell has no size until now.
    if (data && columns > 0)
    {
        frame->Set({.source = GetCell(*data, index)});
        frame->Scale(scale);
    }
}

RectI Image::GetCell(const ImageData& data, int index) const
{
    const int width = data.GetWidth() / columns;
    const int height = data.GetHeight() / DivideRoundingUp(GetFrameCount(), columns);
    return {width * (index % columns), height * (index / columns), width, height};
}

std::shared_ptr<Graphics> Image::CreateGraphics() const
{
    return std::make_shared<Graphics>(GetServices().renderer, std::dynamic_pointer_cast<iRenderTarget>(GetImageData()));
}

} // namespace QV
