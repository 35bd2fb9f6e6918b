#include "engine/io/DataManager.h"

#include "engine/core/MissingContent.h"
#include "engine/core/Services.h"
#include "engine/core/messages/Message.h"
#include "engine/script/Configuration.h"
#include "engine/script/LuaState.h"

namespace QV
{

utf8string DataManager::GetText(const utf8string& key) const
{
    const LuaVar text = FindText(key);
    if (text.IsNil())
    {
        ReportMissing("text", key);
    }
    return text.ToString();
}

bool DataManager::HasText(const utf8string& key) const
{
    return !FindText(key).IsNil();
}

void DataManager::OnMessage(const Message& message)
{
    if (message.id == MessageId::FullScreenChanged && state)
    {
        state->ReloadScripts();
    }
}

LuaVar DataManager::FindEntry(const char* table, const utf8string& name) const
{
    // Not GetField, to which a "|" in the name would mean alternatives.
    return state ? state->GetGlobals().GetField(table).GetValue(LuaVar::MakeString(state, name)) : LuaVar();
}

LuaVar DataManager::FindText(const utf8string& key) const
{
    LuaVar text = FindEntry("texts", key);
    if (!text.IsString())
    {
        text = FindEntry("texts", key + "_" + GetPlatformName());
    }
    return text.IsString() ? text : LuaVar();
}

utf8string LookUpText(const utf8string& id)
{
    const DataManager* data = GetServices().dataManager;
    return data ? data->GetText(id) : utf8string();
}

} // namespace QV
