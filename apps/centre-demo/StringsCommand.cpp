/*
 * Adds the strings command, which loads the string tables under a folder and prints one language's
 * entries. The callback runs RunStrings after parsing: it registers the tables, picks the language
 * from the option or the desktop, makes it the current one, then asks for the keys and their
 * texts. That order matters, because the key and text lookups take no language and work on the one
 * set before.
 */
#include "apps/centre-demo/StringsCommand.h"

#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "apps/centre-demo/CultureArgument.h"
#include "centre/localisation/CultureName.h"
#include "centre/localisation/Localisation.h"
#include "centre/localisation/StringTableResources.h"
#include "platform/engine/services/Device.h"
#include "platform/engine/services/Resources.h"
#include "platform/engine/services/Services.h"

namespace {

using VokCenterTool::CultureName;
using VokCenterTool::Language;
using VokCenterTool::Localisation;

// An unset culture means the system language, which an empty string could not tell apart from a
// given value.
struct StringsOptions {
    std::optional<std::string> culture;
    std::string contentDir = VokCenterTool::StringTableResources::DefaultRoot().string();
};

// One line per entry, so nothing in a text may end a line or a field.
std::string Escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            // Doubling the backslash keeps the output reversible: a real line break prints as \n,
            // while a text holding a backslash followed by n prints as \\n.
            case '\\':
                out += "\\\\";
                break;
            default:
                out += c;
        }
    }
    return out;
}

int RunStrings(const StringsOptions& options) {
    Engine::Resources& resources = Engine::Services::resources();
    if (VokCenterTool::StringTableResources::Register(resources, options.contentDir) == 0) {
        std::cerr << "error: no string tables under " << options.contentDir << "\n";
        return 1;
    }
    Language language;
    if (options.culture) {
        language = CentreDemo::CultureArgument::Read(*options.culture);
    } else {
        Engine::Services::device().systemLanguage = Engine::Device::DetectDesktop().systemLanguage;
        language = Localisation::GetLanguageFromSystem();
    }
    Localisation::SetLanguage(language);
    const auto keys = Localisation::GetKeys();
    // An empty key list counts as a failure, so a missing table never looks like a successful
    // empty answer.
    if (keys.empty()) {
        std::cerr << "error: the string table " << Localisation::GetTablePath(CultureName::GetCultureName(language))
                  << " is missing or unreadable\n";
        return 1;
    }
    std::string out;
    for (const std::string& key : keys) {
        out += key;
        out += '\t';
        out += Escaped(Localisation::GetString(key));
        out += '\n';
    }
    std::cout << out << std::flush;
    // The flush above brings a failed write to light here, so a full disk gives 1 instead of 0.
    return std::cout ? 0 : 1;
}

}  // namespace

void AddStringsCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<StringsOptions>();
    CLI::App* command = app.add_subcommand(
        "strings", "Print a string table as KEY<TAB>TEXT lines, sorted by key (\\n for line breaks)");
    command
        ->add_option(
            "--language", options->culture,
            "Culture name (en-us, pt-br, es, no, de, fr, da, sv, tr, it, nl, ru, pl, fi, el) or its start; one "
            "that matches none falls back to en-us. Default: the system language")
        ->type_name("CULTURE");
    command->add_option("--content-dir", options->contentDir, "The centre's resource root")
        ->check(CLI::ExistingDirectory)
        ->type_name("DIR");
    // The callback's copy of the shared pointer keeps the options alive after this function
    // returns; exitCode is held by reference and must outlive the parse.
    command->callback([options, &exitCode] { exitCode = RunStrings(*options); });
}
