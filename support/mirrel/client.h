#pragma once

#include <condition_variable>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "core/sync/work_thread.h"
#include "support/mirrel/subscription.h"

namespace mirrel {

// Owns the session, the subscriptions, the waiting items and the thread that delivers them. Any
// thread may call it.
class Client {
 public:
  bool Start();
  // False, and nothing happens, when the caller is a callback.
  bool Stop();

  void SetSession(std::string_view session);

  ClientHandle Open(int type);
  bool Close(ClientHandle handle);
  // Forgets every subscription; for a library that is being unloaded, after Stop.
  void Forget();
  // Null for a handle that is not open.
  std::shared_ptr<Subscription> Find(ClientHandle handle);

  bool Post(Item item);

 private:
  struct Delivery {
    Item item;
    std::vector<std::shared_ptr<Subscription>> receivers;
  };

  void SetRunning(bool running);
  void Deliver();

  std::mutex controlLock_;  // held while the thread is being started or stopped
  core::CWorkThread thread_;

  std::mutex lock_;
  std::condition_variable changed_;
  bool running_ = false;
  std::string session_;
  std::map<ClientHandle, std::shared_ptr<Subscription>> subscriptions_;
  ClientHandle lastHandle_ = 0;
  std::list<Delivery> waiting_;
};

}  // namespace mirrel
