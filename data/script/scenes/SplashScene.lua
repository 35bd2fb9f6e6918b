-- The scene shows the pictures that branding.lua names, around its centre.

scenes.splash = {
    class = "SplashScene", anchor = "center",
    layout = function(self)
        self.width, self.height = QV.getUnitWidth(), QV.getUnitHeight()
        self.x, self.y = self.width / 2, self.height / 2
    end,
}
