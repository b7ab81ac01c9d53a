#include "game/gamestate/GSMatchPlaying.h"
#include <GLES/gl.h>

// Not built yet: the match drawn (the clear colour until then); the match-screen work.
void CGSMatchPlaying::Render() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }
