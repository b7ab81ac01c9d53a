// The socket layer under the online service (moves no data in this system).
#pragma once

class CWin32Socket {
public:
    static int Startup() { return 0; }
    static int Clearup() { return 0; }
};
