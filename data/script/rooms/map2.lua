-- The guest house by the sea. The days stand on the road that assets/makers/map.py draws.

levelDesc = Map.episode(2, {{330, 940}, {620, 1130}, {920, 950}, {1230, 1120}, {1530, 970}}, {
    Map.shop(2, 1020, 690),
    Map.surpriseBox(2, 1, 300, 1130),
    Map.surpriseBox(2, 4, 1400, 1210),
    Map.pin(1, "flower_cart", 640, 930),
    Map.pin(2, "flag", 450, 1260, 180),
    Map.pin(3, "beach_hut", 1310, 900),
    Map.pin(4, "sandcastle", 1590, 1270),
    Map.pin(4, "parasol", 1720, 1110),
    Map.pin(5, "sailboat", 1540, 710, 240),
})
