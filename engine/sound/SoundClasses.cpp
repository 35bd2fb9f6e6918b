#include "engine/sound/SoundClasses.h"

#include "engine/io/resources/ResourceFactory.h"
#include "engine/sound/ResourceSound.h"
#include "engine/sound/ResourceStream.h"

namespace QV
{
void RegisterSoundClasses(ObjectFactory& factory)
{
    RegisterResourceKind<ResourceStream>(factory, "Stream", "ResourceStream");
    RegisterResourceKind<ResourceSound>(factory, "Sound", "ResourceSound");
}
} // namespace QV
