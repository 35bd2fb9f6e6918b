#pragma once

#include "source/scenes/MorScene.h"

#include <deque>

/// The first scene. It shows the pictures that the Lua global "splashScreenOrder" names, one after another around its
/// origin, and then goes on: to the name dialog without a profile, to the first day while that is all that is
/// unlocked, else to the map.
class SplashScene : public MorScene
{
public:
    SplashScene();

    void Tick(int ms) override;
    bool HandleCommand(const QV::utf8string& command, QV::BaseObject* sender) override;

protected:
    void OnCreate() override;

private:
    void ShowNextSplash();
    void ShowSplash(const std::shared_ptr<QV::Image>& image, const std::shared_ptr<QV::Image>& subImage);
    void Proceed();

    bool finished = false;
    bool pending = true;
    int displayTime = 1700;
    std::deque<QV::utf8string> imageQueue;
    float imageScale = 1;
};
