// The headline view's interfaces: the headline interface's snapshot and its
// conversions, the shadow settings it sets on the view, find and replace, the spell
// check, and the push-like buttons.
#include <cmath>
#include <memory>

#include "ByteArchive.h"
#include "HeadlineColors.h"
#include "HeadlineTestSupport.h"
#include "InterfaceIds.h"
#include "RHLFindReplaceInterface.h"
#include "RHeadlineInterface.h"
#include "RHeadlineInterfaceImp.h"
#include "RPushlikeButtons.h"
#include "RUndoManager.h"

namespace {

using namespace headline_test;

template <class Interface>
std::unique_ptr<Interface> Ask(RHeadlineDocument& headline, uint32_t id) {
  std::unique_ptr<RInterface> found(static_cast<RHeadlineView&>(*headline.GetActiveView()).GetInterface(id));
  if (dynamic_cast<Interface*>(found.get()) == nullptr) return nullptr;
  return std::unique_ptr<Interface>(static_cast<Interface*>(found.release()));
}

class HeadlineInterfacesTest : public HeadlineFixture {
 protected:
  RHeadlineDocument* WithText(const char* text) {
    RHeadlineDocument* headline = Place();
    auto face = Ask<RHeadlineInterface>(*headline, kHeadlineInterfaceId);
    face->SetHeadlineText(text);
    face->CommitAttributes();
    return headline;
  }
};

// Catches a setter that reaches the headline before the commit, a commit that loses a
// member, and style bits in the wrong places.
TEST_F(HeadlineInterfacesTest, SnapshotReachesTheHeadlineOnlyOnCommit) {
  RHeadlineDocument* headline = Place();
  auto face = Ask<RHeadlineInterface>(*headline, kHeadlineInterfaceId);
  ASSERT_NE(face, nullptr);
  face->SetOrientation(4);
  face->SetJustification(2);
  face->SetFontStyle(3);
  face->SetShapeType(4);
  face->SetShearAngle(-20);
  face->SetOutlineStyle(4);
  face->SetOutlineColor(RSolidColor(kGreen));
  face->SetEffect(1);
  face->SetStageCount(9);
  face->SetVanishingPoint(RIntPoint(-300, 200));
  face->SetReadyMadeNumber(0x10007);
  face->SetHeadlineText("Festa");
  YHeadlineData untouched;
  headline->GetHeadlineData(untouched);
  EXPECT_EQ(untouched.face.orientation, 0);
  EXPECT_EQ(untouched.text, RMBCString("Titolo"));
  face->CommitAttributes();
  auto again = Ask<RHeadlineInterface>(*headline, kHeadlineInterfaceId);
  EXPECT_EQ(again->GetOrientation(), 4);
  EXPECT_EQ(again->GetJustification(), 2);
  EXPECT_EQ(again->GetFontStyle(), 3);
  EXPECT_EQ(again->GetShapeType(), 4);
  EXPECT_EQ(again->GetShearAngle(), -20);
  EXPECT_EQ(again->GetOutlineStyle(), 4);
  EXPECT_EQ(again->GetOutlineColor(), RSolidColor(kGreen));
  EXPECT_EQ(again->GetStageCount(), 9);
  EXPECT_EQ(again->GetVanishingPoint(), RIntPoint(-300, 200));
  EXPECT_EQ(again->GetEffect(), 1);
  EXPECT_EQ(again->GetReadyMadeNumber(), 0x10007u);
  EXPECT_EQ(again->GetHeadlineText(), RMBCString("Festa"));
}

// Catches an effect depth taken as any value: a depth past the editor's 0 to 1 makes an
// extrusion of millions of slices, NaN a stack that never ends drawing.
TEST_F(HeadlineInterfacesTest, EffectAndShadowDepthsAreHeldFromZeroToOne) {
  RHeadlineDocument* headline = WithText("Festa");
  auto face = Ask<RHeadlineInterface>(*headline, kHeadlineInterfaceId);
  ASSERT_NE(face, nullptr);
  face->SetEffect(4);
  const struct {
    float given, held;
  } cases[] = {{1e9f, 1.0f}, {NAN, 0.0f}, {-INFINITY, 0.0f}, {-2.0f, 0.0f}, {0.25f, 0.25f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    face->SetEffectDepth(c.given);
    face->SetShadowDepth(c.given);
    EXPECT_EQ(face->GetEffectDepth(), c.held);
    EXPECT_EQ(face->GetShadowDepth(), c.held);
  }
  face->SetEffectDepth(1e9f);
  face->CommitAttributes();
  YHeadlineData data;
  headline->GetHeadlineData(data);
  EXPECT_EQ(data.effects.effectDepth, 1.0f);
}

// Catches a fill angle not mirrored both ways, and an effect gradient kept at its own
// angle or colours.
TEST_F(HeadlineInterfacesTest, FillAngleIsNegatedAndEffectGradientsAreRemade) {
  RHeadlineDocument* headline = Place();
  auto face = Ask<RHeadlineInterface>(*headline, kHeadlineInterfaceId);
  const RSolidColor ends[2] = {RSolidColor(kRed), RSolidColor(kBlue)};
  for (float angle : {0.5f, -1.25f, 3.0f}) {
    face->SetFillColor(RColor(ends, 2, angle));
    YHeadlineData data;
    face->CommitAttributes();
    headline->GetHeadlineData(data);
    EXPECT_FLOAT_EQ(data.outline.fillColor.GetGradientAngle(), -angle);
    EXPECT_FLOAT_EQ(face->GetFillColor().GetGradientAngle(), angle);
  }
  face->SetFillColor(RColor(RSolidColor(kGreen)));
  EXPECT_EQ(face->GetFillColor(), RColor(RSolidColor(kGreen)));

  face->SetEffectColor(RColor(ends, 2, 1.0f));
  const RColor effect = face->GetEffectColor();
  EXPECT_EQ(effect.GetColorType(), RColor::kGradient);
  EXPECT_FLOAT_EQ(effect.GetGradientAngle(), HeadlineAngleTable()[4]);
  EXPECT_FLOAT_EQ(effect.GetGradientAngle(), static_cast<float>(-M_PI / 2));
  EXPECT_EQ(effect.GetSolidColor(0), RSolidColor(kRed));
  EXPECT_EQ(effect.GetSolidColor(100), RSolidColor(kBlue));
  face->SetEffectColor(RColor(RSolidColor(kCyan)));
  EXPECT_EQ(face->GetEffectColor(), RColor(RSolidColor(kCyan)));
}

// Catches a shadow mode that reaches the view at once, depths in the wrong band, a
// direction angle of the wrong sign, and a setter that fails without an active view.
TEST_F(HeadlineInterfacesTest, ShadowSettingsReachTheViewThroughColourDirectionAndDepth) {
  RHeadlineDocument* headline = Place();
  auto face = Ask<RHeadlineInterface>(*headline, kHeadlineInterfaceId);
  face->SetShadowMode(2);
  EXPECT_EQ(face->GetShadowMode(), 2);
  EXPECT_FALSE(View(*headline).GetShadowSettings().fOn);
  face->SetShadowColor(RColor(RSolidColor(kRed)));
  EXPECT_TRUE(View(*headline).GetShadowSettings().fOn);
  EXPECT_FLOAT_EQ(View(*headline).GetShadowSettings().fOpacity, 0.65f);
  EXPECT_EQ(View(*headline).GetShadowSettings().fColor, RSolidColor(kRed));
  face->SetShadowMode(1);
  EXPECT_EQ(face->GetShadowMode(), 1);
  face->SetShadowMode(0);
  EXPECT_EQ(face->GetShadowMode(), 0);
  face->SetShadowMode(7);
  struct Case {
    float depth;
    float distance;
  } cases[] = {{0.5f, 0.47f}, {0.7f, 0.86f}, {0.3f, 0.25f}, {0.333f, 0.47f}, {0.666f, 0.86f}, {0.3329f, 0.25f}};
  for (const Case& c : cases) {
    face->SetShadowDepth(c.depth);
    EXPECT_FLOAT_EQ(View(*headline).GetShadowSettings().fDistance, c.distance) << c.depth;
    EXPECT_FLOAT_EQ(face->GetShadowDepth(), c.depth);
  }
  face->SetShadowDirection(RIntPoint(0, 10));
  EXPECT_NEAR(View(*headline).GetShadowSettings().fAngle, -M_PI / 2, 1e-6);
  EXPECT_EQ(face->GetShadowDirection(), RIntPoint(0, 10));

  while (headline->GetNumViews() > 0) headline->DeleteRView(headline->GetViewByIndex(0));
  RHeadlineView loose(RRealVectorRect(kHeadlineRect), headline, nullptr);
  RHeadlineInterfaceImp viewless(loose);
  viewless.SetShadowDepth(0.9f);
  EXPECT_FLOAT_EQ(viewless.GetShadowDepth(), 0.9f);
}

// Catches a holder that shares the snapshot instead of the headline's data, or that
// is not taken back.
TEST_F(HeadlineInterfacesTest, DataHolderCarriesTheHeadlineToAnother) {
  RHeadlineDocument* first = WithText("Primo");
  RHeadlineDocument* second = WithText("Secondo");
  auto from = Ask<RHeadlineInterface>(*first, kHeadlineInterfaceId);
  from->SetHeadlineText("non ancora");
  std::unique_ptr<RComponentDataHolder> holder(from->CreateDataHolder());
  auto* stored = dynamic_cast<RHeadlineHolder*>(holder.get());
  ASSERT_NE(stored, nullptr);
  RByteArchive archive;
  stored->Write(archive);
  RHeadlineHolderImp copy{YHeadlineData()};
  RByteArchive reader(archive.Bytes());
  copy.Read(reader);
  auto to = Ask<RHeadlineInterface>(*second, kHeadlineInterfaceId);
  to->SetDataFromHolder(&copy);
  RMBCString text;
  second->GetHeadlineText(text);
  EXPECT_EQ(text, RMBCString("Primo"));
}

// Catches the spell check offered for an empty headline, and find refused for one.
TEST_F(HeadlineInterfacesTest, SpellCheckNeedsText) {
  RHeadlineDocument* headline = WithText("");
  EXPECT_EQ(Ask<RSpellCheckInterface>(*headline, kSpellCheckInterfaceId), nullptr);
  EXPECT_NE(Ask<RFindReplaceInterface>(*headline, kFindInterfaceId), nullptr);
  EXPECT_NE(Ask<RFindReplaceInterface>(*headline, kReplaceInterfaceId), nullptr);
}

// Catches whole-word matches that ignore the following letter, case folded when
// asked not to, an empty pattern that matches forever, and a replace that does not
// check what it replaces or goes on in the wrong place.
TEST_F(HeadlineInterfacesTest, FindAndReplaceWalkTheText) {
  RHeadlineDocument* headline = WithText("xab abc");
  auto find = Ask<RFindReplaceInterface>(*headline, kReplaceInterfaceId);
  find->StartSearch();
  RMBCString context;
  int offset = -1;
  EXPECT_TRUE(find->FindNext(RHLFindReplaceInterface::kWholeWord, "ab"));
  find->GetCurrent(context, offset);
  EXPECT_EQ(offset, 1);
  EXPECT_FALSE(find->FindNext(RHLFindReplaceInterface::kWholeWord, "ab"));

  find->StartSearch();
  EXPECT_FALSE(find->FindNext(0, ""));
  EXPECT_FALSE(find->FindNext(RHLFindReplaceInterface::kMatchCase, "AB"));
  find->StartSearch();
  EXPECT_TRUE(find->FindNext(0, "AB"));
  EXPECT_FALSE(find->Replace("zz", "Q"));
  EXPECT_TRUE(find->Replace("ab", "QQQ"));
  RMBCString text;
  headline->GetHeadlineText(text);
  EXPECT_EQ(text, RMBCString("xQQQ abc"));
  EXPECT_TRUE(find->FindNext(0, "ab"));
  find->GetCurrent(context, offset);
  EXPECT_EQ(offset, 5);
  EXPECT_FALSE(headline->GetUndoManager().CanUndo());
}

// Catches words that keep their spaces, positions off by the space, a context window
// in the wrong place, and a replacement that is not one undoable step.
TEST_F(HeadlineInterfacesTest, SpellCheckWalksWordsAndReplacesUndoably) {
  RHeadlineDocument* headline = WithText("  abc def");
  auto check = Ask<RSpellCheckInterface>(*headline, kSpellCheckInterfaceId);
  ASSERT_NE(check, nullptr);
  check->StartCheck();
  RMBCString word, context;
  int offset = -1;
  ASSERT_TRUE(check->FindNext(word));
  EXPECT_EQ(word, RMBCString("abc"));
  check->GetCurrent(context, offset);
  EXPECT_EQ(offset, 2);
  ASSERT_TRUE(check->FindNext(word));
  EXPECT_EQ(word, RMBCString("def"));
  check->GetCurrent(context, offset);
  EXPECT_EQ(offset, 6);
  EXPECT_FALSE(check->FindNext(word));

  check->StartCheck();
  ASSERT_TRUE(check->FindNext(word));
  EXPECT_TRUE(check->Replace("abc", "abbicci"));
  RMBCString text;
  headline->GetHeadlineText(text);
  EXPECT_EQ(text, RMBCString("  abbicci def"));
  ASSERT_TRUE(check->FindNext(word));
  EXPECT_EQ(word, RMBCString("def"));
  RUndoManager& history = headline->GetUndoManager();
  ASSERT_TRUE(history.CanUndo());
  history.UndoAction();
  headline->GetHeadlineText(text);
  EXPECT_EQ(text, RMBCString("  abc def"));
  history.RedoAction();
  headline->GetHeadlineText(text);
  EXPECT_EQ(text, RMBCString("  abbicci def"));

  std::string long_text(200, 'a');
  for (size_t i = 0; i < long_text.size(); ++i) long_text[i] = static_cast<char>('a' + i % 26);
  long_text[99] = ' ';
  RHeadlineDocument* longer = WithText(long_text.c_str());
  auto walk = Ask<RSpellCheckInterface>(*longer, kSpellCheckInterfaceId);
  walk->StartCheck();
  ASSERT_TRUE(walk->FindNext(word));
  ASSERT_TRUE(walk->FindNext(word));
  walk->GetCurrent(context, offset);
  EXPECT_EQ(offset, 100);
  EXPECT_EQ(context, RMBCString(long_text.substr(36, 128)));
}

// Catches a check button that shows released when checked, and a radio group that
// leaves two pressed or none.
TEST_F(HeadlineInterfacesTest, PushlikeButtonsKeepTheirLook) {
  HWND parent = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(parent, nullptr);
  auto button = [&](int id) {
    return ::CreateWindowExA(0, "BUTTON", "", WS_CHILD | BS_OWNERDRAW, 0, 0, 20, 20, parent,
                             reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
  };
  RPushlikeCheckBox bold;
  ASSERT_TRUE(bold.SubclassWindow(button(1)));
  bold.Toggle();
  EXPECT_TRUE(bold.IsChecked());
  EXPECT_NE(bold.GetState() & BST_PUSHED, 0u);
  bold.Toggle();
  EXPECT_FALSE(bold.IsChecked());

  RPushlikeRadioButton* current = nullptr;
  RPushlikeRadioButton radios[3] = {RPushlikeRadioButton(&current), RPushlikeRadioButton(&current),
                                    RPushlikeRadioButton(&current)};
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(radios[i].SubclassWindow(button(10 + i)));
  for (int chosen : {0, 2, 2}) radios[chosen].Select();
  EXPECT_EQ(current, &radios[2]);
  for (int i = 0; i < 3; ++i) EXPECT_EQ((radios[i].GetState() & BST_PUSHED) != 0, i == 2) << i;
  for (auto& radio : radios) radio.UnsubclassWindow();
  bold.UnsubclassWindow();
  ::DestroyWindow(parent);
}

}  // namespace
