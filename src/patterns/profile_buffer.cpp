/*
 * Defines the program's single profile record and restores its defaults.
 */
#include "patterns/profile_buffer.h"

namespace lambro {

ProfileBufferRecord ProfileBuffer;

void ResetProfileBuffer() { ProfileBuffer = ProfileBufferRecord{}; }

} // namespace lambro
