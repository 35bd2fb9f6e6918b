#pragma once

#include "tests/engine/ui/support/UiTest.h"

namespace QV
{

/// Adds to UiTest a journal that scripts write with `note(word)`, and `noting(word)` for a hook that does just that.
/// The image "states" has four frames of 100 x 40, coloured like "frames".
class ControlTest : public UiTest
{
protected:
    ControlTest()
    {
        static constexpr Color Colors[] = {Color::Red, Color::Green, Color::Blue, Color::White};
        AddImage("states", Picture(400, 40, [](int x, int) { return Colors[x / 100]; }), "cols = 4");
        SetGlobal("note", [this](const utf8string& word) { Note(word.str()); });
        Run("function noting(word) return function() note(word) end end");
    }

    void Note(const std::string& word) { notes += notes.empty() ? word : " " + word; }
    /// The words since the last call, separated by spaces.
    std::string TakeNotes() { return std::exchange(notes, {}); }

    LuaVar Serialized(const GameNode& node, LuaText global = "saved")
    {
        LuaVar table = lua.NewTable();
        node.Serialize(table);
        SetGlobal(global, table);
        return table;
    }

    /// A control that notes the kinds of sound that it plays.
    template <class Control>
    class Audible : public Control
    {
    public:
        explicit Audible(ControlTest* test) : test(test) {}
        void PlaySound(const utf8string& kind) override { test->Note("<" + kind.str() + ">"); }

    private:
        ControlTest* test;
    };

private:
    std::string notes;
};

} // namespace QV
