// The entries that answer into a record of ours, of which the caller gets a part or nothing.
// Each returns the plug-in's result.
#pragma once

#include <cstdint>

#include "decoder/handles.h"
#include "duven.h"

namespace decoder {

int SearchFrame(const DecObjHandle& play, ClientValue a, ClientValue b, ClientValue c,
                std::uint32_t answer[3]);
int GetFileInfo(const DecObjHandle& play, DuvenFileInfo& info);
int ReadFileInfo(const DecObjHandle& reader, DuvenFileInfo& info);

}  // namespace decoder
