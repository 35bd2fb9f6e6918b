#pragma once

#include "engine/io/resources/ResourceObject.h"

namespace QV
{

class iShaderObject;
class Renderer;

/// The resource classes "VertexShader" and "PixelShader". Loading fails with a renderer that makes no shaders from
/// files. The keys "entry" and "profile" stay available as attributes.
class ResourceShader : public ResourceObject
{
public:
    enum class Stage
    {
        Vertex,
        Pixel,
    };

    ResourceShader(Renderer* renderer, Stage stage);

    void Load(ResourceManager* manager) override;
    void Unload() override;
    bool IsLoaded() const override { return shader != nullptr; }
    bool IsSameFile(const ResourceObject& other) const override;

private:
    Renderer* renderer;
    Stage stage;
    std::shared_ptr<iShaderObject> shader;
};

} // namespace QV
