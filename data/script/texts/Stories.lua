-- What people say before and after their shifts.

table.copy_into(texts, {
    STORY_PROLOGUE_1 = "Aunt Orla's old café... It has been shut for years.",
    STORY_PROLOGUE_2 = "A coat of paint, a pot of coffee, and it will be the friendliest place in town!",
    STORY_DAY1_1 = "Here it is: my very own café. I'm Tamsa, and today we open!",
    STORY_DAY1_2 = "Guests who are served quickly keep their hearts, and happy guests tip well. Let's go!",
    STORY_DAY1_3 = "What a first day! I can't wait for tomorrow.",
    STORY_CAFE2_1 = "Word has got round. The more I serve of a kind of dish, the sooner I learn a finer one.",
    STORY_CAFE3_1 = "I'm Bram, from next door. I couldn't help noticing the crumbs...",
    STORY_CAFE3_2 = "You're hired! With four tables I can use another pair of hands.",
    STORY_CAFE4_1 = "Market day! The whole town will want a seat at once.",
    STORY_CAFE4_2 = "I'm Lio. Send me to whoever has to wait. Nobody can frown at a fiddle!",
    STORY_CAFE4_3 = "A letter from Aunt Orla: will I look after her guest house by the sea? Of course I will!",

    STORY_HOUSE1_1 = "Sea air, soft pillows and not a sound. The guests are still asleep.",
    STORY_HOUSE1_2 = "When they wake up they'll want breakfast in bed, and a tidy blanket afterwards.",
    STORY_HOUSE2_1 = "Good morning! I'm Wren, and these are the twins. They are very patient, for about a minute.",
    STORY_HOUSE2_2 = "Then I'll keep the milk warm.",
    STORY_HOUSE3_1 = "I took the early bus. Leave the tables and the beds to me, Tamsa!",
    STORY_HOUSE4_1 = "The harbour festival! All my friends are here, and so is everybody else.",
    STORY_HOUSE4_2 = "A café, a guest house and the best friends in the world. Aunt Orla will be proud of us!",
}, 1, true)
