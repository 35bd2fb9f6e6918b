-- Every kind of challenge as an entry of "challenges", with a scenario that wins it and, where it can be lost, one that
-- does not. The shift ends after each. shift.lua has the words.
-- luacheck: read globals native tray
-- luacheck: globals wanted taskSystem

local BANKER, AT_COUNTER = {type = "banker"}, {place = "counter"}

local function nothing() end

local function oneStar()
    earnStars(1)
    undecided()
end

local function threeStars()
    earnStars(2)
    undecided()
    earnStars(3)
    won()
end

local function orderable(product)
    return level.productSettings[product].orderable
end

local function stockChange(change)
    local urn = object("urn")
    if change > 0 then
        urn:incStock(change)
    else
        urn:decStock(-change)
    end
end

kinds = {
    -- Service
    {class = "ServeAngryTotalChallenge", goal = 1,
        win = function() served(NORMAL) undecided(0) served(ANNOYED) undecided(1) end,
        lose = function() served(ANGRY) served(ANNOYED) lost() end},
    {class = "ServeEcstaticTotalChallenge", goal = 2,
        win = function() served(ECSTATIC) served(ECSTATIC, AT_COUNTER) won() end,
        lose = function() served(ECSTATIC) served(NORMAL) undecided(1) end},
    {class = "ServeEcstaticTablesChallenge",
        win = function() served(ECSTATIC) won() end,
        lose = function() served(ECSTATIC, AT_COUNTER) served(NORMAL) end},
    {class = "ServeEcstaticEachTypeChallenge",
        win = function() equal(native.shownGoal(), 1) served(ECSTATIC) served(ECSTATIC, BANKER) won() end,
        lose = function() served(ECSTATIC) served(ECSTATIC) served(NORMAL, BANKER) undecided(1) end},
    {class = "ServeCustomerOfTypeChallenge", id = "banker",
        win = function() served(nil, BANKER) won() end,
        lose = served},
    {class = "ServeCustomerOfTypeInaRowChallenge", id = "banker", goal = 2,
        win = function() served(nil, BANKER) served(nil, BANKER) won() end,
        lose = function() served(nil, BANKER) served() served(nil, BANKER) undecided(1) end},
    {class = "ServeCustomersInAMinuteChallenge", goal = 2,
        win = function() served() skip(50000) served() won() end,
        lose = function() served() skip(61000) undecided(0) served() undecided(1) end},
    {class = "ServeNextCustomerWithinSeconds", goal = 10,
        win = function() skip(5500) undecided(5) served() skip(9000) undecided(1) end,
        lose = function() skip(10100) lost() end},
    {class = "DontServeForSecondsChallenge", goal = 20,
        win = function() skip(20000) won() end,
        lose = function() skip(15000) serve(ordering {TEA, CAKE}, TEA) skip(15000) undecided(15) end},
    {class = "CustomerWavesChallenge", goal = 2,
        win = function() message() message() undecided(2) end,
        lose = message},
    {class = "AllYouCanEatPartyChallenge", goal = 0, win = nothing},

    -- Customer rules
    {class = "VIPChallenge", servedWrong = "WRONG", fail = "FAIL",
        win = function()
            local vip = ordering({TEA}, {vip = true})
            vip.state = "Ordering"
            wait(400)
            equal(vip.alert.alpha, 1)
            serve(vip, TEA)
            served()
            wait(400)
            equal(vip.alert.alpha, 0)
        end,
        lose = function() ordering({TEA}, {vip = true}) served() shown("wrong") lost() end},
    {class = "VIPChallenge", fail = "FAIL",
        win = function() ordering({TEA}, {vip = true}) served() end,
        lose = function() ordering({TEA}, {vip = true}):leave(false) shown("failed") lost() end},
    {class = "FirstComeFirstServeChallenge",
        win = function() chain(2) end,
        lose = function() ordering() served() lost() end},
    {class = "KeepAllCustomersHappyChallenge",
        win = function() native.changeMood(ordering(), -1) end,
        lose = function() native.changeMood(ordering(), -2) lost() end},
    {class = "StartMoodChallenge", mood = NORMAL,
        win = function() equal(ordering().mood, NORMAL) threeStars() end,
        lose = nothing},
    {class = "CustomersChangeOrdersChallenge", timeToChangeOrder = 200,
        win = function()
            local group = ordering {TEA}
            for _, product in ipairs {CAKE, TEA} do
                wanted = {product}
                wait(3200)
                equal(group.order.currentStep.productNames[1], product)
            end
            oneStar()
        end,
        lose = function() ordering():leave(true) wait(3200) end},
    {class = "DontServeCategoryToCustomerTypeChallenge", id = "banker", forbidden = "sweet", fail = "FAIL",
        win = function()
            serve(ordering {CAKE}, CAKE)
            equal(serve(ordering({TEA, CAKE}, BANKER), TEA).state, "Eating")
        end,
        lose = function() serve(ordering({TEA, CAKE}, BANKER), CAKE) shown("failed") lost() end},
    {class = "LimitedQueueLinesChallenge", disable = {table = {2, 0, 9}, nowhere = {1}},
        win = function() equal(native.countPositions(object("table").queue), 2) threeStars() end,
        lose = nothing},
    {class = "AlternateTableAndCounterChallenge", fail = "FAIL",
        win = function() served() served(nil, AT_COUNTER) served() oneStar() end,
        lose = function() earnStars(1) served() served() shown("failed") lost() end},
    {class = "ServeFullOrderOnlyChallenge",
        win = function() serve(ordering {TEA, CAKE}, TEA, CAKE) end,
        lose = function() serve(ordering {TEA, CAKE}, TEA) lost() end},

    -- Events
    {class = "EventChallenge",
        win = function()
            manager():setupEventChallenge(5, true)
            manager():onEventProgress(0.5)
            undecided(2)
            manager():onEventCompleted()
            won()
        end,
        lose = function() manager():onEventFailed() lost() end},
    {class = "BreakingTablesChallenge", hideTable = true, floater = "FAIL",
        win = function()
            local group = served(nil, {breaking = true, onlyWhenTableDirty = true})
            local broken = group.table
            object("t1_break").name = broken.name .. "_break"
            group:leave(true)
            equal(broken.visible, false)
            shown("failed")
            object(level.shownItem):onEventHide()
            equal(broken.visible and broken.plateState, "empty")
            manager():onEventProgress(1)
            won()
        end,
        lose = function()
            ordering({TEA}, {breaking = true, onlyWhenTableDirty = true}):leave(true)
            served():leave(true)
            equal(level.shownItem, nil)
        end},
    {class = "BreakingAppliancesChallenge", goal = 2, breakObjects = {{"urn", "nothing"}}, hideItems = true,
        breakDurationMin = 200, breakDurationMax = 300,
        win = function()
            for _ = 1, 2 do
                wait(150)
                equal(object("urn").visible, true)
                wait(200)
                equal(object("urn").visible, false)
                undecided()
                object(level.shownItem):onEventHide()
            end
            won()
        end,
        lose = function() wait(1000) manager():onEventCompleted() end},

    -- Mice, tables and the entertainer
    {class = "CatchMiceChallenge", goal = 2, appear = 3, show = 5000, remove = true,
        win = function()
            wait()
            local first = object("mouse1").showing and object("mouse1") or object("mouse2")
            local second = first.name == "mouse1" and object("mouse2") or object("mouse1")
            equal(first.mouseShowTime, 5000)
            equal(manager():onMouseFound(first), true)
            first.showing = false
            skip((level.levelDuration - 5000) / 2 - 1000)
            equal(second.showing, nil)
            skip(1000)
            equal(second.showing, true)
            manager():onMouseFound(second)
            won()
        end,
        lose = function() object("mouse1").obsolete = true wait() skip(400000) end},
    {class = "FirstMouseFoundChallenge",
        win = function() object("mouse1").showTimes = 1 manager():onMouseFound(object("mouse1")) won() end,
        lose = function()
            object("mouse1").showTimes = 2
            manager():onMouseFound(object("mouse1"))
            undecided()
            manager():onMouseHidden()
            lost()
        end},
    {class = "KeepTablesCleanChallenge", goal = 2, fail = "FAIL",
        win = function()
            object("t1").plateState = "dirty"
            wait(500)
            undecided(1)
            clean("t1")
            wait(2000)
            undecided(2)
        end,
        lose = function() object("t1").plateState = "dirty" wait(2100) shown("failed") lost() end},
    {class = "CleanXTablesInARowChallenge", tablesToCleanForABonus = 2,
        win = function() clean("t1") undecided(0) clean("t2") won() end,
        lose = function() clean("t1") wait(2200) clean("t2") end},
    {class = "EntertainTotalChallenge", goal = 2,
        win = function() ordering():finishBeingEntertained() ordering({TEA}, BANKER):finishBeingEntertained() won() end,
        lose = function() ordering():finishBeingEntertained() undecided(1) end},
    {class = "EntertainerFrenzyChallenge", score = 600,
        win = function()
            local group = ordering()
            group:finishBeingEntertained()
            group.hasBeenEntertained = nil
            group:finishBeingEntertained()
            equal(level.score, 600)
            ordering():finishBeingEntertained()
        end,
        lose = nothing},

    -- Movement
    {class = "TiredHeroWalkingChallenge", inc = 10, dropTired = 2, walkSpeed = 900, showFloater = true,
        win = function()
            local speed = hero.walkSpeed
            walk(500)
            equal(hero.walkSpeed, 900)
            shown("tired")
            wait(600)
            equal(hero.walkSpeed, speed)
            threeStars()
        end,
        lose = function() walk(500) undecided() end},
    {class = "TravelDistanceChallenge", goal = 6,
        win = function() walk(400) undecided() walk(-400) won() end,
        lose = function() pixelsPerMeter = nil walk(900) undecided(0) end},
    {class = "DontTravelDistanceChallenge", goal = 7,
        win = function() ordering() walk(400) undecided() end,
        lose = function() walk(400) walk(-400) lost() end},
    {class = "HeroWalkSpeedChallenge", walkSpeed = 1500,
        win = function()
            local before = #level:getSpriteExts()
            walk(330)
            equal(hero.walkSpeed, 1500)
            equal(#level:getSpriteExts(), before + 2)
            threeStars()
        end,
        lose = oneStar},
    {class = "DontStandStill", goal = 5,
        win = function() skip(3000) walk(100) skip(3000) undecided(1) end,
        lose = function() skip(4100) lost() end},
    {class = "DontDoAnythingForSecondsChallenge", goal = 30,
        win = function() skip(20000) ordering() skip(10000) won() end,
        lose = function() skip(20000) walk(100) skip(20000) undecided(20) end},

    -- Products
    {class = "MakeAllProductsChallenge",
        win = function() make(TEA, CAKE, MILK_TEA) won() end,
        lose = function() make(TEA, TEA, CAKE) undecided(2) end},
    {class = "MakeNumProductsOfCategoryChallenge", categories = {"drink"}, amount = 2,
        win = function() equal(native.shownGoal(), 2) make(TEA, TEA, MILK_TEA, MILK_TEA) won() end,
        lose = function() make(TEA, TEA, TEA, CAKE) undecided(2) end},
    {class = "CreateProductOfCategoryChallenge", categories = {"drink"}, goal = 2,
        win = function() make(TEA) throwAway() make(TEA) won() end,
        lose = function() make(TEA, CAKE) end},
    {class = "NrOfCategoryOnTrayChallenge", categories = {"drink"}, goal = 2,
        win = function() make(TEA, CAKE, MILK_TEA) won() end,
        lose = function() make(TEA) throwAway() make(TEA, CAKE) undecided(1) end},
    {class = "ServeProductOfCategoryChallenge", id = "drink", goal = 2,
        win = function() serve(ordering {TEA, TEA}, TEA, TEA) won() end,
        lose = function() serve(ordering {TEA, CAKE}, TEA, TEA, CAKE) undecided(1) end},
    {class = "MakeXSameProductsInARowChallenge", goal = 2,
        win = function() make(TEA, TEA, CAKE, CAKE) end,
        lose = function() make(TEA, TEA, CAKE) undecided() make(TEA) lost() end},
    {class = "DontMakeXSameProductsInARow", goal = 3,
        win = function() make(TEA, TEA, CAKE, TEA) end,
        lose = function() make(TEA, TEA, TEA) lost() end},

    -- Order restrictions
    {class = "OrderOnlyProductCategoriesChallenge", categories = {"drink"},
        win = function() equal(orderable(CAKE), false) equal(orderable(TEA), nil) threeStars() end,
        lose = nothing},
    {class = "OrderOnlyStockProductsChallenge", id = "sweet",
        win = function() equal(orderable(TEA), false) native.reportStock(TEA, -1) undecided(2) oneStar() end,
        lose = nothing},
    {class = "NoMistakesChallenge",
        win = function() equal(orderable(CAKE), nil) served() end,
        lose = function() make(TEA) throwAway() lost() end},
    {class = "NoMistakesChallenge",
        win = function() make(TEA) threeStars() end,
        lose = function() make(TEA) undecided() end},

    -- Freshness, preparation and stock
    {class = "FreshProductsChallenge", goal = 1000, fresh = {"sweet"},
        win = function()
            make(TEA, CAKE, CAKE)
            wait(900)
            equal(#tray.products, 3)
            wait(200)
            equal(#tray.products, 1)
            shown("stale", 2)
            undecided(1000)
            oneStar()
        end,
        lose = wait},
    {class = "DontLetProductsMelt",
        win = function() make(TEA) throwAway() end,
        lose = function() level.productSettings[TEA].meltDuration = 100 make(TEA) waitUntil(native.isLost) end},
    {class = "NoDecayOfCategoryChallenge", categories = {"drink"},
        win = function() object("urn").ingredientName = CAKE object("urn").state = "decay" end,
        lose = function() object("urn").state = "decay" lost() end},
    {class = "OnlyOnePrepareOfIngredients", id = "drink",
        win = function()
            manager():onStartPreparing(TEA)
            manager():onStartPreparing(CAKE)
            manager():onBecomeAvailable(TEA)
            manager():onStartPreparing(MILK_TEA)
        end,
        lose = function() manager():onStartPreparing(TEA) manager():onStartPreparing(MILK_TEA) lost() end},
    {class = "AlwaysUseTool",
        win = nothing,
        lose = function() manager():onHandsBurned() lost() end},
    {class = "MinimumStockChallenge", goal = 2,
        win = function() stockChange(-1) end,
        lose = function() stockChange(-2) lost() end},
    {class = "FullyStockedChallenge",
        win = function() wait() undecided(3) stockChange(-1) stockChange(1) won() end,
        lose = function() stockChange(-2) stockChange(1) undecided(2) end},
    {class = "RestockWithinTime", duration = 2000,
        win = function() native.reportStock(TEA, -1) wait(1000) undecided(1) native.reportStock(TEA, 1) wait(1200) end,
        lose = function() native.reportStock(TEA, -1) native.reportStock(CAKE, 1) wait(2100) lost() end},

    -- The tray
    {class = "ProductsFallFromTrayChallenge", fallDurationMin = 600, fallDurationMax = 600,
        win = function()
            taskSystem.createAnimation = function(self, name)
                local story = self:newAnimation({name = name}, {})
                story:add {class = "Task", actor = hero, duration = 300, isScripted = true}
                return story
            end
            level.productSettings[CAKE].canBeRemovedFromTray = false
            make(CAKE, CAKE, TEA)
            wait(800)
            equal(#tray.products, 3)
            wait(300)
            equal(#tray.products, 2)
            equal(tray.products[2].name, CAKE)
            make(TEA)
            wait(1100)
            equal(#tray.products, 2)
            threeStars()
        end,
        lose = function() make(TEA) wait(1500) equal(#tray.products, 1) end},
    {class = "LimitedTrayChallenge", goal = 2,
        win = function() make(TEA, TEA) throwAway() make(TEA) end,
        lose = function() make(TEA, TEA, TEA) lost() end},
    {class = "BlockedTraySlotsChallenge", blockedSlots = {2, 0, 17},
        win = function()
            local group = serve(ordering {CAKE}, TEA, CAKE)
            equal(group.state, "Ordering")
            throwAway()
            equal(serve(group).state, "Eating")
            oneStar()
        end,
        lose = nothing},
    {class = "BrokenTrayChallenge", goal = 2,
        win = function()
            make(TEA, CAKE, TEA, TEA)
            message()
            equal(tray.maxSize, 3)
            message {size = 0}
            equal(tray.maxSize, 1)
            equal(#tray.products, 1)
            undecided(2)
        end,
        lose = function() message {size = 9} equal(tray.maxSize, 6) end},
    {class = "MysteryTrayChallenge",
        win = function() make(TEA) wait(1000) equal(native.iconWidth(tray.products[1]), 10) oneStar() end,
        lose = nothing},
    {class = "ServeFullTraysChallenge",
        win = function() serve(ordering {TEA, TEA}, TEA, TEA, CAKE, CAKE) serve(ordering {CAKE, CAKE}) won() end,
        lose = function() serve(ordering {TEA, TEA, TEA}, TEA, TEA, TEA, CAKE) throwAway() end},
    {class = "ServeTwoTablesFromSingleTrayChallenge",
        win = function() chain(2) won() end,
        lose = function() served() serve(ordering(), TEA, TEA) serve(ordering({TEA}, AT_COUNTER)) end},
    {class = "FullOrderOnTrayBeforeOrderChallenge",
        win = function() make(TEA, CAKE, TEA) ordering {TEA, TEA} won() end,
        lose = function() make(TEA, CAKE) ordering {TEA, TEA} ordering {TEA} end},
    {class = "DeliverXProductsAlreadyOnTrayChallenge",
        win = function() make(TEA) serve(ordering()) won() end,
        lose = served},

    -- Score and tips
    {class = "ComboOnlyScoresChallenge", goal = 2,
        win = function()
            equal(checkout(chain(2)), 201)
            shown("no combo", 0)
            oneStar()
        end,
        lose = function()
            local group = serve(ordering({CAKE}, AT_COUNTER), CAKE)
            waitUntil(function() return native.progress() == 1 end)
            equal(checkout(group), 0)
            shown("no combo")
        end},
    {class = "MinimumMoodForScoreChallenge", goal = 3, fail = "FAIL",
        win = function() equal(checkout(served(ANNOYED), served(NORMAL)), 101) shown("failed") oneStar() end,
        lose = nothing},
    {class = "ScoreChallenge", win = threeStars, lose = function() native.addScore(999) end},
    {class = "EarlyStarScoreChallenge", goal = 2, levelTimeFraction = 0.25,
        win = function() oneStar() skip(level.levelDuration * 0.2) earnStars(2) won() end,
        lose = function() oneStar() skip(level.levelDuration * 0.3) lost() end},
    {class = "GetFirstStarInFirstHalfOfTheDayChallenge",
        win = function() skip(level.levelDuration * 0.4) earnStars(1) won() end,
        lose = function() skip(level.levelDuration * 0.6) lost() end},
    {class = "TipOnlyScoresChallenge",
        win = function() level.values.tip = 20 equal(checkout(serve(ordering {CAKE}, CAKE)), 27) end},
    {class = "OnlyTablesGiveScore",
        win = function()
            equal(checkout(serve(ordering({CAKE}, AT_COUNTER), CAKE)), 7)
            equal(checkout(served()), 100)
        end},
    {class = "GetTipsChallenge", goal = 20,
        win = function() level.values.tip = 13 checkout(serve(ordering {CAKE}, CAKE)) won() end,
        lose = function() checkout(served(), serve(ordering {CAKE}, CAKE)) undecided(7) end},

    -- Combos, bonuses and checkouts
    {class = "MakeXCheckoutCombosChallenge", goal = 2,
        win = function() checkout(chain(3)) won() end,
        lose = function() checkout(chain(2)) checkout(served()) undecided(1) end},
    {class = "CombosChainsBonusesChallenge", goal = 2,
        win = function() checkout(chain(2)) won() end,
        lose = function() checkout(served()) undecided(0) end},
    {class = "CombosChainsBonusesChallenge", goal = 2, checkoutCombos = false,
        win = function() chain(3) won() end,
        lose = function() checkout(chain(2)) undecided(1) end},
    {class = "QuickBonusesChallenge",
        win = function() served() won() end,
        lose = servedLate},
    {class = "QuickBonusesInaRowChallenge", goal = 2,
        win = function() served() served() won() end,
        lose = function() served() servedLate() served() undecided(1) end},
    {class = "TripleCombosChallenge",
        win = function() chain(3) won() end,
        lose = function() chain(2) served() end},
    {class = "MakeXChainCombosChallenge", goal = 3,
        win = function() chain(3) won() end,
        lose = function() chain(2) undecided(1) end},
    {class = "DontCheckoutOnlyOneChallenge",
        win = function() checkout(chain(2)) oneStar() end,
        lose = function() earnStars(1) checkout(served()) lost() end},
    {class = "CheckoutInTheEdgeChallenge",
        win = function()
            local group = served()
            group.moodTimer:update(group.moodTimer.timeLeft - 900)
            checkout(group)
            won()
        end,
        lose = function() checkout(served()) end},
}
