#include "engine/graphics/resources/ResourceShader.h"

#include "engine/graphics/Renderer.h"
#include "engine/graphics/iShaderObject.h"

namespace QV
{

ResourceShader::ResourceShader(Renderer* renderer, Stage stage) : renderer(renderer), stage(stage) {}

void ResourceShader::Load(ResourceManager* /*manager*/)
{
    if (!shader && renderer)
        shader =
            stage == Stage::Vertex ? renderer->CreateVertexShader(GetFile()) : renderer->CreatePixelShader(GetFile());
    if (!shader || shader->HasFailed())
        SetError(ResourceError::Unspecified);
    MarkLoaded();
}

void ResourceShader::Unload()
{
    ResourceObject::Unload();
    shader.reset();
}

bool ResourceShader::IsSameFile(const ResourceObject& other) const
{
    const auto* otherShader = dynamic_cast<const ResourceShader*>(&other);
    return otherShader && otherShader->stage == stage && ResourceObject::IsSameFile(other);
}

} // namespace QV
