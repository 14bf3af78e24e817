// The application object: start-up of the main window and the board window.
#pragma once

#include "platform/app.h"
#include "platform/resources.h"
#include "resources/resource_table.h"

class CMatchApp : public CWinApp {
  public:
    // programResources: where the program finds its pictures, sound, cursor and icon; the program's
    // own compiled-in resources unless a test hands it others.
    explicit CMatchApp(ResourceLookup programResources = FindProgramResource);

    // Creates the full-screen main window and the board window in it. FALSE, after printing one
    // line on standard error naming the cause, when the main window cannot be created.
    BOOL InitInstance() override;

  private:
    ResourceLookup resources;
};
