#pragma once

#include <array>

namespace QV
{

/// The game window's cursor ids.
enum class CursorKind
{
    Arrow,
    Hand,
    PointHand,
    IBeam,
    Wait,
    AppStarting,
    Help,
    Dont,
    None,
};

/// The names that scripts use, in the order of the values.
inline constexpr std::array<const char*, 9> CursorKindNames = {"arrow",       "hand", "pointHand", "iBeam", "wait",
                                                               "appStarting", "help", "dont",      "none"};

/// An object's wish for a mouse cursor. The newest active request wins; the InputHandler shows it once a frame.
/// A request ends with its owner.
class CursorRequest
{
public:
    explicit CursorRequest(CursorKind kind) : kind(kind) {}
    /// The copy is inactive.
    CursorRequest(const CursorRequest& other) : kind(other.kind) {}
    CursorRequest& operator=(const CursorRequest&) = delete;
    ~CursorRequest() { Release(); }

    /// The kind of the newest active request; the arrow when there is none.
    static CursorKind GetWantedKind();

    bool IsActive() const { return active; }
    void SetActive(bool value);
    void Release() { SetActive(false); }
    CursorKind GetKind() const { return kind; }
    void SetKind(CursorKind value) { kind = value; }

private:
    bool active = false;
    CursorKind kind;
};

} // namespace QV
