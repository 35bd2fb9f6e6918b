#include "source/cm/level/LevelMusic.h"

#include "engine/core/Services.h"
#include "engine/io/resources/ResourceManager.h"
#include "engine/script/LuaState.h"
#include "engine/sound/SoundManager.h"
#include "source/cm/progress/Player.h"

using namespace QV;

namespace
{

constexpr const char* MusicSection = "music";
constexpr int DefaultFadeMs = 1000;
constexpr int PauseFadeMs = 1000;

/// Takes the field of that name, else the first of the positions that holds a T.
template <class T>
void ReadByNameOrPosition(const LuaVar& table, const char* key, std::initializer_list<int> positions, T& out)
{
    if (table.Read(key, out))
        return;
    for (const int position : positions)
    {
        if (table.ReadAt(position, out))
            return;
    }
}

/// The most specific first.
std::vector<utf8string> ListStreamIds(const utf8string& theme, const utf8string& mood, const utf8string& room)
{
    const utf8string base = "MUSIC_" + theme;
    std::vector<utf8string> ids;
    if (!mood.empty())
    {
        if (!room.empty())
            ids.push_back(base + "_" + mood + "_" + room);
        ids.insert(ids.end(), {base + "_" + mood, "EVENT_" + mood, "MUSIC_" + mood});
    }
    if (!room.empty())
        ids.push_back(base + "_" + room);
    ids.push_back(base);
    return ids;
}

} // namespace

utf8string LevelMusic::FindStreamId() const
{
    const ResourceManager* resources = GetServices().resourceManager;
    const Player* player = GetCurrentPlayer();
    for (const utf8string& id : ListStreamIds(theme, mood, player ? player->GetRoom() : utf8string()))
    {
        if (resources && resources->HasResourceInSection(id, MusicSection))
            return id;
    }
    return {};
}

int LevelMusic::GetFadeTime(const char* globalPrefix) const
{
    return GetLuaGlobal(utf8string(globalPrefix) + (quickFade ? "quick" : "slow")).ToInt();
}

void LevelMusic::Update()
{
    if (theme == startedTheme && mood == startedMood)
        return;
    const utf8string id = FindStreamId();
    if (id.empty())
        return;

    if (SoundManager* sound = GetServices().soundManager)
    {
        const auto stream = GetServices().resourceManager->GetStream(id + ":" + MusicSection);
        sound->CrossFadeStream(GetFadeTime("musicFadeOut_"), volume, GetFadeTime("musicFadeIn_"), stream,
                               GetFadeTime("musicFadeDelay_"));
    }
    startedTheme = theme;
    startedMood = mood;
}

void LevelMusic::SetMusicAndMood(const LuaVar& choice)
{
    if (choice.TryGet(mood) || !choice.IsTable())
        return;

    ReadByNameOrPosition(choice, "music", {1}, theme);
    ReadByNameOrPosition(choice, "mood", {2}, mood);
    ReadByNameOrPosition(choice, "quickFade", {2, 3}, quickFade);
    ReadByNameOrPosition(choice, "volume", {2, 3, 4, 5}, volume);

    bool loop = true;
    choice.ReadAt(4, loop);
    if (SoundManager* sound = GetServices().soundManager)
        sound->SetLoopNextStream(loop);
}

void LevelMusic::Fade(const LuaVar& parameters)
{
    float target = parameters.Get("volume", 0.0f);
    int durationMs = parameters.Get("duration", DefaultFadeMs);
    parameters.ReadAt(1, target);
    parameters.ReadAt(2, durationMs);
    if (SoundManager* sound = GetServices().soundManager)
        sound->SetStreamVolumeTimed(target, durationMs);
}

void LevelMusic::Pause(bool pause)
{
    SoundManager* sound = GetServices().soundManager;
    if (!sound || pause == (sound->IsPaused() || sound->IsPausePending()))
        return;

    if (pause)
    {
        sound->PauseStream(PauseFadeMs);
        return;
    }
    startedTheme.Clear();
    Update();
}
