#include "media/live/live_view.h"

#include "stravo/media.h"

namespace media {
namespace {

constexpr ClientValue kQueueSize = 0x200000;

}  // namespace

void LiveView::StartView(void* window) {
  if (!window) return;
  const std::lock_guard changing(changeLock_);
  play_.Close();
  ClientHandle play = 0;
  DUVEN_OpenPlayHandle(0, &play);
  DUVEN_OpenStream(play, 0, 0, kQueueSize);
  DUVEN_SetPlayWnd(play, window);
  while (!TryToAdopt(play)) continue;
}

// A pair that is stored meanwhile cannot reach the new handle, so then it has to be done again.
bool LiveView::TryToAdopt(ClientHandle play) {
  std::unique_lock lock(pairLock_);
  const CallBackPairs pairs = pairs_;
  lock.unlock();
  DUVEN_SetDisplayCallBack(play, pairs.display.user, pairs.display.function);
  DUVEN_SetDecCallBack(play, pairs.decode.user, pairs.decode.function);
  DUVEN_SetUsrDataBack(play, pairs.userData.user, pairs.userData.function);
  lock.lock();
  if (pairs != pairs_) return false;
  play_.Adopt(play);
  return true;
}

void LiveView::StopView() {
  const std::lock_guard changing(changeLock_);
  play_.Close();
}

void LiveView::SetDecCallBack(CallBackPair pair) { Store(pairs_.decode, pair); }

void LiveView::SetDisplayCallBack(CallBackPair pair) {
  Store(pairs_.display, pair);
  play_.Use(DUVEN_SetDisplayCallBack, pair.user, pair.function);
}

void LiveView::SetUsrDataCallBack(CallBackPair pair) {
  Store(pairs_.userData, pair);
  play_.Use(DUVEN_SetUsrDataBack, pair.user, pair.function);
}

void LiveView::Store(CallBackPair& place, CallBackPair pair) {
  const std::lock_guard lock(pairLock_);
  place = pair;
}

void LiveView::InputFrame(const MediaFrame& frame) {
  play_.Use([&](ClientHandle play) {
    if (!play || (keyWait_ && frame.type == FRAME_TYPE_VIDEO)) return;
    if (frame.type == FRAME_TYPE_KEY) keyWait_ = false;
    std::uint32_t decoderType = 0;
    DUVEN_GetFrmType(0, frame.type, &decoderType);
    const int result = DUVEN_InputFrameData(
        play, frame.bytes.data(), static_cast<int>(frame.bytes.size()), decoderType,
        static_cast<std::uint32_t>(frame.stamp), static_cast<std::uint32_t>(frame.stamp >> 32));
    if (result == DUVEN_ERR_FULL) {
      DUVEN_ResetStream(play);
      keyWait_ = true;
    }
  });
}

}  // namespace media
