#include "source/cm/world/Queue.h"

#include "source/cm/world/Character.h"
#include "source/cm/world/QueueStation.h"
#include "tests/source/cm/support/LevelTest.h"

#include <algorithm>
#include <cctype>

using namespace QV;

namespace
{

/// Queues are drawn as text, front first, with "|" between the lines: "." is a free position, a capital letter a
/// character that stands on its spot, and a small letter one that is still far away.
class QueueTest : public LevelTest
{
protected:
    void SetUp() override { LoadLevel(); }

    Queue& MakeQueue(const std::string& options, const std::string& picture)
    {
        std::string positions = "{";
        int x = 0;
        for (const char place : picture)
            positions += place == '|' ? "}, {" : "{" + std::to_string(x += 300) + ", 100}, ";

        auto& station = Add<QueueStation>("{class = 'QueueStation', name = 'station', queueDesc = {class = 'Queue',"
                                          " positions = {" +
                                          positions + "}}}, " + options + "}");
        station.OnLevelInitialized();
        Populate(*station.GetQueue(), picture);
        return *station.GetQueue();
    }

    /// Each character shows as it was named, and the marked position as "*".
    static std::string Draw(const Queue& queue, const Queue::PositionPtr& marked = nullptr)
    {
        std::string picture;
        for (const Queue::Line& line : queue.GetLines())
        {
            for (const auto& position : line)
            {
                const auto occupant = position->GetOccupant();
                EXPECT_TRUE(!occupant || occupant->GetQueueLink() == position);
                picture += occupant ? occupant->GetName().c_str() : position == marked ? "*" : ".";
            }
            picture += '|';
        }
        return picture.substr(0, picture.size() - 1);
    }

private:
    void Populate(const Queue& queue, const std::string& picture)
    {
        auto place = picture.begin();
        for (const Queue::Line& line : queue.GetLines())
        {
            for (const auto& position : line)
            {
                if (const char name = *place++; name != '.')
                {
                    auto& character = Add<Character>(std::string("{class = 'Character', name = '") + name + "'}");
                    character.SetLocation(position->GetTarget().GetPosition().x, std::isupper(name) ? 100 : 900);
                    character.SetQueueLink(position);
                }
            }
            place += place != picture.end();
        }
    }
};

struct Change
{
    const char* options;
    const char* before;
    const char* after;
};

TEST_F(QueueTest, ChoosesAPositionForAnArrival)
{
    const Change cases[] = {
        {"rearrange = true", "AB.|C..", "AB.|C*."},
        {"rearrange = true", "A..|...|...", "A..|*..|..."},
        {"rearrange = true", ".A.|B..", ".A.|B*."},
        {"rearrange = true", ".A..", "*A.."},
        {"rearrange = true, onlyEnterAtBack = true", ".A..", ".A*."},
        {"rearrange = true", "A|B", "A|B"},
        {"", "A.B.", "A.B*"},
        {"", "A.BC", "A*BC"},
        {"onlyEnterAtBack = true", "A.BC", "A.BC"},
        {"", "...|...", "...|.*."},
        {"", "...|...|...|...", "...|...|*..|..."},
    };
    for (const auto& [options, before, after] : cases)
    {
        const Queue& queue = MakeQueue(options, before);
        EXPECT_EQ(Draw(queue, queue.FindFreePosition()), after) << options;
    }
}

TEST_F(QueueTest, RearrangesAsItsOptionsSay)
{
    const Change cases[] = {
        {"", "A.B|...", "A.B|..."},
        {"collapse = 1", "A.B.c|.D", "ABc..|D."},
        {"rearrange = true", ".A.B", ".A.B"},
        {"rearrange = true", "ABC..|.....", "A.C..|B...."},
        {"rearrange = true", "Ab|..", "Ab|.."},
        {"rearrange = true", "AB|c.", "Ac|B."},
        {"rearrange = true", "AB|C.", "AB|C."},
        {"groupedLines = true", "...|ab.", "ab.|..."},
        {"groupedLines = true", "..|a..|bc", "bc|a..|.."},
        {"groupedLines = true", "x..|ab.", "x..|ab."},
        {"groupedLines = true", "x..|aB.", "aB.|x.."},
        {"groupedLines = true", "X.|A.", "X.|A."},
        {"groupedLines = true", "..|AB|C.", "AB|C.|.."},
    };
    for (const auto& [options, before, after] : cases)
    {
        Queue& queue = MakeQueue(options, before);
        queue.Rearrange();
        EXPECT_EQ(Draw(queue), after) << options << ": " << before;
    }
}

TEST_F(QueueTest, KnowsWhereAWalkEnds)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "yyyy"}, {"collapse = true", "ynyn"}, {"collapse = true, groupedLines = true", "yynn"}};
    for (const auto& [options, expected] : cases)
    {
        const Queue& queue = MakeQueue(options, "..|..");
        std::string answers;
        for (const Queue::Line& line : queue.GetLines())
        {
            for (const auto& position : line)
                answers += queue.IsFinalPosition(position.get()) ? 'y' : 'n';
        }
        EXPECT_EQ(answers, expected) << options;
    }
}

TEST_F(QueueTest, ACharacterRearrangesItsQueueOncePerStay)
{
    const Queue& queue = MakeQueue("collapse = true", "A.BC");
    auto& b = Get<Character>("B");
    b.RearrangeQueue();
    EXPECT_EQ(Draw(queue), "ABC.");

    Run("A:resetQueueLink(false)");
    b.RearrangeQueue();
    Get<Character>("A").RearrangeQueue();
    EXPECT_EQ(Draw(queue), ".BC.");

    b.ResetQueueLink(false);
    b.SetQueueLink(queue.FindFreePosition());
    b.RearrangeQueue();
    EXPECT_EQ(Draw(queue), "CB..");
}

TEST_F(QueueTest, WalkingCharactersFillTheLinesAndMoveUpWhenOthersLeave)
{
    Queue& queue = MakeQueue("collapse = true, rearrange = true", "...|...");
    for (const std::string name : {"A", "B", "C", "D", "E"})
    {
        Add<Character>("{class = 'Character', y = 600, name = '" + name + "'}").SetQueueLink(queue.FindFreePosition());
        Run("taskSystem:addTask{class = 'QueueTask', duration = -1, actor = " + name + "}");
    }
    const auto everyoneHasArrived = [&queue] {
        return std::ranges::all_of(queue.GetCharacters(), [](const auto& character) {
            return character->GetQueueLink()->GetOccupantDistance() == 0;
        });
    };
    ASSERT_TRUE(game.RunUntil(everyoneHasArrived));
    EXPECT_EQ(Draw(queue), "ACE|BD.");

    Run("B:resetQueueLink(false) D:resetQueueLink(false)");
    queue.Rearrange();
    game.RunFor(8000);
    queue.Rearrange();
    EXPECT_TRUE(game.RunUntil(everyoneHasArrived));
    EXPECT_EQ(Draw(queue), "AE.|C..");
}

TEST_F(QueueTest, LinksEndWithTheCharacterOrTheLine)
{
    Queue& queue = MakeQueue("", "A.|BC");
    Get<Character>("A").SetObsolete(true);
    game.Step();
    EXPECT_TRUE(queue.IsLineFree(0));
    EXPECT_EQ(queue.CountFreePositions(), 2);
    EXPECT_TRUE(IsTrue("#station.queue.characters == 2 and station.queue.characters[2] == C"));

    const Queue::PositionPtr kept = queue.GetLines()[1][1];
    for (const int line : {1, -1, 2})
        queue.ClearLine(line);
    EXPECT_EQ(Number("station.queue.numLines"), 2);
    EXPECT_EQ(queue.GetPositionCount(), 2);
    EXPECT_FALSE(Get<Character>("B").GetQueueLink());
    EXPECT_EQ(kept->GetLineIndex(), Queue::NotFound);
    EXPECT_FALSE(queue.IsLineFree(2));
}

TEST_F(QueueTest, AStationBuildsItsLinesOnceFromNamesAndPoints)
{
    const Object& stool = Add<Object>("{class = 'Object', name = 'stool'}");
    const Queue& queue = *Add<QueueStation>("{class = 'QueueStation', name = 'station', queueDesc = {class = 'Queue',"
                                            " collapse = true, positions = {{'nobody', 'stool', {y = 4}}, 5}}}")
                              .GetQueue();
    EXPECT_FALSE(queue.FindFreePosition());
    Run("station:onLevelInitialized() station:onLevelInitialized()");
    ASSERT_EQ(Draw(queue), "..|");
    EXPECT_EQ(queue.GetLines()[0][0]->GetTargetObject(), &stool);
    EXPECT_EQ(queue.GetLines()[0][1]->GetTarget().GetPosition(), PointF(0, 4));
    EXPECT_FALSE(queue.collapse);

    Add<QueueStation>("{class = 'QueueStation', name = 'bare', collapse = true, queueDesc = {class = 'Timer'}}");
    Run("bare:onLevelInitialized()");
    EXPECT_TRUE(IsTrue("bare.queue == nil"));
}

} // namespace
