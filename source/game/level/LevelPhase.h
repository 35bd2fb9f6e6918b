#pragma once

/// How far a level's working day has come.
enum class LevelPhase
{
    /// Also the phase in which a level without product choice waits for its shift.
    None,
    Choosing,
    /// The story before the shift.
    PreShift,
    ShiftStarting,
    /// Until the time is up and the last guests are served.
    Running,
    EndDelay,
    /// The staff finish their work, and the store bonuses are awarded.
    FinishStart,
    /// Those bonuses play out.
    FinishWait,
    /// The last tables are cleaned and the last guests leave. It lasts while the result is shown.
    FinishCheck,
    ChallengeLost,
    /// The characters are about to be sent out.
    PendingFinish,
    /// The story after the result.
    LevelDone,
    NextLevel,
    CharactersLeaving,
};
