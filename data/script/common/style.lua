-- The look that all screens share. assets/kit/palette.py has the same colours.

local function rgb(value)
    return {r = math.floor(value / 0x10000) / 255, g = math.floor(value / 0x100) % 0x100 / 255, b = value % 0x100 / 255}
end

Style = {
    ink = rgb(0x4a3333),
    white = rgb(0xffffff),
    cream = rgb(0xfff6e5),
    walnut = rgb(0x9c6644),
    coral = rgb(0xf27863),
    berry = rgb(0xd8445f),
    gold = rgb(0xffc53d),
    teal = rgb(0x2fa39a),
    sky = rgb(0xa9dcf2),

    screenHeight = 1536,
}

-- A copy of the description with further keys, which win.
function with(description, keys)
    local merged = {}
    for _, source in ipairs {description, keys or {}} do
        for key, value in pairs(source) do
            merged[key] = value
        end
    end
    return merged
end

-- One list of the items of several.
function joined(...)
    local all = {}
    for _, list in ipairs {...} do
        for _, item in ipairs(list) do
            all[#all + 1] = item
        end
    end
    return all
end
