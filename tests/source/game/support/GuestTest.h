#pragma once

#include "tests/source/cm/support/LevelTest.h"

class CustomerGroup;

/// A small restaurant whose shift is running: the hero with her "tray", the lookout "table", a "counter" and the table
/// "t1" with two chairs. It can make "#tea", "#cake" and "#tea#milk". Every order is the Lua global `wanted`.
///
/// `states` lists the states that groups have entered, and `left` has "turn:satisfied" for each customer sent out.
class GuestTest : public LevelTest
{
protected:
    GuestTest();

    void RegisterClasses(QV::ObjectFactory& factory) override;
    std::shared_ptr<Player> CreatePlayer() override;

    /// `objects` are further entries of the level's list. Every object becomes the Lua global of its name.
    void OpenRestaurant(const std::string& objects = {}, const std::string& tableFields = {});
    /// The group becomes the Lua global `group`, and arrives.
    CustomerGroup& Spawn(int size = 1, const std::string& fields = {});
    [[nodiscard]] testing::AssertionResult Reaches(const std::string& state);
    /// Puts the products of the Lua list on the tray, and has the hero's work at the group begin and end.
    void Serve(const std::string& products);
    std::string Joined(const std::string& list) { return Text("table.concat(" + list + ", ' ')"); }
    void Carry(const std::string& products);
};
