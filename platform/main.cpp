// The program's entry point: everything happens in the application object through AfxWinMain.
#include "platform/app.h"

int main(int, char**) {
    return AfxWinMain();
}
