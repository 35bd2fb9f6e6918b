-- Animation helpers that the game's scripts share.
--
-- The modifier classes, the functions of QV.anim and the nodes' animation methods are native, and are registered
-- after this file has run: use them inside functions only.

QV.anim = QV.anim or {}
