#pragma once

#include "tests/engine/core/support/TempFolder.h"

namespace QV::Testing
{

/// The least content that starts the engine, for a test to add to: the engine's scripts, every component, a screen of
/// 2048 x 1536 units and the fonts "main_font" and "main_stroke_font".
///
/// Write "script/Test.lua" with the scene `scenes.start`, which opens first, and whatever else is needed; write
/// "test_resources.lua" with further entries of `resourceList`.
class TestContent : public TempFolder
{
public:
    TestContent();
};

} // namespace QV::Testing
