animationsDesc = {}
