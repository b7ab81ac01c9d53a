// The match camera: follows play and frames set pieces, replays and celebrations.
#pragma once

class CKVCamera {
public:
    CKVCamera() {}
};
