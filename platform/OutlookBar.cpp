#include "OutlookBar.h"
