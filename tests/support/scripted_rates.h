#pragma once
// The network seam of the bank's rates, scripted: a fetch is recorded and waits until the
// test answers it, as the network would later from the event loop.
//
//   f.rates.AnswerBody(RiksbankFixture("latest_group130.json"));
//   f.rates.AnswerFailure("Riksbanken svarade inte ...");
#include <gtest/gtest.h>

#include <QByteArray>
#include <QUrl>
#include <string>
#include <vector>

#include "currency/ui/rate_fetch.h"
#include "support/fixtures.h"  // RiksbankFixture, the answers these tests script

namespace numora::testing {

class ScriptedRateFetcher : public RateFetcher {
 public:
  void Fetch(const QUrl& url, const QByteArray& key, Done done) override {
    urls.push_back(url);
    keys.push_back(key);
    pending_ = std::move(done);
  }
  void Cancel() override {
    if (pending_) ++cancels;
    pending_ = nullptr;
  }

  bool Waiting() const { return static_cast<bool>(pending_); }
  void Answer(const FetchResult& result) {
    Done done = std::move(pending_);
    pending_ = nullptr;
    ASSERT_TRUE(done) << "no fetch is waiting for an answer";
    done(result);
  }
  void AnswerBody(const std::string& body) { Answer({true, body, {}}); }
  void AnswerFailure(const QString& message) { Answer({false, {}, message}); }

  std::vector<QUrl> urls;  // every fetch, in order
  std::vector<QByteArray> keys;
  int cancels = 0;  // fetches cancelled while they waited

 private:
  Done pending_;
};

}  // namespace numora::testing
