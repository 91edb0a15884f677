#include "ui/command.h"
#include "ui/loop.h"
