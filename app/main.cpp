// The one application object of the scorer; the entry point comes from the platform layer.
#include "app/match_app.h"

CMatchApp theApp;
