#include <gtest/gtest.h>

#include "platform/engine/core/Scene.h"

namespace Engine {
namespace {

struct Watch : Component {
    int* destroyed = nullptr;
    void OnDestroy() override { ++*destroyed; }
};

TEST(SceneChange, OnlyTreesMarkedToStayOutliveIt) {
    Scene scene;
    int destroyed = 0;
    GameObject& kept = scene.CreateObject("Kept");
    GameObject& keptChild = scene.CreateObject("KeptChild", &kept);
    GameObject& marksItsTop = scene.CreateObject("MarksItsTop");
    GameObject& inner = scene.CreateObject("Inner", &marksItsTop);
    GameObject& gone = scene.CreateObject("Gone");
    scene.CreateObject("GoneChild", &gone).AddComponent<Watch>().destroyed = &destroyed;
    scene.Initialise();

    scene.KeepAcrossScenes(kept);
    scene.KeepAcrossScenes(inner);  // keeps the whole top-level tree
    EXPECT_TRUE(scene.IsKeptAcrossScenes(keptChild));
    EXPECT_TRUE(scene.IsKeptAcrossScenes(marksItsTop));
    EXPECT_FALSE(scene.IsKeptAcrossScenes(gone));

    scene.ChangeScene();
    EXPECT_EQ(destroyed, 0);  // at the end of the frame
    scene.Step();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(scene.objectCount(), 4u);
    EXPECT_NE(kept.Find("KeptChild"), nullptr);

    // A kept object that is destroyed leaves no mark behind for a later one.
    scene.Destroy(kept);
    scene.Step();
    scene.ChangeScene();
    scene.Step();
    EXPECT_EQ(scene.objectCount(), 2u);
}

}  // namespace
}  // namespace Engine
