#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "centre/elements/CategoryButtonElement.h"
#include "centre/elements/PreloaderElement.h"
#include "centre/elements/TextElement.h"
#include "centre/elements/TitleElement.h"
#include "centre/helpcentre/ArticleToggleElement.h"
#include "centre/helpcentre/ContactButtonElement.h"
#include "centre/helpcentre/FooterBarElement.h"
#include "centre/helpcentre/HelpCenterArticlesViewController.h"
#include "centre/helpcentre/HelpCenterMainViewController.h"
#include "centre/helpcentre/HelpCenterSectionsViewController.h"
#include "centre/helpcentre/NavBarElement.h"
#include "centre/helpcentre/client/RequestManager.h"
#include "centre/localisation/Localisation.h"
#include "platform/engine/services/Resources.h"
#include "platform/engine/services/Services.h"
#include "platform/engine/services/UrlOpener.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "tests/centre/support/FakeHelpDesk.h"
#include "tests/centre/support/HelpCentreScene.h"

namespace VokCenterTool {
namespace {

class RecordingOpener : public Engine::UrlOpener {
public:
    void OpenURL(std::string_view url) override { opened.emplace_back(url); }
    std::vector<std::string> opened;
};

const char* kTwoCategories =
    R"({"categories":[{"id":11,"name":"Billing","url":"x","position":0},{"id":12,"name":"Playing"}],"count":2,"next_page":null})";
const char* kSections = R"({"sections":[{"id":21,"name":"Payments","category_id":11},{"id":22,"name":"Refunds"}]})";
const char* kArticles =
    R"({"articles":[{"id":31,"section_id":21,"title":"How to pay","body":"<p class=\"x\">Card &amp; cash</p>"},)"
    R"({"id":32,"section_id":21,"title":"Receipts","body":"<ul><li>Mail</li></ul>"}]})";

class HelpCentrePanelTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Services::SetUrlOpener(&opener_); }
    void TearDown() override { Engine::Services::SetUrlOpener(nullptr); }

    NavigationController& Nav() { return centre_.Navigation(); }
    // Frames until the downloads started so far have come back (pool threads, then the dispatcher);
    // the elements a reply made have started and are laid out in the frame that made them.
    void Settle() {
        for (int i = 0; i < 200; ++i) {
            centre_.Frames(1);
            if (!Nav().Preloader()->gameObject().activeSelf() ||
                Nav().Preloader()->CurrentState() == PreloaderState::Error)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    void Open(Language language = Language::EN_US) {
        centre_.Help().Open(5, language, "");
        Settle();
    }
    template <class T>
    std::vector<T*> Elements(ViewController* view) {
        std::vector<T*> out;
        for (Engine::Transform* child : view->transform().children())
            if (auto* e = child->gameObject().GetComponent<T>(); e && child->gameObject().activeSelf())
                out.push_back(e);
        return out;
    }
    template <class T>
    T* Exact(Engine::GameObject& object) {
        for (auto& c : object.components())
            if (typeid(*c) == typeid(T)) return static_cast<T*>(c.get());
        return nullptr;
    }

    FakeHelpDesk desk_;
    RecordingOpener opener_;
    CentreTests::HelpCentreScene centre_;
};

TEST_F(HelpCentrePanelTest, BrowsesCategoriesSectionsAndArticles) {
    desk_.Answer("categories.json", kTwoCategories);
    desk_.Answer("categories/11/sections.json", kSections);
    desk_.Answer("sections/21/articles.json", kArticles);
    Open();
    auto* main = Nav().GetViewController<HelpCenterMainViewController>();
    ASSERT_NE(main, nullptr);
    auto buttons = Elements<CategoryButtonElement>(main);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->Text(), "Billing");
    EXPECT_EQ(Elements<TitleElement>(main).front()->Text(), "Help Center");
    EXPECT_FALSE(Nav().NavBar()->BackButtonShown());

    buttons[0]->Button()->Press();
    Settle();
    auto* sections = Nav().GetViewController<HelpCenterSectionsViewController>();
    ASSERT_TRUE(Nav().IsCurrentView<HelpCenterSectionsViewController>());
    EXPECT_TRUE(Nav().NavBar()->BackButtonShown());
    auto sectionButtons = Elements<CategoryButtonElement>(sections);
    ASSERT_EQ(sectionButtons.size(), 2u);
    sectionButtons[0]->Button()->Press();
    Settle();

    auto* articles = Nav().GetViewController<HelpCenterArticlesViewController>();
    ASSERT_NE(articles, nullptr);
    // Title, then each toggle followed by its (collapsed) body.
    std::vector<std::string> order;
    for (Engine::Transform* child : articles->transform().children()) {
        Engine::GameObject& o = child->gameObject();
        if (Exact<TitleElement>(o)) order.push_back("title:" + Exact<TitleElement>(o)->Text());
        if (auto* t = Exact<ArticleToggleElement>(o))
            order.push_back("toggle:" + t->Text() + ":" + t->ArticleId + ":" + t->CategoryId);
        if (auto* b = Exact<TextElement>(o))
            order.push_back(std::string(o.activeSelf() ? "shown:" : "body:") + b->Text());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"title:Payments", "toggle:How to pay:31:21", "body:Card & cash\r\n",
                                               "toggle:Receipts:32:21", "body:<ul>\u2022 Mail</ul>"}));

    auto toggles = Elements<ArticleToggleElement>(articles);
    centre_.events.clear();
    toggles[0]->Button()->Press();
    EXPECT_TRUE(toggles[0]->GetArticleBodyTextElement()->gameObject().activeSelf());
    toggles[0]->Button()->Press();
    toggles[0]->ToggleBody(true);
    EXPECT_EQ(centre_.events, (std::vector<std::string>{"article_how_to_pay/ToggleOn", "article_how_to_pay/ToggleOff",
                                                        "article_how_to_pay/ToggleOn"}));
    // Leaving collapses silently; coming back to a visited view asks for nothing.
    const auto asked = desk_.Asked().size();
    centre_.events.clear();
    Nav().Pop();
    EXPECT_FALSE(toggles[0]->IsActive);
    EXPECT_FALSE(toggles[0]->GetArticleBodyTextElement()->gameObject().activeSelf());
    for (const auto& e : centre_.events) EXPECT_EQ(e.find("article_"), std::string::npos) << e;
    EXPECT_TRUE(sections->gameObject().activeSelf());
    EXPECT_FALSE(Nav().Preloader()->gameObject().activeSelf());
    sectionButtons[0]->Button()->Press();
    EXPECT_TRUE(articles->gameObject().activeSelf());
    EXPECT_EQ(Elements<ArticleToggleElement>(articles).size(), 2u);
    EXPECT_EQ(desk_.Asked().size(), asked);

    // Every icon the panel shows, both article icons included, is a picture the window knows how
    // to draw (an unknown name would be drawn as a plain panel).
    toggles[0]->ToggleBody(true);
    std::vector<Engine::Image*> images;
    centre_.Help().gameObject().GetComponentsInChildren(images, true);
    std::set<std::string> sprites;
    for (Engine::Image* image : images)
        if (!image->sprite.empty()) sprites.insert(image->sprite);
    for (ArticleToggleElement* toggle : toggles) sprites.insert(toggle->_inactiveIconSprite);
    EXPECT_GE(sprites.size(), 8u);
    for (const std::string& sprite : sprites) {
        const Engine::Picture* picture = Engine::Services::resources().GetPicture(sprite);
        ASSERT_NE(picture, nullptr) << sprite;
        EXPECT_NE(picture->look, Engine::PictureLook::Panel) << sprite;
    }
}

TEST_F(HelpCentrePanelTest, OneCategoryOpensOnItsSectionsAndBackClosesThePanel) {
    desk_.Answer("categories.json", R"({"categories":[{"id":11,"name":"Billing"}]})");
    desk_.Answer("categories/11/sections.json", kSections);
    Open();
    Settle();
    ASSERT_TRUE(Nav().IsCurrentView<HelpCenterSectionsViewController>());
    EXPECT_EQ(Nav().RootView(), Nav().CurrentView());
    EXPECT_FALSE(Nav().NavBar()->BackButtonShown());
    EXPECT_TRUE(Elements<CategoryButtonElement>(Nav().GetViewController<HelpCenterMainViewController>()).empty());
    Nav().NavBar()->OnBackClick();
    EXPECT_FALSE(centre_.Help().gameObject().activeSelf());
}

TEST_F(HelpCentrePanelTest, FailedSectionsGoBackAndFailedCategoriesShowTheError) {
    desk_.Answer("categories.json", kTwoCategories);
    Open();
    Elements<CategoryButtonElement>(Nav().CurrentView())[1]->Button()->Press();  // no answer for 12
    Settle();
    EXPECT_TRUE(Nav().IsCurrentView<HelpCenterMainViewController>());
    // Going back hides the indicator with the view that failed.
    EXPECT_EQ(Nav().Preloader()->CurrentState(), PreloaderState::Error);
    EXPECT_FALSE(Nav().Preloader()->gameObject().activeSelf());

    centre_.Help().Close();
    desk_.Answer("categories.json", "");  // now unreachable, in another language
    Open(Language::DE);
    EXPECT_TRUE(Nav().IsCurrentView<HelpCenterMainViewController>());
    EXPECT_EQ(Nav().Preloader()->CurrentState(), PreloaderState::Error);
    EXPECT_TRUE(Nav().Preloader()->gameObject().activeSelf());
    EXPECT_TRUE(Elements<CategoryButtonElement>(Nav().CurrentView()).empty());
}

TEST_F(HelpCentrePanelTest, ReopeningReusesTheLanguagesViewsAndAnotherLanguageRebuildsThem) {
    desk_.Answer("categories.json", kTwoCategories);
    Open();
    auto* main = Nav().CurrentView();
    ASSERT_EQ(desk_.Asked().size(), 1u);
    centre_.Help().Close();
    Open();
    EXPECT_EQ(Nav().CurrentView(), main);
    EXPECT_EQ(desk_.Asked().size(), 1u);
    centre_.Help().Close();
    Open(Language::PT_BR);
    EXPECT_NE(Nav().CurrentView(), main);
    ASSERT_EQ(desk_.Asked().size(), 2u);
    EXPECT_NE(desk_.Asked()[1].find("/pt-br/categories.json"), std::string::npos) << desk_.Asked()[1];
    EXPECT_EQ(Elements<CategoryButtonElement>(Nav().CurrentView()).size(), 2u);
    EXPECT_EQ(Nav().NavBar()->Text(), "Central de Ajuda");
    EXPECT_EQ(Nav().FooterBar()->TitleText(), "Fale Conosco");
    EXPECT_EQ(Nav().FooterBar()->ContactButton()->Text(), "Enviar e-mail");
}

TEST_F(HelpCentrePanelTest, TheContactButtonOpensTheSupportMail) {
    desk_.Answer("categories.json", kTwoCategories);
    Open();
    ContactButtonElement* contact = Nav().FooterBar()->ContactButton();
    ASSERT_NE(contact, nullptr);
    EXPECT_EQ(contact->Text(), Localisation::GetString("send_email"));
    EXPECT_EQ(Nav().FooterBar()->TitleText(), Localisation::GetString("contact_us"));

    VokCenterSettings::SetSupportEmailAddress("not an address");
    Engine::Services::device().deviceModel = "Pixel";
    centre_.events.clear();
    contact->Button()->Press();
    ASSERT_EQ(opener_.opened.size(), 1u);
    const std::string& mail = opener_.opened[0];
    EXPECT_EQ(mail.rfind("mailto:" + VokCenterSettings::DefaultSupportEmailAddress() + "?subject=", 0), 0u) << mail;
    EXPECT_NE(mail.find("&body=G%3A"), std::string::npos) << mail;
    EXPECT_NE(mail.find("%0A%20U%3A5%0A"), std::string::npos) << mail;
    // No username: the device line is followed by an empty line, and no "Username:".
    EXPECT_NE(mail.find("%5D%0A%0A"), std::string::npos) << mail;
    EXPECT_EQ(mail.find("Username"), std::string::npos);
    EXPECT_EQ(mail.find(' '), std::string::npos);
    EXPECT_EQ(centre_.events, std::vector<std::string>{"contact/Interaction"});

    VokCenterSettings::SetSupportEmailAddress("help.desk@maker.io");
    VokCenterSettings::Username = "ana";
    contact->OpenEmail();
    VokCenterSettings::Username.clear();
    EXPECT_EQ(opener_.opened[1].rfind("mailto:help.desk@maker.io?", 0), 0u);
    EXPECT_NE(opener_.opened[1].find("Username%3A%20ana%0A%0A"), std::string::npos) << opener_.opened[1];
}

}  // namespace
}  // namespace VokCenterTool
