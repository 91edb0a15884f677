// Gives each platform backend object library at least one source, so that the build
// is well-formed whichever backend files exist.
namespace lambro {
int BackendAnchor = 0;
}
