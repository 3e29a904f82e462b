#include "sim/services/recordings.h"
#include "tests/media/media_fixture.h"

namespace test {
namespace {

using namespace sim;

class Snapshot : public MediaTest {
 protected:
  using Pictures = Journal<std::pair<Bytes, std::uint32_t>>;

  Snapshot() {
    STRAVO_SNOpenSnapshot(&snapshot, "BUS12", 3);
    STRAVO_SNSetSnapMsgCB(snapshot, &messages, CodeMessages::Record);
    STRAVO_SNSetSnapDataCB(snapshot, &pictures, OnPicture);
  }
  ~Snapshot() override { STRAVO_SNCloseSnapshot(snapshot); }

  static void CLIENT_CALL OnPicture(const std::uint8_t* picture, std::uint32_t length,
                                    std::uint32_t value, void* user) {
    static_cast<Pictures*>(user)->Add({Bytes(picture, picture + length), value});
  }

  ClientHandle snapshot = 0;
  Pictures pictures;
};

TEST_F(Snapshot, FetchesAPictureForEachStart) {
  const Bytes picture = Noise(10240 - 16);
  ServeSnapshots(platform, picture);
  for (std::size_t run = 1; run <= 2; ++run) {
    messages.Clear();
    EXPECT_EQ(STRAVO_SNStopSnapshot(snapshot), 1);
    EXPECT_EQ(STRAVO_SNStartSnapshot(snapshot), 0);
    EXPECT_EQ(messages.Await(2), (Codes{-5, -12}));
    EXPECT_EQ(pictures.All(), Pictures::Entries(run, {picture, 0}));
    EXPECT_EQ(STRAVO_SNStartSnapshot(snapshot), 1);
    EXPECT_EQ(STRAVO_SNStopSnapshot(snapshot), 0);
  }

  const Bytes request = Join({U32(1), Text("BUS12", 32), U32(3), Zeros(324)});
  EXPECT_EQ(platform.directory.AwaitRequest(kDataLookup).packet,
            (Packet{3, 1, Join({U32(2), request}), kSession, 1}));
  EXPECT_EQ(platform.data.AwaitRequest(kSnapshotStream).packet,
            (Packet{3, 5, request, kSession, 1}));
}

TEST_F(Snapshot, HandsOnOnlyPicturesAndHangsUpAtTheEndOrAStatus) {
  const std::pair<Bytes, int> endings[] = {{FrameBytes(kEndFrame), -12},
                                           {FrameBytes(kStatusFrame, U32(26)), -11}};
  std::size_t run = 0;
  for (const auto& [ending, code] : endings) {
    messages.Clear();
    pictures.Clear();
    platform.data.AnswerRequest(
        kSnapshotStream, 0, {},
        Join({DataFrameBytes(7, 3, Text("one")), DataFrameBytes(0, 1, Text("other kind")),
              FrameBytes(kDataFrame, Join({U32(0), U8(3)})), FrameBytes(kAudioFrame, Zeros(20)),
              DataFrameBytes(8, 3, Text("two")), ending, DataFrameBytes(9, 3, Text("late"))}));
    STRAVO_SNStartSnapshot(snapshot);

    const auto connection = platform.data.AwaitRequest(kSnapshotStream, run++).connection;
    ASSERT_TRUE(connection->AwaitOver());
    EXPECT_EQ(connection->frames().All(), std::vector{Frame{kStopFrame}});
    EXPECT_EQ(messages.All(), (Codes{-5, code}));
    EXPECT_EQ(pictures.All(), (Pictures::Entries{{Text("one"), 7}, {Text("two"), 8}}));
    EXPECT_EQ(STRAVO_SNStopSnapshot(snapshot), 0);
  }
}

}  // namespace
}  // namespace test
