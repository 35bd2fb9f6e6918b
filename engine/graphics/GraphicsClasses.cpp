#include "engine/graphics/GraphicsClasses.h"

#include "engine/graphics/resources/ResourceFont.h"
#include "engine/graphics/resources/ResourceImage.h"
#include "engine/graphics/resources/ResourceMask.h"
#include "engine/graphics/resources/ResourceShader.h"
#include "engine/io/resources/ResourceFactory.h"

namespace QV
{

void RegisterGraphicsClasses(ObjectFactory& factory)
{
    RegisterResourceKind<ResourceMask>(factory, "Mask", "ResourceMask");
}

void RegisterRendererClasses(ObjectFactory& factory, Renderer* renderer)
{
    using Stage = ResourceShader::Stage;
    RegisterResourceKind<ResourceImage>(factory, "Image", "ResourceImage", renderer);
    RegisterResourceKind<ResourceFont>(factory, "Font", "ResourceFont");
    RegisterResourceKind<ResourceShader>(factory, "VertexShader", "ResourceVertexShader", renderer, Stage::Vertex);
    RegisterResourceKind<ResourceShader>(factory, "PixelShader", "ResourcePixelShader", renderer, Stage::Pixel);
}

} // namespace QV
