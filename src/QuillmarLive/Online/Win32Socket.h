// The socket layer under the online service (moves no data in this system).
#pragma once

// No effect on this device: the transport under the online service moves no data, as on a phone without a network.
class CWin32Socket {
public:
    static int Startup() { return 0; }
    static int Clearup() { return 0; }
};
