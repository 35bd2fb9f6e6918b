#include "engine/io/players/PlayerManager.h"

#include "engine/core/Scrambler.h"
#include "engine/core/messages/MessageSender.h"
#include "engine/io/players/AbstractPlayer.h"
#include "engine/script/Configuration.h"
#include "engine/script/SavedDataText.h"
#include "tests/engine/core/support/LogCapture.h"
#include "tests/engine/io/support/IoTest.h"
#include "tests/engine/script/support/SlowData.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <optional>
#include <random>
#include <thread>

namespace QV::Testing
{
namespace
{

using testing::ElementsAre;

struct Profile : AbstractPlayer
{
    explicit Profile(const utf8string& name = {}) : AbstractPlayer(name)
    {
        if (++made == 1 && whenFirstMade)
        {
            whenFirstMade();
        }
    }

    void Save(LuaVar& entry) override
    {
        AbstractPlayer::Save(entry);
        entry["class"] = "Profile";
    }

    static inline int made = 0;
    static inline std::function<void()> whenFirstMade;
};

/// Stands for the classes that run code found in their description.
struct CodeRunner : BaseObject, LuaObject
{
    void Setup(const LuaVar& description) override { description.RunWithSelf(description.Get("code", "")); }
};

struct ChangeListener : iMessageListener
{
    void OnMessage(const Message& message) override
    {
        if (message.id == MessageId::PlayersChanged)
        {
            changes.push_back(message.GetValue<bool>().value());
        }
    }

    std::vector<bool> changes;
};

std::string Entry(const std::string& name, const std::string& keys = "")
{
    return "{class = 'Profile', _name = '" + name + "', " + keys + "},";
}

std::string File(const std::string& entries, const std::string& keys = "")
{
    return "playerManager = {players = {" + entries + "}, " + keys + "}";
}

class PlayerManagerTest : public IoTest
{
protected:
    PlayerManagerTest()
    {
        lua.SetSavedDataReadBound(kUnhurriedReadBoundMs);
        factory.Register<Profile>("Profile");
        factory.Register<CodeRunner>("CodeRunner");
        Restart();
    }

    ~PlayerManagerTest() override { GetServices().playerManager = nullptr; }

    void Restart()
    {
        GetServices().playerManager = nullptr;
        lua.ForgetRefusedSavedFiles();
        Run("player, QV.registry = nil");
        manager = std::make_unique<PlayerManager>(&factory, &lua, saved.Path());
        GetServices().playerManager = manager.get();
        manager->Load();
    }

    void StartWith(const std::string& file)
    {
        saved.Write("players.dtt", file);
        Restart();
    }

    void Add(const char* name, bool atFront = false) { manager->AddPlayer(std::make_shared<Profile>(name), atFront); }

    std::vector<utf8string> Names() const
    {
        std::vector<utf8string> names;
        for (const auto& player : manager->GetPlayers())
        {
            names.push_back(player->GetName());
        }
        return names;
    }

    SurpriseBoxState& Boxes() { return manager->GetSurpriseBoxState(); }

    LogCapture log;
    TempFolder saved;
    std::unique_ptr<PlayerManager> manager;
};

TEST_F(PlayerManagerTest, ProfilesSurviveARestart)
{
    const utf8string deviceId = manager->LoadDeviceRegistry();
    Add("Ann");
    Add("Zoë \"Z\"", true);
    manager->InitGameVersion();
    Run("player.properties.coins = 12");
    ASSERT_TRUE(manager->Save());
    EXPECT_EQ(saved.Read("players.dtt").find("Ann"), std::string::npos) << "the file is scrambled";

    Restart();
    EXPECT_THAT(Names(), ElementsAre("Zoë \"Z\"", "Ann"));
    EXPECT_EQ(Eval("player.name .. player.properties.coins").ToString(), "Ann12");
    EXPECT_EQ(manager->GetGameVersion(), GetVersionString());
    EXPECT_THAT(deviceId.str(), testing::MatchesRegex("[A-Z0-9]{16}"));
    EXPECT_EQ(manager->LoadDeviceRegistry(), deviceId);
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(PlayerManagerTest, WithoutAMatchingNameTheLastProfileIsCurrentAndKeepsItsBoxes)
{
    for (const char* current : {"", "currentPlayer = 'Nobody'"})
    {
        StartWith(File(Entry("Ann") + Entry("Bob", "sbstate = {{e = 1, i = 2, s = 'spent'}}"), current));
        Restart();

        EXPECT_EQ(manager->GetCurrentPlayer()->GetName(), "Bob");
        EXPECT_EQ(Boxes().GetState(1, 2), "spent");
    }
}

TEST_F(PlayerManagerTest, EachPlayerHasTheirOwnSurpriseBoxes)
{
    Add("Ann");
    Add("Bob");
    Boxes().SetState(1, 2, "available");
    manager->SelectPlayer("Bob");
    EXPECT_EQ(Boxes().GetState(1, 2), "closed");
    EXPECT_TRUE(log.Contains("SurpriseBoxState for ep 1 and index 2, not found! Used default \"closed\""));
    Boxes().SetState(1, 2, "spent");

    Restart();
    EXPECT_EQ(Boxes().GetState(1, 2), "spent");
    manager->SelectPlayer("Ann");
    EXPECT_EQ(Boxes().GetState(1, 2), "available");
}

TEST_F(PlayerManagerTest, DeletingTakesTheExactNameBeforeTheSafeOne)
{
    Add("Аня");
    Add("Оля");
    EXPECT_TRUE(manager->HasPlayer("Ира")) << "all three have the same safe name";

    manager->DeletePlayer("Оля");
    EXPECT_THAT(Names(), ElementsAre("Аня"));
    manager->DeletePlayer("");
    EXPECT_TRUE(Eval("player == nil").ToBool());
    Restart();
    EXPECT_THAT(Names(), ElementsAre());
}

TEST_F(PlayerManagerTest, AMergeCannotBringBackADeletedProfile)
{
    StartWith(File(Entry("Ann"), "revisions = {Ann = 1}"));
    manager->DeletePlayer("Ann");
    Restart();
    manager->LoadPlayersFromBuffer(File(Entry("Ann", "_rev = 1")));

    EXPECT_THAT(Names(), ElementsAre());
    EXPECT_TRUE(log.Contains("LoadPlayersFromBuffer: player revision too low: 1 vs 2"));
}

TEST_F(PlayerManagerTest, AnotherCopyIsMergedIntoTheCurrentPlayer)
{
    StartWith(File(Entry("Ann", "_rev = 2, _checkpointReached = {'b', 'c'}, properties = {coins = 1}")));
    Run("getClass('Profile').mergeProperties = function(_, mine, other) mine.coins = mine.coins + other.coins end");
    const struct
    {
        const char* kept;
        const char* incoming;
        const char* merged;
    } boxes[] = {
        {"closed", "available", "available"}, {"available", "spent", "spent"}, {"spent", "available", "spent"},
        {"available", "closed", "available"}, {nullptr, "spent", "spent"},     {"available", nullptr, "available"},
    };
    std::string section;
    for (int index = 0; const auto& box : boxes)
    {
        ++index;
        if (box.kept)
            Boxes().SetState(1, index, box.kept);
        if (box.incoming)
            section += "{e = 1, i = " + std::to_string(index) + ", s = '" + box.incoming + "'},";
    }

    const auto ann = manager->GetCurrentPlayer();
    manager->LoadPlayersFromBuffer(File(Entry(
        "Ann", "_rev = 3, _checkpointReached = {'a', 'b'}, properties = {coins = 5}, sbstate = {" + section + "}")));
    EXPECT_EQ(manager->GetPlayers().front(), ann);
    manager->Save();
    Restart();

    EXPECT_EQ(manager->GetCurrentPlayer()->GetRevision(), 3);
    EXPECT_THAT(manager->GetCurrentPlayer()->GetReachedCheckpoints(), ElementsAre("b", "c", "a"));
    EXPECT_EQ(Eval("player.properties.coins").ToInt(), 6);
    for (int index = 0; const auto& box : boxes)
    {
        EXPECT_EQ(Boxes().GetState(1, ++index), box.merged);
    }
}

TEST_F(PlayerManagerTest, ObservedCopiesAreMergedByRevisionAndAnnounced)
{
    MessageSender sender;
    const ScopedService senderEntry{&Services::messageSender, &sender};
    ChangeListener listener;
    sender.AddListener(&listener);
    const auto entry = [](const char* name, int revision, const std::string& checkpoint) {
        return Entry(name, "_rev = " + std::to_string(revision) + ", _checkpointReached = {'" + checkpoint + "'}");
    };
    StartWith(File(entry("Older", 1, "own") + entry("Same", 2, "own") + entry("Newer", 3, "own") + Entry("Current")));
    std::string scrambled = File(Entry("Current"));
    ScrambleBuffer(scrambled.data(), 0, std::ssize(scrambled));

    for (const std::string& text :
         {File(entry("Older", 2, "new") + entry("Same", 2, "new") + entry("Newer", 2, "new") + Entry("Added")),
          std::string("not lua"), std::string("x = 1"), File("{}"), scrambled})
    {
        manager->GetObservedFile().ReceiveContents(text);
    }
    manager->Update(0);
    manager->Update(0);
    sender.DispatchQueued();

    EXPECT_THAT(Names(), ElementsAre("Older", "Same", "Newer", "Current", "Added"));
    EXPECT_THAT(manager->FindPlayerFile("Older")->GetReachedCheckpoints(), ElementsAre("new"));
    EXPECT_THAT(manager->FindPlayerFile("Same")->GetReachedCheckpoints(), ElementsAre("own", "new"));
    EXPECT_THAT(manager->FindPlayerFile("Newer")->GetReachedCheckpoints(), ElementsAre("own"));
    EXPECT_THAT(listener.changes, ElementsAre(false, true));
    EXPECT_FALSE(log.Contains("revision too low")) << "the file recorded no revisions";
    for (const char* line : {"not a valid lua script:\nnot lua", "table found:\nx = 1", "could not parse a player"})
    {
        EXPECT_TRUE(log.Contains(line)) << line;
    }
}

TEST_F(PlayerManagerTest, ADamagedFileIsKeptAsideAndTheBackupIsUsed)
{
    Add("Ann");
    manager->Save();
    const std::string whole = saved.Read("players.dtt");
    saved.Write("players_backup.dtt", File(Entry("Backup"), "currentPlayer = 'Backup'"));
    std::string noise(999, '\0');
    std::ranges::generate(noise, std::minstd_rand());

    const std::string cases[] = {"",
                                 whole.substr(0, whole.size() / 2),
                                 noise,
                                 "playerManager = 5",
                                 "while true do end",
                                 "os.execute('touch " + saved.Path("ran") + "') " + File(Entry("Intruder"))};
    for (int number = 0; const std::string& damaged : cases)
    {
        log.Clear();
        StartWith(damaged);

        EXPECT_THAT(Names(), ElementsAre("Backup"));
        EXPECT_THAT(log.Errors(), testing::HasSubstr("players.dtt' is damaged"));
        const std::string kept = "players_damaged_" + std::to_string(++number) + ".dtt";
        EXPECT_TRUE(saved.Exists(kept));
        EXPECT_EQ(saved.Read(kept), damaged);
    }
    EXPECT_FALSE(saved.Exists("ran"));
}

// A sparse file: it takes no room on the disk, but reading it would take more memory than there is.
TEST_F(PlayerManagerTest, FilesTooLargeToReadAreRefusedUnread)
{
    constexpr std::uintmax_t huge = std::uintmax_t{64} << 30;
    saved.Write("players_backup.dtt", File(Entry("Backup")));
    for (const char* name : {"players.dtt", "registry.lua"})
    {
        std::filesystem::resize_file(saved.Write(name, ""), huge);
    }
    log.Clear();
    Restart();

    EXPECT_THAT(Names(), ElementsAre("Backup"));
    EXPECT_EQ(std::filesystem::file_size(saved.Path("players_damaged_1.dtt")), huge);
    EXPECT_EQ(manager->LoadDeviceRegistry().str().size(), 16);
    EXPECT_LT(std::filesystem::file_size(saved.Path("registry.lua")), 100);
    EXPECT_EQ(std::filesystem::file_size(saved.Path("registry_damaged_1.lua")), huge);
    for (const char* name : {"players.dtt' is not read: it holds 68719476736 bytes", "registry.lua' is not read"})
    {
        EXPECT_TRUE(log.Contains(name)) << name;
    }
}

// A start that finds no device id saves a new one into the registry file. A file that could not be saved with it, here
// because its texts fill the chain of the id's key, is refused, and the id is saved without it.
TEST_F(PlayerManagerTest, ARegistryThatCouldNotBeSavedWithADeviceIdIsRefused)
{
    const std::string crowded =
        "QV.registry = {texts = " + TextsHashedLike("uniqueDeviceId", SavedDataText::kMostAlikeInOneChain) + "}";
    saved.Write("registry.lua", crowded);
    log.Clear();
    Restart();

    const utf8string id = manager->LoadDeviceRegistry();
    EXPECT_TRUE(saved.Read("registry_damaged_1.lua") == crowded);
    EXPECT_THAT(log.Errors(), testing::HasSubstr("registry.lua' is damaged: it cannot be kept"));
    EXPECT_FALSE(log.Contains("Couldn't save")) << log.Errors();
    log.Clear();
    Restart();
    EXPECT_EQ(manager->LoadDeviceRegistry(), id);
    EXPECT_EQ(log.Errors(), "");
}

// The save writes the current player's name three times, the file only twice: only the second of these leaves room
// for what is played next.
TEST_F(PlayerManagerTest, WhatCouldNotBeSavedAgainIsNotTaken)
{
    saved.Write("players_backup.dtt", File(Entry("Backup")));
    constexpr std::size_t fits = LuaState::kMaxLoadedDataBytes / 3 - 1000;
    for (const std::size_t length : {fits + 2000, fits})
    {
        const std::string name(length, 'n');
        const std::string file = File(Entry(name), "currentPlayer = '" + name + "'");
        std::filesystem::remove(saved.Path("players_damaged_1.dtt"));
        log.Clear();
        StartWith(file);

        const bool isTaken = length == fits;
        EXPECT_THAT(Names(), ElementsAre(isTaken ? name : "Backup")) << length;
        EXPECT_EQ(log.Contains("is damaged: its profiles cannot be kept: it would take more than 8388608 bytes"),
                  !isTaken)
            << length;
        EXPECT_EQ(saved.Exists("players_damaged_1.dtt"), !isTaken) << length;
        EXPECT_TRUE(manager->Save()) << length;
    }
}

// Short entries describe little and save much: a few of them show that the file could not be saved again.
TEST_F(PlayerManagerTest, ProfilesTooManyToSaveAreRefusedWithoutMakingThemAll)
{
    std::string entries;
    for (int number = 0; number < 200'000; ++number)
    {
        entries += Entry("P" + std::to_string(number));
    }
    saved.Write("players_backup.dtt", File(Entry("Backup")));
    Profile::made = 0;
    StartWith(File(entries));

    EXPECT_THAT(Names(), ElementsAre("Backup"));
    EXPECT_TRUE(log.Contains("players.dtt' is damaged: its profiles would take more than 8388608 bytes to save"));
    EXPECT_LT(Profile::made, 10);
}

// The bound of a read counts the processor time that it spends. Pauses of the game during its start, while it makes the
// profiles and around the check that they could be saved, each longer than the bound, leave a good file good.
TEST_F(PlayerManagerTest, PausesDuringTheReadLeaveAGoodFileGood)
{
    constexpr std::int64_t boundMs = 400;
    std::string entries;
    for (int number = 0; number < 30; ++number)
    {
        entries += Entry("P" + std::to_string(number), "properties = {coins = " + std::to_string(number) + "}");
    }
    StartWith(File(entries, "currentPlayer = 'P7'"));
    ASSERT_TRUE(manager->Save());
    const std::string file = saved.Read("players.dtt");

    int pauses = 0;
    const auto pause = [&] {
        ++pauses;
        // As a stopped process, the thread spends no processor time.
        std::this_thread::sleep_for(std::chrono::milliseconds(boundMs + 100));
    };
    SetGlobal("pause", pause);
    Run("local serialize, calls = serializeTable, 0\n"
        "function serializeTable(...)\n"
        "    calls = calls + 1\n"
        "    if calls == 1 then pause() end\n"
        "    local results = serialize(...)\n"
        "    if calls == 1 then pause() end\n"
        "    return results\n"
        "end");
    Profile::made = 0;
    Profile::whenFirstMade = pause;
    lua.SetSavedDataReadBound(boundMs);
    Restart();
    Profile::whenFirstMade = nullptr;
    lua.SetSavedDataReadBound(kUnhurriedReadBoundMs);

    EXPECT_EQ(pauses, 3);
    EXPECT_EQ(Names().size(), 30u);
    EXPECT_EQ(manager->GetCurrentPlayer()->GetName(), "P7");
    EXPECT_EQ(Eval("player.properties.coins").ToInt(), 7);
    EXPECT_FALSE(saved.Exists("players_damaged_1.dtt"));
    EXPECT_EQ(log.Errors(), "");
    EXPECT_TRUE(saved.Read("players.dtt") == file) << "the start saved it again as it was";
}

TEST_F(PlayerManagerTest, PipesAtTheTemporaryPathsDoNotHoldUpTheStart)
{
    // Without its file, the start makes the device id anew and saves it.
    std::filesystem::remove(saved.Path("registry.lua"));
    for (const char* pipe : {"players.dtt.tmp", "registry.lua.tmp"})
    {
        mkfifo(saved.Path(pipe).c_str(), 0644);
    }
    StartWith(File(Entry("Ann"), "currentPlayer = 'Ann'"));

    EXPECT_THAT(Names(), ElementsAre("Ann"));
    EXPECT_FALSE(saved.Exists("players.dtt.tmp") || saved.Exists("registry.lua.tmp"));
    EXPECT_EQ(manager->LoadDeviceRegistry().str().size(), 16);
    Restart();
    EXPECT_THAT(Names(), ElementsAre("Ann"));
    EXPECT_EQ(log.Errors(), "");
}

// A kill during a save of the profiles leaves its temporary file, which the next start clears whatever the players
// file holds, also when the start saves nothing.
TEST_F(PlayerManagerTest, AStartClearsWhatAKilledSaveLeft)
{
    const struct
    {
        const char* what;
        std::optional<std::string> file;
    } starts[] = {
        {"a file that names no current player", File(Entry("Ann"))},
        {"a file that names one", File(Entry("Ann"), "currentPlayer = 'Ann'")},
        {"a damaged file", "playerManager = {"},
        {"no file", std::nullopt},
    };
    for (const auto& [what, file] : starts)
    {
        std::filesystem::remove(saved.Path("players.dtt"));
        if (file)
        {
            saved.Write("players.dtt", *file);
        }
        saved.Write("players.dtt.tmp", File(Entry("Ann") + "{class = 'Profile', _name = 'B"));
        Restart();
        EXPECT_FALSE(saved.Exists("players.dtt.tmp")) << what;
    }
}

TEST_F(PlayerManagerTest, AnEntryCannotSmuggleCodeIn)
{
    StartWith(File("{class = 'CodeRunner', code = 'ran = true'}," + Entry("Ann")));
    EXPECT_THAT(Names(), ElementsAre("Ann"));
    EXPECT_TRUE(Eval("ran").IsNil());

    // A file that holds code is not data: none of it runs, and it is kept aside whole.
    const std::string hook = "function(self) ran = true end";
    const std::string file =
        File(Entry("Ann", "init = " + hook + ", layout = " + hook + ", setup = {init = " + hook + "}"));
    StartWith(file);
    EXPECT_THAT(Names(), testing::IsEmpty());
    EXPECT_TRUE(Eval("ran").IsNil());
    EXPECT_TRUE(log.Contains("it is not saved data: 'function' at line 1"));
    EXPECT_EQ(saved.Read("players_damaged_2.dtt"), file);
}

TEST_F(PlayerManagerTest, AFileWithAnUnreadableProfileIsCopiedBeforeItIsSavedOver)
{
    const std::string file = File(Entry("Ann") + "{class = 'FromTheFuture', _name = 'Bob'}", "currentPlayer = 'Ann'");
    StartWith(file);

    EXPECT_THAT(Names(), ElementsAre("Ann"));
    EXPECT_TRUE(log.Contains("FromTheFuture"));
    EXPECT_EQ(saved.Read("players_damaged_1.dtt"), file);
    EXPECT_NE(saved.Read("players.dtt"), file);
}

// A dangling link counts as a name in use: it is neither replaced nor written through, and it holds nothing up.
TEST_F(PlayerManagerTest, AKeptFilePassesOverALinkAtItsName)
{
    const TempFolder outside;
    const std::string moved = "playerManager = {";
    const std::string copied = File(Entry("Ann") + "{class = 'FromTheFuture', _name = 'Bob'}", "currentPlayer = 'Ann'");
    for (const std::string& file : {moved, copied})
    {
        std::filesystem::create_symlink(outside.Path("kept"), saved.Path("players_damaged_1.dtt"));
        log.Clear();
        StartWith(file);

        std::error_code notALink;
        EXPECT_EQ(std::filesystem::read_symlink(saved.Path("players_damaged_1.dtt"), notALink), outside.Path("kept"));
        EXPECT_EQ(saved.Read("players_damaged_2.dtt"), file);
        EXPECT_FALSE(outside.Exists("kept"));
        EXPECT_FALSE(log.Contains("cannot be kept aside"));
        for (const char* kept : {"players_damaged_1.dtt", "players_damaged_2.dtt"})
        {
            std::filesystem::remove(saved.Path(kept));
        }
    }
}

// Refused by its read or by what it gave, a file is refused for the rest of the start: a later load of the same start
// reads neither it nor what stands at its path since, and takes nothing of them.
TEST_F(PlayerManagerTest, ARefusedFileIsNotReadAgainInTheStart)
{
    std::string tooMany;
    for (int number = 0; number < 200'000; ++number)
    {
        tooMany += Entry("P" + std::to_string(number));
    }
    const std::string unreadable = "playerManager = 5";
    saved.Write("players_backup.dtt", File(tooMany));
    StartWith(unreadable);
    EXPECT_THAT(Names(), ElementsAre());
    EXPECT_TRUE(lua.IsRefusedSavedFile(saved.Path("players.dtt")));
    EXPECT_TRUE(lua.IsRefusedSavedFile(saved.Path("players_backup.dtt")));

    saved.Write("players.dtt", unreadable);
    log.Clear();
    PlayerManager again(&factory, &lua, saved.Path());
    again.Load();

    EXPECT_TRUE(again.GetPlayers().empty());
    EXPECT_FALSE(log.Contains("is damaged")) << log.Text();
    EXPECT_EQ(saved.Read("players_damaged_1.dtt"), unreadable);
    EXPECT_FALSE(saved.Exists("players_damaged_2.dtt"));
    EXPECT_FALSE(saved.Exists("players.dtt")) << "its bytes are kept already";
}

// A start that is killed while it keeps a copy of the file, or before it has replaced the file, leaves no part of a
// copy, and the next start keeps the file once. A limit on the size of files kills the start at the first write that
// passes it: that of the copy, or that of the file's replacement, which is a little longer than the file.
TEST_F(PlayerManagerTest, AStartKilledWhileItKeepsACopyLeavesOneWholeCopy)
{
    const std::string file = File(Entry("Ann", "properties = {diary = '" + std::string(200'000, 'x') + "'}") +
                                      "{class = 'FromTheFuture', _name = 'Bob'}",
                                  "currentPlayer = 'Ann'");
    const struct
    {
        const char* when;
        rlim_t limit;
        bool isCopyKept;
    } kills[] = {{"during the copy", file.size() / 2, false}, {"after the copy", file.size(), true}};
    for (const auto& [when, limit, isCopyKept] : kills)
    {
        saved.Write("players.dtt", file);
        const pid_t start = fork();
        ASSERT_GE(start, 0);
        if (start == 0)
        {
            const rlimit noCore{0, 0};
            const rlimit tight{limit, limit};
            setrlimit(RLIMIT_CORE, &noCore);
            setrlimit(RLIMIT_FSIZE, &tight);
            std::signal(SIGXFSZ, SIG_DFL);
            Restart();
            _exit(0);
        }
        int status = 0;
        waitpid(start, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << when;
        // The files hold a long diary: they are only compared.
        EXPECT_TRUE(saved.Read("players_damaged_1.dtt") == (isCopyKept ? file : "")) << when;
        EXPECT_TRUE(saved.Read("players.dtt") == file) << when;

        Restart();
        EXPECT_TRUE(saved.Read("players_damaged_1.dtt") == file) << when;
        EXPECT_FALSE(saved.Exists("players_damaged_2.dtt")) << when;
        EXPECT_TRUE(saved.Read("players.dtt") != file) << when;
        std::filesystem::remove(saved.Path("players_damaged_1.dtt"));
    }
}

// Moved aside, a file is not kept again either when a kept file holds its bytes already. Only the same bytes in a kept
// file of the folder's own count.
TEST_F(PlayerManagerTest, AFileThatIsKeptAlreadyIsRemoved)
{
    const TempFolder outside;
    const std::string file = "playerManager = {";
    const struct
    {
        const char* what;
        std::function<void()> keep;
        bool isKeptAgain;
    } cases[] = {
        {"the same bytes", [&] { saved.Write("players_damaged_1.dtt", file); }, false},
        {"other bytes of the same size", [&] { saved.Write("players_damaged_1.dtt", "playerManager = ["); }, true},
        {"the same bytes through a link",
         [&] { std::filesystem::create_symlink(outside.Write("kept", file), saved.Path("players_damaged_1.dtt")); },
         true},
    };
    for (const auto& [what, keep, isKeptAgain] : cases)
    {
        keep();
        log.Clear();
        StartWith(file);

        EXPECT_EQ(saved.Read("players_damaged_2.dtt"), isKeptAgain ? file : "") << what;
        EXPECT_EQ(log.Contains("removed: '" + saved.Path("players_damaged_1.dtt") + "' holds it already"), !isKeptAgain)
            << what << log.Text();
        EXPECT_FALSE(saved.Exists("players.dtt")) << what;
        for (const char* kept : {"players_damaged_1.dtt", "players_damaged_2.dtt"})
        {
            std::filesystem::remove(saved.Path(kept));
        }
    }
    EXPECT_EQ(outside.Read("kept"), file);
}

// A copy is made whole under a name of its own, which whatever stands there gives way to, before it takes the name of
// a kept file.
TEST_F(PlayerManagerTest, WhateverStandsAtTheTemporaryPathOfACopyGivesWay)
{
    namespace fs = std::filesystem;
    const TempFolder outside;
    const std::string file = File(Entry("Ann") + "{class = 'FromTheFuture', _name = 'Bob'}", "currentPlayer = 'Ann'");
    const std::string temporary = saved.Path("players_damaged.dtt.tmp");
    const struct
    {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"a pipe", [&] { mkfifo(temporary.c_str(), 0644); }},
        {"a link to a file outside", [&] { fs::create_symlink(outside.Write("file", "outside"), temporary); }},
        {"a folder", [&] { saved.Write("players_damaged.dtt.tmp/inner", "x"); }},
    };
    for (const auto& [what, make] : cases)
    {
        make();
        StartWith(file);

        EXPECT_EQ(saved.Read("players_damaged_1.dtt"), file) << what;
        EXPECT_FALSE(saved.Exists("players_damaged_2.dtt")) << what;
        EXPECT_FALSE(fs::exists(fs::symlink_status(temporary))) << what;
        fs::remove(saved.Path("players_damaged_1.dtt"));
    }
    EXPECT_EQ(outside.Read("file"), "outside");
}

// To a writer, a limit on the size of files looks like a full disk: the copy is cut short, after some of its blocks.
// It fails whole and says why, and the file is not replaced until a copy of it is kept.
TEST_F(PlayerManagerTest, AFailedCopyIsLoggedWithItsReason)
{
    constexpr rlim_t limit = 200 << 10;
    const std::string diary = "properties = {diary = '" + std::string(2 * limit, 'x') + "'}";
    const std::string file =
        File(Entry("Ann", diary) + "{class = 'FromTheFuture', _name = 'Bob'}", "currentPlayer = 'Ann'");
    saved.Write("players.dtt", file);
    rlimit normal;
    getrlimit(RLIMIT_FSIZE, &normal);
    const rlimit tight{limit, normal.rlim_max};
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tight);
    Restart();
    setrlimit(RLIMIT_FSIZE, &normal);
    std::signal(SIGXFSZ, handler);

    EXPECT_TRUE(log.Contains("players.dtt' cannot be kept aside: File too large.")) << log.Errors();
    EXPECT_FALSE(saved.Exists("players_damaged_1.dtt") || saved.Exists("players_damaged.dtt.tmp"));
    EXPECT_TRUE(saved.Read("players.dtt") == file);
    Restart();
    EXPECT_TRUE(saved.Read("players_damaged_1.dtt") == file);
    EXPECT_TRUE(saved.Read("players.dtt") != file);
}

TEST_F(PlayerManagerTest, AFailedWriteIsLoggedAndLeavesTheOldProfiles)
{
    Add("Ann");
    ASSERT_TRUE(manager->Save());
    Add("Bob");

    // To a writer, a limit on the size of files looks like a full disk.
    rlimit normal;
    getrlimit(RLIMIT_FSIZE, &normal);
    const rlimit tight{50, normal.rlim_max};
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tight);
    const bool succeeded = manager->Save();
    setrlimit(RLIMIT_FSIZE, &normal);
    std::signal(SIGXFSZ, handler);

    EXPECT_FALSE(succeeded);
    EXPECT_TRUE(log.Contains("Couldn't save"));
    Restart();
    EXPECT_THAT(Names(), ElementsAre("Ann"));
}

TEST_F(PlayerManagerTest, ASaveThatIsKilledLeavesWholeProfiles)
{
    constexpr int kills = 40;
    Add("Ann");
    Add("Bob");
    Run("player.properties.diary = ('x'):rep(20000)");
    manager->Save();

    std::minstd_rand random;
    for (int round = 0; round < kills; ++round)
    {
        const itimerval moment{{}, {0, std::uniform_int_distribution(1, 20'000)(random)}};
        const pid_t saver = fork();
        ASSERT_GE(saver, 0);
        if (saver == 0)
        {
            // Nothing handles the alarm, so it ends the process wherever that is.
            setitimer(ITIMER_REAL, &moment, nullptr);
            for (;;)
            {
                manager->SelectPlayer("Bob");
                manager->SelectPlayer("Ann");
            }
        }
        int status = 0;
        waitpid(saver, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM);

        Restart();
        ASSERT_THAT(Names(), ElementsAre("Ann", "Bob"));
        ASSERT_EQ(manager->FindPlayerFile("Ann")->GetProperties()["diary"].Length(), 20000);
    }
    EXPECT_EQ(log.Errors(), "");
}

} // namespace
} // namespace QV::Testing
