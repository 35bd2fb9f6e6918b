-- Tables, the counter and the line at the door. Positions are those of a piece's foot on the floor.

Furniture = {cellSize = 40}

local CHAIR_DISTANCE = 158
local SEAT_DISTANCE = 150

-- The grid cells that a piece blocks: `reach` units to either side, and `depth` units back from its foot.
function Furniture.footprint(reach, depth)
    local cells = {}
    local columns = math.floor(reach / Furniture.cellSize)
    for row = -math.floor(depth / Furniture.cellSize), 0 do
        for column = -columns, columns do
            cells[#cells + 1] = {column, row}
        end
    end
    return cells
end

function Furniture.standing(class, name, picture, section, x, y)
    return {
        class = class, name = name, baseAnimation = picture, defaultSection = section, anchor = "bottom", x = x, y = y,
    }
end

local standing = Furniture.standing

function Furniture.ornament(picture, section, x, y)
    return with(standing("Object", picture, picture, section, x, y), {obstructs = Furniture.footprint(40, 40)})
end

-- A table and its two chairs.
function Furniture.table(name, section, x, y, keys)
    local function chair(number, side, facing)
        local chairX = x + side * CHAIR_DISTANCE
        return with(standing("Chair", name .. "_chair" .. number, "chair_" .. facing, section, chairX, y - 8), {
            direction = facing, characterPos = {x + side * SEAT_DISTANCE, y - 8}, workPos = {chairX, y + 40},
            platePosition = {-side * 104, -118}, floaterPosition = {0, -330},
        })
    end

    local tableItself = with(standing("Table", name, "table", section, x, y), {
        workPos = {x + 60, y + 60}, cleanPosition = {x + 60, y + 60}, entertainPosition = {x - 60, y + 70},
        sparklePosition = {x, y - 130}, dirtyPosition = {0, -170}, overheadPosition = {0, -270},
        floaterPosition = {0, -560}, hintArrowPosition = {0, -125}, obstructs = Furniture.footprint(200, 40),
    })
    return {with(tableItself, keys), chair(1, -1, "right"), chair(2, 1, "left")}
end

-- Where arriving groups wait for a table: lines of two, the first of them at the front.
function Furniture.lookout(lines, keys)
    return with({
        class = "TableQueue", name = "table", groupedLines = true, queueDesc = {class = "Queue", positions = lines},
    }, keys)
end

local Register = declareClass("Register", "Counter")

function Register:getPayingGroups()
    local groups = {}
    for _, guest in ipairs(self.queue.characters) do
        local group = guest.group
        if group and group.state == "Paying" and not table.contains(groups, group) then
            groups[#groups + 1] = group
        end
    end
    return groups
end

-- The guests wait in front of it. A click on one who wants to pay is meant for the counter, and one on the body of a
-- guest who can be served is that guest's. The rest of its picture is the counter's: also where a guest who can't be
-- served yet stands, and, while somebody wants to pay, where the balloon or hearts of one who can hang over it. The
-- counter outranks the guests (see Furniture.counter), so that this decides.
function Register:isInsideOrOnPayer(x, y)
    local onPicture, anyPaying, onBalloon = self:def_isInside(x, y), #self:getPayingGroups() > 0, false
    for _, guest in ipairs(self.queue.characters) do
        if guest:isInside(x, y) then
            if guest.group ~= nil and guest.group.state == "Paying" then
                return true
            elseif guest.clickable then
                if not (guest.overhead and guest.overhead:isInside(x, y)) then
                    return false
                end
                onBalloon = true
            end
        end
    end
    return onPicture and not (onBalloon and not anyPaying)
end

function Register:needsHintArrow()
    return #self:getPayingGroups() > 0 and self.workTaskCount + self.pendingWorkTaskWithCount == 0
end

function Register:onWorkStart(task)
    task.duration = 350
    task.actor:playAnimation {"talk", -1, 160}
    return self:cpp_onWorkStart(task)
end

-- Everyone who waits pays at once, with a bonus for each group after the first.
function Register:onWorkFinish(task)
    local groups = self:getPayingGroups()
    if #groups > 0 then
        level:onCashRegisterStart(self)
        for _, group in ipairs(groups) do
            group:handleCustomerPay()
        end
        level:onCashRegisterEnd(self, groups, (#groups - 1) * self:calcValue("checkoutComboBonus"))
        self:playSample("cash_register:sound")
        hints:successfulSequence(self.hintArrowId)
    end
    self:cpp_onWorkFinish(task)
end

-- Where the guests at the counter wait, as offsets from its foot: two lines, the first of each at the counter and the
-- second at the front of the room. A guest takes up about 200 units across and 320 up, with the order over the head;
-- so no two places lie closer than that both ways, and nobody in a line covers another or takes the clicks meant for
-- one. A room may lay them out in the room that it has.
Furniture.counterLines = {
    {{-125, 50}, {-45, 370}},
    {{125, 50}, {155, 370}},
}

-- Tamsa works behind it, at the till, facing the guests. What is paid there floats up from above her head.
function Furniture.counter(section, x, y, lines)
    local positions = {}
    for number, line in ipairs(lines) do
        positions[number] = {}
        for place, offset in ipairs(line) do
            positions[number][place] = {x + offset[1], y + offset[2]}
        end
    end

    return with(standing("Register", "counter", "counter", section, x, y), {
        clickable = true, collapse = true, rearrange = true, obstructs = Furniture.footprint(240, 40),
        queueDesc = {class = "Queue", positions = positions},
        workPos = {x, y - 70}, workPositions = {{x - 50, y - 70}, {x + 50, y - 70}},
        floaterPosition = {0, -460}, hintArrowId = "checkout", hintArrowImportance = 500, hintArrowPosition = {0, -230},
        isInside = Register.isInsideOrOnPayer, isInsidePriority = 1,
    })
end

-- What every room has: its worktop with these stations, a counter with the lines in front of it (by default
-- Furniture.counterLines), a door with a line, and tables at the first `tableCount` of the places. Between x 200 and
-- 2230 and y 120 and 1330 a room is in view at every window shape.
function Furniture.room(section, stations, tablePlaces, tableCount, counterLines)
    local objects = joined(Stations.onWorktop(section, stations), {
        Furniture.counter(section, 1980, 960, counterLines or Furniture.counterLines),
        Furniture.lookout {{{1440, 800}, {1570, 800}}, {{1440, 700}, {1570, 700}}, {{1440, 600}, {1570, 600}}},
    })
    for number = 1, tableCount do
        objects = joined(objects, Furniture.table("table" .. number, section, unpack(tablePlaces[number])))
    end

    return {
        section = section, objects = objects, door = {1530, 490}, heroStart = {860, 760},
        walls = {{0, 0, 2440, 480}, {200, 480, 1320, 600}}, kitchen = {{230, 250}, {1294, 600}},
    }
end
