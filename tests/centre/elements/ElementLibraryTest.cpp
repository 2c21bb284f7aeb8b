/*
 * Creates the centre's interface elements from their templates in a running help-centre scene and
 * checks their lookup, placement, theming and removal. The factory asks the element source for the
 * template of the requested type and puts the new element under a container; the theme is applied
 * at start-up, so most checks on looks run a frame first. The loading indicator is tested mainly
 * on the navigation's own instance, with its time-outs measured in frames. The colour arithmetic
 * needs no scene.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "centre/elements/CategoryButtonElement.h"
#include "centre/elements/ColorExtension.h"
#include "centre/elements/ElementCollection.h"
#include "centre/elements/ElementFactory.h"
#include "centre/elements/GenericButton.h"
#include "centre/elements/LogoElement.h"
#include "centre/elements/PreloaderElement.h"
#include "centre/elements/SpaceElement.h"
#include "centre/elements/TextElement.h"
#include "centre/elements/TitleElement.h"
#include "centre/helpcentre/ArticleToggleElement.h"
#include "centre/helpcentre/FooterBarElement.h"
#include "centre/helpcentre/NavBarElement.h"
#include "centre/localisation/Localisation.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "tests/centre/support/FakeHelpDesk.h"
#include "tests/centre/support/HelpCentreScene.h"

namespace VokCenterTool {
namespace {

using Engine::Color;

// The order of the members matters. The container and the factory are initialised from the scene,
// so they follow it, and the fake help desk comes first so that it is destroyed last and is still
// there while the scene goes down.
class ElementLibraryTest : public ::testing::Test {
protected:
    FakeHelpDesk desk_;  // the opening asks for categories: none leaves the process
    CentreTests::HelpCentreScene centre_;
    Engine::GameObject& container_ = centre_.scene->CreateObject("Container");
    ElementFactory factory_{&centre_.Help().ElementSource()};
    // Bound once, at construction, so a theme must be set by then. It does not follow a later
    // SetTheme; a test that changes the theme must not read it afterwards.
    const VokCenterTheme& theme_ = *VokCenterSettings::Theme();
};

// Titles are text elements too, so a lookup that accepted derived types could hand out the title's
// template for plain text. Comparing pointers shows that the source returns the template in its
// field and not a copy.
TEST_F(ElementLibraryTest, TheLookupTakesTheFieldOfExactlyTheType) {
    const ElementSource& source = centre_.Help().ElementSource();
    EXPECT_EQ(source.Get<TextElement>(), source._textElementTemplate.Template.get());
    EXPECT_EQ(source.Get<TitleElement>(), source._titleElementTemplate.Template.get());
    EXPECT_NE(source.Get<TextElement>(), source.Get<TitleElement>());
    // A type with no field of its own, even a base of one, has no template.
    EXPECT_EQ(source.Get<GenericButton>(), nullptr);
    EXPECT_EQ(source.Get<ButtonElement>(), nullptr);
    EXPECT_EQ(source.Get<BaseElement>(), nullptr);
    EXPECT_EQ(ElementSource::Flags, 52);
}

TEST_F(ElementLibraryTest, ElementsGoLastOrAtTheirSiblingIndexAndNothingComesWithoutATemplate) {
    auto* first = factory_.AddElement<TitleElement>(container_);
    auto* second = factory_.AddElement<TextElement>(container_);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->transform().GetSiblingIndex(), 1);
    // Inserting at 1 pushes the text from 1 to 2 and leaves the title at 0.
    auto* between = factory_.AddElement<SpaceElement>(container_, 1);
    ASSERT_NE(between, nullptr);
    EXPECT_EQ(between->transform().GetSiblingIndex(), 1);
    EXPECT_EQ(second->transform().GetSiblingIndex(), 2);
    EXPECT_EQ(&container_.transform().GetChild(0)->gameObject(), &first->gameObject());

    // No template gives null, not an exception, so callers have to check the result.
    EXPECT_EQ(factory_.AddElement<GenericButton>(container_), nullptr);
    // After Dispose even a type that worked before yields null. The three children counted below
    // show that neither failed call left a half-made object in the container.
    factory_.Dispose();
    EXPECT_EQ(factory_.AddElement<TitleElement>(container_), nullptr);
    EXPECT_EQ(container_.transform().childCount(), 3);
}

// One row of the theme table. An element without text leaves label empty, and then size and text
// are not looked at; the background is compared for every row.
struct ThemeRow {
    const char* name;
    std::function<BaseElement*(ElementFactory&, Engine::GameObject&)> make;
    std::function<Engine::Text*(BaseElement*)> label;
    int size;
    Color text;
    Color background;
};

// Titles, buttons among them, end a text their element cannot hold with "…", from the text's
// first setting on (an element made in a frame is drawn in it, before its start-up); a body
// text is cut at its element instead.
TEST_F(ElementLibraryTest, TitlesEndInAnEllipsisFromTheirFirstTextOn) {
    auto* title = factory_.AddElement<TitleElement>(container_);
    auto* button = factory_.AddElement<CategoryButtonElement>(container_);
    auto* body = factory_.AddElement<TextElement>(container_);
    ASSERT_TRUE(title && button && body);
    // The text is 1,048,576 characters long, more than an element can show. No frame runs before
    // the checks, so the overflow mode must come from SetText itself; setting it at start-up would
    // be too late for the first drawing.
    for (TextElement* e : {static_cast<TextElement*>(title), static_cast<TextElement*>(button), body})
        e->SetText(std::string(1 << 20, 'T'));
    EXPECT_EQ(title->TextField()->overflow, Engine::Text::Overflow::Ellipsis);
    EXPECT_EQ(button->TextField()->overflow, Engine::Text::Overflow::Ellipsis);
    EXPECT_EQ(body->TextField()->overflow, Engine::Text::Overflow::Clip);
    // A bar that sets its label itself has it from its start-up on.
    centre_.Help().Open(5, Language::EN_US, "");
    // The bar is checked after a frame because its mode is set at start-up and not by SetText.
    centre_.Frames(1);
    EXPECT_EQ(centre_.Navigation().NavBar()->TextField()->overflow, Engine::Text::Overflow::Ellipsis);
}

TEST_F(ElementLibraryTest, EachTypeTakesItsThemeColoursAndSizes) {
    const VokCenterTheme& t = theme_;
    // The cast is unchecked, so this may serve only rows whose element is a TextElement; the
    // others pass nullptr instead.
    auto field = [](BaseElement* e) { return static_cast<TextElement*>(e)->_textField; };
    // Expected values are read from the theme, so changing a colour or size there does not break
    // the table. In the lambdas the factory's type is deduced, which is why the call to AddElement
    // needs the template keyword.
    const ThemeRow rows[] = {
        {"text", [](auto& f, auto& c) { return f.template AddElement<TextElement>(c); }, field, t.BodyFontSize(),
         t.TextForegroundColor(), t.TextBackgroundColor()},
        {"title", [](auto& f, auto& c) { return f.template AddElement<TitleElement>(c); }, field, t.TitleFontSize(),
         t.TitleForegroundColor(), t.TitleBackgroundColor()},
        {"category", [](auto& f, auto& c) { return f.template AddElement<CategoryButtonElement>(c); }, field,
         t.ButtonFontSize(), t.CategoryForegroundColor(), t.CategoryBackgroundColor()},
        {"article", [](auto& f, auto& c) { return f.template AddElement<ArticleToggleElement>(c); }, field,
         t.ButtonFontSize(), t.ArticleForegroundColor(), t.ArticleBackgroundColor()},
        {"navbar", [](auto& f, auto& c) { return f.template AddElement<NavBarElement>(c); }, field, t.TitleFontSize(),
         t.NavbarForegroundColor(), t.NavbarBackgroundColor()},
        {"space",
         [](auto& f, auto& c) { return f.template AddElement<SpaceElement>(c); },
         nullptr,
         0,
         {},
         t.GenericElementBackgroundColor()},
        {"logo",
         [](auto& f, auto& c) { return f.template AddElement<LogoElement>(c); },
         nullptr,
         0,
         {},
         t.LogoBackgroundColor()},
        {"footer",
         [](auto& f, auto& c) { return f.template AddElement<FooterBarElement>(c); },
         nullptr,
         0,
         {},
         t.GenericElementBackgroundColor()},
    };
    for (const ThemeRow& row : rows) {
        SCOPED_TRACE(row.name);
        BaseElement* element = row.make(factory_, container_);
        ASSERT_NE(element, nullptr);
        centre_.Frames(1);  // start-up themes
        // Checked separately from the colours, since a template could happen to have the expected
        // ones without being themed.
        EXPECT_TRUE(element->ThemeApplied());
        EXPECT_EQ(element->BackgroundColor(), row.background);
        // A std::function made from nullptr is empty and tests false, which skips the text checks
        // for space, logo and footer.
        if (row.label) {
            Engine::Text* label = row.label(element);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->fontSize, row.size);
            EXPECT_EQ(label->color, row.text);
        }
    }
}

TEST_F(ElementLibraryTest, ButtonIconsFollowTheirTypeAndTheNavBarThemesItsButtons) {
    auto* category = factory_.AddElement<CategoryButtonElement>(container_);
    auto* nav = factory_.AddElement<NavBarElement>(container_);
    centre_.Frames(1);
    ASSERT_NE(category->ActionIcon(), nullptr);
    EXPECT_EQ(category->ActionIcon()->color, theme_.CategoryForegroundColor());
    // Both are generic buttons, but inside the bar they take the bar's colours, so that they do
    // not stand out as separate blocks.
    for (GenericButton* button : {nav->_backButton, nav->_doneButton}) {
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->BackgroundColor(), theme_.NavbarBackgroundColor());
        EXPECT_EQ(button->ButtonIcon()->color, theme_.NavbarForegroundColor());
    }
}

TEST_F(ElementLibraryTest, WithoutAThemeElementsKeepTheirLooks) {
    // Removed before the element's first frame, so that its start-up finds no theme to apply.
    VokCenterSettings::SetTheme(nullptr);
    auto* text = factory_.AddElement<TextElement>(container_);
    // A colour set by hand shows whether start-up overwrote it. It is only copied, never
    // calculated, so exact comparison is fine.
    text->_background->color = Color{0.1f, 0.2f, 0.3f, 1};
    centre_.Frames(1);
    EXPECT_FALSE(text->ThemeApplied());
    EXPECT_EQ(text->BackgroundColor(), (Color{0.1f, 0.2f, 0.3f, 1}));
}

// Works on the indicator that belongs to the navigation, with the help centre opened but its views
// cleared away, so that loading done by the opening does not disturb the timing.
class PreloaderTest : public ElementLibraryTest {
protected:
    // Dereferenced unchecked: usable once SetUp has opened the help centre.
    PreloaderElement& Preloader() { return *centre_.Navigation().Preloader(); }
    bool Visible() { return Preloader().gameObject().activeSelf(); }
    // The base fixture defines no SetUp of its own, so none is called here; if it gets one, this
    // override has to call it first.
    void SetUp() override {
        centre_.Help().Open(1, Language::EN_US, "");
        centre_.Frames(1);
        // Start from an empty navigation: the opening's own main view goes.
        centre_.Navigation().ClearViewCache();
        // The opening may have shown the indicator, so it is hidden explicitly, and a frame runs
        // before the check that the tests really start without it.
        centre_.Navigation().HidePreloader();
        centre_.Frames(1);
        ASSERT_FALSE(Visible());  // the navigation hides it at creation
    }
    // Turns seconds into frames at 60 a second. Adding 0.5 rounds to the nearest frame, as a
    // product such as 4.9 × 60 may land just below 294 and the cast would cut it to 293.
    void Seconds(double s) { centre_.Frames(static_cast<int>(s * 60 + 0.5)); }
};

TEST_F(PreloaderTest, TheErrorStateHidesItselfAfterFiveSeconds) {
    Preloader().Show(PreloaderState::Error);
    EXPECT_EQ(Preloader()._loadingTextField->text(), Localisation::GetString("loading_error"));
    EXPECT_EQ(Preloader().BackgroundColor(), theme_.PreloaderErrorBackgroundColor());
    EXPECT_EQ(Preloader()._loadingTextField->color, theme_.PreloaderErrorForegroundColor());
    // 294 frames are just short of the five seconds; the 12 that follow make 306, or 5.1 seconds.
    // The margin on both sides keeps the test from depending on the exact frame of the hide.
    Seconds(4.9);
    EXPECT_TRUE(Visible());
    Seconds(0.2);
    EXPECT_FALSE(Visible());
}

TEST_F(PreloaderTest, AShowWithinFiveSecondsCancelsThePendingHide) {
    Preloader().Show(PreloaderState::Error);
    Seconds(3);
    Preloader().Show();
    EXPECT_FALSE(Preloader().AutoHidePending());
    // This ends nine seconds after the error and six after the new show, so neither the old
    // deadline nor one wrongly started by the second show could pass unnoticed.
    Seconds(6);
    EXPECT_TRUE(Visible());
    EXPECT_EQ(Preloader()._loadingTextField->text(), Localisation::GetString("loading"));
    EXPECT_EQ(Preloader().BackgroundColor(), theme_.PreloaderLoadingBackgroundColor());
}

// A download can fail before its callbacks are in place; the error then reaches the indicator
// before the indicator's first frame, whose theming must keep the error's colours.
TEST_F(ElementLibraryTest, AnErrorShownBeforeTheIndicatorsFirstFrameKeepsItsColours) {
    // Put together by hand instead of from the template, so the background and the label must be
    // assigned before the first Show writes to them.
    Engine::GameObject& object = centre_.scene->CreateObject("Preloader", &container_);
    auto& preloader = object.AddComponent<PreloaderElement>();
    preloader._background = &object.AddComponent<Engine::Image>();
    preloader._loadingTextField = &centre_.scene->CreateObject("Label", &object).AddComponent<Engine::Text>();
    preloader.Show();
    // Follows the loading state with no frame between, so start-up sees the error as the current
    // state and has to theme for that, not for loading.
    preloader.Show(PreloaderState::Error);
    centre_.Frames(1);
    EXPECT_EQ(preloader._loadingTextField->text(), Localisation::GetString("loading_error"));
    EXPECT_EQ(preloader.BackgroundColor(), theme_.PreloaderErrorBackgroundColor());
    EXPECT_EQ(preloader._loadingTextField->color, theme_.PreloaderErrorForegroundColor());
}

TEST_F(PreloaderTest, CustomTextHiddenAndUnknownStates) {
    Preloader().Show(std::string("Billing"));
    // A custom text does not replace the localised word but follows it after a colon.
    EXPECT_EQ(Preloader()._loadingTextField->text(), Localisation::GetString("loading") + ": Billing");
    Preloader().Show(PreloaderState::Hidden);
    EXPECT_TRUE(Visible());  // Hidden only empties the text
    EXPECT_EQ(Preloader()._loadingTextField->text(), "");
    // A value without a meaning of its own is stored as given and not mapped to a known state; the
    // text stays empty.
    Preloader().State(static_cast<PreloaderState>(7));
    EXPECT_EQ(static_cast<int>(Preloader().CurrentState()), 7);
    EXPECT_EQ(Preloader()._loadingTextField->text(), "");
    // Only this call deactivates the object, unlike the Hidden state above.
    Preloader().Hide();
    EXPECT_FALSE(Visible());
}

TEST(ColorExtensionTest, LuminanceScalesTheChannelsClampsThemAndIsOpaque) {
    struct Case {
        Color in;
        float lum;
        Color out;
    } cases[] = {
        {{0.5f, 0.5f, 0.5f, 1}, 0.5f, {0.75f, 0.75f, 0.75f, 1}},
        {{0.5f, 0.5f, 0.5f, 0.5f}, 0.5f, {0.75f, 0.75f, 0.75f, 1}},
        {{0.8f, 0.4f, 0.2f, 1}, -0.5f, {0.4f, 0.2f, 0.1f, 1}},
        {{0.8f, 0.4f, 0.2f, 0}, 1, {1, 0.8f, 0.4f, 1}},
        {{0.5f, 0.5f, 0.5f, 1}, -3, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        Color got = ColorExtension::Luminance(c.in, c.lum);
        EXPECT_NEAR(got.r, c.out.r, 1e-6);
        EXPECT_NEAR(got.g, c.out.g, 1e-6);
        EXPECT_NEAR(got.b, c.out.b, 1e-6);
        // Compared exactly, unlike the channels: alpha is set and not calculated.
        EXPECT_EQ(got.a, 1);
    }
}

TEST_F(ElementLibraryTest, ClearingACollectionSkipsElementsAlreadyDestroyed) {
    ElementCollection collection;
    auto* a = factory_.AddElement<TextElement>(container_);
    auto* b = factory_.AddElement<TitleElement>(container_);
    auto* c = factory_.AddElement<SpaceElement>(container_);
    collection.Add(a).Add(b).Add(c);
    EXPECT_EQ(collection.Count(), 3u);
    // The element goes by way of the scene, behind the collection's back; after the frame the
    // collection must leave it out and not follow a dead pointer.
    centre_.scene->Destroy(b->gameObject());
    centre_.Frames(1);
    EXPECT_EQ(collection.List().size(), 2u);  // b is gone
    collection.Clear();
    // Clear forgets its elements at once, but their objects leave the container only with the next
    // frame, hence the step before the children are counted.
    EXPECT_EQ(collection.Count(), 0u);
    centre_.Frames(1);
    EXPECT_EQ(container_.transform().childCount(), 0);
    // Removing null is allowed and leaves the element just added in place; it also shows that a
    // cleared collection can be filled again.
    collection.Add(factory_.AddElement<TextElement>(container_)).Remove(nullptr);
    EXPECT_EQ(collection.Count(), 1u);
}

}  // namespace
}  // namespace VokCenterTool
