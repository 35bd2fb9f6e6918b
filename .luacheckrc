std = "lua51"
max_line_length = 120

-- Hooks name every argument that they are given, used or not.
unused_args = false

-- Scripts and the engine talk through globals, which the scripts define at their top level.
allow_defined_top = true
ignore = {"131"}

-- What the program defines natively, and what data/engine/core.lua adds to the standard library.
globals = {
    "QV", "blueprints", "dialogs", "event", "hero", "level", "player", "scene", "scenes", "texts",
    table = {fields = {"contains", "copy_into", "is_array"}},
}
read_globals = {"animationsList", "challengeBar", "gotoScene", "hints", "null", "taskSystem"}
