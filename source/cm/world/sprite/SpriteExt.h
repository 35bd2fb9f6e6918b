#pragma once

#include "engine/ui/BorderSprite.h"
#include "source/cm/world/TimedValues.h"
#include "source/cm/world/sprite/Animation.h"
#include "source/cm/world/sprite/AnimationVariantFinder.h"

#include <memory>
#include <optional>
#include <vector>

namespace QV
{
class ParticleEffect;
}

/// The drawn base of everything in a level.
///
/// It keeps a logical position apart from the drawn one, and among the children of the level's game layer it keeps its
/// place by world floor, so that what is lower on the screen is drawn in front. Its image follows from its appearances
/// and the clip that it plays (see AnimationVariantFinder). It may carry an overhead, a shadow, a particle effect, a
/// looping sound and timed changes to its values. Everything works without a current level, only unsorted.
class SpriteExt : public QV::BorderSprite
{
public:
    /// A word of the sprite's image ids, kept under an id. See AnimationCandidate for the worth.
    struct Appearance
    {
        QV::utf8string id;
        QV::utf8string value;
        int worth = 0;
    };

    /// Whether an overhead pops in. IfNew replaces an overhead silently.
    enum class PopMode
    {
        Never,
        Always,
        IfNew,
    };

    enum class VisibilityMode
    {
        Bare, ///< Shown, with its children removed.
        Shown,
        Transparent,
    };

    /// In a worth: an image without this appearance will not do.
    static constexpr int MandatoryWorth = AnimationCandidate::Mandatory;
    /// As a worth: leave the appearance's worth as it is.
    static constexpr int KeepWorth = 0;

    explicit SpriteExt(float x = 0, float y = 0, const std::shared_ptr<QV::Image>& image = nullptr);
    /// Copies the configuration and both clips; no shadow, overhead, effect, sound or timed value.
    SpriteExt(const SpriteExt& other);
    ~SpriteExt() override;

    static void RegisterLuaClass(QV::LuaState* state);
    void Setup(const QV::LuaVar& description) override;
    void Tick(int ms) override;

    // Position. GetX and GetY give the drawn position, which is the logical one raised by the lift.
    void SetX(float value) override;
    void SetY(float value) override;
    const QV::PointF& GetLogicalPosition() const { return logicalPosition; }
    void SetLift(float value);
    /// The logical position plus those of the SpriteExt ancestors below the game layer.
    QV::PointF GetWorldPosition() const;
    float GetWorldX() const { return GetWorldPosition().x; }
    float GetWorldY() const { return GetWorldPosition().y; }
    virtual void SyncPosition();
    /// Called whenever the place or the box has changed. An object locks its grid cells here.
    virtual void CalcSpriteObstructs() {}

    void SetAnchorType(QV::Anchor::Type type) override;
    void SetAnchor(const QV::Anchor& value) override;
    void SetAnchorPosition(float x, float y) override;

    // Depth. Among equal world floors the sprite that is placed last goes behind.
    virtual float GetFloor() const { return floor; }
    virtual void SetFloor(float value);
    /// The floor plus the logical y of the bottom edge.
    virtual float GetWorldFloor() const;
    virtual void SetWorldFloor(float value);
    /// Called after a change of the floor or the image. A character puts its anchor at its feet here.
    virtual void OnFloorChanged() {}
    /// Takes its new place after its world floor has changed by delta.
    void ResortByFloor(float delta, bool onlyInGameLayer = true);
    void SortAmongSiblings(float worldFloor, bool onlyInGameLayer = true);
    /// Moves before the first sibling from `start` on that is not behind it, unless the walk meets this sprite first.
    void InsertByWorldFloor(float worldFloor, QV::GameNode* start);
    bool IsInGameLayer() const;
    QV::GameNode* AddChild(QV::GameNode* child) override;

    // Looks. The shadow follows each of these.
    void SetObsolete(bool value) override;
    void SetVisible(bool value) override;
    void SetAlpha(float alpha) override;
    void SetScaleX(float value) override;
    void SetScaleY(float value) override;
    void SetImage(const std::shared_ptr<QV::Image>& newImage) override;
    /// An index outside the image is ignored.
    void SetFrame(int index) override;
    VisibilityMode GetVisibilityMode() const { return visibilityMode; }
    virtual void SetVisibilityMode(VisibilityMode mode);
    void Render(QV::Graphics& graphics) override;
    /// Draws the current frame once, in the sprite's present settings.
    virtual void RenderSprite(QV::Graphics& graphics);

    // Input
    virtual bool IsClickable() const { return false; }
    virtual bool IsInputActive() const { return true; }
    /// The script's "isInside" when there is one, else IsInsideDefault.
    bool IsInside(float screenX, float screenY) const override;
    /// The overhead, and the trimmed part of the frame.
    virtual bool IsInsideDefault(float screenX, float screenY) const;
    /// That part, from the top left of the box; empty when nothing is shown.
    QV::RectF GetFrameHitRect() const;
    /// Small sprites get a bonus, so that they can be hit in front of large ones.
    float GetInsidePriority() const;

    // Where floaters and hints appear
    virtual void SetFloaterPositionX(float offset) { floaterOffset.x = offset; }
    virtual void SetFloaterPositionY(float offset) { floaterOffset.y = offset; }
    /// In the parent's frame: the centre, unless an offset from the location was given.
    virtual QV::PointF GetFloaterPosition() const;
    QV::PointF GetHintArrowPosition() const;

    // Appearances. A change replays the current clip, or the default one when the current has no image.
    virtual const QV::utf8string& GetBaseAnimation() const;
    virtual void SetBaseAnimation(const QV::utf8string& name);
    /// Empty for an unknown id.
    virtual const QV::utf8string& GetAppearance(const QV::utf8string& id) const;
    /// False when nothing changed, or when neither clip can be played.
    virtual bool SetAppearance(const QV::utf8string& id, const QV::utf8string& value, int worth = KeepWorth);
    virtual void RemoveAppearance(const QV::utf8string& id);
    /// Keeps "base", "mood", "gender" and "special", and replays nothing.
    void RemoveAllAppearances();
    const QV::utf8string& CalcSection() const { return defaultSection; }
    void SetDefaultSection(const QV::utf8string& section) { defaultSection = section; }

    // Clips
    /// Mind the order: unlike the clip's constructor, this takes whenFinished before frameTime.
    virtual void PlayAnimationDesc(
        const QV::utf8string& name, int cycles, Animation::WhenFinished whenFinished = Animation::WhenFinished::Stay,
        int frameTime = Animation::DefaultFrameTime,
        Animation::PlaybackType playbackType = Animation::PlaybackType::Default, bool flipped = false,
        Animation::PlayDuringStory playDuringStory = Animation::PlayDuringStory::Undetermined,
        int startFrame = Animation::WholeImage, int endFrame = Animation::WholeImage,
        const Animation::FrozenFrames& frozenFrames = {});
    /// The clip may be one of the sprite's own.
    virtual void PlayAnimation(const Animation& clip);
    virtual void PlayCurrentAnimation();
    void PlayDefaultAnimation() { PlayAnimation(defaultAnimation); }
    /// Whether an image that holds every mandatory word exists for the clip of that name.
    bool CanPlayAnimation(const QV::utf8string& name);
    /// Ends the clip now and runs its callbacks; an endless clip of several frames goes on.
    void FinishCycleAnimation();
    /// Sets the frame time so that all cycles together last that long.
    void SetAnimationDuration(int ms);
    virtual int GetDefaultFrameTime(const QV::utf8string& name) const;
    bool IsPlayingAnimation() const { return currentAnimation.cycles != 0; }
    bool IsCyclingAnimation() const { return currentAnimation.cycles > 0; }
    bool IsInfiniteAnimation() const { return currentAnimation.cycles < 0 && GetFrameCount() > 1; }
    /// The id of the image that is shown, without its section.
    const QV::utf8string& GetAnimationFull() const { return animationFull; }
    bool GetAllowAutoHorizontalFlip() const { return allowAutoHorizontalFlip; }
    /// While set, the appearance "left" shows the "right" images mirrored. A change replays the clip.
    void SetAllowAutoHorizontalFlip(bool allow);

    // The overhead: a node that follows the sprite above its head, in the level's system layer unless told otherwise.
    SpriteExt* GetOverhead() const { return overhead.Get(); }
    virtual void ShowOverhead(SpriteExt* node, QV::GameNode* parent = nullptr, const QV::utf8string& soundId = {},
                              PopMode popMode = PopMode::IfNew);
    /// An id without a section is looked for in "gamescene".
    virtual void CreateOverheadImage(const QV::utf8string& imageId, QV::GameNode* parent = nullptr,
                                     const QV::utf8string& soundId = {}, PopMode popMode = PopMode::IfNew);
    virtual void CreateOverheadFromImage(const std::shared_ptr<QV::Image>& image, QV::GameNode* parent = nullptr,
                                         const QV::utf8string& soundId = {}, PopMode popMode = PopMode::IfNew);
    virtual void RemoveOverhead(bool popOut = true);
    static void RemoveOverheadNode(SpriteExt* node, bool popOut);
    virtual void PlaceOverhead();
    const QV::PointF& GetOverheadOffset() const { return overheadOffset; }
    virtual void SetOverheadX(float offset) { overheadOffset.x = offset; }
    /// Until this is called the overhead stands on the sprite's top edge.
    virtual void SetOverheadY(float offset);
    virtual void SetOverheadParent(QV::GameNode* node) { overheadParent = node; }
    float GetOverheadFloor() const { return overheadFloor; }
    /// Anything but 0 puts later overheads into the game layer, sorted that far below their position.
    void SetOverheadFloor(float value);
    /// Runs the overhead through its frames, endlessly.
    virtual void SetOverheadFrameTime(int ms);

    // The shadow: an object of the game layer in its own right, which exists while an image for it is found.
    SpriteExt* GetShadow() const { return shadow.Get(); }
    virtual QV::utf8string GetShadowResource() const { return shadowResource; }
    /// Empty derives it from the image's id.
    virtual void SetShadowResource(const QV::utf8string& id);
    virtual void CalcSpriteShadow();
    /// Makes the shadow and the overhead follow. Called after every move.
    virtual void UpdateShadowPosition();
    /// Centres the shadow under the box, for sprites anchored at their top left.
    void RepositionShadow();
    virtual bool IsShadowShown() const { return shadowVisible && IsVisible(); }
    void SetShadowVisible(bool value);
    float GetShadowFloorOffset() const { return shadowFloorOffset; }
    void SetShadowFloorOffset(float offset);

    // Blinking between two alphas; the times are those of QV::ModifierBlink.
    virtual void StartBlinkEx(float alphaA, float alphaB, int fadeInMs, int fadeOutMs, int fadedInMs, int fadedOutMs,
                              int count);
    virtual void StartBlink(float alphaA, float alphaB, int count);
    virtual void StartBlinkCount(int count);
    virtual void StartBlinkDefault();

    // The particle effect, a child of the sprite
    QV::ParticleEffect* GetEffect() const { return effect.Get(); }
    /// From the id of a particle library, or a description with the "effect..." keys.
    void SetEffect(const QV::LuaVar& description);
    void StartEffect();
    void StopEffect();
    void SetEffectEnabled(bool enabled);
    void SetEffectPosition(const QV::PointF& position);

    // The one looping sound, which ends with the sprite. NodeSound.h has the single plays.
    void LoopSample(const QV::utf8string& soundId, float volume = 1, float pan = 0, float pitch = 1);
    void StopLoopSample();

    // Values, as the current level calculates them for this object; the default without a level.
    virtual float CalcValue(QV::LuaText key, float defaultValue) const;
    int CalcValueI(QV::LuaText key, int defaultValue) const;
    /// `description` is {valueName = amount}. An id that is active already is only prolonged.
    void AddTimedMultiplier(const QV::utf8string& id, const QV::LuaVar& description, int ms);
    void AddTimedAdder(const QV::utf8string& id, const QV::LuaVar& description, int ms);
    bool HasTimedMultiplier(const QV::utf8string& id) const { return timedMultipliers.Has(id); }
    bool HasTimedAdder(const QV::utf8string& id) const { return timedAdders.Has(id); }
    int GetTimedMultiplierDuration(const QV::utf8string& id) const { return timedMultipliers.GetRemainingMs(id); }
    int GetTimedAdderDuration(const QV::utf8string& id) const { return timedAdders.GetRemainingMs(id); }
    /// Replaces the tables of value modifiers by copies, so that objects of one description do not share them.
    void MakeValueTablesOwn();

    Animation currentAnimation;
    /// What the sprite goes back to. Its frame time serves every clip that has none.
    Animation defaultAnimation;
    /// The resource section of the sprite's images; empty searches them all.
    QV::utf8string defaultSection;
    /// A new clip goes on at the present frame index.
    bool retainFrame = false;
    /// Moving up or down leaves the world floor where it is.
    bool fixedFloor = false;
    float shadowAlpha = 1;
    float isInsidePriority = 0;
    /// Cleared once a hit test finds no "isInside" in the script; whoever gives it one later sets this again.
    mutable bool luaIsInsideEnabled = true;
    QV::PointF hintArrowPosition;
    QV::PointF hintDialogPosition;
    QV::utf8string introductionTextId;

protected:
    /// The words of the image id for that clip. An override calls this first and adds its own.
    virtual void CollectAnimationResources(const QV::utf8string& name, AnimationCandidateList& list) const;
    virtual void ApplyAnimation(const Animation& clip, AnimationCandidateList& list);

private:
    struct FrameRange
    {
        int start = 0;
        int end = 0;

        int First(bool backwards) const { return backwards ? end : start; }
        int Last(bool backwards) const { return backwards ? start : end; }
    };

    static constexpr int InitialFrameTime = 100;

    /// For the length of a script call. Empty while nobody holds the sprite yet.
    QV::SmartPtr<SpriteExt> HoldSelf() { return IsUnreferenced() ? nullptr : this; }

    void SetupClips(const QV::LuaVar& description);
    void SetupOverhead(const QV::LuaVar& description);
    QV::PointF GetParentWorldPosition() const;
    void FollowAnchorChange(float oldWorldFloor);
    void RenderLayers(QV::Graphics& graphics);

    bool ReplayAfterAppearanceChange();
    AnimationVariantFinder::Variant FindAnimationVariant(AnimationCandidateList& list);
    void MakeCurrent(const Animation& clip);
    bool TakeLayerImage(const QV::utf8string& name, AnimationCandidateList& list);
    void ShowFirstFrame(int previousFrame);
    void AskLevelAboutClip();
    FrameRange GetFrameRange() const;
    void StepAnimation(int ms);
    /// False when the clip has ended.
    bool StepFrame();
    bool AdvanceFrame();
    void RunFinishedCallbacks();

    void UpdateOverheadAlpha();
    /// Empty when the name is to be derived from the image's.
    std::optional<QV::utf8string> AskShadowName() const;
    void ShowShadow(const QV::utf8string& name, const QV::utf8string& section);

    QV::PointF logicalPosition;
    float lift = 0;
    float floor = 0;
    QV::PointF floaterOffset;
    VisibilityMode visibilityMode = VisibilityMode::Bare;

    std::vector<Appearance> appearances;
    AnimationVariantFinder variants;
    QV::utf8string animationFull;
    /// Drawn over the main image, frame by frame.
    std::vector<std::shared_ptr<QV::Image>> layerImages;
    bool allowAutoHorizontalFlip = false;
    /// In ms: the time spent on this frame, and the pause left before the next cycle.
    int frameElapsed = 0;
    int cycleHold = 0;

    QV::SmartPtr<SpriteExt> overhead;
    QV::WeakPtr<QV::GameNode> overheadParent;
    std::weak_ptr<QV::Modifier> overheadFrameModifier;
    QV::PointF overheadOffset;
    bool overheadYExplicit = false;
    float overheadFloor = 0;
    int overheadFrameTime = 0;

    QV::SmartPtr<SpriteExt> shadow;
    QV::utf8string shadowResource;
    QV::BlendMode shadowBlendMode = QV::BlendMode::Blend;
    float shadowFloorOffset = 0;
    bool shadowVisible = true;

    QV::SmartPtr<QV::ParticleEffect> effect;
    QV::utf8string loopSampleId;
    TimedValues timedMultipliers{TimedValues::Kind::Multipliers};
    TimedValues timedAdders{TimedValues::Kind::Adders};
};
