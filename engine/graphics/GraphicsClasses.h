#pragma once

namespace QV
{

class ObjectFactory;
class Renderer;

/// The resource kind that needs no renderer: "Mask".
void RegisterGraphicsClasses(ObjectFactory& factory);

/// "Image", "Font", "VertexShader" and "PixelShader". The renderer outlives every load of such a resource.
void RegisterRendererClasses(ObjectFactory& factory, Renderer* renderer);

} // namespace QV
