#pragma once

#include "engine/core/BaseObject.h"
#include "engine/core/iTask.h"
#include "engine/script/LuaObject.h"
#include "source/game/profile/Trophy.h"
#include "source/game/profile/TrophyPopups.h"

#include <vector>

/// Awards the current profile's trophies, each once, with a popup and a Steam achievement. Indices count from 0, and
/// one outside the list is ignored. As a frame task it lets Steam deliver its answers.
class MorTrophyManager : public QV::BaseObject, public QV::LuaObject, public QV::iTask
{
public:
    /// For finding the hidden mouse of every shift.
    static constexpr int MouseTrophy = 11;
    static constexpr int DailyChallengeTrophy = 12;

    /// There are as many trophies as the global "totalTrophyCount" says now.
    MorTrophyManager();

    static void RegisterLuaClass(QV::LuaState* state);
    void Update(int ms) override;

    /// The global "totalTrophyCount".
    static int GetTotalTrophyCount();
    int GetTrophyCount() const { return static_cast<int>(trophies.size()); }
    /// Null outside the list.
    std::shared_ptr<Trophy> GetTrophy(int index) const;
    /// Both are worked out anew at every call; 0 for an index that has no rule.
    int GetGoal(int index) const;
    int GetProgress(int index) const;

    void AwardTrophy(int index, bool showPopup);
    /// Gives the progress. With `award`, a trophy whose goal is reached is awarded with its popup.
    int CheckTrophy(int index, bool award);
    int CheckTrophyGoalReached(int index) { return CheckTrophy(index, true); }
    void CheckAllTrophies();

    /// Popups play one after another. A null parent shows nothing.
    void ShowTrophyPopup(int index, QV::GameNode* parent);
    /// The group's steps count from 1.
    void ShowProductUnlockedPopup(const QV::utf8string& group, int step, QV::GameNode* parent);

private:
    std::vector<std::shared_ptr<Trophy>> trophies;
    TrophyPopups popups;
};
