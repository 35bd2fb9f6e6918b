-- What happens now and then in the shop. An id ends in the numbers of the rooms that it plays in.

local function skit(id, ...)
    return {id = id, name = id, ...}
end

animationsDesc = {
    skit("wave_1_2", Story.play("shopkeeper", "order", 3)),
    skit("admire_1_2", Story.play("visitor", "cheer", 2)),
    skit("chat_1_2", Story.play("visitor", "talk", 4), Story.play("shopkeeper", "order", 2)),
}
