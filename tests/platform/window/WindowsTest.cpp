/*
 * Exercises the emulated window layer through its Win32-style calls: window procedures and their
 * subclass chains, window longs, class registration, creation and destruction, activation and the
 * foreground window, FindWindowW, placement, message boxes and string resources. Most tests use
 * the WindowTest fixture, whose create helper makes windows that FindWindowW matches as class
 * "Recorder" and that run recordingProcedure, which logs each message into received(). drain
 * delivers any posted messages. The SingleInstanceLock tests fork child processes through
 * LockHolder, so a window claimed in one process is found by FindWindowW in another through a lock
 * file in the user folder.
 */
#include <sys/wait.h>
#include <unistd.h>

#include "WindowFixture.h"
#include "platform/driver/MemoryDriver.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Resources.h"
#include "platform/window/SingleInstanceLock.h"
#include "tests/platform/window/probe/MessageBoxProbe.h"
#include "tests/support/TempFolder.h"

namespace wce::testing {
namespace {

using WindowsTest = WindowTest;

// A subclass procedure that notes its passage and passes the message on.
WNDPROC previousOfOuter = nullptr;
WNDPROC previousOfInner = nullptr;
// Holds the names of the hooks in the order they ran, checked after each posted message.
std::vector<const char*> passages;

// Adds 1 to wParam before handing the message to the procedure it replaced.
LRESULT innerHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  passages.push_back("inner");
  return CallWindowProcW(previousOfInner, window, message, wParam + 1, lParam);
}

// Multiplies wParam by 10 before handing the message on to the procedure it replaced, which is
// innerHook once both hooks are installed.
LRESULT outerHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  passages.push_back("outer");
  return CallWindowProcW(previousOfOuter, window, message, wParam * 10, lParam);
}

TEST_F(WindowsTest, SubclassChainsRunNewestFirstAndUnwind) {
  HWND window = create(u"w", 0);
  previousOfInner =
      reinterpret_cast<WNDPROC>(SetWindowLongW(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&innerHook)));
  // Installing a procedure through GWL_WNDPROC answers the procedure it replaces, here the
  // fixture's recordingProcedure.
  EXPECT_EQ(previousOfInner, &recordingProcedure);
  previousOfOuter =
      reinterpret_cast<WNDPROC>(SetWindowLongW(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&outerHook)));
  EXPECT_EQ(previousOfOuter, &innerHook);
  received().clear();
  passages.clear();
  // The newest hook runs first: 4 becomes 40 in outerHook, then 41 in innerHook, so
  // recordingProcedure sees 41.
  PostMessageW(window, WM_USER, 4, 0);
  drain();
  EXPECT_EQ(passages, (std::vector<const char*>{"outer", "inner"}));
  EXPECT_EQ(received(), (std::vector<Received>{{window, WM_USER, 41, 0}}));
  // Restoring in reverse order unwinds the chain: outerHook's predecessor is innerHook, and
  // innerHook's predecessor is recordingProcedure.
  SetWindowLongW(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(previousOfOuter));
  SetWindowLongW(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(previousOfInner));
  EXPECT_EQ(GetWindowLongW(window, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&recordingProcedure));
}

TEST_F(WindowsTest, WindowLongsAnswerThePreviousValueAndFailOnDeadWindows) {
  HWND window = create(u"w", WS_VISIBLE);
  // SetWindowLongW answers the previous value, which is 0 for a fresh extended style and for unset
  // user data.
  EXPECT_EQ(SetWindowLongW(window, GWL_EXSTYLE, WS_EX_TOPMOST), 0);
  EXPECT_EQ(GetWindowLongW(window, GWL_EXSTYLE), WS_EX_TOPMOST);
  EXPECT_EQ(GetWindowLongW(window, GWL_STYLE), static_cast<LONG_PTR>(WS_VISIBLE));
  EXPECT_EQ(SetWindowLongW(window, GWL_USERDATA, 77), 0);
  EXPECT_EQ(SetWindowLongW(window, GWL_USERDATA, 78), 77);
  // A null procedure is refused with 0, and the current procedure stays in place.
  EXPECT_EQ(SetWindowLongW(window, GWL_WNDPROC, 0), 0);
  EXPECT_EQ(GetWindowLongW(window, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&recordingProcedure));
  DestroyWindow(window);
  // Once the window is destroyed, both setting and getting answer 0.
  EXPECT_EQ(SetWindowLongW(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&innerHook)), 0);
  EXPECT_EQ(GetWindowLongW(window, GWL_USERDATA), 0);
}

TEST_F(WindowsTest, ClassesAreUniqueWithoutCaseAndStayWhileInUse) {
  WindowClassInfo info;
  info.procedure = &recordingProcedure;
  info.className = u"RECORDER";
  // This name differs from the fixture's "Recorder" class only in case, so registering it fails.
  EXPECT_EQ(RegisterClassW(&info), 0);
  info.procedure = nullptr;
  info.className = u"Other";
  // A class with no procedure is refused.
  EXPECT_EQ(RegisterClassW(&info), 0);
  EXPECT_EQ(CreateWindowExW(0, u"Missing", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  // Class lookup ignores case, so "recorder" finds the registered class.
  HWND window = CreateWindowExW(0, u"recorder", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  // A class cannot be unregistered while a window of that class still exists.
  EXPECT_FALSE(UnregisterClassW(u"Recorder", nullptr));
  DestroyWindow(window);
}

// Answering -1 to WM_CREATE makes CreateWindowExW fail.
LRESULT refusingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  received().push_back({window, message, wParam, lParam});
  return message == WM_CREATE ? -1 : 0;
}

TEST_F(WindowsTest, CreationFailsWhenCreateAnswersMinusOne) {
  WindowClassInfo info;
  info.procedure = &refusingProcedure;
  info.className = u"Refuser";
  ASSERT_NE(RegisterClassW(&info), 0);
  received().clear();
  EXPECT_EQ(CreateWindowExW(0, u"Refuser", u"", WS_VISIBLE, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  // The refused window still receives WM_DESTROY after WM_CREATE and is never activated. No window
  // is left holding the class, so the class can be unregistered.
  ASSERT_EQ(received().size(), 2u);
  EXPECT_EQ(received()[0].message, WM_CREATE);
  EXPECT_EQ(received()[1].message, WM_DESTROY);
  EXPECT_EQ(GetForegroundWindow(), nullptr);
  EXPECT_TRUE(UnregisterClassW(u"Refuser", nullptr));
}

LRESULT destroyAgainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  received().push_back({window, message, wParam, lParam});
  if (message == WM_DESTROY) {
    // A second DestroyWindow from inside WM_DESTROY is refused, because the window is already
    // being destroyed.
    EXPECT_FALSE(DestroyWindow(window));
  }
  return 0;
}

LRESULT destroyOnCreateProcedure(HWND window, UINT message, WPARAM, LPARAM) {
  // Destroying the window during its own WM_CREATE makes CreateWindowExW answer null.
  if (message == WM_CREATE) DestroyWindow(window);
  return 0;
}

TEST_F(WindowsTest, AWindowDiesOnceEvenWhenItsProcedureDestroysItAgain) {
  WindowClassInfo info;
  info.procedure = &destroyAgainProcedure;
  info.className = u"Again";
  ASSERT_NE(RegisterClassW(&info), 0);
  info.procedure = &destroyOnCreateProcedure;
  info.className = u"Brief";
  ASSERT_NE(RegisterClassW(&info), 0);
  HWND window = CreateWindowExW(0, u"Again", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  received().clear();
  EXPECT_TRUE(DestroyWindow(window));
  // Only the one WM_DESTROY is logged; the nested call sent nothing more.
  EXPECT_EQ(received().size(), 1u);
  EXPECT_EQ(CreateWindowExW(0, u"Brief", u"", WS_VISIBLE, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_TRUE(UnregisterClassW(u"Again", nullptr));
  EXPECT_TRUE(UnregisterClassW(u"Brief", nullptr));
}

TEST_F(WindowsTest, TheNewestTopLevelWindowComesToTheFront) {
  HWND first = create(u"first");
  EXPECT_EQ(GetForegroundWindow(), first);
  // The first window's WM_ACTIVATE carries 0 as lParam, because no window was active before it.
  EXPECT_EQ(received(), (std::vector<Received>{{first, WM_CREATE, 0, 0}, {first, WM_ACTIVATE, WA_ACTIVE, 0}}));
  received().clear();
  HWND second = create(u"second");
  EXPECT_EQ(GetForegroundWindow(), second);
  // Each WM_ACTIVATE names the other window in lParam: first loses activation to second, and
  // second gains it from first.
  EXPECT_EQ(received(),
            (std::vector<Received>{{second, WM_CREATE, 0, 0},
                                   {first, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(second)},
                                   {second, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(first)}}));
  // A child window neither takes the foreground nor counts as a top-level window.
  HWND child = create(u"child", WS_VISIBLE, second);
  EXPECT_EQ(GetForegroundWindow(), second);
  EXPECT_EQ(newestTopLevelWindow(), second);
  // Destroying the parent destroys its child too. The foreground is left empty rather than passed
  // to first, while first becomes the newest top-level window again.
  DestroyWindow(second);
  EXPECT_FALSE(IsWindow(child));
  EXPECT_EQ(GetForegroundWindow(), nullptr);
  EXPECT_EQ(newestTopLevelWindow(), first);
}

TEST_F(WindowsTest, SetForegroundIgnoresTheTagBitAndActivates) {
  HWND first = create(u"first");
  HWND second = create(u"second");
  received().clear();
  // Sets the low bit of first's handle; SetForegroundWindow masks that bit off and still activates
  // first.
  auto tagged = reinterpret_cast<HWND>(reinterpret_cast<std::uintptr_t>(first) | 1);
  EXPECT_TRUE(SetForegroundWindow(tagged));
  EXPECT_EQ(GetForegroundWindow(), first);
  ASSERT_EQ(received().size(), 2u);
  EXPECT_EQ(received()[0], (Received{second, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(first)}));
  EXPECT_EQ(received()[1].window, first);
  received().clear();
  // A window that is already in the foreground gets no activation messages.
  EXPECT_TRUE(SetForegroundWindow(first));
  EXPECT_TRUE(received().empty());
}

TEST_F(WindowsTest, DeviceFocusChangesPostActivation) {
  HWND window = create();
  drain();
  // Losing device focus clears the foreground at once but only posts WM_ACTIVATE, which arrives
  // with lParam 0 on the next drain.
  deliverActivation(window, false);
  EXPECT_EQ(GetForegroundWindow(), nullptr);
  received().clear();
  drain();
  EXPECT_EQ(received(), (std::vector<Received>{{window, WM_ACTIVATE, WA_INACTIVE, 0}}));
  deliverActivation(window, true);
  EXPECT_EQ(GetForegroundWindow(), window);
}

// The class is matched without regard to case and the title with it; a null argument matches any
// value.
TEST_F(WindowsTest, FindWindowMatchesClassAndTitle) {
  HWND window = create(u"Nightvault");
  EXPECT_EQ(FindWindowW(u"recorder", u"Nightvault"), window);
  EXPECT_EQ(FindWindowW(u"Recorder", nullptr), window);
  EXPECT_EQ(FindWindowW(nullptr, u"Nightvault"), window);
  EXPECT_EQ(FindWindowW(u"Recorder", u"nightvault"), nullptr);
  EXPECT_EQ(FindWindowW(u"HHTaskBar", nullptr), nullptr);
}

TEST_F(WindowsTest, PlacementAndClientArea) {
  HWND window = create(u"w", 0);
  // MoveWindow takes left, top, width and height, so the right edge is 10 + 100 and the bottom is
  // 20 + 50. The client area has the same size, with its origin at 0.
  ASSERT_TRUE(MoveWindow(window, 10, 20, 100, 50, false));
  RECT rect;
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect, (RECT{10, 20, 110, 70}));
  GetClientRect(window, &rect);
  EXPECT_EQ(rect, (RECT{0, 0, 100, 50}));
  EXPECT_FALSE(GetUpdateRect(window, nullptr, false));
  // SWP_NOMOVE keeps the corner at (10, 20), which gives right 40 and bottom 60 for the new 30 by
  // 40 size.
  SetWindowPos(window, nullptr, 0, 0, 30, 40, SWP_NOMOVE | SWP_NOZORDER);
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect, (RECT{10, 20, 40, 60}));
  // ShowWindow answers whether the window was visible before the call: style 0 left it hidden, and
  // SW_SHOW then made it visible.
  EXPECT_FALSE(ShowWindow(window, SW_SHOW));
  EXPECT_TRUE(ShowWindow(window, SW_HIDE));
}

// The lock on a user folder, reached by other spellings too: a symlink to
// it, and a second folder that is not it.
class SingleInstanceTest : public WindowTest {
protected:
  // Creates the user folder, an unrelated sibling folder and a symlink named link that points to
  // the user folder, then points the lock at the user folder.
  void SetUp() override {
    WindowTest::SetUp();
    std::filesystem::create_directories(user());
    std::filesystem::create_directories(folder_.path() / "elsewhere");
    std::filesystem::create_directory_symlink(user(), folder_.path() / "link");
    SingleInstanceLock::instance().configure(user());
  }
  void TearDown() override {
    // The lock is a process-wide singleton, so it is disabled here before the fixture's own
    // teardown.
    SingleInstanceLock::instance().disable();
    WindowTest::TearDown();
  }
  std::filesystem::path user() const { return folder_.path() / "user"; }

  const nvtest::TempFolder folder_{"nv-lock"};
};

// Creates a visible 240 by 320 window of the Recorder class with the given title.
HWND createRecorder(const char16_t* title) {
  return CreateWindowExW(0, u"Recorder", title, WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr, nullptr, nullptr);
}

// A child process that takes the lock of a window titled `title` on the user
// folder spelled `spelling` and holds it until the object goes.
class LockHolder {
public:
  // The ready pipe carries one byte from child to parent: 'y' when the child found no other copy
  // and created its window. The finish pipe holds the child until the destructor writes to it. If
  // a pipe or the fork fails, child_ stays at or below 0 and holds() answers false.
  LockHolder(const std::filesystem::path& spelling, const char16_t* title) {
    int ready[2];
    if (pipe(ready) != 0 || pipe(finish_) != 0) return;
    child_ = fork();
    if (child_ == 0) {
      SingleInstanceLock::instance().configure(spelling);
      const bool mine = FindWindowW(u"Recorder", title) == nullptr && createRecorder(title) != nullptr;
      char byte = mine ? 'y' : 'n';
      (void)!write(ready[1], &byte, 1);
      (void)!read(finish_[0], &byte, 1);
      // _exit ends the child without running the parent's exit handlers or flushing its copied
      // stdio buffers.
      _exit(0);
    }
    char byte = 0;
    // Blocks until the child answers; a failed fork, a missing byte or an 'n' leaves holds_ false.
    holds_ = child_ > 0 && read(ready[0], &byte, 1) == 1 && byte == 'y';
    close(ready[0]);
    close(ready[1]);
  }
  // Writing to the finish pipe releases the child, and waitpid waits until it ends, which takes
  // its lock with it.
  ~LockHolder() {
    if (child_ <= 0) return;
    (void)!write(finish_[1], "x", 1);
    waitpid(child_, nullptr, 0);
    close(finish_[0]);
    close(finish_[1]);
  }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;
  bool holds() const { return holds_; }

private:
  // Both ends of the finish pipe stay open in the parent until the destructor runs; -1 marks an
  // end that was never opened.
  int finish_[2] = {-1, -1};
  pid_t child_ = -1;
  bool holds_ = false;
};

TEST_F(SingleInstanceTest, ASecondProcessFindsTheFirstCopysWindow) {
  {
    const LockHolder first(user(), u"Game");
    ASSERT_TRUE(first.holds());
    // foundAnotherCopy is still false here; it turns true only once FindWindowW meets the other
    // copy's lock.
    EXPECT_FALSE(SingleInstanceLock::instance().foundAnotherCopy());
    HWND other = FindWindowW(u"Recorder", u"Game");
    EXPECT_NE(other, nullptr);
    // The handle FindWindowW answered is not a window of this process.
    EXPECT_FALSE(IsWindow(other));
    EXPECT_TRUE(SingleInstanceLock::instance().foundAnotherCopy());
    // Bringing the other copy forward with the tagged handle succeeds.
    EXPECT_TRUE(SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<std::uintptr_t>(other) | 1)));
    // Another title uses another lock, which nobody holds.
    EXPECT_EQ(FindWindowW(u"Recorder", u"Other title"), nullptr);
  }
  EXPECT_EQ(FindWindowW(u"Recorder", u"Game"), nullptr);  // the lock went with the process
}

TEST_F(SingleInstanceTest, EverySpellingOfTheUserFolderReachesOneLock) {
  const std::string dir = folder_.string();
  const struct {
    const char* name;
    std::filesystem::path first;   // the folder as the holder spells it
    std::filesystem::path second;  // and as this process does
    bool refused;
  } cases[] = {
      {"trailing slash", user(), dir + "/user/", true},
      {"symlink", dir + "/link", user(), true},
      {"symlink with a trailing slash", user(), dir + "/link/", true},
      {"dot-dot", dir + "/elsewhere/../user", dir + "/./user", true},
      {"another folder", user(), dir + "/elsewhere", false},
  };
  int title = 0;
  for (const auto& c : cases) {
    // Each case takes its own title, from "Game a" for the first case to "Game e" for the fifth,
    // so no two cases share a lock.
    const std::u16string name = u"Game " + std::u16string(1, static_cast<char16_t>(u'a' + title++));
    const LockHolder first(c.first, name.c_str());
    ASSERT_TRUE(first.holds()) << c.name;
    // Reconfigures this process with the second spelling; a refused case means this process's
    // lookup met the holder's lock.
    SingleInstanceLock::instance().configure(c.second);
    EXPECT_EQ(FindWindowW(u"Recorder", name.c_str()) != nullptr, c.refused) << c.name;
    EXPECT_EQ(SingleInstanceLock::instance().foundAnotherCopy(), c.refused) << c.name;
  }
}

// A lock file that does not open (a folder in its place) is no lock that
// nobody holds: the claim fails, saying why, and no other copy is said to run.
TEST_F(SingleInstanceTest, ALockThatCannotBeTakenRefusesTheClaimSayingWhy) {
  auto& lock = SingleInstanceLock::instance();
  // Putting a folder where the lock file goes makes the lock file fail to open.
  const std::string path = lock.lockFilePath(u"Recorder", u"Game");
  std::filesystem::create_directory(path);
  // The failed claim makes FindWindowW answer non-null. Even so, failure() gives the path and the
  // system's reason, and foundAnotherCopy stays false.
  EXPECT_NE(FindWindowW(u"Recorder", u"Game"), nullptr);
  EXPECT_EQ(lock.failure(), path + ": Is a directory");
  EXPECT_FALSE(lock.foundAnotherCopy());
  lock.configure(user());
  EXPECT_EQ(lock.failure(), "") << "a new configuration starts without a failure";
  // A different title uses a different lock file, which opens, so the claim succeeds and no
  // failure is recorded.
  EXPECT_EQ(FindWindowW(u"Recorder", u"Other title"), nullptr);
  EXPECT_EQ(lock.failure(), "");
}

TEST_F(SingleInstanceTest, LockFilesLieInTheRealUserFolderNamedByClassAndTitle) {
  auto& lock = SingleInstanceLock::instance();
  // Configured through the symlink with a trailing slash, the lock still resolves to the canonical
  // user folder.
  lock.configure(folder_.path() / "link/");
  const std::filesystem::path real = std::filesystem::canonical(user());
  EXPECT_EQ(lock.folder(), real);
  const std::string base = lock.lockFilePath(u"GameEngine", u"Nightvault");
  // rfind from position 0 tests for a prefix: the lock file lies in the real folder, and its name
  // starts with nightvault-.
  EXPECT_EQ(base.rfind(real.string() + "/nightvault-", 0), 0u) << base;
  EXPECT_NE(base, lock.lockFilePath(u"GameEngine", u"Other"));
  // The name keeps class and title apart: GameEngin with eNightvault joins into the same
  // characters as GameEngine with Nightvault, yet gives a different path.
  EXPECT_NE(base, lock.lockFilePath(u"GameEngin", u"eNightvault"));
}

TEST(MessageBoxTest, RecordsAndPresents) {
  // The record list is shared, so it is cleared before and after the test to hold only this call.
  clearRecordedMessageBoxes();
  struct ShowingDriver final : MemoryDriver {
    std::vector<MessageBoxRecord> shown;
    void showMessageBox(const MessageBoxRecord& record) override { shown.push_back(record); }
  } driver;
  // Installs the driver for this scope, so the box is passed to showMessageBox.
  DeviceDriverScope scope(driver);
  ::testing::internal::CaptureStderr();
  // The box answers IDOK at once. It writes the caption, a colon and the text to standard error,
  // records itself and reaches the driver.
  EXPECT_EQ(MessageBoxW(nullptr, u"GameEngine already exists!", u"Error!", MB_ICONERROR), static_cast<int>(IDOK));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Error!: GameEngine already exists!\n");
  const MessageBoxRecord expected{u"GameEngine already exists!", u"Error!", MB_ICONERROR};
  EXPECT_EQ(recordedMessageBoxes(), std::vector<MessageBoxRecord>{expected});
  EXPECT_EQ(driver.shown, std::vector<MessageBoxRecord>{expected});
  clearRecordedMessageBoxes();
}

TEST(ResourcesTest, StringsIconAndCursor) {
  char16_t buffer[256];
  // LoadStringW answers the number of characters copied, not counting the terminator.
  EXPECT_EQ(LoadStringW(nullptr, IDS_TITLE, buffer, 256), 10);
  EXPECT_EQ(std::u16string(buffer), u"Nightvault");
  EXPECT_EQ(LoadStringW(nullptr, IDS_WINDOW_CLASS, buffer, 256), 10);
  EXPECT_EQ(std::u16string(buffer), u"GameEngine");
  // With room for 5, four characters and the terminator fit, which gives "Nigh" and a count of 4.
  EXPECT_EQ(LoadStringW(nullptr, IDS_TITLE, buffer, 5), 4);
  EXPECT_EQ(std::u16string(buffer), u"Nigh");
  // An unknown id copies nothing and answers 0.
  EXPECT_EQ(LoadStringW(nullptr, 999, buffer, 256), 0);
  EXPECT_NE(LoadIconW(nullptr, IDI_APPLICATION_ICON), nullptr);
  EXPECT_NE(LoadCursorW(nullptr, IDC_APPLICATION_CURSOR), nullptr);
}

}  // namespace
}  // namespace wce::testing
