-- Descriptions of the pieces that screens are made of. Each is centred on its x and y, and takes further keys last.

Widgets = {}

local function borders(width)
    return {borderLeft = width, borderRight = width, borderTop = width, borderBottom = width}
end

function Widgets.image(image, x, y, keys)
    return with({class = "Sprite", image = image, x = x, y = y, anchor = "center"}, keys)
end

-- A node that only holds others.
function Widgets.group(name, x, y, children, keys)
    return with({class = "Sprite", name = name, x = x, y = y, children = children}, keys)
end

-- Dark text for light panels. `textId` may be nil for a text that is set later.
function Widgets.label(textId, x, y, size, keys)
    return with({
        class = "Label", font = "main_font:fonts@" .. size, textSize = size, textId = textId,
        x = x, y = y, anchor = "center", align = "center", color = Style.ink,
        wrapStyle = keys and keys.maxWidth and "word",
    }, keys)
end

-- White text with a dark outline, for any background.
function Widgets.caption(textId, x, y, size, keys)
    local outlined = {font = "main_stroke_font:fonts@" .. size, color = Style.white, color1 = Style.ink}
    return Widgets.label(textId, x, y, size, with(outlined, keys))
end

local PANEL_BORDERS = {
    ["panel:ui"] = 72, ["inset:ui"] = 36, ["ribbon:ui"] = 56, ["plate:widebar"] = 36, ["counter:ui"] = 47,
}

function Widgets.panel(image, x, y, width, height, keys)
    local panel = {class = "BorderSprite", autoSize = false, width = width, height = height}
    return Widgets.image(image, x, y, with(with(panel, borders(PANEL_BORDERS[image])), keys))
end

-- Without an "onClick", a button sends its name as a command to the dialog or scene that it stands in.
function Widgets.iconButton(name, image, x, y, keys)
    local button = {class = "Button", name = name, downScale = 0.96, highlightAlpha = 0, clickSound = "button:default"}
    return Widgets.image(image, x, y, with(button, keys))
end

-- `colour` is "green", "teal" or "coral".
function Widgets.button(name, textId, colour, x, y, width, keys)
    local middle = ({left = width / 2, right = -width / 2})[keys and keys.anchor] or 0
    local button = {autoSize = false, width = width, height = 120, label = Widgets.caption(textId, middle, -8, 52)}
    return Widgets.iconButton(name, "button_" .. colour .. ":ui", x, y, with(with(button, borders(48)), keys))
end

-- A panel in the middle of the screen, with a ribbon across its top edge whose label is named "header". The components
-- are placed from the panel's centre.
function Widgets.dialog(class, headerId, width, height, components, keys)
    local header = Widgets.caption(headerId, 0, -4, 68, {name = "header"})
    local ribbonWidth = math.min(width - 240, 1000)
    local ribbon = Widgets.panel("ribbon:ui", 0, -height / 2 + 10, ribbonWidth, 130, {children = {header}})
    return Widgets.panel("panel:ui", 0, 0, width, height, with({
        class = class, autoCenter = true, components = joined({ribbon}, components),
    }, keys))
end

-- For the top right corner of such a panel.
function Widgets.closeButton(width, height)
    return Widgets.iconButton("close", "button_close:ui", width / 2 - 30, -height / 2 + 30)
end
