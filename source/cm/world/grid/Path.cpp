#include "source/cm/world/grid/Path.h"

#include "engine/core/Numeric.h"
#include "engine/core/Services.h"
#include "engine/script/LuaState.h"
#include "engine/script/LuaVar.h"

#include <algorithm>
#include <optional>

using namespace QV;

namespace
{

/// A smaller extent counts as none when telling whether a leg of a corner runs along an axis.
constexpr float AxisTolerance = 0.001f;
constexpr int MaxArcSteps = 1024;

struct Settings
{
    bool doSlanting = true;
    /// For a slanted segment: its extent along the shorter axis, how far a dropped point may lie from it, and the ratio
    /// of its shorter extent to the longer.
    float maxAxisDelta = 10;
    float maxPointDelta = 12;
    float maxSlope = 1.0f / 12;

    bool doRounding = true;
    float roundingRadius = 25;
    float anglePerArcPoint = Pi / 8;

    void Read(const LuaVar& table)
    {
        table.Read("doSlanting", doSlanting);
        table.Read("maxAxisDelta", maxAxisDelta);
        table.Read("maxPointDelta", maxPointDelta);
        table.Read("maxSlope", maxSlope);
        table.Read("doRounding", doRounding);
        table.Read("roundingRadius", roundingRadius);
        table.Read("anglePerArcPoint", anglePerArcPoint);
    }
};

void DropPointsOnStraightRuns(Path& path)
{
    for (std::size_t i = 0; i + 2 < path.size();)
    {
        const bool vertical = path[i].x == path[i + 1].x && path[i].x == path[i + 2].x;
        const bool horizontal = path[i].y == path[i + 1].y && path[i].y == path[i + 2].y;
        if (vertical || horizontal)
            path.erase(path.begin() + i + 1);
        else
            ++i;
    }
}

bool CanSlant(const Path& path, std::size_t from, std::size_t to, const Settings& settings)
{
    const float dx = std::abs(path[to].x - path[from].x);
    const float dy = std::abs(path[to].y - path[from].y);
    const auto [shorter, longer] = std::minmax(dx, dy);
    if (longer == 0 || shorter > settings.maxAxisDelta || shorter / longer > settings.maxSlope)
        return false;

    return std::all_of(path.begin() + from + 1, path.begin() + to, [&](const PointF& point) {
        PointF nearest;
        ProjectPointOnSegment(point, path[from], path[to], &nearest);
        const PointF away = point - nearest;
        return away.Dot(away) <= settings.maxPointDelta * settings.maxPointDelta;
    });
}

void Slant(Path& path, const Settings& settings)
{
    for (std::size_t from = 0; from + 2 < path.size(); ++from)
    {
        for (std::size_t to = path.size() - 1; to >= from + 2; --to)
        {
            if (CanSlant(path, from, to, settings))
            {
                path.erase(path.begin() + from + 1, path.begin() + to);
                break;
            }
        }
    }
}

PointF ScaledToLength(const PointF& vector, float length)
{
    return length > 0 ? vector / (vector.Length() / length) : PointF();
}

PointF Transposed(const PointF& point)
{
    return {point.y, point.x};
}

/// Where the perpendiculars to two legs meet, at their ends p1 and p2. Neither leg may be horizontal.
std::optional<PointF> CrossPerpendiculars(const PointF& p1, const PointF& legA, const PointF& p2, const PointF& legB)
{
    if (std::abs(legA.y) <= AxisTolerance || std::abs(legB.y) <= AxisTolerance)
        return std::nullopt;

    const float slopeA = -legA.x / legA.y;
    const float slopeB = -legB.x / legB.y;
    if (slopeA == slopeB)
        return std::nullopt;

    const float x = (p2.y - slopeB * p2.x - p1.y + slopeA * p1.x) / (slopeA - slopeB);
    return PointF(x, (x - p1.x) * slopeA + p1.y);
}

/// Empty when the legs lie on one line.
std::optional<PointF> FindArcCentre(const PointF& p1, const PointF& legA, const PointF& p2, const PointF& legB)
{
    if (std::abs(legA.y) <= AxisTolerance && std::abs(legB.x) <= AxisTolerance)
        return PointF(p1.x, p2.y);
    if (std::abs(legA.x) <= AxisTolerance && std::abs(legB.y) <= AxisTolerance)
        return PointF(p2.x, p1.y);
    if (const auto centre = CrossPerpendiculars(p1, legA, p2, legB))
        return centre;
    if (const auto centre = CrossPerpendiculars(Transposed(p1), Transposed(legA), Transposed(p2), Transposed(legB)))
        return Transposed(*centre);
    return std::nullopt;
}

/// The short way round.
void AppendArc(Path& path, const PointF& centre, const PointF& from, const PointF& to, float anglePerPoint)
{
    const float startRadius = (from - centre).Length();
    const float endRadius = (to - centre).Length();
    float startAngle = std::atan2(from.y - centre.y, from.x - centre.x);
    float endAngle = std::atan2(to.y - centre.y, to.x - centre.x);
    if (std::abs(endAngle - startAngle) > Pi)
        (startAngle < endAngle ? startAngle : endAngle) += TwoPi;

    const float sweep = endAngle - startAngle;
    const int steps = std::min(Truncate(std::ceil(std::abs(sweep) / anglePerPoint)), MaxArcSteps);
    for (int step = 0; step <= steps; ++step)
    {
        const float t = steps > 0 ? static_cast<float>(step) / steps : 0;
        const float angle = startAngle + t * sweep;
        const float radius = startRadius + t * (endRadius - startRadius);
        path.push_back(centre + PointF(std::cos(angle), std::sin(angle)) * radius);
    }
}

void RoundCorners(Path& path, const Settings& settings)
{
    const Path corners = path;
    path.resize(1);
    for (std::size_t i = 1; i + 1 < corners.size(); ++i)
    {
        const PointF& corner = corners[i];
        const PointF back = corners[i - 1] - corner;
        const PointF ahead = corners[i + 1] - corner;
        const float radius = std::min({settings.roundingRadius, back.Length() / 2, ahead.Length() / 2});
        const PointF legA = ScaledToLength(back, radius);
        const PointF legB = ScaledToLength(ahead, radius);

        if (const auto centre = FindArcCentre(corner + legA, legA, corner + legB, legB))
            AppendArc(path, *centre, corner + legA, corner + legB, settings.anglePerArcPoint);
        else
            path.push_back(corner);
    }
    path.push_back(corners.back());
}

} // namespace

void Path::SmoothPath(const LuaVar& overrides)
{
    Settings settings;
    if (LuaState* state = GetServices().luaState)
        settings.Read(state->GetGlobals().GetField("pathSettings"));
    settings.Read(overrides);

    DropPointsOnStraightRuns(*this);
    if (settings.doSlanting)
        Slant(*this, settings);
    if (settings.doRounding && settings.roundingRadius > 0 && settings.anglePerArcPoint > 0 && size() > 2)
        RoundCorners(*this, settings);
}
