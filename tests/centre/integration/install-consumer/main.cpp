// Opens the help centre headless against the help desk given on the command line and prints the
// title and the categories it shows (the title comes from the installed string tables, the
// categories from the help desk): centre_consumer HELP_DESK_BASE CA_FILE
#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "centre/core/CentreResources.h"
#include "centre/core/Dispatcher.h"
#include "centre/core/VokCenter.h"
#include "centre/core/VokCenterBuilder.h"
#include "centre/elements/CategoryButtonElement.h"
#include "centre/elements/TitleElement.h"
#include "centre/helpcentre/HelpCenterMainViewController.h"
#include "centre/helpcentre/HelpCenterWrapper.h"
#include "centre/helpcentre/client/RequestManager.h"
#include "centre/localisation/Language.h"
#include "centre/navigation/NavigationController.h"
#include "centre/settings/VokCenterSettings.h"
#include "centre/settings/VokCenterTheme.h"
#include "platform/engine/core/Scene.h"

// Checks an installed copy of the centre from end to end, without a window. It points the
// resources and the help desk client at the given places, makes sure the theme's font file is
// there, then builds a scene, opens the help centre and steps the scene until category buttons
// appear. Configuration comes before the scene so that the first requests already use it. The exit
// code is 0 once categories are printed, 1 for a missing font or after 30 seconds without
// categories, and 2 for wrong arguments.
int main(int argc, char** argv) {
    using namespace VokCenterTool;
    if (argc != 3) {
        std::cerr << "usage: centre_consumer HELP_DESK_BASE CA_FILE\n";
        return 2;
    }
    CentreResources::SetBuiltInFolder(CENTRE_CONTENT);
    CentreResources::AddBuiltIn();
    VokCenterSettings::SetHelpDeskBaseOverride(argv[1]);
    RequestManager::Instance().Requests().ClientSettings.CaFile = argv[2];

    const auto& font = VokCenterSettings::Theme()->BodyFont();
    if (!font || !std::filesystem::is_regular_file(font->Path)) {
        std::cerr << "the theme's body font is not installed: " << (font ? font->Path : "none") << "\n";
        return 1;
    }

    Engine::Scene scene;
    scene.CreateObject("Dispatcher").AddComponent<Dispatcher>();
    VokCenterBuilder::Build(scene);
    scene.Initialise();
    VokCenter::HelpCenter()->Open(1, Language::EN_US, "host");

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        scene.Step();
        // Looked up again on every turn, since the main view may not exist yet.
        auto* main = VokCenter::HelpCenter()->Navigation()->GetViewController<HelpCenterMainViewController>();
        std::string title, categories;
        if (main)
            for (Engine::Transform* child : main->transform().children()) {
                // Inactive children are not on show, so their texts must not count as output.
                if (!child->gameObject().activeSelf()) continue;
                // Only the first title with text is kept, while every active category button adds
                // a line.
                if (auto* heading = child->gameObject().GetComponent<TitleElement>(); heading && title.empty())
                    title = heading->Text();
                if (auto* button = child->gameObject().GetComponent<CategoryButtonElement>())
                    categories += button->Text() + "\n";
            }
        // Categories alone decide success, as they come from the help desk; the title is printed
        // as found, even if empty.
        if (!categories.empty()) {
            std::cout << title << "\n" << categories;
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::cerr << "no categories were shown\n";
    return 1;
}
