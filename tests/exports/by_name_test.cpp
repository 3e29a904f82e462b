// A 32-bit host that has no headers and no import libraries, only the exported names.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/log/log_dir.h"
#include "core/os/process.h"

namespace {

// Each test gets a fresh fixture, so the four libraries are loaded before its body runs and the
// handles stay valid throughout it.
class ByName : public testing::Test {
 protected:
  static os::DynamicLibrary Load(const std::string& name) {
    return os::DynamicLibrary(core::GetExeDir() + name + ".dll");
  }

  template <class... Arguments>
  static long Call(const os::DynamicLibrary& library, const char* name, Arguments... arguments) {
    // With __stdcall the callee pops its own arguments, so the types deduced from a call must take
    // up as many stack bytes as the export expects. In a 32-bit build int, long and a pointer take
    // four each.
    return reinterpret_cast<long(__stdcall*)(Arguments...)>(library.Symbol(name))(arguments...);
  }

  const os::DynamicLibrary kelpra_ = Load("libkelpra");
  const os::DynamicLibrary stravo_ = Load("libstravo");
  const os::DynamicLibrary duven_ = Load("libduven");
  const os::DynamicLibrary panel_ = Load("Quorvane");
};

TEST_F(ByName, EveryExportIsFound) {
  const std::pair<std::string, int> libraries[] = {
      {"libkelpra", 151}, {"libstravo", 93}, {"libduven", 70}, {"Quorvane", 9}};
  for (const auto& [name, count] : libraries) {
    const os::DynamicLibrary library = Load(name);
    std::ifstream list(core::GetExeDir() + "exports\\" + name + ".txt");
    int found = 0;
    // A list that can't be opened yields no names, so found stays 0 and the comparison fails
    // instead of passing unnoticed.
    for (std::string symbol; list >> symbol;) found += library.Symbol(symbol.c_str()) != nullptr;
    EXPECT_EQ(found, count) << name;
  }
}

TEST_F(ByName, EachKindOfNameLeadsToItsFunction) {
  EXPECT_EQ(Call(kelpra_, "_KELPRA_Initialize@0"), 0);
  EXPECT_EQ(Call(kelpra_, "_KELPRA_SetRecntCount@4", 42), 42);

  long query = 0;
  // The C++ form of a name encodes the signature: YG is __stdcall, H an int result and PAJ a
  // long*.
  EXPECT_EQ(Call(kelpra_, "?KELPRA_OpenUsrLogQuery@@YGHPAJ@Z", &query), 0);
  EXPECT_EQ(Call(kelpra_, "_KELPRA_CloseUsrLogQuery@4", query), 0);

  const long decoder = Call(duven_, "_DUVEN_GetDecHandle@0");
  EXPECT_NE(decoder, 0);
  EXPECT_EQ(Call(stravo_, "STRAVO_GetDecHandle", 0), decoder);
  EXPECT_EQ(Call(stravo_, "?STRAVO_StartRecord@@YGHJPBD@Z", 0, "path"), 1);
  // Both spellings must resolve to one address, not to two functions that act alike.
  EXPECT_EQ(duven_.Symbol("?DUVEN_Pause@@YGHJH@Z"), duven_.Symbol("_DUVEN_Pause@8"));

  EXPECT_EQ(Call(kelpra_, "_KELPRA_UnInitialize@0"), 0);
}

}  // namespace
