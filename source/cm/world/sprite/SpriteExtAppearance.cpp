// From the appearances and a clip to the image that is shown.

#include "source/cm/level/Level.h"
#include "source/cm/world/sprite/ImageId.h"
#include "source/cm/world/sprite/SpriteExt.h"

#include <algorithm>

using namespace QV;

namespace
{

constexpr int ClipNameWorth = SpriteExt::MandatoryWorth | 512;

} // namespace

const utf8string& SpriteExt::GetBaseAnimation() const
{
    return appearances.front().value;
}

void SpriteExt::SetBaseAnimation(const utf8string& name)
{
    SetAppearance("base", name);
}

const utf8string& SpriteExt::GetAppearance(const utf8string& id) const
{
    static const utf8string none;
    const auto found = std::ranges::find(appearances, id, &Appearance::id);
    return found == appearances.end() ? none : found->value;
}

bool SpriteExt::SetAppearance(const utf8string& id, const utf8string& value, int worth)
{
    const auto found = std::ranges::find(appearances, id, &Appearance::id);
    if (found == appearances.end())
    {
        appearances.push_back({id, value, worth});
        return ReplayAfterAppearanceChange();
    }

    const int newWorth = worth == KeepWorth ? found->worth : worth;
    if (found->value == value && found->worth == newWorth)
        return false;
    found->value = value;
    found->worth = newWorth;
    return ReplayAfterAppearanceChange();
}

void SpriteExt::RemoveAppearance(const utf8string& id)
{
    const auto found = std::ranges::find(appearances, id, &Appearance::id);
    if (found == appearances.end())
        return;

    // The base keeps its place and its worth.
    if (found == appearances.begin())
        found->value.Clear();
    else
        appearances.erase(found);
    ReplayAfterAppearanceChange();
}

void SpriteExt::RemoveAllAppearances()
{
    std::erase_if(appearances, [](const Appearance& entry) {
        return entry.id != "base" && entry.id != "mood" && entry.id != "gender" && entry.id != "special";
    });
}

bool SpriteExt::ReplayAfterAppearanceChange()
{
    if (GetBaseAnimation().empty() || CanPlayAnimation(currentAnimation.name))
        PlayAnimation(currentAnimation);
    else if (CanPlayAnimation(defaultAnimation.name))
        PlayDefaultAnimation();
    else
        return false;
    return true;
}

void SpriteExt::SetAllowAutoHorizontalFlip(bool allow)
{
    if (allow == allowAutoHorizontalFlip)
        return;
    allowAutoHorizontalFlip = allow;
    PlayCurrentAnimation();
}

void SpriteExt::CollectAnimationResources(const utf8string& name, AnimationCandidateList& list) const
{
    for (const Appearance& appearance : appearances)
        list.Add(appearance.value, appearance.worth);
    if (name != GetBaseAnimation())
        list.Add(name, ClipNameWorth);
}

AnimationVariantFinder::Variant SpriteExt::FindAnimationVariant(AnimationCandidateList& list)
{
    if (allowAutoHorizontalFlip)
        list.CheckAutoFlip();
    return variants.Find(list, CalcSection());
}

bool SpriteExt::CanPlayAnimation(const utf8string& name)
{
    if (GetBaseAnimation().empty())
        return false;

    AnimationCandidateList list;
    CollectAnimationResources(name, list);
    const AnimationVariantFinder::Variant variant = FindAnimationVariant(list);
    return variant.allMandatory && ImageId{variant.name, CalcSection()}.Exists();
}

void SpriteExt::PlayAnimationDesc(const utf8string& name, int cycles, Animation::WhenFinished whenFinished,
                                  int frameTime, Animation::PlaybackType playbackType, bool flipped,
                                  Animation::PlayDuringStory playDuringStory, int startFrame, int endFrame,
                                  const Animation::FrozenFrames& frozenFrames)
{
    PlayAnimation(Animation(name, cycles, frameTime, whenFinished, playbackType, flipped, playDuringStory, startFrame,
                            endFrame, frozenFrames));
}

void SpriteExt::PlayCurrentAnimation()
{
    PlayAnimation(currentAnimation);
}

void SpriteExt::PlayAnimation(const Animation& clip)
{
    const SmartPtr<SpriteExt> self = HoldSelf();

    layerImages.clear();
    AnimationCandidateList list;
    CollectAnimationResources(clip.name, list);
    ApplyAnimation(clip, list);
}

void SpriteExt::ApplyAnimation(const Animation& clip, AnimationCandidateList& list)
{
    if (GetBaseAnimation().empty())
    {
        SetImage(nullptr);
        return;
    }

    if (allowAutoHorizontalFlip)
        SetFlipHorizontal(list.CheckAutoFlip());
    const ImageId imageId{FindAnimationVariant(list).name, CalcSection()};
    if (!imageId.Exists())
    {
        MakeCurrent(clip);
        return;
    }
    if (TakeLayerImage(imageId.name, list))
    {
        ApplyAnimation(clip, list);
        return;
    }

    int frameTime = clip.frameTime == Animation::DefaultFrameTime ? GetDefaultFrameTime(clip.name) : clip.frameTime;
    if (frameTime <= 0)
        frameTime = defaultAnimation.frameTime;
    if (frameTime <= 0 && clip.cycles != 0)
        return;

    const float oldWorldFloor = GetWorldFloor();
    const int previousFrame = GetFrame();
    MakeCurrent(clip);
    currentAnimation.frameTime = frameTime;
    animationFull = imageId.name;
    SetImage(imageId.Load());
    ShowFirstFrame(previousFrame);

    OnFloorChanged();
    SyncPosition();
    CalcSpriteObstructs();
    ResortByFloor(GetWorldFloor() - oldWorldFloor);
    CalcSpriteShadow();
    UpdateShadowPosition();

    AskLevelAboutClip();
    if (currentAnimation.flipped)
        SetFlipHorizontal(true);
}

void SpriteExt::MakeCurrent(const Animation& clip)
{
    currentAnimation = clip;
    if (clip.onFinishedCallback)
        currentAnimation.onFinishedCallback = clip.onFinishedCallback;
}

/// When the image is a layer, keeps it and takes its last word out of the list, so that the rest finds what lies below.
bool SpriteExt::TakeLayerImage(const utf8string& name, AnimationCandidateList& list)
{
    const ImageId imageId{name, CalcSection()};
    if (!imageId.IsLayer() || !list.Remove(name.Substr(name.RFindCodePoint('_') + 1)))
        return false;

    if (std::shared_ptr<Image> layer = imageId.Load())
        layerImages.push_back(std::move(layer));
    return true;
}

void SpriteExt::AskLevelAboutClip()
{
    using enum Animation::PlayDuringStory;

    const Level* level = GetCurrentLevel();
    if (!level)
        return;

    if (currentAnimation.playDuringStory == Undetermined)
        currentAnimation.playDuringStory = level->ShouldPlayAnimationInStory(currentAnimation) ? Yes : No;
    cycleHold = level->GetAnimationHoldCycleDuration(currentAnimation);
}
