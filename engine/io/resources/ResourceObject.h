#pragma once

#include "engine/core/BaseObject.h"
#include "engine/core/text/utf8string.h"
#include "engine/script/LuaVar.h"

#include <map>
#include <memory>
#include <vector>

namespace QV
{

class Font;
class Image;
class Mask;
class ParticleLibrary;
class ResourceManager;
class Sound;
class SoundStream;

enum class ResourceError
{
    None = -1,
    Unspecified,
    OutOfMemory,
    PrerequisitesNotFulfilled,
    FileNotFound,
    FilenameEmpty,
    InvalidFormat,
    SubResourceFailed,
    TooBig,
};

/// One entry of a resource list: an id, a file and a description, loaded on first request and unloaded by a purge.
///
/// To add a kind: derive, override Load, IsLoaded, Unload and the one accessor that hands out its object, and enter it
/// with RegisterResourceKind (ResourceFactory.h). Overrides of Setup and Unload call the base first.
class ResourceObject : public BaseObject
{
public:
    ResourceObject() = default;
    explicit ResourceObject(const utf8string& filePath);

    /// Reads "id", "file", "workDir" and "class", and keeps every key as an attribute.
    virtual void Setup(const LuaVar& description);

    /// Reports failure through SetError. A resource with an error is not handed out until it has been unloaded.
    virtual void Load(ResourceManager* manager) = 0;
    virtual void Unload();

    /// Whether the kind holds its object, with or without an error.
    virtual bool IsLoaded() const = 0;

    // What the manager's typed getters hand out; each kind answers its own.
    virtual std::shared_ptr<Image> GetImage() const { return nullptr; }
    virtual std::shared_ptr<Font> GetFontForSize(float /*size*/) const { return nullptr; }
    virtual std::shared_ptr<Mask> GetMask() const { return nullptr; }
    virtual std::shared_ptr<ParticleLibrary> GetLibrary() const { return nullptr; }
    virtual std::shared_ptr<Sound> GetSound() const { return nullptr; }
    virtual std::shared_ptr<SoundStream> GetStream() const { return nullptr; }

    /// False while this resource has no file.
    virtual bool IsSameFile(const ResourceObject& other) const;
    virtual std::vector<utf8string> GetFiles() const { return {file}; }

    const utf8string& GetId() const { return id; }
    const utf8string& GetFile() const { return file; }
    const utf8string& GetWorkDir() const { return workDir; }
    const utf8string& GetClassName() const { return className; }

    /// Whether the id carried the marker "=layer".
    bool IsLayer() const { return layer; }

    /// The description's value under `key`; nil when it had none.
    LuaVar GetAttribute(const utf8string& key) const;

    bool IsLoading() const { return loading; }
    void SetLoading(bool value) { loading = value; }

    ResourceError GetError() const { return error; }
    bool HasError() const { return error != ResourceError::None; }
    const char* GetErrorText() const;

    /// The file, the state and any error, for the log.
    utf8string Describe() const;

protected:
    void SetFile(const utf8string& filePath) { file = filePath; }
    void SetError(ResourceError value) { error = value; }
    void MarkLoaded();

private:
    utf8string id;
    utf8string file;
    utf8string workDir;
    utf8string className;
    std::map<utf8string, LuaVar> attributes;
    ResourceError error = ResourceError::None;
    bool layer = false;
    bool loading = false;
    bool loaded = false;
};

} // namespace QV
