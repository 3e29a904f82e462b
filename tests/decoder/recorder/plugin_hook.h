// What the recording plug-in and the PluginRecorder in the test program have in common.
#pragma once

#include <cstddef>

#include "client_types.h"

// Gets every call of an entry, named without its prefix, and gives the entry's result.
using PluginHook = int (*)(const char* entry, const ClientValue* arguments, std::size_t count);

// The recording plug-in's one further export. With no hook, as after loading, its entries fail.
// Returns the hook before.
extern "C" PluginHook CLIENT_CALL TALVIR_SetHook(PluginHook hook);
