-- The level that the decoration room shows.
levelDesc = Decorations.describeRoom()
