#pragma once

namespace QV
{

/// What a drawing context draws into: the window's back buffer or an image.
class iRenderTarget
{
public:
    virtual ~iRenderTarget() = default;

    /// In pixels.
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    /// What is drawn for a target that is not valid is dropped.
    virtual bool IsValid() const { return true; }

    /// Makes this the surface that the renderer's draws go to.
    virtual void BeginRender() = 0;
    /// The pass has been drawn.
    virtual void EndRender() {}
};

} // namespace QV
