-- The decoration room looks here for the objects that "metagameObjects" (see Decorations.lua) can change.
levelDesc = Decorations.describeRoom()
