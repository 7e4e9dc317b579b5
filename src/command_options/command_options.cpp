#include "command_options/command_options.h"

#include <CLI/CLI.hpp>
#include <algorithm>

namespace bv {

namespace {

std::vector<std::string> namesOf(const std::string& names) {
    std::vector<std::string> out;
    for (std::size_t from = 0; from <= names.size();) {
        const std::size_t comma = std::min(names.find(',', from), names.size());
        out.push_back(names.substr(from, comma - from));
        from = comma + 1;
    }
    return out;
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::string CommandOptions::Fault::text() const {
    switch (kind) {
        case Kind::UnknownOption: return "unknown option " + option;
        case Kind::MissingValue: return option + " needs a value";
        case Kind::ValueOfAFlag: return option + " takes no value";
    }
    return option;
}

CommandOptions::CommandOptions() {
    app_.set_help_flag();  // each command says its own usage
    app_.allow_extras();   // words no option takes are judged in parse, in the house's words
}

void CommandOptions::value(const std::string& names, std::optional<std::string>& into) {
    app_.add_option(names, into)->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    for (std::string& n : namesOf(names)) valueNames_.push_back(std::move(n));
}

void CommandOptions::flag(const std::string& names, bool& into) {
    app_.add_flag(names, into);
    for (std::string& n : namesOf(names)) flagNames_.push_back(std::move(n));
}

void CommandOptions::words(std::vector<std::string>& into) { app_.add_option("words", into); }

std::optional<CommandOptions::Fault> CommandOptions::parse(const std::vector<std::string>& args) {
    // Up to a "--": "--bet=" is "--bet" with an empty value (CLI11 would take the next word),
    // a flag given a value and a word of three dashes are faults in their own words.
    std::vector<std::string> given;
    bool plain = false;
    for (const std::string& a : args) {
        const std::size_t equals = a.find('=');
        const std::string name = a.substr(0, equals);
        if (plain || a.rfind("-", 0) != 0) {
            given.push_back(a);
        } else if (a == "--") {
            plain = true;
            given.push_back(a);
        } else if (a.rfind("---", 0) == 0) {
            return Fault{Fault::Kind::UnknownOption, a};
        } else if (equals != std::string::npos && contains(flagNames_, name)) {
            return Fault{Fault::Kind::ValueOfAFlag, name};
        } else if (equals != std::string::npos && contains(valueNames_, name)) {
            given.push_back(name);
            given.push_back(a.substr(equals + 1));
        } else {
            given.push_back(a);
        }
    }
    std::vector<std::string> reversed(given.rbegin(), given.rend());  // CLI11 takes them last first
    try {
        app_.parse(reversed);
    } catch (const CLI::ArgumentMismatch& e) {
        // CLI11 2.1 says "--bet: 1 required TEXT missing": the option comes first.
        const std::string what = e.what();
        return Fault{Fault::Kind::MissingValue, what.substr(0, what.find(':'))};
    }
    for (const std::string& extra : app_.remaining())
        if (extra != "--") return Fault{Fault::Kind::UnknownOption, extra};
    return std::nullopt;
}

}  // namespace bv
