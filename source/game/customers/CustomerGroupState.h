#pragma once

/// The states that the game itself gives a customer group. They are texts, because scripts add their own.
namespace CustomerGroupState
{
/// Set up, but not arrived yet.
inline constexpr const char* None = "None";
/// Walking to the waiting line at the entrance.
inline constexpr const char* Lookout = "Lookout";
inline constexpr const char* WaitingAtLookout = "WaitingAtLookout";
inline constexpr const char* WalkingToTable = "WalkingToTable";
inline constexpr const char* WaitingAtDirtyTable = "WaitingAtDirtyTable";
inline constexpr const char* Thinking = "Thinking";
/// Waiting for the menu, and for the ordered products.
inline constexpr const char* OrderingMenu = "OrderingMenu";
inline constexpr const char* Ordering = "Ordering";
inline constexpr const char* Eating = "Eating";
inline constexpr const char* WaitingForTableClick = "WaitingForTableClick";
inline constexpr const char* LookingForCounterPositionToPay = "LookingForCounterPositionToPay";
/// The main customer walks while the others stay seated, or the whole group does.
inline constexpr const char* WalkingToCounterFromTable = "WalkingToCounterFromTable";
inline constexpr const char* WalkingToCounter = "WalkingToCounter";
inline constexpr const char* InQueueAtCounter = "InQueueAtCounter";
inline constexpr const char* Paying = "Paying";
/// The level's checkout shows the payment.
inline constexpr const char* PayingAnimation = "PayingAnimation";
inline constexpr const char* Leaving = "Leaving";

// Bed groups
inline constexpr const char* AskCleanToOrder = "AskCleanToOrder";
inline constexpr const char* AskCleanToPay = "AskCleanToPay";

// Carer groups
inline constexpr const char* CalmBaby = "CalmBaby";
inline constexpr const char* WalkToCradle = "WalkToCradle";
inline constexpr const char* WalkToActionPosition = "WalkToActionPosition";

// Untidy groups
inline constexpr const char* Playing = "Playing";

// Gesture groups
inline constexpr const char* HidingGesture = "HidingGesture";
} // namespace CustomerGroupState
