// The application object: start-up of the main window and the board window.
#pragma once

#include "platform/app.h"

class CMatchApp : public CWinApp {
public:
    // Creates the full-screen main window and the board window in it. FALSE, after printing one
    // line on standard error naming the cause, when the main window cannot be created.
    BOOL InitInstance() override;
};
