/*
 * Gives the abstract drawing interface its out-of-line virtual destructor, defaulted.
 */
#include "engine/render/DrawSurface.h"

namespace engine {

DrawSurface::~DrawSurface() = default;

} // namespace engine
