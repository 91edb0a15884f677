// A room that includes the room that includes it.
#pragma once
