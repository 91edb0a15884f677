#include "ui/loop.h"
#include "ui/command.h"
