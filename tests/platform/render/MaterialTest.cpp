/*
 * Checks that copied materials share no state with their source, and that renderers share one
 * material until one of them asks for its own. The tests change one side and read the other back.
 * For renderers, sharedMaterial() shows what is in use, while material() first gives the renderer
 * a private instance if it has none.
 */
#include <memory>

#include <gtest/gtest.h>

#include "platform/engine/core/Scene.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Renderer.h"

using namespace Engine;

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

TEST(Material, ACopyIsIndependentOfItsOriginal) {
    Material base("ring", kRed);
    base.SetColor(Material::kTintColor, kBlue);
    base.mainTexture = "background_1";
    Material copy = base;
    copy.SetColor(kGreen);
    copy.SetColor("_TintColor", kRed);
    copy.mainTexture = "background_2";
    EXPECT_EQ(base.color(), kRed);
    // The value set through kTintColor is found under this name, and it is kept apart from the
    // main colour.
    EXPECT_EQ(base.GetColor("_TintColor"), kBlue);
    EXPECT_EQ(base.mainTexture, "background_1");
    EXPECT_EQ(copy.color(), kGreen);
    EXPECT_EQ(copy.GetColor("_TintColor"), kRed);

    auto clone = base.Clone();
    clone->SetColor(kGreen);
    EXPECT_EQ(base.color(), kRed);
    EXPECT_TRUE(clone->HasProperty("_TintColor"));
    EXPECT_FALSE(clone->HasProperty("_EmissionColor"));
    // Reading a property that was never set gives white and does not fail.
    EXPECT_EQ(clone->GetColor("_EmissionColor"), Color::White());
}

TEST(Renderer, SharedUntilItsOwnInstanceIsAskedFor) {
    Scene scene;
    auto paint = std::make_shared<Material>("paint", kRed);
    auto& a = scene.CreateObject("a").AddComponent<Renderer>();
    auto& b = scene.CreateObject("b").AddComponent<Renderer>();
    a.SetSharedMaterial(paint);
    b.SetSharedMaterial(paint);

    paint->SetColor(kGreen);  // both show it
    EXPECT_EQ(a.sharedMaterial()->color(), kGreen);
    EXPECT_EQ(b.sharedMaterial()->color(), kGreen);

    a.material()->SetColor(kBlue);  // only a
    EXPECT_TRUE(a.hasOwnInstance());
    // Once the instance exists, sharedMaterial() returns it in place of paint.
    EXPECT_EQ(a.sharedMaterial()->color(), kBlue);
    EXPECT_EQ(paint->color(), kGreen);
    EXPECT_EQ(b.sharedMaterial()->color(), kGreen);
    EXPECT_EQ(a.material(), a.material());  // one instance, not a copy per call

    a.SetSharedMaterial(paint);  // back to sharing
    EXPECT_FALSE(a.hasOwnInstance());
    // This compares addresses, so a copy with equal colours would not pass.
    EXPECT_EQ(a.sharedMaterial(), paint.get());
}

TEST(Renderer, VisibleOnlyWhenActiveEnabledAndWithAMaterial) {
    Scene scene;
    GameObject& obj = scene.CreateObject("section");
    auto& r = obj.AddComponent<Renderer>();
    scene.Initialise();
    EXPECT_FALSE(r.isVisible());
    r.SetSharedMaterial(std::make_shared<Material>());
    EXPECT_TRUE(r.isVisible());
    obj.SetActive(false);
    EXPECT_FALSE(r.isVisible());
    obj.SetActive(true);
    // The object is active again by now, so only the renderer's own flag can hide it.
    r.SetEnabled(false);
    EXPECT_FALSE(r.isVisible());
}

}  // namespace
