#include "engine/ui/controls/iHitMask.h"

#include "engine/core/Numeric.h"
#include "engine/core/Services.h"
#include "engine/graphics/Mask.h"
#include "engine/io/resources/ResourceManager.h"
#include "engine/script/LuaClass.h"

namespace QV
{

void iHitMask::RegisterLua(LuaState* state, const char* className)
{
    const LuaVar classTable = state->GetClass(className);
    LuaClass<iHitMask>(classTable)
        .Property("hitMaskThreshold", &iHitMask::hitMaskThreshold)
        .SkipSetupKeys({"hitMaskThreshold"});
}

void iHitMask::Setup(const LuaVar& description)
{
    const LuaVar value = description.GetField("hitmask|hitMask");
    if (std::shared_ptr<Mask> given; value.TryGet(given))
        SetMask(given);
    else if (utf8string id; value.TryGet(id))
    {
        if (utf8string section; description.Read("section", section))
            id = id + ":" + section;
        ResourceManager* resources = GetServices().resourceManager;
        SetMask(resources ? resources->GetMask(id) : nullptr);
    }
    description.Read("hitMaskFrame", hitMaskFrame);
}

void iHitMask::Reset()
{
    mask.reset();
    hitMaskFrame = 0;
    hitMaskThreshold = NoThreshold;
}

void iHitMask::Serialize(LuaVar& table) const
{
    if (hitMaskThreshold >= 0)
        table["hitMaskThreshold"] = hitMaskThreshold;
}

iHitMask::PixelTest iHitMask::TestPixel(const PointI& point) const
{
    if (!mask)
        return PixelTest::NoMask;
    return mask->IsSolid(point.x, point.y, hitMaskFrame) ? PixelTest::Hit : PixelTest::Miss;
}

iHitMask::PixelTest iHitMask::TestPoint(const PointF& point) const
{
    return TestPixel({Truncate(point.x), Truncate(point.y)});
}

void iHitMask::SetMask(const std::shared_ptr<Mask>& newMask)
{
    mask = newMask;
    hitMaskFrame = 0;
}

} // namespace QV
