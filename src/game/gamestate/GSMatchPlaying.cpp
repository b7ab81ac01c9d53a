#include "game/gamestate/GSMatchPlaying.h"
#include <GLES/gl.h>

void CGSMatchPlaying::Render() {
    // Until the match is drawn, the clear colour.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}
