#pragma once

namespace QV
{
class Sprite;
}

/// Lets two clouds cross, in turns and for as long as they live, the span between their outer edges. Each fades in and
/// out on its way and starts again at a random height.
void StartCloudDrift(QV::Sprite& first, QV::Sprite& second);
