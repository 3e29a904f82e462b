#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "sim/wire.h"
#include "tests/harness/files.h"
#include "tests/support/talvir/play_fixture.h"

namespace test {
namespace {

class Window : public Play {
 protected:
  // Replaces the window set by the base class; window_ already exists, as members are initialized
  // before this body runs.
  Window() { DUVEN_SetPlayWnd(play_, window_); }
  ~Window() override {
    // Closing first stops the drawing before the window goes. The base destructor then closes
    // handle 0.
    Close();
    DestroyWindow(window_);
  }

  void Resize(int width, int height) const {
    // Topmost, so that no other window covers the pixels to be read, and without taking the focus.
    SetWindowPos(window_, HWND_TOPMOST, 40, 40, width, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
  }

  Picture ReadPixels() const {
    // There is no message loop here, so waiting messages are handled before the pixels are read.
    for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);) DispatchMessageA(&message);
    RECT area;
    GetClientRect(window_, &area);
    // The negative height puts the top row first, and 32-bit pixels leave no padding between rows,
    // so the bits can be walked as one span.
    const BITMAPINFO layout{{sizeof(BITMAPINFOHEADER), area.right, -area.bottom, 1, 32}};
    void* bits = nullptr;
    const HDC screen = GetDC(window_);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateDIBSection(screen, &layout, DIB_RGB_COLORS, &bits, nullptr, 0);
    SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, area.right, area.bottom, screen, 0, 0, SRCCOPY);
    // GDI may still hold the copy in a batch; it has to be finished before the memory is read
    // directly.
    GdiFlush();

    Picture picture{area.right, area.bottom};
    for (const RGBQUAD& pixel : std::span(static_cast<RGBQUAD*>(bits), area.right * area.bottom)) {
      for (const BYTE value : {pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue})
        picture.rgb.push_back(value);
    }
    // The bitmap is still selected into this context and cannot be deleted before the context is
    // gone.
    DeleteDC(memory);
    DeleteObject(bitmap);
    ReleaseDC(window_, screen);
    return picture;
  }

  // Whether the window comes to show this picture, rather than one of its neighbours. The screen
  // may wipe a window that has just changed, so the picture is asked for again, as a host does.
  bool ComesToShow(std::size_t index, int width, int height) {
    std::vector<Picture> around;
    // Both neighbours must exist, so index may be neither the first nor the last picture.
    for (const auto i : {index - 1, index, index + 1})
      around.push_back(Scaled(Source()[i], width, height));
    return Eventually([&] {
      if (FindPicture(around, ReadPixels()) == 1u) return true;
      // Counted before the redraw is asked for, so a callback that comes at once is not missed.
      const std::size_t drawn = shown_.Count();
      DUVEN_AdjustedWndRect(play_);
      shown_.Await(drawn + 1);
      return false;
    });
  }

  // A popup has no border, so its client area is exactly the size given to Resize.
  const HWND window_ = CreateWindowA("STATIC", "", WS_POPUP | SS_OWNERDRAW, 0, 0, 1, 1, nullptr,
                                     nullptr, nullptr, nullptr);
};

TEST_F(Window, ShowsTheVideoStretchedAndAgainAfterAResize) {
  Resize(501, 333);
  Feed(25, 30);
  Drain();
  EXPECT_TRUE(ComesToShow(30, 501, 333));
  Resize(352, 288);
  // No frame was fed since the resize, so the last picture has to be drawn again at the new size.
  EXPECT_TRUE(ComesToShow(30, 352, 288));
}

void CLIENT_CALL ReadRightEdge(const TalvirDisplay* display, void* journal) {
  // Read during the callback, while the picture is in the context. For 200 by 100 the pixel is
  // (199, 66).
  static_cast<sim::Journal<COLORREF>*>(journal)->Add(
      GetPixel(static_cast<HDC>(display->dc), display->width - 1, display->height * 2 / 3));
}

TEST_F(Window, TheDisplayCallbackFindsEachPictureAlreadyDrawn) {
  sim::Journal<COLORREF> colours;
  Resize(200, 100);
  DUVEN_SetDisplayCallBack(play_, Value(&colours), Value(ReadRightEdge));
  Feed(0, 4);
  Drain();
  const auto isGrass = [](COLORREF colour) {
    // Green has to lead red by more than 30, so a black, white or grey pixel of an undrawn window
    // does not count.
    return colour != CLR_INVALID && GetGValue(colour) > GetRValue(colour) + 30;
  };
  EXPECT_EQ(std::ranges::count_if(colours.All(), isGrass), 5);
}

TEST_F(Window, ATinyOrDestroyedWindowDoesNotStopTheVideo) {
  std::size_t index = 0;
  // Size 0 leaves no area to draw in, yet its frame must still be reported as shown.
  for (const int size : {1, 0, 2, 3}) {
    Resize(size, size);
    Feed(index, index);
    EXPECT_EQ(Drain(), Indices{index++});
  }
  DestroyWindow(window_);
  Feed(index, index);
  EXPECT_EQ(Drain(), Indices{index});
}

// Under CTest the sound card is made of files, and HEARD names the loudspeaker's.
class SoundCard : public Play {
 protected:
  void SetUp() override {
    if (!heard_) GTEST_SKIP() << "no sound card";
    // Sound left by an earlier test would otherwise match at once.
    std::filesystem::remove(heard_);
  }

  // Whether the loudspeaker comes to play the tone, to within what G.726 loses.
  bool ComesToPlayTheTone() const {
    constexpr std::size_t kFrom = 1000, kCount = 1000;  // bytes; by then the coder has adapted
    const sim::Bytes tone = sim::Slice(ReadClip("tone.pcm"), kFrom, kCount);
    const auto matchesAt = [&](const sim::Bytes& heard, std::size_t offset) {
      for (std::size_t i = 0; i < kCount; i += 2) {
        // The cast brings the difference back to a signed sample: 0xFFFF - 0x0001 = 0xFFFE becomes
        // -2.
        const auto error =
            static_cast<std::int16_t>(sim::U16At(heard, offset + i) - sim::U16At(tone, i));
        if (std::abs(error) > 1000) return false;
      }
      return true;
    };
    return Eventually([&] {
      const sim::Bytes heard = ReadFile(heard_);
      // Where the tone begins in the file is not known, as silence may come first, so each sample
      // position is tried.
      for (std::size_t offset = 0; offset < heard.size(); offset += 2) {
        if (matchesAt(heard, offset)) return true;
      }
      return false;
    });
  }

  const char* const heard_ = std::getenv("HEARD");
  const sim::Bytes frame_ = sim::Slice(ReadClip("tone.g726"), 0, 5000);
};

TEST_F(SoundCard, PlaysTheAudioPlayersFrames) {
  ClientHandle player = 0;
  ASSERT_EQ(DUVEN_OpenAudioPlayer(0, &player), 0);
  EXPECT_EQ(DUVEN_InputAudioData(player, frame_.data(), frame_.size(), 0, 0), 0);
  EXPECT_TRUE(ComesToPlayTheTone());
  DUVEN_CloseAudioPlayer(player);
}

TEST_F(SoundCard, PlaysAStreamsSoundOnceItIsTurnedOn) {
  EXPECT_EQ(DUVEN_PlaySound(play_), 0);
  EXPECT_EQ(Input(frame_, TALVIR_FRAME_AUDIO_02), 0);
  EXPECT_TRUE(ComesToPlayTheTone());
}

void CLIENT_CALL OnCapture(const std::uint8_t* pcm, std::uint32_t length, void* journal) {
  static_cast<sim::Journal<sim::Bytes>*>(journal)->Add({pcm, pcm + length});
}

TEST_F(SoundCard, CapturesTheMicrophoneBlockByBlock) {
  sim::Journal<sim::Bytes> blocks;
  ClientHandle capture = 0;
  ASSERT_EQ(DUVEN_OpenAudioCapture(0, &capture, &blocks, OnCapture), 0);
  const auto captured = blocks.Await(20);  // more than the device holds at once
  // Closed before `blocks` goes out of scope, since the callback writes to it.
  DUVEN_CloseAudioCapture(capture);

  // The microphone hears noise, so a block that came twice or was never filled would show.
  EXPECT_GE(captured.size(), 20u);
  // A set drops duplicates, so equal sizes mean that no two blocks are the same.
  EXPECT_EQ(std::set(captured.begin(), captured.end()).size(), captured.size());
  // 640 bytes are 320 samples of 16 bits.
  for (const sim::Bytes& block : captured) EXPECT_EQ(block.size(), 640u);
}

}  // namespace
}  // namespace test
