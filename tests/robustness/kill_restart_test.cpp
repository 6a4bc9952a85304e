// The game killed at random moments, and two copies of it on one data folder. Each copy is a child
// process that plays the whole game (with the development server inside it) and reports on a pipe every
// reward the server has confirmed and every payment the store has taken; the test kills it with SIGKILL,
// then starts the game again on the same folder and expects every confirmed reward in place, every
// payment counted once, and no file damaged.
//
// QB_KILL_ROUNDS sets the number of kills (a few by default); QB_KILL_VERBOSE shows what the copies told.
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "dev_server.h"
#include "journeys/journey_fixture.h"
#include "platform/desktop/billing/desktop_billing.h"

namespace {

constexpr const char* kDiamonds60 = "org.example.quobbeton.diamonds_60";
constexpr int kDiamondsInPack = 60;

class KillRestart : public JourneyTest {
 protected:
  // What a child has told: the totals after its last confirmed reward, and the store's orders it paid.
  struct Told {
    bool home = false;
    int diamonds = -1, gold = -1, rewards = 0;
    std::set<std::string> paid;
    std::string failure;  // why the copy gave up, when it did
  };

  // The store's payments that the game has not confirmed yet, as the store keeps them on disk.
  std::set<std::string> PendingOnDisk() const {
    std::set<std::string> orders;
    std::ifstream in(dataDir_ / platform::desktop::DesktopBilling::kStateFile);
    if (!in) return orders;
    const Json state = Json::parse(in);
    for (const Json& p : state.at("pending")) orders.insert(p.at("orderId").get<std::string>());
    return orders;
  }

  // Forks a copy of the game that takes gold for adverts in the shop (five a day) until it is killed,
  // writing "home" and then "reward <diamonds> <gold>" lines to the returned pipe, or "failed <why>".
  // With `buyDiamonds` it also buys diamonds from the store before each advert and writes "paid <order>"
  // as soon as the store has taken the payment, before the game has sent the receipt; the server is slow
  // to count the receipt, or with `slowBeforeCounting` false, slow to answer once it has.
  pid_t StartCopy(int& readEnd, bool buyDiamonds, bool slowBeforeCounting = true) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid != 0) {
      ::close(fds[1]);
      readEnd = fds[0];
      return pid;
    }
    ::close(fds[0]);
    auto tell = [fd = fds[1]](const std::string& line) {
      std::string text = line + "\n";
      if (::write(fd, text.data(), text.size()) < 0) ::_exit(4);
    };
    try {
      Launch();
      if (!AtHome()) {
        tell("failed the home screen did not come: " + driver_->Execute("state").dump());
        ::_exit(2);
      }
      tell("home");
      // A slow verification, so that many kills fall between a payment and its confirmation: before the
      // server has counted it, or after.
      if (buyDiamonds)
        app_->server()->SetFault(
            {.kind = slowBeforeCounting ? devserver::FaultKind::Stall : devserver::FaultKind::StallReply,
             .path = "/payment/transaction/verify",
             .times = -1,
             .stall = std::chrono::milliseconds(100)});
      driver_->Execute("tap btnShop");
      driver_->Execute("wait ShopPanel/btnExit");
      for (;;) {
        if (buyDiamonds) BuyDiamonds(tell);
        driver_->Execute("tap gold_ad/btnBuy");
        driver_->Execute("wait btnAdClose");
        Step(4);
        if (driver_->Execute("wait SpinRewardPanel/btnOK")["ok"].get<bool>())
          tell("reward " + std::to_string(user().diamondNum()) + " " + std::to_string(user().goldNum()));
        driver_->Execute("tap SpinRewardPanel/btnOK");
        // An error popup (of a busy database, with two copies) is closed like any other.
        if (Visible("btnOK")) driver_->Execute("tap btnOK");
        Step(1);
      }
    } catch (const std::exception& e) {
      tell(std::string("failed ") + e.what());
      ::_exit(3);
    } catch (...) {
      ::_exit(3);
    }
  }

  // Pays for diamonds at the store's sheet and waits for them. The sheet does not open while the store
  // still holds an earlier payment of the same goods that the game has not confirmed.
  template <class Tell>
  void BuyDiamonds(const Tell& tell) {
    ScrollTo(std::string(kDiamonds60) + "/btnBuy");
    driver_->Execute(std::string("tap ") + kDiamonds60 + "/btnBuy");
    if (driver_->Execute("wait btnStoreBuy")["ok"].get<bool>()) {
      // Taken and on disk in this call; no frame runs before the line is written, so the receipt
      // cannot have been sent yet.
      const std::set<std::string> before = PendingOnDisk();
      app_->billing().Answer(platform::desktop::DesktopBilling::Choice::Buy);
      for (const std::string& order : PendingOnDisk())
        if (!before.count(order)) tell("paid " + order);
      if (driver_->Execute("wait SpinRewardPanel/btnOK")["ok"].get<bool>())
        tell("reward " + std::to_string(user().diamondNum()) + " " + std::to_string(user().goldNum()));
      driver_->Execute("tap SpinRewardPanel/btnOK");
    }
    if (Visible("btnOK")) driver_->Execute("tap btnOK");
    Step(1);
    ScrollTo("gold_ad/btnBuy");
  }

  static Told Read(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    ::close(fd);
    if (std::getenv("QB_KILL_VERBOSE")) std::fprintf(stderr, "the copy told:\n%s", text.c_str());
    Told told;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      std::istringstream words(line);
      std::string word;
      words >> word;
      if (word == "home") told.home = true;
      if (word == "reward" && (words >> told.diamonds >> told.gold)) ++told.rewards;
      if (word == "paid" && (words >> word)) told.paid.insert(word);
      if (word == "failed") std::getline(words, told.failure);
    }
    return told;
  }

  // The exit status when the copy had ended by itself (it could not start, or failed), else -1.
  static int Kill(pid_t pid) {
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) ? -1 : WEXITSTATUS(status);
  }

  std::vector<std::filesystem::path> DamagedFiles() const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dataDir_))
      if (entry.path().filename().string().find("damaged") != std::string::npos)
        found.push_back(entry.path());
    return found;
  }

  // The game starts again on the folder, reaches the home screen, and holds at least the totals told.
  // Given the store's payments, it also counts each of them once: the store keeps none unconfirmed, and
  // the diamonds are the new player's and those of every payment.
  void ExpectRestartKeeps(int diamonds, int gold, std::optional<std::size_t> payments = std::nullopt) {
    LaunchHome();
    if (HasFatalFailure()) return;
    EXPECT_GE(user().diamondNum(), diamonds);
    EXPECT_GE(user().goldNum(), gold);
    if (payments) {
      for (int i = 0; i < 100 && !PendingOnDisk().empty(); ++i) Step(0.1);
      EXPECT_TRUE(PendingOnDisk().empty()) << "a payment was not confirmed after the restart";
      std::ifstream economy(assetsDir_ / "server" / "economy.json");
      const int fresh = Json::parse(economy).at("newPlayer").at("diamonds");
      EXPECT_EQ(user().diamondNum(), fresh + static_cast<int>(*payments) * kDiamondsInPack)
          << *payments << " payments";
    }
    ExpectBarMatchesServer();
    EXPECT_TRUE(DamagedFiles().empty()) << DamagedFiles().front();
    Shutdown();
  }
};

TEST_F(KillRestart, EveryConfirmedRewardSurvivesAKillAtARandomMoment) {
  const char* roundsText = std::getenv("QB_KILL_ROUNDS");
  const int rounds = roundsText ? std::max(1, std::atoi(roundsText)) : 3;
  std::mt19937 rng(97);
  int diamonds = 0, gold = 0, rewards = 0, killedBeforeHome = 0, cutOff = 0;
  std::set<std::string> paid;
  for (int round = 0; round < rounds; ++round) {
    int fd = -1;
    pid_t pid = StartCopy(fd, true, round % 2 == 0);
    ASSERT_GT(pid, 0);
    // Most kills fall in play, some in start-up.
    std::this_thread::sleep_for(
        std::chrono::milliseconds(std::uniform_int_distribution<int>(100, 6000)(rng)));
    const int ended = Kill(pid);
    Told told = Read(fd);
    EXPECT_EQ(ended, -1) << "round " << round << ": the copy ended by itself:" << told.failure;
    killedBeforeHome += !told.home;
    // A payment whose confirmation the kill cut off is still with the store; one taken just before the
    // kill may not have been told.
    const std::set<std::string> pending = PendingOnDisk();
    cutOff += static_cast<int>(pending.size());
    paid.insert(told.paid.begin(), told.paid.end());
    paid.insert(pending.begin(), pending.end());
    if (told.rewards > 0) {
      EXPECT_GE(told.diamonds, diamonds) << "round " << round << ": a confirmed reward went missing";
      EXPECT_GE(told.gold, gold) << "round " << round;
      diamonds = std::max(diamonds, told.diamonds);
      gold = std::max(gold, told.gold);
      rewards += told.rewards;
    }
  }
  ExpectRestartKeeps(diamonds, gold, paid.size());
  std::fprintf(
      stderr,
      "kills: %d (%d in start-up), confirmed rewards: %d, diamonds %d, gold %d, payments %zu (%d left "
      "unconfirmed by a kill)\n",
      rounds, killedBeforeHome, rewards, diamonds, gold, paid.size(), cutOff);
}

TEST_F(KillRestart, TwoCopiesOnOneDataFolderDamageNothing) {
  int fds[2] = {-1, -1};
  pid_t pids[2];
  for (int i = 0; i < 2; ++i) {
    pids[i] = StartCopy(fds[i], false);
    ASSERT_GT(pids[i], 0);
  }
  std::this_thread::sleep_for(std::chrono::seconds(8));
  // Both start and play on; neither may damage what the other keeps.
  int diamonds = 0, gold = 0;
  for (int i = 0; i < 2; ++i) {
    const int ended = Kill(pids[i]);
    Told told = Read(fds[i]);
    EXPECT_EQ(ended, -1) << "copy " << i << " ended by itself:" << told.failure;
    std::fprintf(stderr, "copy %d: %d rewards\n", i, told.rewards);
    diamonds = std::max(diamonds, told.diamonds);
    gold = std::max(gold, told.gold);
  }
  ExpectRestartKeeps(diamonds, gold);
}

}  // namespace
