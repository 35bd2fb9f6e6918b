#pragma once

#include "engine/graphics/Mask.h"
#include "engine/io/resources/ResourceObject.h"

namespace QV
{

/// The resource class "Mask".
class ResourceMask : public ResourceObject
{
public:
    /// Reads "alphaMask" or "bitMask" (the file; the second wins), "hitMaskThreshold" and "frames".
    void Setup(const LuaVar& description) override;
    void Load(ResourceManager* manager) override;
    void Unload() override;
    bool IsLoaded() const override { return mask != nullptr; }
    std::shared_ptr<Mask> GetMask() const override { return mask; }

private:
    std::shared_ptr<Mask> mask;
    MaskKind kind = MaskKind::Alpha;
    float threshold = 0.5f;
    int frameCount = 1;
};

} // namespace QV
