-- Who publishes this build and where its links lead. It runs before anything else, from a loose file.

GAME_TITLE = "Morsella"
onlineGameName = "morsella"
redirectorURL = "https://www.example.com/morsella/go"
-- Printed on shared pictures.
morsellaNiceURL = "www.example.com/morsella"
useSteam = false

splashScreenOrder = {"morsella"}
SPLASH_DISPLAY_TIME = 200
