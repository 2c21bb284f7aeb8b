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
#include "centre/helpcentre/ArticleBodyLimit.h"
#include "centre/helpcentre/ArticleToggleElement.h"
#include "centre/helpcentre/ContactButtonElement.h"
#include "centre/helpcentre/FooterBarElement.h"
#include "centre/helpcentre/HelpCenterArticlesViewController.h"
#include "centre/helpcentre/HelpCenterMainViewController.h"
#include "centre/helpcentre/HelpCenterSectionsViewController.h"
#include "centre/helpcentre/NavBarElement.h"
#include "centre/helpcentre/client/RequestManager.h"
#include "centre/localisation/Localisation.h"
#include "centre/privacy/TermsWrapper.h"
#include "centre/settings/VokCenterSettings.h"
#include "platform/engine/services/Resources.h"
#include "platform/engine/services/Services.h"
#include "platform/engine/services/UrlOpener.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "tests/centre/support/FakeHelpDesk.h"
#include "tests/centre/support/HelpCentreScene.h"

namespace VokCenterTool {
namespace {

// Keeps addresses instead of handing them to the system, so no mail program starts. Each one is
// stored as a string of its own, because a string_view needn't outlive the call.
class RecordingOpener : public Engine::UrlOpener {
public:
    void OpenURL(std::string_view url) override { opened.emplace_back(url); }
    std::vector<std::string> opened;
};

const char* kTwoCategories =
    R"({"categories":[{"id":11,"name":"Billing","url":"x","position":0},{"id":12,"name":"Playing"}],"count":2,"next_page":null})";
// Has neither "count" nor "next_page", so browsing has to cope without them.
const char* kSections = R"({"sections":[{"id":21,"name":"Payments","category_id":11},{"id":22,"name":"Refunds"}]})";
// The adjacent raw strings join into one JSON text. The bodies contain tags, an attribute, an
// entity and a list, which are there to exercise the conversion to display text.
const char* kArticles =
    R"({"articles":[{"id":31,"section_id":21,"title":"How to pay","body":"<p class=\"x\">Card &amp; cash</p>"},)"
    R"({"id":32,"section_id":21,"title":"Receipts","body":"<ul><li>Mail</li></ul>"}]})";

class HelpCentrePanelTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Services::SetUrlOpener(&opener_); }
    // The service is given a pointer to a member of this fixture, so it is cleared here, before
    // that member is destroyed.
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

    // The desk and the opener are declared before the scene and so outlive it when the fixture is
    // destroyed.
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
    // Titled in the panel's language; the view keeps its fixed name for the events.
    EXPECT_EQ(Elements<TitleElement>(main).front()->Text(), "Help Center");
    EXPECT_EQ(main->Model()->Name(), "Help Center");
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

// A body beyond what an article may show is cut, at a line break near the limit where there is
// one and never inside a character or a tag, and ends with a line saying so and the address of
// the whole article on the web.
TEST_F(HelpCentrePanelTest, AnOverlongArticleBodyEndsWithTheAddressOfTheWholeArticle) {
    VokCenterSettings::SetHelpDeskBaseOverride("https://127.0.0.1:8443");
    const std::string paragraph = "<p>" + std::string(998, 'w') + "</p>";  // 1000 bytes shown
    std::string html;
    while (html.size() < 9 * ArticleBodyLimit::kMaxBytes) html += paragraph;
    desk_.Answer("categories.json", kTwoCategories);
    desk_.Answer("categories/11/sections.json", kSections);
    desk_.Answer("sections/21/articles.json",
                 R"({"articles":[{"id":31,"section_id":21,"title":"Long","body":")" + html + R"("}]})");
    Open();
    Elements<CategoryButtonElement>(Nav().CurrentView())[0]->Button()->Press();
    Settle();
    Elements<CategoryButtonElement>(Nav().CurrentView())[0]->Button()->Press();
    Settle();
    auto* articles = Nav().GetViewController<HelpCenterArticlesViewController>();
    ASSERT_NE(articles, nullptr);
    const std::string body = Elements<ArticleToggleElement>(articles).at(0)->GetArticleBodyTextElement()->Text();
    const std::string tail =
        "\r\n" + Localisation::GetString("long_article_on_web") + "\r\nhttps://127.0.0.1:8443/hc/en-us/articles/31";
    ASSERT_GT(body.size(), tail.size());
    EXPECT_EQ(body.substr(body.size() - tail.size()), tail);
    // Whole paragraphs, as many as the limit holds.
    const std::size_t kept = body.size() - tail.size();
    EXPECT_EQ(kept % 1000, 0u) << kept;
    EXPECT_GT(kept, ArticleBodyLimit::kMaxBytes - 1000);
    EXPECT_LE(kept, ArticleBodyLimit::kMaxBytes);

    constexpr std::size_t kMax = ArticleBodyLimit::kMaxBytes;
    struct Case {
        std::string body;
        std::size_t kept;  // bytes of it shown; all of it: nothing is cut
    } cases[] = {
        {std::string(kMax, 'a'), kMax},
        {std::string(kMax + 1, 'a'), kMax},
        {"a" +
             [] {  // the limit falls inside a two-byte character
                 std::string s;
                 while (s.size() < kMax + 10) s += "\u00e9";
                 return s;
             }(),
         kMax - 1},
        {std::string(kMax - 5, 'a') + "<color=#000000>b</color>", kMax - 5},  // nor inside a tag
        {std::string(kMax - 900, 'a') + "\r\n" + std::string(2000, 'b'), kMax - 898},
        {"x\n" + std::string(2 * kMax, 'a'), kMax},  // a line break too far back is not used
    };
    for (const Case& c : cases) {
        const std::string shown = ArticleBodyLimit::Shown(c.body, 31);
        if (c.kept == c.body.size()) {
            EXPECT_EQ(shown, c.body);
            continue;
        }
        EXPECT_EQ(shown.substr(0, c.kept), c.body.substr(0, c.kept)) << c.kept;
        EXPECT_EQ(shown.substr(c.kept), (c.body[c.kept - 1] == '\n' ? "" : "\r\n") + tail) << c.kept;
    }
    VokCenterSettings::SetHelpDeskBaseOverride(std::nullopt);
}

TEST_F(HelpCentrePanelTest, OneCategoryOpensOnItsSectionsAndBackClosesThePanel) {
    desk_.Answer("categories.json", R"({"categories":[{"id":11,"name":"Billing"}]})");
    desk_.Answer("categories/11/sections.json", kSections);
    desk_.Hold("categories/11/sections.json");
    centre_.Help().Open(5, Language::EN_US, "");
    // The categories open the sections, which are still on their way: the indicator stays until
    // they are there.
    for (int i = 0; i < 2000 && !Nav().IsCurrentView<HelpCenterSectionsViewController>(); ++i) {
        centre_.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(Nav().IsCurrentView<HelpCenterSectionsViewController>());
    centre_.Frames(2);
    ASSERT_TRUE(Elements<CategoryButtonElement>(Nav().CurrentView()).empty());
    EXPECT_TRUE(Nav().Preloader()->gameObject().activeSelf());
    EXPECT_EQ(Nav().Preloader()->CurrentState(), PreloaderState::Loading);
    EXPECT_EQ(Nav().Preloader()->_loadingTextField->text(), Localisation::GetString("loading") + ": Billing");
    desk_.Release();
    Settle();
    EXPECT_EQ(Elements<CategoryButtonElement>(Nav().CurrentView()).size(), 2u);
    EXPECT_FALSE(Nav().Preloader()->gameObject().activeSelf());
    EXPECT_EQ(Nav().RootView(), Nav().CurrentView());
    EXPECT_FALSE(Nav().NavBar()->BackButtonShown());
    EXPECT_TRUE(Elements<CategoryButtonElement>(Nav().GetViewController<HelpCenterMainViewController>()).empty());
    Nav().NavBar()->OnBackClick();
    EXPECT_FALSE(centre_.Help().gameObject().activeSelf());
}

// A failure says why: a lost connection asks to check it, a list the desk refuses says the help
// centre is not available. Below the root the player is taken back (pressing the entry again
// asks again); at the root the reason stays with a button that asks again.
TEST_F(HelpCentrePanelTest, FailuresSayWhyAndOfferToAskAgain) {
    desk_.Answer("categories.json", kTwoCategories);
    Open();
    Elements<CategoryButtonElement>(Nav().CurrentView())[1]->Button()->Press();  // 404 for 12
    Settle();
    EXPECT_TRUE(Nav().IsCurrentView<HelpCenterMainViewController>());
    EXPECT_EQ(Nav().Preloader()->CurrentState(), PreloaderState::Error);
    EXPECT_TRUE(Nav().Preloader()->gameObject().activeSelf());
    EXPECT_EQ(Nav().Preloader()->_loadingTextField->text(), Localisation::GetString("help_unavailable"));
    desk_.Answer("categories/12/sections.json", "");  // now the connection is lost
    Elements<CategoryButtonElement>(Nav().CurrentView())[1]->Button()->Press();
    Settle();
    EXPECT_TRUE(Nav().IsCurrentView<HelpCenterMainViewController>());
    EXPECT_EQ(Nav().Preloader()->_loadingTextField->text(), Localisation::GetString("loading_error"));

    centre_.Help().Close();
    desk_.Answer("categories.json", "");
    Open(Language::DE);
    ASSERT_TRUE(Nav().IsCurrentView<HelpCenterMainViewController>());
    EXPECT_FALSE(Nav().Preloader()->gameObject().activeSelf());  // the view itself says it
    auto texts = Elements<TextElement>(Nav().CurrentView());
    ASSERT_EQ(texts.size(), 2u);  // the reason and the button
    EXPECT_EQ(texts[0]->Text(), Localisation::GetString("loading_error"));
    auto retry = Elements<CategoryButtonElement>(Nav().CurrentView());
    ASSERT_EQ(retry.size(), 1u);
    EXPECT_EQ(retry[0]->Text(), "Erneut versuchen");

    desk_.Answer("categories.json", kTwoCategories);
    retry[0]->Button()->Press();
    Settle();
    auto buttons = Elements<CategoryButtonElement>(Nav().CurrentView());
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->Text(), "Billing");
    EXPECT_EQ(Elements<TextElement>(Nav().CurrentView()).size(), 3u);  // title and the two buttons
}

// Only the view shown acts on its failure: one the player has left logs it and changes nothing.
TEST_F(HelpCentrePanelTest, ALateFailureOfAViewLeftChangesNothing) {
    desk_.Answer("categories.json", kTwoCategories);
    desk_.Answer("categories/11/sections.json", kSections);
    Open();
    // Back from a category before its sections fail: the panel stays, on the categories.
    desk_.Hold("categories/12/sections.json");
    Elements<CategoryButtonElement>(Nav().CurrentView())[1]->Button()->Press();  // 12 fails
    Nav().Pop();
    desk_.Release();
    Settle();
    EXPECT_TRUE(centre_.Help().gameObject().activeSelf());
    EXPECT_TRUE(Nav().IsCurrentView<HelpCenterMainViewController>());
    EXPECT_FALSE(Nav().Preloader()->gameObject().activeSelf());

    // Back from a section before its articles fail: the sections stay.
    Elements<CategoryButtonElement>(Nav().CurrentView())[0]->Button()->Press();
    Settle();
    ASSERT_TRUE(Nav().IsCurrentView<HelpCenterSectionsViewController>());
    desk_.Hold("sections/22/articles.json");
    Elements<CategoryButtonElement>(Nav().CurrentView())[1]->Button()->Press();  // 22 fails
    Nav().Pop();
    desk_.Release();
    Settle();
    EXPECT_TRUE(Nav().IsCurrentView<HelpCenterSectionsViewController>());
    EXPECT_TRUE(Nav().CurrentView()->gameObject().activeSelf());
    EXPECT_FALSE(Nav().Preloader()->gameObject().activeSelf());
    EXPECT_TRUE(centre_.Help().gameObject().activeSelf());
}

// A language the desk has no content for is served the English lists, each view with a line in
// the player's language saying so; English is fetched once and kept under its own key.
TEST_F(HelpCentrePanelTest, ALanguageWithoutContentShowsTheEnglishArticlesWithANote) {
    desk_.Answer("/en-us/categories.json", kTwoCategories);
    desk_.Answer("/en-us/categories/11/sections.json", kSections);
    desk_.Answer("/en-us/sections/21/articles.json", kArticles);
    Open(Language::TR);
    auto* main = Nav().CurrentView();
    auto buttons = Elements<CategoryButtonElement>(main);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->Text(), "Billing");
    auto texts = Elements<TextElement>(main);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0]->Text(), "Yardım Merkezi");  // the title, in the player's language
    EXPECT_EQ(texts[1]->Text(), "Bu makaleler yalnızca İngilizce olarak mevcuttur.");
    EXPECT_FALSE(Nav().Preloader()->gameObject().activeSelf());
    auto asked = desk_.Asked();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_NE(asked[0].find("/tr/categories.json"), std::string::npos) << asked[0];
    EXPECT_NE(asked[1].find("/en-us/categories.json"), std::string::npos) << asked[1];
    EXPECT_TRUE(RequestManager::Instance().Cache().Contains("CategoriesEN_US"));
    EXPECT_FALSE(RequestManager::Instance().Cache().Contains("CategoriesTR"));

    buttons[0]->Button()->Press();
    Settle();
    Elements<CategoryButtonElement>(Nav().CurrentView())[0]->Button()->Press();
    Settle();
    auto* articles = Nav().GetViewController<HelpCenterArticlesViewController>();
    ASSERT_TRUE(Nav().IsCurrentView<HelpCenterArticlesViewController>());
    EXPECT_TRUE(articles->ShowsFallback());
    EXPECT_EQ(Elements<ArticleToggleElement>(articles).size(), 2u);
    EXPECT_EQ(Elements<TextElement>(articles)[1]->Text(), "Bu makaleler yalnızca İngilizce olarak mevcuttur.");

    // English itself has no note, and reads from the cache.
    centre_.Help().Close();
    const auto before = desk_.Asked().size();
    Open(Language::EN_US);
    EXPECT_EQ(desk_.Asked().size(), before);
    EXPECT_FALSE(Nav().GetViewController<HelpCenterMainViewController>()->ShowsFallback());
    EXPECT_EQ(Elements<TextElement>(Nav().CurrentView()).size(), 3u);  // title and two buttons
}

// Opened in another language while the centre is open, the bars follow the new language.
TEST_F(HelpCentrePanelTest, TheBarsFollowTheLanguageOfTheLatestOpening) {
    desk_.Answer("categories.json", kTwoCategories);
    VokCenter::TermsOfService()->Open(5, Language::EN_US, "");
    Open(Language::DE);  // the centre is open already, in English
    EXPECT_EQ(Nav().NavBar()->Text(), "Hilfe-Center");
    EXPECT_EQ(Nav().FooterBar()->TitleText(), "Kontakt");
    EXPECT_EQ(Nav().FooterBar()->ContactButton()->Text(), "E-Mail senden");
    EXPECT_EQ(Elements<TitleElement>(Nav().CurrentView()).front()->Text(), "Hilfe-Center");
    Open(Language::PT_BR);  // and again while the help centre itself is open
    EXPECT_EQ(Nav().NavBar()->Text(), "Central de Ajuda");
    EXPECT_EQ(Nav().FooterBar()->ContactButton()->Text(), "Enviar e-mail");
}

TEST_F(HelpCentrePanelTest, ReopeningReusesTheLanguagesViewsAndAnotherLanguageRebuildsThem) {
    desk_.Answer("categories.json", kTwoCategories);
    Open();
    // Kept for its address, to tell a reused view from a rebuilt one; after the change of language
    // it is compared and not dereferenced.
    auto* main = Nav().CurrentView();
    ASSERT_EQ(desk_.Asked().size(), 1u);
    centre_.Help().Close();
    Open();
    EXPECT_EQ(Nav().CurrentView(), main);
    // Reopening in the same language adds no request to the first one.
    EXPECT_EQ(desk_.Asked().size(), 1u);
    centre_.Help().Close();
    Open(Language::PT_BR);
    EXPECT_NE(Nav().CurrentView(), main);
    ASSERT_EQ(desk_.Asked().size(), 2u);
    // The language becomes the lower-case, hyphenated part of the address.
    EXPECT_NE(desk_.Asked()[1].find("/pt-br/categories.json"), std::string::npos) << desk_.Asked()[1];
    EXPECT_EQ(Elements<CategoryButtonElement>(Nav().CurrentView()).size(), 2u);
    // The bars belong to the navigation, not to a view, so their texts have to follow the new
    // language as well.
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

    // Not a valid address, so the mail has to go to the default one.
    VokCenterSettings::SetSupportEmailAddress("not an address");
    Engine::Services::device().deviceModel = "Pixel";
    centre_.events.clear();
    contact->Button()->Press();
    ASSERT_EQ(opener_.opened.size(), 1u);
    const std::string& mail = opener_.opened[0];
    // rfind from position 0 that returns 0 means "starts with".
    EXPECT_EQ(mail.rfind("mailto:" + VokCenterSettings::DefaultSupportEmailAddress() + "?subject=", 0), 0u) << mail;
    EXPECT_NE(mail.find("&body=G%3A"), std::string::npos) << mail;
    // Decoded this is a line break, a space, "U:5" and another line break; 5 is the id that Open
    // passes to the help centre.
    EXPECT_NE(mail.find("%0A%20U%3A5%0A"), std::string::npos) << mail;
    // No username: the device line is followed by an empty line, and no "Username:".
    EXPECT_NE(mail.find("%5D%0A%0A"), std::string::npos) << mail;
    EXPECT_EQ(mail.find("Username"), std::string::npos);
    // Spaces in the subject and body have to be written as %20, so no raw one may remain in the
    // link.
    EXPECT_EQ(mail.find(' '), std::string::npos);
    // The press reports one event; the call to OpenEmail further down bypasses the button.
    EXPECT_EQ(centre_.events, std::vector<std::string>{"contact/Interaction"});

    VokCenterSettings::SetSupportEmailAddress("help.desk@maker.io");
    VokCenterSettings::Username = "ana";
    contact->OpenEmail();
    // Username is static and would leak into later tests. It is cleared before the checks, once
    // the link has been recorded.
    VokCenterSettings::Username.clear();
    EXPECT_EQ(opener_.opened[1].rfind("mailto:help.desk@maker.io?", 0), 0u);
    // With a name set, its line comes before the empty line that followed the device line above.
    EXPECT_NE(opener_.opened[1].find("Username%3A%20ana%0A%0A"), std::string::npos) << opener_.opened[1];
}

}  // namespace
}  // namespace VokCenterTool
