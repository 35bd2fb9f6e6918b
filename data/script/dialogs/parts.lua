-- What several dialogs are made of, beyond the common widgets.

DialogParts = {}

-- Text that wraps at `width`.
function DialogParts.paragraph(textId, x, y, size, width, keys)
    return Widgets.label(textId, x, y, size, with({maxWidth = width}, keys))
end

-- The text with its conversions filled in.
function DialogParts.format(textId, ...)
    return QV.getText(textId):format(...)
end

-- An icon with a label to its right, which is named after the group with "_value".
function DialogParts.amount(name, icon, x, y)
    return Widgets.group(name, x, y, {
        Widgets.image(icon, -60, 0),
        Widgets.label(nil, -4, -2, 60, {name = name .. "_value", anchor = "left"}),
    })
end

-- Three unlit stars, "star1" to "star3", each with a label beneath it: "goal1" to "goal3".
function DialogParts.stars(y, scale)
    local children = {}
    for star = 1, 3 do
        local x = (star - 2) * 250 * scale
        children[#children + 1] = Widgets.image("big_star:ui", x, 0, {name = "star" .. star, scale = scale})
        children[#children + 1] = Widgets.label(nil, x, 110 * scale + 24, 42, {name = "goal" .. star})
    end
    return Widgets.group("stars", 0, y, children)
end

function DialogParts.showGoals(dialog, scores)
    for star, score in ipairs(scores or {}) do
        dialog:getChild("goal" .. star).text = QV.toNumberString(score, 0)
    end
end

function DialogParts.lightStars(dialog, count)
    for star = 1, 3 do
        dialog:getChild("star" .. star).frame = star <= count and 1 or 0
    end
end
