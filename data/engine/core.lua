-- The script half of the native binding: classes, properties, set-up from descriptions, table helpers, saving.
--
-- This file runs before any native class exists, and again at every level load and full-screen switch. The natives
-- are bound only once, so all state lives in globals and nothing here may replace a class's table.

local getmetatable, setmetatable, rawget, rawset = getmetatable, setmetatable, rawget, rawset
local pairs, ipairs, type = pairs, ipairs, type
local find = string.find

classes = classes or {}

local function isNativeObject(value)
    return rawget(value, "__cpp") ~= nil
end

local function isClass(value)
    return rawget(value, "class") == value
end

local function isPlainTable(value)
    return type(value) == "table" and not isNativeObject(value) and not isClass(value)
end

-- A fixed order for keys of any type: booleans, then numbers, then strings.
local function keyPrecedes(a, b)
    local typeOfA, typeOfB = type(a), type(b)
    if typeOfA ~= typeOfB then
        return typeOfA < typeOfB
    elseif typeOfA == "number" or typeOfA == "string" then
        return a < b
    end
    return a == false and b == true
end

---------------------------------------------------------------------------------------------------------------------
-- Set-up from descriptions

local NEVER_COPIED = {class = true, setup = true, init = true, __cpp = true}

-- Says how copySetupTable treats a key in a class and in those derived from it: "skip" leaves it to the native set-up,
-- and "last" assigns it after the others, in the order of these calls.
function setSetupRule(class, key, rule)
    if rule == "last" then
        class.__lastSetupRank = (class.__lastSetupRank or 0) + 1
        class.__setupRules[key] = class.__lastSetupRank
    else
        class.__setupRules[key] = rule
    end
end

-- Assigns the description's keys to the object, so that property setters fire and other keys become fields.
local function copySetupTable(self, description)
    if type(description) ~= "table" then
        return
    end

    local rules = self.__setupRules
    local keys, lastKeys = {}, {}
    for key in pairs(description) do
        local rule = rules[key]
        if not NEVER_COPIED[key] and rule ~= "skip" then
            local list = rule and lastKeys or keys
            list[#list + 1] = key
        end
    end
    -- The keys without a rule are compared by themselves alone: a comparison through a table of ranks would look both
    -- keys up in it, which takes long when many keys are such that Lua hashes them alike.
    table.sort(keys, keyPrecedes)
    if #lastKeys > 1 then
        table.sort(lastKeys, function(a, b)
            return rules[a] < rules[b] or rules[a] == rules[b] and keyPrecedes(a, b)
        end)
    end

    for _, key in ipairs(keys) do
        self[key] = description[key]
    end
    for _, key in ipairs(lastKeys) do
        self[key] = description[key]
    end
end

---------------------------------------------------------------------------------------------------------------------
-- Classes
--
-- A class's table is the metatable of its instances. It inherits from its base through its own metatable, and so do
-- its tables of getters, setters and set-up rules. The game asks its objects for hooks and properties hundreds of times
-- in a frame, so each class remembers which table of its ancestry holds a name, or that none does. A class can be
-- extended at any time, but only by assignment: that makes the classes search for the name again, and rawset does not.
-- The natives read `__memberHolders` too: false there stands for a name that is neither a member nor a property.

local INHERITED_TABLES = {"__getters", "__setters", "__setupRules"}

-- For each name, the set of memories that know it.
classMemories = classMemories or {}
local memoriesByName = classMemories

local function remember(memory, name, holder)
    if type(name) == "string" then
        memoriesByName[name] = memoriesByName[name] or {}
        memoriesByName[name][memory] = true
        memory[name] = holder
    end
end

local function forget(name)
    if memoriesByName[name] then
        for memory in pairs(memoriesByName[name]) do
            memory[name] = nil
        end
        memoriesByName[name] = nil
    end
end

local function addAndForget(holder, name, value)
    rawset(holder, name, value)
    forget(name)
end

-- The nearest class wins, and within one class a member comes before a getter. A holder that loses the name answers
-- with what it inherits, so it is not remembered where a member hides a getter or a getter a member.
local function searchAncestry(class, object, key)
    local ancestor = class
    while ancestor do
        local member, getter = rawget(ancestor, key), rawget(ancestor.__getters, key)
        if member ~= nil then
            remember(class.__memberHolders, key, not ancestor.__getters[key] and ancestor or nil)
            return member
        elseif getter then
            remember(class.__getterHolders, key, ancestor[key] == nil and ancestor.__getters or nil)
            return getter(object)
        end
        ancestor = ancestor.super
    end
    remember(class.__memberHolders, key, false)
end

local function installAccessors(class)
    local getters, setters = class.__getters, class.__setters
    local memberHolders, getterHolders = class.__memberHolders, class.__getterHolders

    function class.__index(object, key)
        local holder = memberHolders[key]
        if holder then
            local member = holder[key]
            if member ~= nil then
                return member
            end
        elseif holder == false then
            return nil
        else
            holder = getterHolders[key]
            local getter = holder and holder[key]
            if getter then
                return (getter(object))
            end
        end
        return (searchAncestry(class, object, key))
    end

    function class.__newindex(object, key, value)
        local setter = setters[key]
        if setter then
            setter(object, value)
        elseif not getters[key] then
            -- A field would hide a getter for good.
            rawset(object, key, value)
        end
    end
end

-- Lua looks for metamethods in the class itself, never in its bases.
local function installToString(class)
    if rawget(class, "__tostring") then
        return
    end
    function class.__tostring(object)
        local base = class.super
        return base and base.__tostring(object) or object.className
    end
end

local function derivesFrom(class, ancestor)
    while class and class ~= ancestor do
        class = class.super
    end
    return class ~= nil
end

local function createClass(class)
    setmetatable(class, {__newindex = addAndForget})
    class.class = class
    class.__memberHolders, class.__getterHolders = {}, {}
    for _, name in ipairs(INHERITED_TABLES) do
        class[name] = setmetatable(class[name] or {}, {__newindex = addAndForget})
    end
end

local function inherit(class, base)
    class.super = base
    getmetatable(class).__index = base
    for _, name in ipairs(INHERITED_TABLES) do
        getmetatable(class[name]).__index = base[name]
    end
    for name in pairs(memoriesByName) do
        forget(name)
    end
end

-- The table of a class that has been set up, else nil.
function getClass(name)
    local class = classes[name]
    return class and isClass(class) and class or nil
end

-- Completes classes[name] as a class derived from the one named baseName, and returns it. Members are never lost.
function setupMetatable(name, baseName)
    local base = baseName and getClass(baseName)
    if baseName and not base then
        error(("the base class '%s' of '%s' does not exist"):format(tostring(baseName), tostring(name)), 2)
    end

    local class = classes[name] or {}
    classes[name] = class
    if not isClass(class) then
        createClass(class)
    end
    class.className = name

    -- The game extends some engine classes under their own name; such a class is not its own base.
    if base and base ~= class.super and not derivesFrom(base, class) then
        inherit(class, base)
    end
    if not class.super then
        class.copySetupTable = class.copySetupTable or copySetupTable
    end
    installAccessors(class)
    installToString(class)
    return class
end

-- Declares a script class, which descriptions can then name as their "class", and returns its table:
--
--     local Lamp = declareClass("Lamp", "Sprite")
--     function Lamp:init(description) ... end
function declareClass(name, baseName)
    return setupMetatable(name, baseName)
end

-- The name of the nearest class, from the named one upward, that the object factory can create; else nil.
function getTopMostCppClassName(name)
    local isNative = QV.getCppClassNames and QV.getCppClassNames() or {}
    local class = getClass(name)
    while class and not isNative[class.className] do
        class = class.super
    end
    return class and class.className
end

---------------------------------------------------------------------------------------------------------------------
-- Table helpers

-- `targets` maps each source table met so far to the table it was copied into, which is what ends cycles.
local function copyInto(destination, source, depth, options, targets)
    targets[source] = destination
    for key, value in pairs(source) do
        local existing = destination[key]
        local descend = depth ~= 1 and isPlainTable(value)
        if descend and isPlainTable(existing) then
            options.merged[existing] = options.merged[existing] or {}
            if not options.merged[existing][value] then
                options.merged[existing][value] = true
                copyInto(existing, value, depth - 1, options, targets)
                -- What the destination already held is no copy that another key could share.
                targets[value] = nil
            end
        elseif key ~= "__cpp" and (existing == nil or options.overwrite) then
            if descend then
                value = targets[value] or
                            setmetatable(copyInto({}, value, depth - 1, options, targets), getmetatable(value))
            end
            options.assign(destination, key, value)
        end
    end
    return destination
end

local function assign(destination, key, value)
    destination[key] = value
end

-- Copies the source's pairs into the destination and returns that. Nested tables are copied, or merged into a table
-- that is already there, down to `depth` levels: 1 is shallow, -1 (the default) unlimited. Without `overwrite` only
-- gaps are filled. With `raw` no setter fires. Native objects, classes and functions go by reference.
function table.copy_into(destination, source, depth, overwrite, raw)
    if type(source) ~= "table" or depth == 0 then
        return destination
    end
    local options = {overwrite = overwrite, assign = raw and addAndForget or assign, merged = {}}
    return copyInto(destination, source, depth or -1, options, {})
end

-- True for a table whose keys are exactly 1 to n; an empty table is an array.
function table.is_array(value)
    if type(value) ~= "table" then
        return false
    end
    local count = 0
    for _ in pairs(value) do
        count = count + 1
        if rawget(value, count) == nil then
            return false
        end
    end
    return true
end

function table.contains(values, wanted)
    for _, value in pairs(type(values) == "table" and values or {}) do
        if value == wanted then
            return true
        end
    end
    return false
end

---------------------------------------------------------------------------------------------------------------------
-- Saving

local SETTINGS_NAME = "QV.registry"

-- Whole numbers of up to 14 digits, which "%d" writes in their short form.
local function isShortWhole(number)
    return number % 1 == 0 and number > -1e14 and number < 1e14
end

local function numberToText(number)
    if number ~= number then
        return "0/0"
    elseif number == math.huge or number == -math.huge then
        return number > 0 and "1/0" or "-1/0"
    elseif number == 0 then
        -- Lua's compiler keeps one constant for 0 and -0.
        return "0"
    elseif isShortWhole(number) then
        -- The common case.
        return ("%d"):format(number)
    end
    local short = ("%.14g"):format(number)
    return tonumber(short) == number and short or ("%.17g"):format(number)
end

local SCALAR_WRITERS = {
    boolean = tostring,
    number = numberToText,
    string = function(text)
        return ("%q"):format(text)
    end,
}

local function scalarToText(value)
    local write = SCALAR_WRITERS[type(value)]
    return write and write(value)
end

-- The texts around the pairs of a table at an indent, made once for each of the depths that saved data reaches.
local LAYOUTS = {}
local MAX_KEPT_INDENT = 32

local function layoutOf(indent)
    local layout = LAYOUTS[indent]
    if not layout then
        local opening = "\n" .. indent .. "\t["
        layout = {inner = indent .. "\t", opening = opening, textOpening = opening .. '"',
                  closing = "\n" .. indent .. "}"}
        if #indent <= MAX_KEPT_INDENT then
            LAYOUTS[indent] = layout
        end
    end
    return layout
end

-- Saved data chooses its texts, and Lua hashes a string from a few of its bytes: strings made of its texts with what
-- surrounds them in the file could be many that share a chain, each of which takes longer to make than the one before.
-- So a text that needs no escapes is written as it is, between quotes, and the reader checks the strings that the
-- others and the numbers are written as, as it checks the texts themselves.
local NEEDS_ESCAPES = '[%z"\\\n\r]'

local function isPlainText(value)
    return type(value) == "string" and not find(value, NEEDS_ESCAPES)
end

-- What comes between a key and its value, BETWEEN[key is a plain text][value is one].
local BETWEEN = {[true] = {[true] = '"] = "', [false] = '"] = '}, [false] = {[true] = '] = "', [false] = "] = "}}

-- The text of a saved table, gathered piece by piece. Pieces are joined a few thousand at a time, so that they take
-- little more room than the text. Joining them per table would be slower: Lua 5.1 tells long strings apart by a few of
-- their characters, so making one for each of many similar tables (profiles, say) takes time that grows with the square
-- of their number. Once the text has passed its limit, nothing more is added.
local PIECES_PER_CHUNK = 4096

local function newText(maxBytes)
    return {pieces = {}, chunks = {}, size = 0, maxBytes = maxBytes}
end

local function add(text, piece)
    local pieces = text.pieces
    pieces[#pieces + 1] = piece
    text.size = text.size + #piece
    if #pieces == PIECES_PER_CHUNK then
        text.chunks[#text.chunks + 1] = table.concat(pieces)
        text.pieces = {}
    end
end

local function isFull(text)
    return text.size > text.maxBytes
end

local function join(text)
    text.chunks[#text.chunks + 1] = table.concat(text.pieces)
    return table.concat(text.chunks)
end

-- The keys 1 to n, when the keys are exactly those; nil otherwise.
local function asSequence(keys)
    local count = #keys
    local sequence = {}
    for _, key in ipairs(keys) do
        if type(key) ~= "number" or key < 1 or key > count or key % 1 ~= 0 or sequence[key] then
            return nil
        end
        sequence[key] = key
    end
    return sequence
end

-- The keys of the pairs that are written, in their fixed order. A list's keys need no comparisons: saved lists can
-- hold tens of thousands of items.
local function writtenKeys(values, open, omitted)
    local keys = {}
    local onlyTexts = true
    for key, value in pairs(values) do
        local keyType = type(key)
        if SCALAR_WRITERS[keyType] and not (omitted and omitted[key]) and
            (SCALAR_WRITERS[type(value)] or isPlainTable(value) and not open[value]) then
            keys[#keys + 1] = key
            onlyTexts = onlyTexts and keyType == "string"
        end
    end
    if onlyTexts then
        -- Texts are compared as keyPrecedes compares them, without a call for each comparison.
        table.sort(keys)
        return keys
    end
    local sequence = asSequence(keys)
    if sequence then
        return sequence
    end
    table.sort(keys, keyPrecedes)
    return keys
end

-- `open` holds the tables that are being written around this one.
local function writeTable(text, values, indent, open, omitted)
    if isFull(text) then
        return
    end
    open[values] = true
    local keys = writtenKeys(values, open, omitted)
    if #keys == 0 then
        add(text, "{}")
        open[values] = nil
        return
    end

    local layout = layoutOf(indent)
    add(text, "{")
    for _, key in ipairs(keys) do
        if isFull(text) then
            break
        end
        local value = values[key]
        local keyIsPlain = isPlainText(key)
        if keyIsPlain then
            add(text, layout.textOpening)
            add(text, key)
        else
            add(text, layout.opening)
            add(text, scalarToText(key))
        end
        local isTable = type(value) == "table"
        if isTable then
            add(text, BETWEEN[keyIsPlain][false])
            writeTable(text, value, layout.inner, open)
            add(text, ",")
        elseif type(value) == "string" and text.size + #value > text.maxBytes then
            -- A long string is not copied only to find that it does not fit.
            text.size = text.size + #value
        elseif isPlainText(value) then
            add(text, BETWEEN[keyIsPlain][true])
            add(text, value)
            add(text, '",')
        else
            add(text, BETWEEN[keyIsPlain][false])
            add(text, scalarToText(value))
            add(text, ",")
        end
    end
    add(text, layout.closing)
    open[values] = nil
end

local function volatileKeys(settings)
    return table.copy_into({volatile = true}, settings.volatile, 1)
end

-- Gives {text, false}, the text "name = {...}" that saves the table, or {nil, why not}. The engine writes the text to
-- the file that the third argument names, so that nothing that stands at that path can send it elsewhere or hold the
-- save up. Only data is saved: functions, userdata, native objects and cycles are left out, and so are the settings'
-- volatile keys. A text that would hold more than `maxBytes` bytes is given up as soon as it passes them.
function serializeTable(name, values, _, _, maxBytes)
    local omitted = name == SETTINGS_NAME and volatileKeys(values) or nil
    local text = newText(maxBytes or math.huge)
    add(text, name .. " = ")
    writeTable(text, values, "", {}, omitted)
    add(text, "\n")
    if isFull(text) then
        return {nil, ("it would hold more than the %d bytes that saved data may hold"):format(maxBytes)}
    end
    return {join(text), false}
end
