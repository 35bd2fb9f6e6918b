#pragma once

/// The ids of the engine's messages, with the data that each carries. The game adds its own in the same number space.
namespace QV::MessageId
{

// MouseMessageData
inline constexpr int MouseMove = 1;
inline constexpr int MouseLeftDown = 2;
inline constexpr int MouseLeftUp = 3;
inline constexpr int MouseMiddleDown = 4;
inline constexpr int MouseMiddleUp = 5;
inline constexpr int MouseRightDown = 6;
inline constexpr int MouseRightUp = 7;

inline constexpr int MouseWheel = 8; // ScrollMessageData
inline constexpr int InputCancel = 9;

// TouchMessageData and ScaleMessageData; a desktop window sends none.
inline constexpr int TouchBegin = 33;
inline constexpr int TouchMove = 34;
inline constexpr int TouchEnd = 35;
inline constexpr int Scale = 36;

// KeyboardMessageData
inline constexpr int KeyDown = 258;
inline constexpr int KeyUp = 260;
inline constexpr int Character = 261;

inline constexpr int FullScreenChanged = 514; // bool: full screen
inline constexpr int IconifiedChanged = 517;  // bool: minimised
inline constexpr int ActiveChanged = 518;     // bool: active
inline constexpr int WindowResized = 519;
inline constexpr int CursorChanged = 524;
inline constexpr int MemoryLow = 527;
inline constexpr int MemoryCritical = 528;

inline constexpr int CloseRequested = 1026;   // CancelMessage
inline constexpr int VideoEnded = 1793;       // void*: the node, only to be compared
inline constexpr int InputFocusGained = 1825; // WeakPtr<InputLabel>
inline constexpr int InputFocusLost = 1826;   // WeakPtr<InputLabel>
inline constexpr int QuitRequested = 2070;    // bool: true
inline constexpr int PlayersChanged = 2305;   // bool: the current player was merged
inline constexpr int ApplicationAction = 2307;
inline constexpr int BackRequested = 5520;

} // namespace QV::MessageId
