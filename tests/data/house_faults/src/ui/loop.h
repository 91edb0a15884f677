// A room whose source includes a room that includes it back.
#pragma once
