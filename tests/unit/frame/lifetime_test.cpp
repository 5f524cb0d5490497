// Object lifetime through the exports: what a descendant of the blank or of the
// window undoes when it goes, a blank that fails to finish its creation, holds
// that outlive a release, and a second start-up without a shut-down.
#include <gtest/gtest.h>

#include <stdexcept>

#include "conference/conference_mtf.h"
#include "frame/blank_class.h"
#include "frame/object_hold.h"
#include "frame/object_manager.h"
#include "frame/order_window.h"
#include "frame/owner_window.h"
#include "frame/plugin_descriptor.h"
#include "support/module_fixture.h"
#include "ui/fm_custom_mtf.h"

namespace roundup::testing {
namespace {

// The module creates and destroys the probe objects itself, so they count in globals that can
// still be read once the objects are gone.
int g_hidden_by_descendant = 0;
int g_window_destroyed_by_descendant = 0;

// A blank that refuses to finish its creation, or that notes when its own
// HideWindow runs.
template <bool kFailCreation>
class ProbeBlank : public tConferenceMTF {
 public:
  using tConferenceMTF::tConferenceMTF;
  // Names the probe's own class, with the same kFailCreation, so that the blank does not report
  // the class of its base.
  const BlankClassRef& ClassRef() const override { return BlankClassOf<ProbeBlank>::Instance(); }
  // The base finishes first and the throw comes last, so the failure hits a blank that is
  // otherwise fully set up, the case with the most to undo.
  void AfterCreate(bool from_stored_data) override {
    tConferenceMTF::AfterCreate(from_stored_data);
    if (kFailCreation) throw std::runtime_error("no tariff session");
  }
  void HideWindow() override {
    ++g_hidden_by_descendant;
    tConferenceMTF::HideWindow();
  }
};

class ProbeWindow : public TfmCustomMTF {
 protected:
  // FormDestroy is protected here, so code of TfmCustomMTF, such as MakeForm<ProbeWindow>, can
  // call it on a ProbeWindow only as a friend.
  friend class TfmCustomMTF;
  void FormDestroy() override {
    ++g_window_destroyed_by_descendant;
    TfmCustomMTF::FormDestroy();
  }
};

class Lifetime : public StartedModule {
 protected:
  // The base tear-down runs while the test's blank class is still in place; the old class returns
  // after it.
  void TearDown() override {
    StartedModule::TearDown();
    Plugin().BlankClass = saved_class_;
  }
  // Just the address is kept, so the class object must live until TearDown has put the old one
  // back.
  void UseBlankClass(const BlankClassRef& blank_class) { Plugin().BlankClass = &blank_class; }
  // Returns the result code and passes out the handle field at 33, the last four bytes of the 37.
  // The field is read after a failure too, so the handle means something only when the code is 0.
  std::int32_t CreateAnswer(std::uint32_t& handle) {
    Record r(37);
    r.SetI32(9, 0x777);
    r.SetI32(17, 5);
    r.SetI32(21, 1);
    std::int32_t result = -5;
    PT_ProcessMessage(0, PT_MSG_CREATE_BLANK, r.data(), &result);
    handle = static_cast<std::uint32_t>(r.I32(33));
    return result;
  }

  // Read when the fixture is constructed, which is before SetUp and before a test can replace the
  // class.
  const BlankClassRef* saved_class_ = Plugin().BlankClass;
};

TEST_F(Lifetime, ABlankThatFailsToFinishItsCreationIsNotLeftRegistered) {
  UseBlankClass(BlankClassOf<ProbeBlank<true>>::Instance());
  std::uint32_t handle = 0xDEAD;
  // An exception while the blank finishes its creation has its own code, 201. The blank must be
  // neither registered nor waiting among the released objects.
  EXPECT_EQ(CreateAnswer(handle), 201);
  EXPECT_EQ(ModuleRegistry()->ItemCount(), 0);
  EXPECT_EQ(PendingReleasedCount(), 0);
}

TEST_F(Lifetime, ADescendantHidesItsWindowWhileItIsStillWhole) {
  UseBlankClass(BlankClassOf<ProbeBlank<false>>::Instance());
  std::uint32_t handle = 0;
  ASSERT_EQ(CreateAnswer(handle), 0);
  Record show(13);
  ASSERT_EQ(PT_ProcessMessage(handle, PT_MSG_BLANK_SHOW_IN_WINDOW, show.data(), nullptr), 1);
  ASSERT_EQ(Plugin().MainWindow->CurrentBlank(), ModuleRegistry()->FindBlank(handle));
  // Reset right before the release, so that a hide during creation or showing is not counted. The
  // release must then hide through the virtual call while the probe still exists: from the base's
  // destructor the call would reach the base version and the count would stay 0.
  g_hidden_by_descendant = 0;
  ASSERT_EQ(PT_ProcessMessage(handle, PT_MSG_RELEASE_OBJECT, nullptr, nullptr), 1);
  EXPECT_EQ(g_hidden_by_descendant, 1);
  EXPECT_EQ(Plugin().MainWindow->CurrentBlank(), nullptr);
  EXPECT_FALSE(Plugin().MainWindow->IsVisible());
}

TEST_F(Lifetime, AHeldObjectOutlivesItsReleaseAndGoesWithItsLastHold) {
  std::uint32_t blank = CreateBlank();
  // A plain pointer does not keep the blank alive. It may be used after the release only because
  // the two holds below are still there.
  tRMTBlank* object = ModuleRegistry()->FindBlank(blank);
  ASSERT_NE(object, nullptr);
  {
    tObjectHold outer(object);
    {
      tObjectHold inner(object);
      EXPECT_EQ(PT_ProcessMessage(blank, PT_MSG_RELEASE_OBJECT, nullptr, nullptr), 1);
      // Gone for the host at once, whole for the module.
      EXPECT_EQ(ModuleRegistry()->FindBlank(blank), nullptr);
      // Alive() turns false with the release, although the object still exists with a use count of
      // 2. The inner hold's end leaves one user, and the outer hold's end destroys the object,
      // which takes the pending count from 1 to 0.
      EXPECT_FALSE(inner.Alive());
      EXPECT_TRUE(object->IsReleased());
      EXPECT_EQ(object->UseCount(), 2);
      EXPECT_EQ(PendingReleasedCount(), 1);
    }
    EXPECT_EQ(PendingReleasedCount(), 1);
  }
  EXPECT_EQ(PendingReleasedCount(), 0);
  // A second release of the handle finds nothing.
  EXPECT_EQ(PT_ProcessMessage(blank, PT_MSG_RELEASE_OBJECT, nullptr, nullptr), 0);
}

TEST(LifetimeStart, TheWindowDescendantCleansUpAtShutDown) {
  WindowFactory saved = Plugin().WindowClass;
  // The factory must be replaced before PT_Initialize, which is why this test has no started
  // fixture. release() hands the form over as a plain pointer, and the module then has to destroy
  // it.
  Plugin().WindowClass = []() -> tOrderWindow* {
    return TfmCustomMTF::MakeForm<ProbeWindow>().release();
  };
  g_window_destroyed_by_descendant = 0;
  ASSERT_EQ(PT_Initialize(0, nullptr, nullptr, nullptr, nullptr), 1);
  PT_Finalize(nullptr);
  Plugin().WindowClass = saved;
  EXPECT_EQ(g_window_destroyed_by_descendant, 1);
}

TEST(LifetimeStart, ASecondStartUpKeepsTheOwnerToGiveBack) {
  const std::uintptr_t framework_owner = 0x4242;
  AdoptOwnerWindow(framework_owner);
  ASSERT_EQ(PT_Initialize(0x1111, nullptr, nullptr, nullptr, nullptr), 1);
  // The owner to give back is remembered at the first start alone. It goes from 0x4242 to 0x1111
  // to 0x2222, and one PT_Finalize returns to 0x4242, not to 0x1111.
  ASSERT_EQ(PT_Initialize(0x2222, nullptr, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(OwnerWindow(), 0x2222u);
  PT_Finalize(nullptr);
  EXPECT_EQ(OwnerWindow(), framework_owner);
  // The owner window outlives the test, so it is cleared for the ones that follow.
  AdoptOwnerWindow(0);
}

}  // namespace
}  // namespace roundup::testing
