#pragma once

// CanvasGroup lives with the canvas it belongs to.
#include "engine/ui/canvas.h"
