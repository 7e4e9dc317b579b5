/*
 * Checks an address and hands it to the desktop's opener in a child process. openWebAddress()
 * starts nothing unless isWebAddress() accepts the text, and a detached thread waits for the child
 * so the caller returns at once. True therefore means that the opener started, not that a page was
 * shown.
 */
#include "desktop/url_opener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <SDL.h>

#include <thread>

extern char** environ;

namespace bv {

namespace {

// Only `s` is folded, and only its ASCII letters, so `prefix` must be given in lower case.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool isWebAddress(std::string_view url) {
    if (url.size() > 2048) return false;
    std::size_t rest = 0;
    if (startsWithNoCase(url, "https://")) rest = 8;
    else if (startsWithNoCase(url, "http://")) rest = 7;
    else return false;
    for (char ch : url) {
        // Plain char may be signed; without the cast, bytes from 0x80 up would count as control
        // characters.
        const auto u = static_cast<unsigned char>(ch);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    // A host must follow the scheme.
    const std::string_view host = url.substr(rest, url.find_first_of("/?#", rest) - rest);
    return !host.empty() && host.front() != '@' && host.front() != ':';
}

bool openWebAddress(const std::string& url) {
    if (!isWebAddress(url)) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "refusing to open an address that is not a web address");
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opener gets an empty standard input instead of sharing the game's.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp searches PATH and returns the error number itself.
    const int rc = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "cannot start xdg-open (error %d)", rc);
        return false;
    }
    // Reap the opener whenever it ends, without holding up the frame loop.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace bv
