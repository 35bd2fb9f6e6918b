#pragma once

namespace QV
{
class GameNode;
class LuaVar;
} // namespace QV

/// Throws the coin "wishFountainCoin" of the global "floaters" at the target; without one there is only its sound.
/// The options are "origX", "origY", "duration", "height", "useTail" and "coinSound", the number of the sound. With
/// `withText` the coin's text of that number, if it has "texts", rises beside it. The score does not change.
void ThrowFountainCoin(QV::GameNode* target, const QV::LuaVar& options, bool withText);
