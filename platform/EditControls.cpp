#include "EditControls.h"
