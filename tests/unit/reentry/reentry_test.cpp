// The host may call the module back from inside any request and release any
// object then. Each blank operation, window command and print is run once
// undisturbed to learn how many requests it makes, then again with the host
// re-entering at each of those requests in turn: releasing the blank, the
// window's blank, the call or the session, hiding or showing the window.
// Afterwards the released objects are gone, the rest answer, and the window
// holds no blank that is gone (run under the sanitizer build to see misuse).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blank/rmt_blank.h"
#include "conference/conference_mtf.h"
#include "conference/fm_conference_mtf.h"
#include "frame/object_hold.h"
#include "frame/object_manager.h"
#include "frame/order_window.h"
#include "frame/plugin_descriptor.h"
#include "reentering_host.h"
#include "standard/custom_mtf5.h"
#include "standard/fm_custom_mtf5.h"
#include "ui/kit/edit.h"
#include "ui/kit/list_box.h"
#include "ui/fm_custom_mtf.h"
#include "ui/kit/application.h"
#include "ui/kit/keys.h"
#include "ui/kit/scripted_modal_driver.h"
#include "ui/kit/string_grid.h"

namespace roundup::testing {
namespace {

struct Operation {
  const char* name;
  std::uint32_t message;
  std::uint32_t record_size;  // 0: no record
  std::int32_t arg;           // the int32 at 9
  bool shown_first;           // the blank is in the window before the operation
};

const Operation kOperations[] = {
    {"show", PT_MSG_BLANK_SHOW_IN_WINDOW, 13, 0, false},
    {"show again", PT_MSG_BLANK_SHOW_IN_WINDOW, 13, 0, true},
    {"hide", PT_MSG_BLANK_HIDE_WINDOW, 0, 0, true},
    {"attach call", PT_MSG_BLANK_CALL_ATTACHED, 13, static_cast<std::int32_t>(kCall), true},
    {"detach call", PT_MSG_BLANK_CALL_DETACHED, 13, static_cast<std::int32_t>(kCall), true},
    {"check time limit", PT_MSG_BLANK_CHECK_TIME_LIMIT, 13, 0, true},
    {"refresh window", PT_MSG_BLANK_REFRESH_WINDOW, 0, 0, true},
    {"refresh state", PT_MSG_BLANK_REFRESH_STATE, 0, 0, true},
    {"archive", PT_MSG_BLANK_ARCHIVE, 13, 0, true},
    {"annul", PT_MSG_BLANK_ANNUL, 13, 0, false},
    {"postpone", PT_MSG_BLANK_POSTPONE, 13, 0, true},
    {"save text", PT_MSG_BLANK_SAVE_TEXT, 600, 500, true},
};

class Reentry : public ::testing::Test {
 protected:
  // The host's turns; `b` is the blank operated on, `a` the other one.
  struct TurnKind {
    const char* name;
    bool releases_b;
    void (Reentry::*run)();
  };

  void TearDown() override {
    if (started_) Stop();
  }

  void Start() {
    ReenteringHost::Current() = &host_;
    host_.Reset();
    std::int32_t kind = 0, result = -5;
    const char* name = nullptr;
    ASSERT_EQ(PT_Initialize(0x1234, &kind, &name, &ReenteringHost::Callback, &result), 1);
    started_ = true;
    a_ = Create(0x701);
    b_ = Create(0x702);
  }
  void Stop() {
    std::int32_t result = -5;
    PT_Finalize(&result);
    started_ = false;
    EXPECT_EQ(PendingReleasedCount(), 0);
    ReenteringHost::Current() = nullptr;
  }

  std::uint32_t Create(std::uint32_t host_handle) {
    Record r(37);
    r.SetI32(9, static_cast<std::int32_t>(host_handle));
    r.SetI32(13, static_cast<std::int32_t>(kSession));
    r.SetI32(17, 5);
    r.SetI32(21, 1);
    EXPECT_EQ(PT_ProcessMessage(0, PT_MSG_CREATE_BLANK, r.data(), nullptr), 1);
    return static_cast<std::uint32_t>(r.I32(33));
  }

  std::uint8_t Send(std::uintptr_t handle, std::uint32_t message, std::uint32_t size = 0,
                    std::int32_t arg = 0, std::int32_t* result = nullptr) {
    if (size == 0) return PT_ProcessMessage(handle, message, nullptr, result);
    Record r(size);
    r.SetI32(9, arg);
    return PT_ProcessMessage(handle, message, r.data(), result);
  }
  void Release(std::uintptr_t handle) { Send(handle, PT_MSG_RELEASE_OBJECT); }
  void Show(std::uint32_t blank) { Send(blank, PT_MSG_BLANK_SHOW_IN_WINDOW, 13); }

  // The turns.
  void ReleaseB() { Release(b_); }
  void ReleaseA() { Release(a_); }
  void ReleaseCall() { Release(kCall); }
  void ReleaseSession() { Release(kSession); }
  void HideWindowThenReleaseB() {
    Send(0, PT_MSG_WINDOW_HIDE);
    Release(b_);
  }
  void ShowBAnewThenReleaseIt() {
    Show(b_);
    Release(b_);
  }
  void ShowStored() {
    const std::string text = "N=1\r\n";
    Record r(21 + static_cast<std::uint32_t>(text.size()) + 1);
    r.SetI32(13, static_cast<std::int32_t>(text.size()) + 1);
    r.SetI32(17, 21);
    std::memcpy(static_cast<std::uint8_t*>(r.data()) + 21, text.c_str(), text.size() + 1);
    PT_ProcessMessage(0, PT_MSG_WINDOW_SHOW_STORED, r.data(), nullptr);
  }
  void ReleaseEverything() {
    Release(a_);
    Release(b_);
    Release(kCall);
    Release(kSession);
  }

  static const std::vector<TurnKind>& Turns() {
    static const std::vector<TurnKind> turns = {
        {"release the blank", true, &Reentry::ReleaseB},
        {"release the other blank", false, &Reentry::ReleaseA},
        {"release the call", false, &Reentry::ReleaseCall},
        {"release the session", false, &Reentry::ReleaseSession},
        {"hide the window, then release the blank", true, &Reentry::HideWindowThenReleaseB},
        {"show the blank anew, then release it", true, &Reentry::ShowBAnewThenReleaseIt},
        {"show a stored blank", false, &Reentry::ShowStored},
        {"release everything", true, &Reentry::ReleaseEverything},
    };
    return turns;
  }

  // After the operation: a released blank answers "not found", a live one
  // answers; the window holds nothing that is gone and still works.
  void CheckAfterwards(bool b_released) {
    EXPECT_EQ(PendingReleasedCount(), 0) << "a released object outlived the message";
    std::int32_t result = -5;
    EXPECT_EQ(Send(b_, PT_MSG_BLANK_TIMER, 0, 0, &result), b_released ? 0 : 1);
    EXPECT_EQ(result, b_released ? 4 : 0);

    tOrderWindow* window = Plugin().MainWindow;
    ASSERT_NE(window, nullptr);
    tRMTBlank* bound = window->CurrentBlank();
    tObjectManager* registry = ModuleRegistry();
    auto* preview = dynamic_cast<TfmCustomMTF*>(window)->PreviewBlank();
    const bool known = bound == nullptr || bound == preview || bound == registry->FindBlank(a_) ||
                       bound == registry->FindBlank(b_);
    EXPECT_TRUE(known) << "the window holds a blank that is gone";

    // The window and both blanks are used once more, as a host would.
    Show(a_);
    Show(b_);
    Send(b_, PT_MSG_BLANK_HIDE_WINDOW);
    Send(0, PT_MSG_WINDOW_HIDE);
    Send(0, PT_MSG_WINDOW_ANCHOR, 17);
  }

  // Runs `operation` once to count its requests, then once per request and turn.
  template <class Setup, class Operate>
  void AtEveryRequest(const std::string& what, Setup setup, Operate operate) {
    Start();
    setup();
    host_.Reset();
    operate();
    const int requests = host_.RequestCount();
    Stop();
    ASSERT_GT(requests, 0) << what << " asks the host nothing";
    for (const TurnKind& turn : Turns()) {
      for (int k = 0; k < requests; ++k) {
        SCOPED_TRACE(what + ": " + turn.name + " at request " + std::to_string(k));
        Start();
        setup();
        host_.Reset();
        host_.ReenterAt(k, [this, &turn] { (this->*turn.run)(); });
        operate();
        CheckAfterwards(turn.releases_b && host_.Reentered());
        Stop();
        if (HasFatalFailure()) return;
      }
    }
  }

  ReenteringHost host_;
  bool started_ = false;
  std::uint32_t a_ = 0;
  std::uint32_t b_ = 0;
};

TEST_F(Reentry, BlankMessagesSurviveTheHostReleasingAtAnyRequest) {
  for (const Operation& op : kOperations) {
    AtEveryRequest(
        op.name,
        [&] {
          Show(a_);
          if (op.shown_first) Show(b_);
        },
        [&] {
          // The answer depends on the turn; only that it comes back matters here.
          Send(b_, op.message, op.record_size, op.arg);
        });
    if (HasFatalFailure()) return;
  }
}

TEST_F(Reentry, CallHandlingSurvivesTheHostReleasingAtAnyRequest) {
  // The call is attached to the blank in a talk; each handler asks the host
  // about the call, its channel, the connection and the tariff server.
  struct Case {
    const char* name;
    char party;
    std::uint32_t message;
    std::uint32_t record_size;
    std::int32_t arg;
  };
  const Case cases[] = {
      {"timer", 'B', PT_MSG_BLANK_TIMER, 0, 0},
      {"call attached as A", 'A', PT_MSG_BLANK_CALL_ATTACHED, 13, static_cast<std::int32_t>(kCall)},
      {"call released as A", 'A', PT_MSG_BLANK_CALL_RELEASED, 13, static_cast<std::int32_t>(kCall)},
      {"call released as B", 'B', PT_MSG_BLANK_CALL_RELEASED, 13, static_cast<std::int32_t>(kCall)},
      {"call answered", 'B', PT_MSG_BLANK_CALL_ANSWERED, 13, static_cast<std::int32_t>(kCall)},
      {"call answered as A", 'A', PT_MSG_BLANK_CALL_ANSWERED, 13, static_cast<std::int32_t>(kCall)},
      {"call answered as C", 'C', PT_MSG_BLANK_CALL_ANSWERED, 13, static_cast<std::int32_t>(kCall)},
      {"call released as C", 'C', PT_MSG_BLANK_CALL_RELEASED, 13, static_cast<std::int32_t>(kCall)},
      {"prepare dial", 'B', PT_MSG_BLANK_PREPARE_DIAL, 0, 0},
      {"prepare dial as A", 'A', PT_MSG_BLANK_PREPARE_DIAL, 0, 0},
      {"check time limit", 'B', PT_MSG_BLANK_CHECK_TIME_LIMIT, 13, 0},
      {"can continue", 'B', PT_MSG_BLANK_CAN_CONTINUE_TALK, 13, 0},
      {"retariff", 'B', PT_MSG_BLANK_RETARIFF_TALK, 0, 0},
      {"checkpoint", 'B', PT_MSG_BLANK_TALK_CHECKPOINT, 13, 1},
      {"talk ended", 'B', PT_MSG_BLANK_TALK_ENDED, 14, 1},
      {"resync tariff", 'B', PT_MSG_BLANK_RESYNC_TARIFF, 0, 0},
  };
  host_.attach_calls = true;
  for (const Case& c : cases) {
    host_.party = c.party;
    AtEveryRequest(
        c.name, [&] { Show(b_); }, [&] { Send(b_, c.message, c.record_size, c.arg); });
    if (HasFatalFailure()) return;
  }
}

TEST_F(Reentry, TheSwitchConferenceSurvivesTheHostReleasingAtAnyRequest) {
  // A conference creates the switch's conference on the first join, adds the
  // waiting calls when the host reports it, and adds a later join at once.
  auto join = [this] { Send(b_, PT_MSG_BLANK_CALL_JOINED, 13, static_cast<std::int32_t>(kCall)); };
  auto report = [this] {
    Record r(PT_USER_CONF_MIN);
    r.SetI32(PT_USER_CONF_CONFERENCE, kUserConference);
    r.SetI32(PT_USER_CONF_COUNT, 1);
    r.SetI32(PT_USER_CONF_VALUES, 17);
    PT_ProcessMessage(b_, PT_MSG_BLANK_USER_CONFERENCE, r.data(), nullptr);
  };
  host_.attach_calls = true;
  host_.party = 'C';
  AtEveryRequest("create the conference", [&] { Show(b_); }, join);
  if (HasFatalFailure()) return;
  AtEveryRequest(
      "add the waiting calls",
      [&] {
        Show(b_);
        join();
      },
      report);
  if (HasFatalFailure()) return;
  AtEveryRequest(
      "add a joining call",
      [&] {
        Show(b_);
        join();
        report();
      },
      join);
  if (HasFatalFailure()) return;
  // The dial addresses of the called parties (a blank without parties offers
  // none and asks nothing).
  for (const char letter : {'B', 'C'}) {
    AtEveryRequest(
        std::string("dial addresses of ") + letter,
        [&] {
          Show(b_);
          auto* blank = dynamic_cast<tConferenceMTF*>(ModuleRegistry()->FindBlank(b_));
          ASSERT_NE(blank, nullptr);
          blank->SetDestCode("482");
          blank->ConfPhones().SetParty(0, {"111,*2", "", "", ""});
          blank->ConfPhones().SetParty(1, {"333", "", "", ""});
        },
        [&] { Send(b_, PT_MSG_BLANK_DIAL_ADDRESSES, 4425, letter); });
    if (HasFatalFailure()) return;
  }
}

TEST_F(Reentry, TheLongestTalkSurvivesTheHostReleasingAtAnyRequest) {
  // Reading the longest talk asks the host for the key, the zone and the tariff
  // server's answers; the host may answer any of them by releasing the blank or
  // its window's blank.
  AtEveryRequest(
      "longest talk",
      [&] {
        Show(a_);
        Show(b_);
      },
      [&] {
        Record r(PT_PROPERTY_MIN + 64);
        r.SetI32(PT_PROPERTY_ID, PT_PROP_MAX_TALK_DURATION);
        r.SetI32(PT_PROPERTY_LENGTH, 64);
        r.SetI32(PT_PROPERTY_DATA_OFFSET, PT_PROPERTY_MIN);
        PT_ProcessMessage(b_, PT_MSG_BLANK_GET_PROPERTY, r.data(), nullptr);
      });
}

TEST_F(Reentry, PrintingSurvivesTheBlankReleasedWhileTheEngineAsksForMacros) {
  // Outside any message, as the window's print command runs: only the hold
  // keeps the blank. The engine asks for a macro value before and after the
  // host releases the blank; the second question finds no blank.
  auto macro_value = [this](std::int32_t* result) {
    Record r(66 + 40);
    r.SetI32(9, static_cast<std::int32_t>(b_));
    std::memcpy(static_cast<std::uint8_t*>(r.data()) + 13, "NUMBER", 7);
    r.SetI32(54, 40);
    r.SetI32(58, 66);
    return PT_ProcessMessage(0, PT_MSG_MACRO_VALUE, r.data(), result);
  };
  for (const bool form : {false, true}) {
    SCOPED_TRACE(form ? "print form" : "print");
    AtEveryRequest(
        form ? "print form" : "print", [] {},
        [&] {
          tRMTBlank* blank = ModuleRegistry()->FindBlank(b_);
          ASSERT_NE(blank, nullptr);
          form ? blank->PrintForm(7) : blank->Print();
        });
    Start();
    host_.ReenterAt(1, [&] {  // the print request itself
      std::int32_t result = -5;
      EXPECT_EQ(macro_value(&result), 1);
      Release(b_);
      EXPECT_EQ(macro_value(&result), 0);
      EXPECT_EQ(result, 4);
    });
    tRMTBlank* blank = ModuleRegistry()->FindBlank(b_);
    form ? blank->PrintForm(7) : blank->Print();
    EXPECT_TRUE(host_.Reentered());
    EXPECT_EQ(ModuleRegistry()->FindBlank(b_), nullptr);
    EXPECT_EQ(PendingReleasedCount(), 0);
    Stop();
  }
}

TEST_F(Reentry, WindowCommandsSurviveTheHostReleasingAtAnyRequest) {
  // The operator's keys reach the window outside any message.
  struct Command {
    const char* name;
    kit::Key key;
    kit::ShiftState shift;
  };
  const Command commands[] = {
      {"archive", kit::keys::kEnd, {}},
      {"annul", kit::keys::kDelete, {}},
      {"postpone", kit::keys::kHome, {}},
      {"execute", kit::keys::kPageUp, {}},
      {"attach as A", kit::keys::kPageUp, kit::kCtrl},
      {"return to the queue", kit::keys::kEscape, {}},
  };
  for (const Command& c : commands) {
    AtEveryRequest(
        c.name, [&] { Show(b_); },
        [&] {
          kit::ScriptedModalDriver driver;
          driver.Then(kit::ModalAction::PressKey(kit::keys::kReturn));
          kit::ScopedModalDriver scope(driver);
          dynamic_cast<TfmCustomMTF&>(*Plugin().MainWindow).PressKey(c.key, c.shift);
        });
    if (HasFatalFailure()) return;
  }
}

TEST_F(Reentry, ThePayerSurvivesTheHostReleasingAtAnyRequest) {
  // Outside any message, as the window's exit handlers set them: the payer's
  // authorisation, the phone tests behind the alert marks and the refusal shown.
  AtEveryRequest(
      "payer", [&] { Show(b_); },
      [&] {
        auto* blank = dynamic_cast<tConferenceMTF*>(ModuleRegistry()->FindBlank(b_));
        ASSERT_NE(blank, nullptr);
        tObjectHold hold(blank);
        blank->SetCliPhone("4951234567");
        if (hold.Alive()) blank->SetLocPhones("4951234567,4957654321");
      });
}

TEST_F(Reentry, ThePartyLegsSurviveTheHostReleasingAtAnyRequest) {
  // Outside any message, as the window's cell editors and the commands run them:
  // a party's leg opened on its call, priced, edited, stopped and closed.
  host_.attach_calls = true;
  host_.party = 'B';
  auto conference = [this] {
    return dynamic_cast<tConferenceMTF*>(ModuleRegistry()->FindBlank(b_));
  };
  AtEveryRequest(
      "party legs",
      [&] {
        Show(b_);
        conference()->ConfPhones().SetParty(0, {"88121001", "", "N1", "S1"});
      },
      [&] {
        tConferenceMTF* blank = conference();
        ASSERT_NE(blank, nullptr);
        tObjectHold hold(blank);
        blank->StartPartyService('B');
        if (hold.Alive()) blank->SetPartyServices(0, "S1,S2");
        if (hold.Alive()) blank->GetPartyMaxTalkDuration('B');
        if (hold.Alive()) blank->UpdateServices();
        if (hold.Alive()) blank->StopPartyService(0, 'B');
        if (hold.Alive()) blank->CloseAllPartyServices(true);
        if (hold.Alive()) blank->CloseServiceA(0, {}, true);
      });
}

TEST_F(Reentry, CreatingABlankSurvivesTheHostReleasingAtAnyRequest) {
  // A new conference loads the account groups and, from a stored text, tests its
  // calling phones; the host may release the other blanks meanwhile.
  AtEveryRequest(
      "create", [&] { Show(b_); },
      [&] {
        const std::string text = "12=4951234567,4957654321\r\n";
        Record r(37 + static_cast<std::uint32_t>(text.size()));
        r.SetI32(9, 0x703);
        r.SetI32(13, static_cast<std::int32_t>(kSession));
        r.SetI32(17, 5);
        r.SetI32(21, 1);
        r.SetI32(25, static_cast<std::int32_t>(text.size()));
        r.SetI32(29, 37);
        std::memcpy(static_cast<std::uint8_t*>(r.data()) + 37, text.data(), text.size());
        PT_ProcessMessage(0, PT_MSG_CREATE_BLANK, r.data(), nullptr);
      });
}

TEST_F(Reentry, PartyCaptionsAndStoredRowsSurviveTheHostReleasingAtAnyRequest) {
  for (const std::int32_t kind : {0, 1}) {
    AtEveryRequest(
        "party caption " + std::to_string(kind), [&] { Show(b_); },
        [&] {
          Record r(PT_PARTY_TEXT_MIN);
          r.SetI32(PT_PARTY_TEXT_KIND, kind);
          r[PT_PARTY_TEXT_LETTER] = 'A';
          PT_ProcessMessage(b_, PT_MSG_BLANK_PARTY_TEXT, r.data(), nullptr);
        });
    if (HasFatalFailure()) return;
  }
  AtEveryRequest(
      "stored row", [&] { Show(b_); },
      [&] {
        const std::string text = "12=555\r\np0=111\r\n";
        Record r(PT_DESCRIBE_MIN + static_cast<std::uint32_t>(text.size()));
        r.SetI32(PT_DESCRIBE_DATA_LENGTH, static_cast<std::int32_t>(text.size()));
        r.SetI32(PT_DESCRIBE_DATA_OFFSET, static_cast<std::int32_t>(PT_DESCRIBE_MIN));
        std::memcpy(static_cast<std::uint8_t*>(r.data()) + PT_DESCRIBE_MIN, text.data(),
                    text.size());
        PT_ProcessMessage(0, PT_MSG_WINDOW_DESCRIBE_STORED, r.data(), nullptr);
      });
}

TEST_F(Reentry, ABlankReleasedWhileItIsBeingShownLeavesTheWindowEmpty) {
  // The case as the host met it: released from inside the order-number request
  // of its own binding; the window must not keep it.
  Start();
  host_.Reset();
  Show(b_);
  const int order_number = host_.IndexOf(PT_REQ_BLANK_ORDER_NUMBER);
  ASSERT_GE(order_number, 0);
  Stop();

  Start();
  host_.Reset();
  host_.ReenterAt(order_number, [this] { ReleaseB(); });
  std::int32_t result = -5;
  Record r(13);
  EXPECT_EQ(PT_ProcessMessage(b_, PT_MSG_BLANK_SHOW_IN_WINDOW, r.data(), &result), 1);
  EXPECT_TRUE(host_.Reentered());
  EXPECT_EQ(Plugin().MainWindow->CurrentBlank(), nullptr);
  EXPECT_FALSE(Plugin().MainWindow->IsVisible());
  EXPECT_EQ(ModuleRegistry()->FindBlank(b_), nullptr);
  EXPECT_EQ(PendingReleasedCount(), 0);
  Stop();
}

TEST_F(Reentry, TheStandardWindowSurvivesTheHostReleasingAtAnyRequest) {
  // The operator leaves the looked-up fields, changes a chosen list and runs
  // the commit and the tariff view in a standard window holding the blank.
  struct Action {
    const char* name;
    void (*act)(TfmCustomMTF5& w);
  };
  const Action actions[] = {
      {"leave the place", [](TfmCustomMTF5& w) {
         w.FocusControl(&w.edDestPlace());
         w.Type("X");
         w.PressKey(kit::keys::kReturn);
       }},
      {"leave the code", [](TfmCustomMTF5& w) {
         w.FocusControl(&w.edDestCode());
         w.Type("812");
         w.PressKey(kit::keys::kTab);
       }},
      {"leave the name", [](TfmCustomMTF5& w) {
         w.FocusControl(&w.edDestName());
         w.Type("P");
         w.PressKey(kit::keys::kTab);
       }},
      {"leave the phones", [](TfmCustomMTF5& w) {
         w.FocusControl(&w.edLocPhones());
         w.Type(" 123");
         w.PressKey(kit::keys::kTab);
       }},
      {"services and commit", [](TfmCustomMTF5& w) {
         w.ApplyServices("S");
         w.CommitActiveEdit();
         w.ShowTalkAndCost();
         w.UpdateEnabledState();
       }},
  };
  for (const Action& a : actions) {
    AtEveryRequest(
        a.name, [] {},
        [&] {
          // The standard window stands in as the module's window meanwhile, so
          // that the host's turns show and hide the window that acts.
          std::unique_ptr<TfmCustomMTF5> w = TfmCustomMTF::MakeForm<TfmCustomMTF5>();
          tOrderWindow* module_window = Plugin().MainWindow;
          module_window->BindBlank(nullptr);
          Plugin().MainWindow = w.get();
          w->BindBlank(ModuleRegistry()->FindBlank(b_));
          a.act(*w);
          tRMTBlank* bound = w->CurrentBlank();
          EXPECT_TRUE(bound == nullptr || bound == w->PreviewBlank() || bound == ModuleRegistry()->FindBlank(a_) ||
                      bound == ModuleRegistry()->FindBlank(b_))
              << "the standard window holds a blank that is gone";
          w->BindBlank(nullptr);
          Plugin().MainWindow = module_window;
          w->BeforeDestroy();
          // No blank keeps the window that is about to go.
          for (HostHandle h : {a_, b_}) {
            tRMTBlank* left = ModuleRegistry()->FindBlank(h);
            EXPECT_TRUE(left == nullptr || left->GetWindow() != w.get()) << "blank " << h << " keeps the window";
          }
        });
    if (HasFatalFailure()) return;
  }
}

TEST_F(Reentry, TheConferenceWindowSurvivesTheHostReleasingAtAnyRequest) {
  // The operator types a payer, then works the parties' grid: every key that
  // asks whether the parties may change gives the host a turn.
  struct Action {
    const char* name;
    void (*act)(TfmConferenceMTF& w);
  };
  const Action actions[] = {
      {"leave the payer", [](TfmConferenceMTF& w) {
         w.FocusControl(&w.edCliPhone());
         w.Type("4952223344");
         w.PressKey(kit::keys::kReturn);
       }},
      {"rows of the grid", [](TfmConferenceMTF& w) {
         w.FocusControl(&w.sgConfPhones());
         w.Type("88122345678");
         w.PressKey(kit::keys::kDown);
         w.Type("83832345678");
         w.PressKey(kit::keys::kUp, kit::kCtrl);
         w.PressKey(kit::keys::kDelete, kit::kCtrl);
         w.CommitActiveEdit();
       }},
  };
  for (const Action& a : actions) {
    AtEveryRequest(
        a.name, [&] { Show(b_); },
        [&] {
          auto& w = dynamic_cast<TfmConferenceMTF&>(*Plugin().MainWindow);
          a.act(w);
        });
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace roundup::testing
