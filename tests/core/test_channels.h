#pragma once

#include <gtest/gtest.h>

#include "core/channel/data_recv.h"
#include "core/channel/dir_recv.h"
#include "sim/platform.h"
#include "tests/harness/waiting.h"

namespace test {

inline constexpr char kSession[] = "0123456789abcdef0123456789abcdefTOOLONG";
inline constexpr sim::Route kConfigStream = sim::DataStream(4);
inline constexpr sim::Route kQuery{4, 3};

using Messages = ChannelMessages::Entries;

// The two receiving bases at their barest, asking a simulated platform.
class ChannelFixture : public testing::Test, public core::ServerSource {
 protected:
  // Each data frame is noted as it stood on the wire after its header.
  template <class Base>
  struct Noting : Base {
    explicit Noting(ChannelFixture& fixture) : Base(fixture) {
      this->SetMsgCallBack(&fixture.messages_, ChannelMessages::Record);
    }
    void OnRecvData(const core::DataFrame& frame) override {
      frames.Add(core::Concat(frame.words, frame.data));
    }
    sim::Journal<sim::Bytes> frames;
  };

  struct DataChannel : Noting<core::CIDataRecv> {
    explicit DataChannel(ChannelFixture& fixture) : Noting(fixture) {
      SetRequest("CAR1", core::STREAM_REQ_GET_DEV_CFG);
    }
    void DoReconnect() override { ++rounds; }
    std::atomic<int> rounds = 0;
  };

  struct QueryChannel : Noting<core::CIDirRecv> {
    using CIDirRecv::EnableLookup;
    using Noting::Noting;
    Attempt SendRequest() override {
      return SendQuery({core::CmdType::kQuery, 3}, core::TextBytes("what"), NET_ERR_RETRY_RECV);
    }
  };

  void TearDown() override {
    data_.Stop();
    query_.Stop();
  }

  std::string GetSvrIP() const override { return platform_.directory.address(); }
  std::uint16_t GetSvrPort() const override { return platform_.directory.port(); }
  std::string GetSession() const override { return kSession; }

  sim::Platform platform_;
  ChannelMessages messages_;
  DataChannel data_{*this};
  QueryChannel query_{*this};
};

}  // namespace test
