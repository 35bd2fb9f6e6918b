#include "source/game/challenges/ChallengeClasses.h"

#include "engine/script/ObjectFactory.h"
#include "source/game/challenges/ChallengeBar.h"
#include "source/game/challenges/ChallengeManager.h"

namespace
{

template <class T>
void Add(QV::ObjectFactory& factory, const char* name)
{
    factory.Register<T>(name);
}

/// The kinds by the names that "challenges" gives as "class". Each gets the Lua base "Challenge", or that of the
/// nearest base class which has a RegisterLuaClass of its own.
constexpr struct
{
    const char* name;
    void (*add)(QV::ObjectFactory&, const char*);
} Kinds[] = {
    {"Challenge", Add<Challenge>},
};

} // namespace

void RegisterChallengeClasses(QV::ObjectFactory& factory)
{
    factory.Register<ChallengeBar>("ChallengeBar");
    factory.Register<ChallengeManager>("ChallengeManager");
    for (const auto& [name, add] : Kinds)
        add(factory, name);
}
