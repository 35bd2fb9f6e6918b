#pragma once

#include "engine/core/BaseObject.h"
#include "engine/core/text/utf8string.h"
#include "engine/graphics/ImageFrame.h"

#include <memory>
#include <vector>

namespace QV
{

class Graphics;
class ImageData;
class LuaVar;

/// A named list of frames: a regular grid over one image data, or frames described one by one.
class Image : public BaseObject
{
public:
    static constexpr int MaxFrameCount = 16384;
    static constexpr int NoGrid = -1;

    Image() = default;
    /// A grid over the data, which may be empty for now.
    Image(const std::shared_ptr<ImageData>& data, int frameCount, int columns);
    /// The copy has frames of its own.
    Image(const Image& source);
    Image& operator=(const Image&) = delete;

    /// Reads "createdWidth", then "f" or "cols", "rows" and "frames", then "w" and "h".
    virtual void Setup(const LuaVar& description);

    /// The path of the image's file, which frames made afterwards take as theirs.
    const utf8string& GetName() const { return name; }
    void SetName(const utf8string& value) { name = value; }

    int GetFrameCount() const { return static_cast<int>(frames.size()); }
    /// Replaces the frames by that many empty ones.
    void SetFrameCount(int count);
    /// Empty when there is no such frame.
    std::shared_ptr<ImageFrame> GetFrame(int index) const;
    std::shared_ptr<ImageFrame> GetFirstFrame() const { return GetFrame(0); }
    utf8string GetFrameName(int index) const;
    /// That of the first frame.
    std::shared_ptr<ImageData> GetImageData() const;

    /// Gives frames their pixels; the frames of a grid get their cells with them.
    void AssignData(const std::shared_ptr<ImageData>& data);
    void AssignFrameData(const std::shared_ptr<ImageData>& data, int index);

    /// A context that draws into this image, which must come from Renderer::CreateImageUnmanaged.
    std::shared_ptr<Graphics> CreateGraphics() const;

private:
    void SetupFrameList(const LuaVar& list);
    void SetupGrid(const LuaVar& description);
    RectI GetCell(const ImageData& data, int index) const;

    utf8string name;
    std::vector<std::shared_ptr<ImageFrame>> frames;
    int columns = NoGrid;
    float scale = 1;
};

} // namespace QV
