#include "source/game/level/MorLevel.h"

#include "engine/script/LuaState.h"
#include "source/game/level/CurrentShift.h"
#include "source/game/level/Metadifficulty.h"
#include "source/game/profile/MorPlayer.h"

using namespace QV;

namespace
{

int GetGlobalInt(const char* name)
{
    return GetLuaGlobal(name).ToInt();
}

float InterpolateForPlayer(const LuaVar& triple)
{
    const MetadifficultyRange range{GetGlobalInt("metadifficultyMinLevel"), GetGlobalInt("metadifficultyDefaultLevel"),
                                    GetGlobalInt("metadifficultyMaxLevel")};
    MorPlayer* player = GetCurrentMorPlayer();
    return range.Interpolate({triple[1].ToFloat(), triple[2].ToFloat(), triple[3].ToFloat()},
                             player ? player->GetMetadifficultyLevel() : range.defaultLevel);
}

bool AdaptsTo(MorPlayer& player)
{
    const ShiftStatistics& activation = player.GetShiftStatistics(GetGlobalInt("metadifficultyActivationEpisode"),
                                                                  GetGlobalInt("metadifficultyActivationShift"));
    return activation.IsCompleted() && !IsPlayerOnChallengeShift(&player) && !player.IsGamePerfect();
}

MetadifficultyRules ReadRules()
{
    const LuaVar description = GetLuaGlobal("levelDesc");
    return {description["metadifficulty3StarsMinScoreExcess"].ToInt(),
            description["metadifficulty3StarsMaxScoreExcess"].ToInt(),
            GetGlobalInt("metadifficultyReplay3StarsStrikeCounter")};
}

} // namespace

float MorLevel::CalcValueWithMetadifficultyLevel(const utf8string& valueName) const
{
    return InterpolateForPlayer(GetLuaGlobal("levelDesc")[valueName]);
}

LuaVar MorLevel::GetMetadifficultyTableForComplexityClass(int complexityClass) const
{
    const LuaVar triples = GetLuaGlobal("levelDesc")["complexityChancesWithMetadifficultyLevels"][complexityClass];
    const LuaVar chances = NewLuaTable();
    for (const char* kind : {"easy", "medium", "hard", "very_hard"})
        chances[kind] = InterpolateForPlayer(triples[kind]);
    return chances;
}

void MorLevel::UpdateMetadifficulty()
{
    MorPlayer* player = GetCurrentMorPlayer();
    if (!player || !player->GetShiftStats() || !AdaptsTo(*player))
        return;

    const ShiftPerformance performance{GetScore(), starScores, newStars, player->GetShiftStats()->timesFinished};
    const auto [levelChange, strikes] = ReadRules().Judge(performance, player->GetMetadifficultyStrike());
    player->SetMetadifficultyStrike(strikes);
    if (levelChange != 0)
        player->ChangeMetadifficultyLevel(levelChange);
}
