/*
 * Supplies the KIND_DEFINE counterpart to the KIND_CLASS declaration in the header.
 */
#include "app/NetMgr/ISocketSink.h"

KIND_DEFINE(ISocketSink)
