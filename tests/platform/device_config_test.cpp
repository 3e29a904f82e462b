/*
 * Tests fetching a device's configuration in pieces and having a device take a stored one. Both
 * follow the same path: open a handle, register callbacks, start, await the messages, and stop
 * before starting again. The simulated servers supply the data or the progress, and the request is
 * compared byte for byte.
 */
#include "sim/services/device_config.h"

#include "sim/services/uploads.h"
#include "tests/platform/transfer_fixture.h"

namespace test {
namespace {

using namespace sim;
using DeviceConfig = TransferFixture;

// Each piece of a configuration, with its word.
struct Pieces : Journal<std::pair<ClientValue, Bytes>> {
  // Data and size arrive as plain integers; the bytes are copied during the callback.
  static void CLIENT_CALL Record(ClientValue data, ClientValue size, ClientValue word, void* user) {
    static_cast<Pieces*>(user)->Add({word, BytesAt(reinterpret_cast<const void*>(data), size)});
  }
};

TEST_F(DeviceConfig, TheDownloadHandsOnEveryPieceOfItsOwnKind) {
  const Bytes config = Noise(4596);
  ServeDeviceConfig(platform_, config);
  Pieces pieces;
  OwnedHandle handle(KELPRA_DLCloseGetDevCfg);
  // The 40 letters are cut to 31, which leaves room for the closing zero in the 32-byte field
  // checked below.
  ASSERT_EQ(KELPRA_DLOpenGetDevCfg(handle.Out(), std::string(40, 'd').c_str()), 0);
  KELPRA_DLSetGetDCfgMsgCB(handle, &messages_, ChannelMessages::Record);
  KELPRA_DLSetGetDCfgDataCB(handle, &pieces, Pieces::Record);
  EXPECT_EQ(KELPRA_DLStopGetDevCfg(handle), 0);
  // Start returns 1 when it starts and 0 when already running, whereas open returns 0 for success.
  EXPECT_EQ(KELPRA_DLStartGetDevCfg(handle), 1);
  EXPECT_EQ(KELPRA_DLStartGetDevCfg(handle), 0);

  EXPECT_EQ(StopAfter(1, KELPRA_DLStopGetDevCfg, handle, 1), (Messages{{3, 0}}));
  EXPECT_EQ(platform_.data.AwaitRequest(kConfigDownload).packet,
            Request(kConfigDownload, Join({U32(4), Text(std::string(31, 'd'), 32), Zeros(328)})));
  // The word is the offset of the piece: 4596 bytes arrive as 4096 at 0 and 500 at 4096.
  EXPECT_EQ(pieces.All(),
            (Pieces::Entries{{0, Slice(config, 0, 4096)}, {4096, Slice(config, 4096)}}));

  pieces.Clear();
  // The data frame must not reach the callback, and the status frame ends the run with error 31.
  platform_.data.AnswerRequest(
      kConfigDownload, 0, {},
      Join({DataFrameBytes(16, 2, Text("other")), FrameBytes(kStatusFrame, U32(31))}));
  KELPRA_DLStartGetDevCfg(handle);
  EXPECT_EQ(StopAfter(1, KELPRA_DLStopGetDevCfg, handle, 1), (Messages{{1, 31}}));
  EXPECT_EQ(pieces.Count(), 0u);
}

TEST_F(DeviceConfig, TheSettingReportsTheDevicesProgressAndResult) {
  OwnedHandle handle(KELPRA_ULCloseSetDevCfg);
  ASSERT_EQ(KELPRA_ULOpenSetDevCfg(handle.Out(), "CAR1", 7, "dir/stored.conf"), 0);
  KELPRA_ULSetSetDCfgMsgCB(handle, &messages_, ChannelMessages::Record);
  EXPECT_EQ(KELPRA_ULStopSetDevCfg(handle), 0);
  // One handle serves both runs. Result 0 ends with code 2, and 12 with code 1 and the error
  // itself, each after the progress of 50 and 100.
  for (const std::uint32_t result : {0, 12}) {
    ServeDeviceTasks(platform_, 2, result);
    EXPECT_EQ(KELPRA_ULStartSetDevCfg(handle), 1);
    EXPECT_EQ(KELPRA_ULStartSetDevCfg(handle), 0);
    EXPECT_EQ(StopAfter(3, KELPRA_ULStopSetDevCfg, handle, 1),
              (Messages{{3, 50}, {3, 100}, {result ? 1 : 2, result}}));
  }
  EXPECT_EQ(platform_.upload.AwaitRequest(kUploadLogin).packet,
            Request(kUploadLogin, Join({U32(4), Text("CAR1", 32), U32(7),
                                        Text("dir/stored.conf", 260), Zeros(40)})));
}

}  // namespace
}  // namespace test
