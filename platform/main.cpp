// The program's entry point: everything happens in the application object through AfxWinMain.
#include "platform/app.h"
#include "platform/engine.h"

int main(int, char**) {
    tolvane::platform::MarkProgramRunning();
    return AfxWinMain();
}
