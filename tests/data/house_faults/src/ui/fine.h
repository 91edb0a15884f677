// A header that says what it is for and includes only what lies below it.
#pragma once
#include "crystal/structure_record.h"
