-- The café district. The days stand on the road that assets/makers/map.py draws.

levelDesc = Map.episode(1, {{450, 900}, {730, 1110}, {1030, 920}, {1330, 1100}, {1650, 900}}, {
    Map.shop(1, 1240, 590),
    Map.surpriseBox(1, 1, 290, 1060),
    Map.surpriseBox(1, 4, 1570, 1180),
    Map.pin(1, "terrace", 720, 810),
    Map.pin(2, "flag", 540, 1250, 180),
    Map.pin(3, "fountain", 860, 920, 160),
    Map.pin(4, "flower_cart", 1380, 910),
    Map.pin(5, "balloons", 1560, 810),
})
