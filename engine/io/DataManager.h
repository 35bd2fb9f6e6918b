#pragma once

#include "engine/core/SmartPtr.h"
#include "engine/core/messages/iMessageListener.h"
#include "engine/core/text/utf8string.h"
#include "engine/script/LuaVar.h"
#include "engine/script/ObjectFactory.h"

namespace QV
{

class Dialog;
class GameNode;
class Scene;

/// Native access to the data that scripts keep in the globals "blueprints", "dialogs", "scenes" and "texts".
///
/// A node made from data has its origin as its source name ("@dialogs.pause"). The result is empty, with nothing
/// logged, when there is no such description or it describes something other than a T. The caller includes T's header.
class DataManager : public iMessageListener
{
public:
    DataManager(ObjectFactory* factory, LuaState* state) : factory(factory), state(state) {}

    template <class T = GameNode>
    SmartPtr<T> CreateFromBlueprint(const utf8string& name)
    {
        return Create<T>("blueprints", name);
    }

    template <class T = Dialog>
    SmartPtr<T> CreateDialogFromData(const utf8string& name)
    {
        return Create<T>("dialogs", name);
    }

    template <class T = Scene>
    SmartPtr<T> CreateSceneFromData(const utf8string& name)
    {
        return Create<T>("scenes", name);
    }

    /// The text under `key`, else under its platform variant `key`_WIN, else empty.
    utf8string GetText(const utf8string& key) const;
    bool HasText(const utf8string& key) const;

    /// Runs the scripts again after a switch to or from full screen.
    void OnMessage(const Message& message) override;

private:
    template <class T>
    SmartPtr<T> Create(const char* table, const utf8string& name)
    {
        const SmartPtr<T> node = factory->CreateObjectFromDescription<T>(FindEntry(table, name));
        if (node)
            node->SetSourceName(utf8string("@") + table + "." + name);
        return node;
    }

    LuaVar FindEntry(const char* table, const utf8string& name) const;
    LuaVar FindText(const utf8string& key) const;

    ObjectFactory* factory;
    LuaState* state;
};

/// The text of the application's data manager; empty when there is no such text or no manager.
utf8string LookUpText(const utf8string& id);

} // namespace QV
