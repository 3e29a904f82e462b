#include "support/mirrel/client.h"

#include "core/library/exports.h"

namespace mirrel {

bool Client::Start() {
  if (thread_.IsCurrent()) return true;
  const std::lock_guard control(controlLock_);
  if (thread_.IsHeld()) return true;
  SetRunning(true);
  if (thread_.Start([this] { Deliver(); })) return true;
  SetRunning(false);
  return false;
}

bool Client::Stop() {
  if (thread_.IsCurrent()) return false;
  const std::lock_guard control(controlLock_);
  SetRunning(false);
  thread_.Stop();

  // Their callbacks may belong to a library that is about to be unloaded.
  const std::lock_guard lock(lock_);
  for (const auto& [handle, subscription] : subscriptions_) subscription->Stop();
  return true;
}

void Client::SetSession(std::string_view session) {
  const std::lock_guard lock(lock_);
  session_ = session;
}

ClientHandle Client::Open(int type) {
  const auto subscription = std::make_shared<Subscription>(type);
  const std::lock_guard lock(lock_);
  subscriptions_[++lastHandle_] = subscription;
  return lastHandle_;
}

bool Client::Close(ClientHandle handle) {
  std::unique_lock lock(lock_);
  const auto entry = subscriptions_.extract(handle);
  lock.unlock();
  if (entry.empty()) return false;
  entry.mapped()->Stop();
  return true;
}

void Client::Forget() {
  std::unique_lock lock(lock_);
  const auto forgotten = std::move(subscriptions_);
  subscriptions_.clear();
  lock.unlock();
}

std::shared_ptr<Subscription> Client::Find(ClientHandle handle) {
  const std::lock_guard lock(lock_);
  return subscriptions_.contains(handle) ? subscriptions_.at(handle) : nullptr;
}

bool Client::Post(Item item) {
  Delivery delivery{std::move(item)};
  const std::lock_guard lock(lock_);
  if (!running_ || waiting_.size() >= MIRREL_MAX_WAITING) return false;
  for (const auto& [handle, subscription] : subscriptions_) {
    if (subscription->Wants(delivery.item)) delivery.receivers.push_back(subscription);
  }
  if (delivery.receivers.empty()) return true;
  waiting_.push_back(std::move(delivery));
  changed_.notify_one();
  return true;
}

void Client::SetRunning(bool running) {
  const std::lock_guard lock(lock_);
  running_ = running;
  waiting_.clear();
  changed_.notify_one();
}

void Client::Deliver() {
  while (true) {
    std::unique_lock lock(lock_);
    changed_.wait(lock, [this] { return !running_ || !waiting_.empty(); });
    if (!running_) return;
    const Delivery delivery = std::move(waiting_.front());
    waiting_.pop_front();
    lock.unlock();

    for (const auto& receiver : delivery.receivers) {
      core::Guarded([&] { receiver->DeliverIfWanted(delivery.item); });
    }
  }
}

}  // namespace mirrel
