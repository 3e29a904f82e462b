// The names of local record files; duven.h says how much room the texts need.
#pragma once

#include <string_view>

#include "duven.h"

namespace decoder {

// False, with `name` as it was, when the values would make a name longer than the pattern's.
bool MakeRecName(const ClientTime& time, int channel, int type, char* name);
void MakeRecFind(char* pattern);

// False, with `info` as it was, when the path does not end in a record file's name.
bool GetRecFileInfo(std::string_view path, RecFileInfo& info);

}  // namespace decoder
