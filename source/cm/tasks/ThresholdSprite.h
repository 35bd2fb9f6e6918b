#pragma once

#include "engine/ui/Sprite.h"

#include <optional>

namespace QV
{
class Mask;
}

/// Shows a progress by revealing a picture: a pixel appears once the progress has reached its grey level in a mask.
///
/// The sprite draws a copy of the picture, which is rewritten only when the progress reaches another of the 256
/// levels. A change of the mask or of the switches shows with the next such step.
class ThresholdSprite : public QV::Sprite
{
public:
    /// Pixels whose level lies below minProgress never show.
    explicit ThresholdSprite(float minProgress = 0);

    static void RegisterLuaClass(QV::LuaState* state);
    /// Reads "thresholdMask", and takes the sprite's image as the picture.
    void Setup(const QV::LuaVar& description) override;

    float GetProgress() const { return progress; }
    /// Clamped to 0..1.
    void SetProgress(float value);
    void SetSourceImage(std::shared_ptr<QV::Image> picture);
    /// The part of the picture that a smaller mask does not cover never shows.
    void SetMask(std::shared_ptr<QV::Mask> newMask) { mask = std::move(newMask); }

    void Render(QV::Graphics& graphics) override;

private:
    void SetupMask(const QV::LuaVar& description);
    bool IsShown(int maskValue, int lower, int upper) const;
    void ApplyThreshold(int upper, int lower);

    std::shared_ptr<QV::Mask> mask;
    std::shared_ptr<QV::Image> sourceImage;
    float progress = 0;
    float minProgress;
    /// The upper level that the copy shows.
    std::optional<int> lastLevel;
    bool inverse = false;
    bool canShowWhite = true;
    bool canShowBlack = false;
};
