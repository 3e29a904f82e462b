// The maintenance page: the restart schedule, the commands that act at once, and the import and
// export of the configuration file through the real file dialog and its folder history.
#include <gtest/gtest.h>

#include <string>

#include "panel_host.h"

namespace {

constexpr std::uint32_t kGetMaintenance = 0x1B00;
constexpr std::uint32_t kSetMaintenance = 0x1C00;
constexpr int kPosition = 13;
constexpr int kHour = 1012;
constexpr int kDay = 1330;
constexpr int kImport = 1331;
constexpr int kExport = 1332;
constexpr int kUpgrade = 1356;
constexpr int kEnable = 1435;
constexpr int kPath = 1439;
constexpr int kUpgradeFile = 1440;
constexpr int kBrowse = 1441;
constexpr int kReset = 1495;
constexpr int kReboot = 1520;
constexpr int kRecentCombo = 1002;
constexpr int kFileNameCombo = 1148;
constexpr int kFileNameEdit = 1152;
constexpr int kFileTypeCombo = 1136;
// A name without a path makes the profile functions use the Windows directory, so the history
// outlives the test process.
constexpr wchar_t kProfile[] = L"Quorvane.INI";
constexpr wchar_t kSection[] = L"FolderHistory";

// A folder of its own under the temporary folder, gone at the end.
class Folder {
 public:
  explicit Folder(const std::string& name) {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    // GetTempPathA returns a path that ends in a backslash, so the name can follow directly.
    path_ = std::string(temp) + name;
    CreateDirectoryA(path_.c_str(), nullptr);
  }
  ~Folder() {
    // The files go first, because RemoveDirectoryA removes only an empty directory.
    for (const auto& file : files_) DeleteFileA(file.c_str());
    RemoveDirectoryA(path_.c_str());
  }
  const std::string& path() const { return path_; }
  // Creates an empty file and notes it for the destructor. The handle is closed at once, so the
  // file is not held open when the page or the dialog looks at it.
  std::string File(const std::string& name) {
    const std::string file = path_ + "\\" + name;
    CloseHandle(CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    files_.push_back(file);
    return file;
  }

 private:
  std::string path_;
  std::vector<std::string> files_;
};

// The file-name box of the system's dialog: a combo, or an edit where the combo is hidden.
HWND NameBox(HWND dialog) {
  const HWND combo = GetDlgItem(dialog, kFileNameCombo);
  // Tests the control's own style bit. IsWindowVisible would also depend on whether its parents
  // are shown.
  return combo && (GetWindowLongW(combo, GWL_STYLE) & WS_VISIBLE)
             ? combo
             : GetDlgItem(dialog, kFileNameEdit);
}

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// A missing key reads as an empty string, which is how the tests check that an entry is gone.
std::wstring History(const std::wstring& key) {
  wchar_t value[MAX_PATH] = {};
  GetPrivateProfileStringW(kSection, key.c_str(), L"", value, MAX_PATH, kProfile);
  return value;
}

// A null key name deletes the whole section, whatever keys it holds.
void ClearHistory() { WritePrivateProfileStringW(kSection, nullptr, nullptr, kProfile); }

// Pads the number to four digits: Key(7) is "Folder0007".
std::wstring Key(int index) {
  wchar_t key[16];
  wsprintfW(key, L"Folder%04d", index);
  return key;
}

class MaintenanceLoad : public testing::Test {
 protected:
  void SetUp() override {
    // The history is emptied before the page is used, so entries left by an interrupted run cannot
    // shift the keys that the tests count on.
    ClearHistory();
    // Byte 0 enables the restart, byte 1 is the day, and bytes 5 to 8 hold the time in seconds,
    // little-endian: 0x1C20 = 7200, which is hour 2.
    host_.device().Store(kGetMaintenance, {0x01, 0x03, 0, 0, 0, 0x20, 0x1C, 0, 0});
    host_.Display();
    host_.ShowPage(kPosition);
  }
  void TearDown() override { ClearHistory(); }

  test::PanelHost host_;
};

TEST_F(MaintenanceLoad, ShowsAndSendsTheRestartSchedule) {
  EXPECT_TRUE(host_.Checked(kEnable));
  EXPECT_EQ(host_.Selection(kDay), 3);
  EXPECT_EQ(host_.Selection(kHour), 2);
  host_.Choose(kDay, 6);
  host_.Choose(kHour, 23);
  host_.Set();
  // 23 * 3600 = 82800 = 0x14370, a time that needs the third byte of the field.
  EXPECT_EQ(host_.device().LastSet(kSetMaintenance),
            (sim::Bytes{0x01, 0x06, 0, 0, 0, 0x70, 0x43, 0x01, 0x00}));
}

TEST_F(MaintenanceLoad, TimesGoBackInWholeHours) {
  // 5400 seconds is an hour and a half. The list shows hour 1, and Set sends 3600 = 0x0E10, so the
  // half hour is lost.
  host_.device().Store(kGetMaintenance, {0x00, 0x01, 0, 0, 0, 0x18, 0x15, 0, 0});  // 5400 s
  host_.Refresh();
  EXPECT_EQ(host_.Selection(kHour), 1);
  // With the restart off both lists are disabled, yet Set still writes their values.
  EXPECT_FALSE(IsWindowEnabled(host_.Control(kHour)));
  EXPECT_FALSE(IsWindowEnabled(host_.Control(kDay)));
  host_.Set();
  EXPECT_EQ(host_.device().LastSet(kSetMaintenance),
            (sim::Bytes{0x00, 0x01, 0, 0, 0, 0x10, 0x0E, 0, 0}));
}

// A value that the lists do not hold goes back as it came, not as "no selection".
TEST_F(MaintenanceLoad, AValueWithoutItemIsKept) {
  // The day has no item, but 28800 / 3600 = 8 does, so the two fields show that one is kept while
  // the other goes through its list.
  host_.device().Store(kGetMaintenance, {0x01, 0x09, 0, 0, 0, 0x80, 0x70, 0, 0});  // day 9, 28800 s
  host_.Refresh();
  EXPECT_EQ(host_.Selection(kDay), -1);
  EXPECT_EQ(host_.Selection(kHour), 8);
  host_.Set();
  EXPECT_EQ(host_.device().LastSet(kSetMaintenance),
            (sim::Bytes{0x01, 0x09, 0, 0, 0, 0x80, 0x70, 0, 0}));
}

TEST_F(MaintenanceLoad, ResetAndRebootAskFirst) {
  const struct {
    int button;
    std::uint32_t code;
    const wchar_t* question;
  } cases[] = {
      {kReset, 0x0200, L"This will set the DVS to Factory Setting, are you sure continue?"},
      {kReboot, 0x2900, L"This will reboot the DVS, are you sure continue?"},
  };
  for (const auto& item : cases) {
    // Showing the page has already sent reads; they are cleared so that the counts below cover
    // this button alone.
    host_.device().ClearRequests();
    // The answer is set before the click, because the question opens while the click is being
    // handled.
    host_.Answer(test::PanelHost::Press(IDCANCEL));
    host_.Click(item.button);
    EXPECT_TRUE(host_.device().Requests().empty());
    host_.Answer(test::PanelHost::Press(IDOK));
    host_.Click(item.button);
    ASSERT_EQ(host_.device().Requests().size(), 1u);
    // These commands carry the same op as a read, 0, and no payload; the code alone tells the
    // device what to do.
    EXPECT_EQ(host_.device().Requests()[0].op, 0);
    EXPECT_EQ(host_.device().Requests()[0].code, item.code);
    EXPECT_TRUE(host_.device().Requests()[0].payload.empty());
    EXPECT_EQ(host_.Boxes().back(), item.question);
  }
}

TEST_F(MaintenanceLoad, ImportsAChosenFile) {
  Folder folder("panel-import");
  const std::string file = folder.File("bus.conf");
  host_.Answer(test::PanelHost::ChooseFile(file));
  host_.Click(kImport);
  // The number in a file call gives the direction: 1 for import, and 0 in the export test.
  EXPECT_EQ(host_.FileCalls(), (std::vector<std::pair<int, std::string>>{{1, file}}));
  EXPECT_EQ(host_.Text(kPath), Wide(file));
  // The history holds the folder without the file name, both under the first numbered key and
  // under the plain key "Folder".
  EXPECT_EQ(History(Key(0)), Wide(folder.path()));
  EXPECT_EQ(History(L"Folder"), Wide(folder.path()));
  EXPECT_EQ(History(Key(1)), L"");
}

TEST_F(MaintenanceLoad, ImportsNothingThatIsNotThere) {
  Folder folder("panel-missing");
  const std::string file = folder.path() + "\\none.conf";
  host_.Answer(test::PanelHost::ChooseFile(file));
  host_.Click(kImport);
  EXPECT_TRUE(host_.FileCalls().empty());
  // The path box takes the chosen name even though the file does not exist; only the call to the
  // file function is left out.
  EXPECT_EQ(host_.Text(kPath), Wide(file));

  // Cancelling must leave the path from the previous choice in place.
  host_.Answer(test::PanelHost::Press(IDCANCEL));
  host_.Click(kImport);
  EXPECT_TRUE(host_.FileCalls().empty());
  EXPECT_EQ(host_.Text(kPath), Wide(file));
}

// The ending is added unless the name already has it in upper or lower case. Only the last
// extension counts, so "bus.conf.txt" becomes "bus.conf.txt.conf".
TEST_F(MaintenanceLoad, ExportsUnderAConfName) {
  Folder folder("panel-export");
  const struct {
    std::string typed;
    std::string sent;
  } cases[] = {
      {"\\bus", "\\bus.conf"},
      {"\\bus.CONF", "\\bus.CONF"},
      {"\\bus.conf.txt", "\\bus.conf.txt.conf"},
  };
  for (const auto& item : cases) {
    host_.Answer(test::PanelHost::ChooseFile(folder.path() + item.typed));
    host_.Click(kExport);
    // Stops here if no call was made, since back() on an empty vector is undefined.
    ASSERT_FALSE(host_.FileCalls().empty()) << item.typed;
    EXPECT_EQ(host_.FileCalls().back(), std::make_pair(0, folder.path() + item.sent));
    EXPECT_EQ(host_.Text(kPath), Wide(folder.path() + item.sent));
  }
}

TEST_F(MaintenanceLoad, WithoutFileFunctionOnlyTheDialogRuns) {
  // The configuration function and its context are set as usual and only the file function is
  // null, so the page still reaches the device.
  host_.exports().SetConfigFunction(test::PanelHost::ConfigFunction(), nullptr,
                                    reinterpret_cast<std::uintptr_t>(&host_));
  Folder folder("panel-nofunction");
  const std::string file = folder.File("bus.conf");
  host_.Answer(test::PanelHost::ChooseFile(file));
  host_.Click(kImport);
  host_.Answer(test::PanelHost::ChooseFile(file));
  host_.Click(kExport);
  EXPECT_TRUE(host_.FileCalls().empty());
  EXPECT_EQ(host_.Text(kPath), Wide(file));
}

// The newest folder goes on top, once; the keys are rewritten from the list, without gaps, and
// folders that are gone drop out.
TEST_F(MaintenanceLoad, TheFolderHistoryKeepsEachFolderOnce) {
  Folder first("panel-first"), second("panel-second"), gone("panel-gone");
  // The keys hold first, a missing folder, second and another missing folder. Choosing a file in
  // second must leave second, first and nothing more.
  WritePrivateProfileStringW(kSection, Key(0).c_str(), Wide(first.path()).c_str(), kProfile);
  WritePrivateProfileStringW(kSection, Key(1).c_str(), L"C:\\no\\such\\folder", kProfile);
  WritePrivateProfileStringW(kSection, Key(2).c_str(), Wide(second.path()).c_str(), kProfile);
  WritePrivateProfileStringW(kSection, Key(3).c_str(), L"C:\\no\\other\\folder", kProfile);

  // The path is chosen in upper case, so second is recognised as already listed only if the
  // comparison ignores case.
  std::string upper = second.File("a.conf");
  for (char& c : upper) c = static_cast<char>(toupper(c));
  host_.Answer(test::PanelHost::ChooseFile(upper));
  host_.Click(kImport);
  const std::wstring top = History(Key(0));
  // Compared without case, because either spelling of the folder may be the one kept.
  EXPECT_EQ(_wcsicmp(top.c_str(), Wide(second.path()).c_str()), 0) << top;
  EXPECT_EQ(History(Key(1)), Wide(first.path()));
  EXPECT_EQ(History(Key(2)), L"");
  EXPECT_EQ(History(Key(3)), L"");
}

// Choosing a recent folder takes the dialog there, and keeps the name typed so far.
TEST_F(MaintenanceLoad, ARecentFolderIsWhereTheNameGoes) {
  Folder recent("panel-recent");
  const std::string file = recent.File("bus.conf");
  WritePrivateProfileStringW(kSection, Key(0).c_str(), Wide(recent.path()).c_str(), kProfile);
  // The current directory is moved elsewhere, so that the bare name typed below leads to the file
  // only if the dialog has really changed to the recent folder.
  SetCurrentDirectoryA(test::PanelHost::ExeDir().c_str());
  host_.Answer([](HWND dialog) {
    const HWND row = FindWindowExW(dialog, nullptr, L"#32770", nullptr);  // the added template
    const HWND combo = GetDlgItem(row, kRecentCombo);
    ASSERT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 1);
    // The row lines up under the file-type box.
    RECT line = {}, type = {};
    GetWindowRect(combo, &line);
    GetWindowRect(GetDlgItem(dialog, kFileTypeCombo), &type);
    EXPECT_EQ(line.left, type.left);
    EXPECT_EQ(line.right, type.right);
    EXPECT_GT(line.top, type.bottom);
    // CB_SETCURSEL sends no notification to the parent, so the CBN_SELENDOK that a user's choice
    // would cause is sent by hand below.
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    const HWND name = NameBox(dialog);
    // The name is typed before the choice is announced, since it is the change of folder that
    // might overwrite it.
    SetWindowTextW(name, L"bus.conf");
    SendMessageW(row, WM_COMMAND, MAKEWPARAM(kRecentCombo, CBN_SELENDOK),
                 reinterpret_cast<LPARAM>(combo));
    // Lets messages still waiting in the queue run before the name is read back.
    test::PanelHost::Pump();
    wchar_t typed[64] = {};
    GetWindowTextW(name, typed, 64);
    EXPECT_STREQ(typed, L"bus.conf");
    test::PanelHost::ChooseFile("bus.conf")(dialog);
  });
  host_.Click(kImport);
  EXPECT_EQ(host_.FileCalls(), (std::vector<std::pair<int, std::string>>{{1, file}}));
}

TEST_F(MaintenanceLoad, TheFolderHistoryHoldsAHundred) {
  std::vector<std::unique_ptr<Folder>> folders;
  // The folders have to exist, because missing ones drop out of the history and the limit would
  // never be reached.
  for (int i = 0; i < 101; ++i) {
    folders.push_back(std::make_unique<Folder>("panel-history-" + std::to_string(i)));
    WritePrivateProfileStringW(kSection, Key(i).c_str(), Wide(folders.back()->path()).c_str(),
                               kProfile);
  }
  // A key past the entries above; the rewrite must remove it too, not only the one at the limit.
  WritePrivateProfileStringW(kSection, Key(101).c_str(), L"C:\\stale", kProfile);
  Folder newest("panel-history-new");
  host_.Answer(test::PanelHost::ChooseFile(newest.File("a.conf")));
  host_.Click(kImport);
  EXPECT_EQ(History(Key(0)), Wide(newest.path()));
  // The new folder takes key 0 and moves the others down by one, so folders 0 to 98 fill keys 1 to
  // 99 and folders 99 and 100 fall off the end.
  EXPECT_EQ(History(Key(1)), Wide(folders[0]->path()));
  EXPECT_EQ(History(Key(99)), Wide(folders[98]->path()));
  EXPECT_EQ(History(Key(100)), L"");
  EXPECT_EQ(History(Key(101)), L"");
}

TEST_F(MaintenanceLoad, AFirmwareFileIsOnlyRemembered) {
  Folder folder("panel-firmware");
  const std::string file = folder.File("image.ukf");
  // Drops the reads made when the page was shown, so that the empty list below speaks for the two
  // clicks alone.
  host_.device().ClearRequests();
  host_.Answer(test::PanelHost::ChooseFile(file));
  host_.Click(kBrowse);
  EXPECT_EQ(host_.Text(kUpgradeFile), Wide(file));
  EXPECT_TRUE(IsWindowEnabled(host_.Control(kUpgrade)));
  // The button is enabled once a file is chosen, but pressing it sends no request and makes no
  // file call.
  host_.Click(kUpgrade);
  EXPECT_TRUE(host_.device().Requests().empty());
  EXPECT_TRUE(host_.FileCalls().empty());
  EXPECT_EQ(History(Key(0)), L"");  // the plain dialog keeps no history
}

TEST(MaintenanceTextsLoad, WeekdaysComeOnlyFromTheLanguageFile) {
  const struct {
    const char* language;
    const wchar_t* sunday;
  } cases[] = {{"", L""}, {"English.txt", L"Sunday"}};
  for (const auto& item : cases) {
    test::PanelHost host(item.language);
    host.Display();
    host.ShowPage(kPosition);
    const HWND day = host.Control(kDay);
    // Seven weekdays and "Every day" make eight items. The count is the same without a language
    // file; the weekday items are then blank.
    ASSERT_EQ(SendMessageW(day, CB_GETCOUNT, 0, 0), 8);
    wchar_t text[32] = {};
    SendMessageW(day, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, item.sunday);
    // Item 7 has its text in both cases, so unlike the weekdays it does not depend on the file.
    SendMessageW(day, CB_GETLBTEXT, 7, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, L"Every day");
  }
}

}  // namespace
