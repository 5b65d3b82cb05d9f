/*
 * Checks the runtime class data that the DECLARE and IMPLEMENT macros attach to classes derived
 * from CObject. The small tree gives each macro pair one class: CShape is only dynamic, CCircle
 * can also be created, and CSquare can be serialized as well. The tests compare class links, look
 * classes up by name, create objects and cast down, so a change to one macro shows up as a
 * difference between these three.
 */
#include "mfc/CObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class CShape : public CObject {
  DECLARE_DYNAMIC(CShape)
};
IMPLEMENT_DYNAMIC(CShape, CObject)

class CCircle : public CShape {
  DECLARE_DYNCREATE(CCircle)
 public:
  // The nonzero start value shows that a created object went through its constructor.
  int radius = 7;
};
IMPLEMENT_DYNCREATE(CCircle, CShape)

class CSquare : public CShape {
  DECLARE_SERIAL(CSquare)
};
IMPLEMENT_SERIAL(CSquare, CShape, VERSIONABLE_SCHEMA | 2)

// Catches a class tree whose links or names are wrong.
TEST(RuntimeClassTest, IdentityNamesAndDerivation) {
  CCircle circle;
  // The base reference makes GetRuntimeClass answer through the virtual call, so the result must
  // name the derived class.
  const CObject& object = circle;
  EXPECT_EQ(object.GetRuntimeClass(), RUNTIME_CLASS(CCircle));
  EXPECT_STREQ(object.GetRuntimeClass()->m_lpszClassName, "CCircle");
  EXPECT_EQ(RUNTIME_CLASS(CCircle)->m_pBaseClass, RUNTIME_CLASS(CShape));
  EXPECT_EQ(RUNTIME_CLASS(CObject)->m_pBaseClass, nullptr);

  struct Case {
    const CRuntimeClass* asked;
    bool expected;
  } cases[] = {
      {RUNTIME_CLASS(CCircle), true}, {RUNTIME_CLASS(CShape), true}, {RUNTIME_CLASS(CObject), true},
      {RUNTIME_CLASS(CSquare), false}, {nullptr, false},
  };
  for (const Case& c : cases) EXPECT_EQ(object.IsKindOf(c.asked) != 0, c.expected);
  // CCircle and CSquare share CShape as base, yet a sibling is not a kind of the other.
  EXPECT_FALSE(CSquare().IsKindOf(RUNTIME_CLASS(CCircle)));
}

// Catches a schema lost on the way or a plain class taken as serializable.
TEST(RuntimeClassTest, Serializable) {
  EXPECT_TRUE(CSquare().IsSerializable());
  // The schema keeps its VERSIONABLE_SCHEMA flag beside the number 2.
  EXPECT_EQ(RUNTIME_CLASS(CSquare)->m_wSchema, VERSIONABLE_SCHEMA | 2);
  EXPECT_FALSE(CCircle().IsSerializable());
  EXPECT_FALSE(CShape().IsSerializable());
}

// Catches a registry that forgets creatable classes or creates what it cannot.
TEST(RuntimeClassTest, CreateObjectByClassAndName) {
  // CreateObject hands over a heap object, which the unique_ptr deletes through CObject.
  std::unique_ptr<CObject> made(RUNTIME_CLASS(CCircle)->CreateObject());
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CCircle)));
  EXPECT_EQ(static_cast<CCircle*>(made.get())->radius, 7);

  EXPECT_EQ(RUNTIME_CLASS(CShape)->CreateObject(), nullptr);  // DYNAMIC only

  std::unique_ptr<CObject> byName(CRuntimeClass::CreateObject("CSquare"));
  ASSERT_NE(byName, nullptr);
  EXPECT_EQ(byName->GetRuntimeClass(), RUNTIME_CLASS(CSquare));
  EXPECT_EQ(CRuntimeClass::FromName("CCircle"), RUNTIME_CLASS(CCircle));
  EXPECT_EQ(CRuntimeClass::FromName("CShape"), nullptr);
  EXPECT_EQ(CRuntimeClass::FromName("ccircle"), nullptr);
  EXPECT_EQ(CRuntimeClass::CreateObject("Missing"), nullptr);
  EXPECT_EQ(CRuntimeClass::FromName(nullptr), nullptr);
}

// Catches a downcast that lets a wrong class through.
TEST(RuntimeClassTest, DynamicDownCast) {
  CCircle circle;
  CObject* object = &circle;
  EXPECT_EQ(DYNAMIC_DOWNCAST(CCircle, object), &circle);
  EXPECT_EQ(DYNAMIC_DOWNCAST(CShape, object), &circle);
  EXPECT_EQ(DYNAMIC_DOWNCAST(CSquare, object), nullptr);
  CObject* none = nullptr;
  EXPECT_EQ(DYNAMIC_DOWNCAST(CCircle, none), nullptr);
}

}  // namespace
