#pragma once

#include "source/scenes/MorScene.h"

/// A black screen.
class LoadingScene : public MorScene
{
public:
    LoadingScene() { FillWindowWithBlack(); }
};
