#pragma once

// Nothing is cached for the hero: its record comes whole with every enter-stage reply.
class RoleCacheData {};
