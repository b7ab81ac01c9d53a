#include "game/gamestate/GSStadium.h"
#include <GLES/gl.h>

void CGSStadium::Render() {
    // The pitch and stadium are drawn once their meshes can be loaded; until then the blue backdrop.
    glClearColor(0.0f, 0.0f, 1.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}
