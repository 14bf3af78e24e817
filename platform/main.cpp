// The program's entry point: everything happens in the application object through AfxWinMain.
#include "platform/app.h"
#include "platform/sdl/host_system.h"

int main(int, char**) {
    tolvane::platform::host_system::MarkProgramRunning();
    return AfxWinMain();
}
