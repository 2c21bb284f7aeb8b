/*
 * Builds the help-centre panel in code: first the pictures, then the element templates, then the
 * scene objects under the wrapper's panel. The small helpers at the top each make one piece (root,
 * label, icon, button) and return it, and the template builders combine them and store the
 * pointers in the element's fields. Build instantiates the navigation bar and footer from those
 * templates, so it can only do so after BuildTemplates has filled the source. The navigation
 * controller is added last and is given pointers to the bar, the footer and the loading indicator.
 */
#include "centre/helpcentre/HelpCenterBuilder.h"

#include <memory>
#include <utility>

#include "centre/elements/CategoryButtonElement.h"
#include "centre/elements/GenericButton.h"
#include "centre/elements/LogoElement.h"
#include "centre/elements/PreloaderElement.h"
#include "centre/elements/SpaceElement.h"
#include "centre/elements/TextElement.h"
#include "centre/elements/TitleElement.h"
#include "centre/helpcentre/ArticleToggleElement.h"
#include "centre/helpcentre/ContactButtonElement.h"
#include "centre/helpcentre/FooterBarElement.h"
#include "centre/helpcentre/HelpCenterWrapper.h"
#include "centre/helpcentre/NavBarElement.h"
#include "centre/helpcentre/SocialBarElement.h"
#include "centre/navigation/NavigationController.h"
#include "centre/settings/VokCenterSettings.h"
#include "centre/settings/VokCenterTheme.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/services/Picture.h"
#include "platform/engine/services/Resources.h"
#include "platform/engine/services/Services.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/RectMask.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"

namespace VokCenterTool {
namespace {

// The starting width of each element root, and the preferred width of the social buttons.
constexpr float kWidth = 540;
// Heights on the 1080 x 1920 canvas (a phone 360 dp wide at 3 units a dp): rows a finger can hit
// (about 48 dp) that hold a line of the theme's text sizes with room around it.
constexpr float kRowHeight = 140;
// Also the width of the bar's two buttons, which makes them square, and the inset that keeps the
// bar's title clear of them.
constexpr float kBarHeight = 150;
constexpr float kMargin = 40;
// Three lines of body text: the longest reason a download failed.
constexpr float kPreloaderHeight = 220;

// The page behind the views: the text background, so text elements lie flat on it.
Engine::Color PageColour() {
    // The theme may be absent; a light grey then stands in for its text background.
    auto theme = VokCenterSettings::Theme();
    return theme ? theme->TextBackgroundColor() : Engine::Color{0.93f, 0.93f, 0.94f, 1};
}

// Returns the object's rectangle, adding one only when there is none, so it can be called again
// and again on the same object.
Engine::RectTransform& Rect(Engine::GameObject& object) {
    auto* rt = object.GetComponent<Engine::RectTransform>();
    return rt ? *rt : object.AddComponent<Engine::RectTransform>();
}

// An element's root: a rectangle, a layout element of the given height (negative: as tall as its
// content, through a fitter) and a background image.
template <class T>
T& ElementRoot(Engine::GameObject& root, float height) {
    auto& rt = Rect(root);
    rt.sizeDelta = {kWidth, height > 0 ? height : 0};
    auto& layout = root.AddComponent<Engine::LayoutElement>();
    layout.preferredHeight = height;
    // Zero takes the same path as a negative height. A root built with -1 starts with a height of
    // 0 and gets its real one from the fitter.
    if (height <= 0) {
        auto& fitter = root.AddComponent<Engine::ContentSizeFitter>();
        fitter.verticalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
    }
    auto& background = root.AddComponent<Engine::Image>();
    auto& element = root.AddComponent<T>();
    // The element keeps pointers to components of its own object. The callers rely on them:
    // ButtonRoot uses _background as the button's target graphic and SmallButton sets the width
    // through _layoutElement.
    element._layoutElement = &layout;
    element._background = &background;
    return element;
}

// A label filling its parent, inset by the margins.
Engine::Text& Label(Engine::GameObject& parent, float left, float right, Engine::TextAnchor alignment) {
    Engine::GameObject& object = parent.scene().CreateObject("Text", &parent);
    auto& rt = Rect(object);
    rt.Stretch();
    // The rectangle is stretched, so a negative size means smaller than the parent: 24 less in
    // height is 12 at the top and 12 at the bottom. With left 40 and right 110 in a parent 540
    // wide, the label is 390 wide and its centre moves by -35, so it runs from 40 to 430.
    rt.sizeDelta = {-(left + right), -24};
    rt.anchoredPosition = {(left - right) / 2, 0};
    auto& text = object.AddComponent<Engine::Text>();
    text.alignment = alignment;
    // The label lies over its parent's background, and presses have to reach the button behind it.
    text.raycastTarget = false;
    return text;
}

// A square icon at the left or right edge, vertically centred.
Engine::Image& Icon(Engine::GameObject& parent, const char* name, const char* sprite, bool right, float size) {
    Engine::GameObject& object = parent.scene().CreateObject(name, &parent);
    auto& rt = Rect(object);
    rt.anchorMin = rt.anchorMax = {right ? 1.0f : 0.0f, 0.5f};
    rt.pivot = {0.5f, 0.5f};
    rt.sizeDelta = {size, size};
    // The centre sits one full icon size in from the edge, so half a size stays free beside it: an
    // icon of 44 at the right covers 22 to 66 from that edge.
    rt.anchoredPosition = {right ? -size : size, 0};
    auto& image = object.AddComponent<Engine::Image>();
    image.sprite = sprite;
    image.raycastTarget = false;
    return image;
}

// A pressable element root: the background doubles as the button's target graphic, and a
// left-aligned label is added. The right inset of 110 keeps the text clear of an action icon at
// that edge, which reaches 66 in at size 44. Callers that want centred text change the alignment
// afterwards.
template <class T>
T& ButtonRoot(Engine::GameObject& root, float height, float textLeft) {
    T& element = ElementRoot<T>(root, height);
    auto& button = root.AddComponent<Engine::Button>();
    button.targetGraphic = element._background;
    element._button = &button;
    element._textField = &Label(root, textLeft, 110, Engine::TextAnchor::MiddleLeft);
    return element;
}

// Wraps a build function in a shared, read-only template, the form in which the element source
// holds it.
template <class T>
std::shared_ptr<const Engine::Template> Make(const char* name, Engine::Template::Builder build) {
    return std::make_shared<const Engine::Template>(name, std::move(build));
}

// A button 110 high with its own width and, when sprite is not null, an icon of 56 at the left.
// autoTheme is passed on to the element's _autoApplyTheme; a parent that themes its buttons itself
// passes false.
GenericButton& SmallButton(Engine::GameObject& parent, const char* name, const char* sprite, float width,
                           bool autoTheme) {
    Engine::GameObject& object = parent.scene().CreateObject(name, &parent);
    auto& element = ButtonRoot<GenericButton>(object, 110, 8);
    element._autoApplyTheme = autoTheme;
    // Has to come after ButtonRoot, which sets the size to kWidth; done earlier, the width given
    // here would be overwritten. The layout element gets the same width, so that both agree.
    Rect(object).sizeDelta = {width, 110};
    element._layoutElement->preferredWidth = width;
    if (sprite) element._buttonIcon = &Icon(object, "Icon", sprite, false, 56);
    return element;
}

// Fills each template slot of the source with a function that builds the element on a given root.
// The functions capture nothing and use only constants and the helpers above, so a template can
// keep its function after this call has returned.
void BuildTemplates(ElementSource& source) {
    source._titleElementTemplate.Template = Make<TitleElement>("TitleElement", [](Engine::GameObject& root) {
        auto& e = ElementRoot<TitleElement>(root, kRowHeight);
        e._textField = &Label(root, kMargin, kMargin, Engine::TextAnchor::MiddleLeft);
        e._textField->fontStyle = Engine::Text::FontStyle::Bold;
    });
    source._logoElementTemplate.Template = Make<LogoElement>("LogoElement", [](Engine::GameObject& root) {
        auto& e = ElementRoot<LogoElement>(root, 120);
        e._logoImage = &Icon(root, "Logo", "icon_star", false, 80);
        // Icon places its picture near the left edge; moving both anchors to the middle and
        // clearing the offset centres the logo.
        Rect(e._logoImage->gameObject()).anchorMin = Rect(e._logoImage->gameObject()).anchorMax = {0.5f, 0.5f};
        Rect(e._logoImage->gameObject()).anchoredPosition = {0, 0};
    });
    source._navBarElementTemplate.Template = Make<NavBarElement>("NavBarElement", [](Engine::GameObject& root) {
        auto& e = ElementRoot<NavBarElement>(root, kBarHeight);
        e._textField = &Label(root, kBarHeight, kBarHeight, Engine::TextAnchor::MiddleCenter);
        // The bar themes its buttons itself.
        e._backButton = &SmallButton(root, "BackButton", "icon_back", kBarHeight, false);
        e._doneButton = &SmallButton(root, "DoneButton", "icon_done", kBarHeight, false);
        // SmallButton gives a fixed height of 110, so both buttons are laid out again here.
        // Anchors from 0 to 1 with a height of 0 make them as tall as the bar, and a pivot on the
        // outer edge puts each flush against its side.
        for (GenericButton* b : {e._backButton, e._doneButton}) {
            auto& rt = Rect(b->gameObject());
            const bool right = b == e._doneButton;
            rt.anchorMin = {right ? 1.0f : 0.0f, 0};
            rt.anchorMax = {right ? 1.0f : 0.0f, 1};
            rt.pivot = {right ? 1.0f : 0.0f, 0.5f};
            rt.sizeDelta = {kBarHeight, 0};
            rt.anchoredPosition = {0, 0};
            // Without this the icon would keep its place 56 from the button's left edge, while the
            // middle of a button 150 wide is at 75.
            Rect(b->_buttonIcon->gameObject()).anchorMin = Rect(b->_buttonIcon->gameObject()).anchorMax = {0.5f, 0.5f};
            Rect(b->_buttonIcon->gameObject()).anchoredPosition = {0, 0};
        }
    });
    source._footerBarElementTemplate.Template =
        Make<FooterBarElement>("FooterBarElement", [](Engine::GameObject& root) {
            // The footer is as tall as its content, since the body text changes length with the
            // language.
            auto& e = ElementRoot<FooterBarElement>(root, -1);
            auto& group = root.AddComponent<Engine::LayoutGroup>();
            group.kind = Engine::LayoutGroup::Kind::Vertical;
            group.childControlWidth = true;
            group.childForceExpandWidth = true;
            // Heights are left to the children: the title and contact button have the fixed row
            // height, while the body and the social bar are built with -1 and fit their own
            // content.
            group.childControlHeight = false;
            group.childForceExpandHeight = false;
            group.padding = {kMargin, kMargin, 24, kMargin};
            group.spacing = 16;
            Engine::Scene& scene = root.scene();

            Engine::GameObject& title = scene.CreateObject("Title", &root);
            auto& t = ElementRoot<TitleElement>(title, kRowHeight);
            t._textField = &Label(title, 24, 24, Engine::TextAnchor::MiddleLeft);
            e._titleText = &t;

            Engine::GameObject& body = scene.CreateObject("Body", &root);
            auto& b = ElementRoot<TextElement>(body, -1);
            // No side insets, because the group's padding already holds the text off the footer's
            // edges.
            b._textField = &Label(body, 0, 0, Engine::TextAnchor::UpperLeft);
            e._bodyText = &b;

            Engine::GameObject& social = scene.CreateObject("SocialBar", &root);
            // One link a row: three labels side by side would not fit at the theme's sizes.
            auto& s = ElementRoot<SocialBarElement>(social, -1);
            auto& column = social.AddComponent<Engine::LayoutGroup>();
            column.kind = Engine::LayoutGroup::Kind::Vertical;
            column.childControlWidth = true;
            column.childForceExpandWidth = true;
            column.childControlHeight = false;
            column.childForceExpandHeight = false;
            column.spacing = 16;
            column.padding = {0, 0, 8, 8};
            s._twitterButton = &SmallButton(social, "Twitter", "icon_bird", kWidth, true);
            s._facebookButton = &SmallButton(social, "Facebook", "icon_friends", kWidth, true);
            s._websiteButton = &SmallButton(social, "Website", "icon_home", kWidth, true);
            // These labels are set once here as fixed strings; the footer's ApplyTexts does not
            // touch them.
            s._twitterButton->SetText("Twitter");
            s._facebookButton->SetText("Facebook");
            s._websiteButton->SetText("Web");
            // The theme leaves these icons as they are: drawn white, they would vanish on the white buttons.
            for (GenericButton* button : {s._twitterButton, s._facebookButton, s._websiteButton}) {
                // ButtonRoot aligns labels to the left, so the centring has to follow it.
                button->_textField->alignment = Engine::TextAnchor::MiddleCenter;
                button->_buttonIcon->color = {0.3f, 0.3f, 0.3f, 1};
            }
            e._socialBar = &s;

            // Built last so that it comes below the social links in the vertical group. It gets no
            // text here: its label is set by ApplyTexts.
            Engine::GameObject& contact = scene.CreateObject("ContactButton", &root);
            auto& c = ButtonRoot<ContactButtonElement>(contact, kRowHeight, kMargin);
            c._textField->alignment = Engine::TextAnchor::MiddleCenter;
            e._contactButton = &c;
        });
    source._categoryButtonElementTemplate.Template =
        Make<CategoryButtonElement>("CategoryButtonElement", [](Engine::GameObject& root) {
            auto& e = ButtonRoot<CategoryButtonElement>(root, kRowHeight, kMargin);
            e._actionIcon = &Icon(root, "ActionIcon", "icon_play", true, 44);
        });
    source._articleToggleElementTemplate.Template =
        Make<ArticleToggleElement>("ArticleToggleElement", [](Engine::GameObject& root) {
            auto& e = ButtonRoot<ArticleToggleElement>(root, kRowHeight, kMargin);
            // Starts with the collapsed icon to match IsActive, which is false on a new toggle.
            // The two sprite names stored below are the ones for the open and closed states.
            e._actionIcon = &Icon(root, "ActionIcon", HelpCenterBuilder::kCollapsedIcon, true, 44);
            e._activeIconSprite = HelpCenterBuilder::kExpandedIcon;
            e._inactiveIconSprite = HelpCenterBuilder::kCollapsedIcon;
        });
    source._textElementTemplate.Template = Make<TextElement>("TextElement", [](Engine::GameObject& root) {
        auto& e = ElementRoot<TextElement>(root, -1);
        // Text elements grow with their text, so the label starts at the top left and not in the
        // middle.
        e._textField = &Label(root, kMargin, kMargin, Engine::TextAnchor::UpperLeft);
    });
    // An empty element of fixed height, used as a gap.
    source._spaceElementTemplate.Template =
        Make<SpaceElement>("SpaceElement", [](Engine::GameObject& root) { ElementRoot<SpaceElement>(root, kMargin); });
}

}  // namespace

// Gives each icon name used by the templates a look. The names must match the sprite strings
// passed to Icon and SmallButton; a new icon there needs an entry here. The toggle's two names
// come from shared constants, so those cannot drift apart.
void HelpCenterBuilder::RegisterPictures(Engine::Resources& resources) {
    using Engine::PictureLook;
    const std::pair<const char*, PictureLook> icons[] = {
        {"icon_back", PictureLook::Arrow},  {"icon_done", PictureLook::Cross},     {"icon_star", PictureLook::Star},
        {"icon_play", PictureLook::Play},   {kCollapsedIcon, PictureLook::Plus},   {kExpandedIcon, PictureLook::Minus},
        {"icon_bird", PictureLook::Bubble}, {"icon_friends", PictureLook::People}, {"icon_home", PictureLook::Home},
    };
    for (const auto& [name, look] : icons) {
        // A fresh picture on each pass, because the previous one has been moved into the
        // resources.
        Engine::Picture picture;
        picture.name = name;
        picture.look = look;
        resources.AddPicture(std::move(picture));
    }
}

// Expects a wrapper whose object is the panel. Fills the wrapper's element source and its
// _navigation pointer, and creates the background, the scroll area and the loading indicator as
// children of the panel, in that order, with the later ones lying over the earlier.
void HelpCenterBuilder::Build(HelpCenterWrapper& wrapper) {
    RegisterPictures(Engine::Services::resources());
    BuildTemplates(wrapper._elementSource);
    Engine::GameObject& panel = wrapper.gameObject();
    Engine::Scene& scene = panel.scene();

    Engine::GameObject& background = scene.CreateObject("Background", &panel);
    Rect(background).Stretch();
    // The colour is read once here; this function does not follow a later change of theme.
    background.AddComponent<Engine::Image>().color = PageColour();

    Engine::GameObject& scrollArea = scene.CreateObject("ScrollArea", &panel);
    Rect(scrollArea).Stretch();
    auto& scroll = scrollArea.AddComponent<Engine::ScrollRect>();
    // Content scrolled out of the viewport neither shows nor takes presses.
    scrollArea.AddComponent<Engine::RectMask>();

    Engine::GameObject& content = scene.CreateObject("Navigation", &scrollArea);
    auto& contentRect = Rect(content);
    // The scroll area moves this rectangle, so whatever should scroll with the page must be a
    // child of it. The navigation bar and the footer are, and so scroll too.
    scroll.content = &contentRect;
    content.AddComponent<Engine::LayoutGroup>();
    // Must be in place before the navigation controller is added below.
    content.AddComponent<Engine::ContentSizeFitter>();
    const ElementSource& source = wrapper._elementSource;
    // Dereferences the template made by BuildTemplates, which is why that call has to come first.
    auto& navBarObject = scene.Instantiate(*source._navBarElementTemplate.Template, &content);

    auto& footerObject = scene.Instantiate(*source._footerBarElementTemplate.Template, &content);
    // The indicator is a band over the foot of the panel, outside the page: showing and hiding it
    // moves nothing on the page, and it covers none of what a view is loading into. Presses go
    // through it.
    Engine::GameObject& preloaderObject = scene.CreateObject("Preloader", &panel);
    // Anchored along the panel's whole bottom edge with the pivot on it, so the band is as wide as
    // the panel and rises kPreloaderHeight from the foot.
    auto& band = Rect(preloaderObject);
    band.anchorMin = {0, 0};
    band.anchorMax = {1, 0};
    band.pivot = {0.5f, 0};
    band.sizeDelta = {0, kPreloaderHeight};
    band.anchoredPosition = {0, 0};
    auto& preloader = preloaderObject.AddComponent<PreloaderElement>();
    preloader._background = &preloaderObject.AddComponent<Engine::Image>();
    preloader._background->raycastTarget = false;
    preloader._loadingTextField = &Label(preloaderObject, kMargin, kMargin, Engine::TextAnchor::MiddleCenter);

    // The controller's creation hides the indicator and sets up the fitter, so it comes last.
    auto& navigation = content.AddComponent<NavigationController>();
    // ElementRoot puts the element on the template's root object, so it is found directly on the
    // instance and not on a child.
    navigation._navBar = navBarObject.GetComponent<NavBarElement>();
    navigation._footerBar = footerObject.GetComponent<FooterBarElement>();
    navigation._preloaderElement = &preloader;
    // Handed over last, when the controller already has its bar, footer and indicator.
    wrapper._navigation = &navigation;
}

}  // namespace VokCenterTool
