#pragma once

// Kept for the class list of the battle's map module; nothing uses it.
class GpsPath {};
