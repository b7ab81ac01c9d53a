// kvservice: the local community service. It answers the game's web protocol (the packed request in
// a GET query or a form POST, on any path) from one SQLite file, and administers that file.
#include <arpa/inet.h>
#include <dirent.h>
#include <httplib.h>
#include <netinet/in.h>
#include <pthread.h>
#include <sys/socket.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>
#include "Lobby.h"
#include "Secrets.h"
#include "Service.h"
#include "Store.h"

namespace {

// Printed on standard output for --help and on standard error when the command line is wrong. It
// is printed through fputs or a %s argument, not as a format string itself, so a percent sign in
// it would do no harm.
const char kUsage[] =
    "usage: kvservice COMMAND [--db FILE]\n"
    "  serve --port P [--files DIR] [--lobby-port L]\n"
    "        answers the game's community service on 127.0.0.1:P (port 0 takes a free one), this machine\n"
    "        only, since it speaks plain HTTP; prints \"kvservice: listening on 127.0.0.1:PORT\" once it\n"
    "        listens. Every regular file of DIR is offered for download under its own name. One line a\n"
    "        request on standard error:\n"
    "        method, path, function number, status (never the request's fields). SIGTERM or SIGINT ends it.\n"
    "        With --lobby-port the lobby of online matches listens on 127.0.0.1:L too (0 a free port),\n"
    "        prints \"kvservice: lobby on 127.0.0.1:PORT\" on the next line and answers the lobby's\n"
    "        address (setting lobby_address) with it.\n"
    "  user add NAME PASSWORD   adds an account (PASSWORD - reads it from the first line of standard input)\n"
    "  user list                the accounts: number, name, e-mail, country\n"
    "  user check NAME          exits 0 when the first line of standard input is NAME's password, else 1\n"
    "  user exists NAME         exits 0 when NAME has an account, else 1\n"
    "  user friends NAME        NAME's friends, a name a line (the chat server's roster)\n"
    "  user plays NAME GAME     NAME plays game GAME\n"
    "  user trophy NAME GAME TROPHY   NAME has earned the trophy\n"
    "  user vote VOTER NAME 1|5 VOTER rates NAME (1 good, 5 bad)\n"
    "  user avatar NAME ID      NAME shows avatar ID\n"
    "  user email NAME ADDRESS  NAME's e-mail address\n"
    "  game add ID NAME         adds a game (or renames it)\n"
    "  trophy add GAME ID NAME VALUE [DESCRIPTION]   adds a trophy of a game (or changes it)\n"
    "  picture add avatar ID FILE [OWNER]   a PNG avatar of the gallery (or OWNER's own upload)\n"
    "  picture add game GAME FILE | picture add trophy GAME TROPHY FILE   a game's or trophy's icon\n"
    "  advert set TITLE [DESCRIPTION]   the advert the game shows after a login\n"
    "  db add PACK --version V --new-teams N   offers a database pack (made by kvpak or the content\n"
    "                           builder) as version V unlocking N teams (0 to 9); the game's database\n"
    "                           update is answered from the newest version\n"
    "  lobby set HOST:PORT              where the game finds the lobby\n"
    "  replay list              the replays users uploaded\n"
    "  token add [GAME]         a new download token for a game (0 or none: every game), printed once;\n"
    "                           the service keeps only its hash\n"
    "  dump                     every table, without password, session or token hashes and file bytes\n"
    "  --db FILE                the database (default kvservice.db), created with its schema when missing\n"
    "Passwords are kept as salted Argon2id hashes; sessions expire 300 s after their last request.\n";

// The value of the request's field (the blob "b", the data "d"): the query's for a GET, the form
// body's for a POST.
std::string FieldOf(const httplib::Request& req, const std::string& key) {
    // The library fills its parameters from the query and from a body sent as a URL-encoded form.
    // A body with another content type isn't parsed by it, so the loop below searches the raw
    // text, and a value found there is returned as it stands, without percent-decoding.
    if (req.has_param(key.c_str())) return req.get_param_value(key.c_str());
    const std::string prefix = key + "=";
    size_t start = 0;
    const std::string& body = req.body;
    // For the body "b=abc&d=xyz" and the key "d", the first pass sees "b=abc" (the & is at 5), the
    // second starts at 6, matches "d=" and returns "xyz".
    while (start < body.size()) {
        size_t amp = body.find('&', start);
        std::string pair = body.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
        if (pair.compare(0, prefix.size(), prefix) == 0) return pair.substr(prefix.size());
        if (amp == std::string::npos) break;
        start = amp + 1;
    }
    // A missing field and a field with an empty value look the same to the caller.
    return std::string();
}

// The library listens with a backlog of 5, so that clients arriving together wait for retries of
// their connection: the listening socket of the port is found and given a longer queue.
void RaiseBacklog(int port) {
    // Each name in this directory is the number of a descriptor open in this process, which gives
    // access to the socket that the library keeps to itself.
    DIR* d = ::opendir("/proc/self/fd");
    if (!d) return;
    while (dirent* e = ::readdir(d)) {
        const int fd = std::atoi(e->d_name);
        sockaddr_storage sa{};
        socklen_t len = sizeof sa;
        int listening = 0;
        socklen_t optlen = sizeof listening;
        // The names "." and ".." become 0 in atoi and are skipped along with the standard streams.
        // getsockname fails for descriptors that aren't sockets, and SO_ACCEPTCONN leaves out
        // connected or merely bound ones.
        if (fd <= 2 || ::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len) != 0 ||
            ::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &optlen) != 0 || !listening)
            continue;
        // The port is stored in network byte order, hence ntohs. The -1 for other address families
        // can't equal a real port.
        const int bound = sa.ss_family == AF_INET    ? ntohs(reinterpret_cast<sockaddr_in*>(&sa)->sin_port)
                          : sa.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&sa)->sin6_port)
                                                     : -1;
        // On Linux a second listen on a listening socket just changes its queue length; the kernel
        // caps it at its own limit (net.core.somaxconn).
        if (bound == port) ::listen(fd, 256);
    }
    ::closedir(d);
}

// Binds the web port and then the lobby's, starts the signal watcher and the lobby thread, and
// blocks in the web server until it is stopped. Returns the exit code: 1 when a port can't be had
// or listening fails, 0 after an orderly end.
int Serve(kvservice::Service& service, const std::string& host, int port, int lobbyPort) {
    httplib::Server server;
    // The server takes ownership of the pool. A worker stays with its connection while that is
    // kept alive, so 16 is the number of connections served at the same time; further ones wait.
    server.new_task_queue = [] { return new httplib::ThreadPool(16); };
    // A replay upload: 100,000 compressed bytes travel as about 133,000 blob symbols.
    server.set_payload_max_length(192 * 1024);
    server.set_keep_alive_max_count(100);
    // A reply's header and body go out at once, not after the client's delayed acknowledgement.
    server.set_tcp_nodelay(true);
    // Runs on the pool's threads, so Answer can be entered by several requests at once. The
    // captured service belongs to main and outlives the server.
    auto answer = [&service](const httplib::Request& req, httplib::Response& res) {
        res.set_content(service.Answer(FieldOf(req, "b"), FieldOf(req, "d")), "text/plain");
    };
    server.Get(".*", answer);
    server.Post(".*", answer);
    // The path here comes without its query string, so a GET's fields stay out of the log. The
    // logger runs on the worker that answered the request.
    server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        std::fprintf(stderr, "%s %s f=%d %d\n", req.method.c_str(), req.path.c_str(),
                     kvservice::Service::LastFunction(), res.status);
    });
    // Both cases end in one value: the free port the system chose, the requested port when binding
    // it worked, or -1.
    const int bound = port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
    if (bound <= 0) {
        std::fprintf(stderr, "kvservice: cannot listen on %s:%d\n", host.c_str(), port);
        return 1;
    }
    // Must follow the bind: the library's bind also starts listening, and RaiseBacklog passes over
    // sockets that don't listen yet.
    RaiseBacklog(bound);
    kvservice::Lobby lobby(service);
    std::string lobbyError;
    // -1 means that --lobby-port wasn't given and no lobby is started; 0 asks for a free port.
    const int lobbyBound = lobbyPort >= 0 ? lobby.Listen(host, lobbyPort) : -1;
    if (lobbyPort >= 0 &&
        (lobbyBound <= 0 || !service.SetLobbyAddress(host + ":" + std::to_string(lobbyBound), lobbyError))) {
        std::fprintf(stderr, "kvservice: cannot listen for the lobby on %s:%d\n", host.c_str(), lobbyPort);
        return 1;
    }
    // SIGTERM and SIGINT end the service once its running requests are answered.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    // A new thread inherits this mask, so it is set before the watcher, the lobby thread and the
    // server's workers start. If one of them left the signals unblocked, their default action
    // could end the process at once instead of reaching sigwait.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::atomic<bool> finished{false};
    std::thread watcher([&] {
        int sig = 0;
        sigwait(&signals, &sig);
        // stop() does nothing before the server runs: a signal that comes that early would be lost and
        // the service would never end.
        while (!server.is_running() && !finished) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Makes listen_after_bind return in the main thread, which then does the rest of the
        // shutdown.
        server.stop();
    });
    std::printf("kvservice: listening on %s:%d\n", host.c_str(), bound);
    if (lobbyBound > 0) std::printf("kvservice: lobby on %s:%d\n", host.c_str(), lobbyBound);
    // Into a pipe or file, standard output is buffered in full; without the flush, a program
    // waiting for these lines to learn the port would wait on. The socket already listens, so it
    // may connect right away.
    std::fflush(stdout);
    // Stays without a thread when there is no lobby, which is what joinable() tests below.
    std::thread lobbyThread;
    if (lobbyBound > 0) lobbyThread = std::thread([&lobby] { lobby.Run(); });
    const bool ok = server.listen_after_bind();
    // Set before the watcher is joined: if the server never ran, this is what lets the watcher out
    // of its waiting loop.
    finished = true;
    if (lobbyThread.joinable()) {
        // The thread uses the local lobby by reference, so it must be stopped and joined before
        // this function returns. Destroying a std::thread that is still joinable would also
        // terminate the process.
        lobby.Stop();
        lobbyThread.join();
    }
    if (watcher.joinable()) {
        // When listening ended without a signal, the watcher still sits in sigwait; a SIGTERM sent
        // to that thread wakes it so that the join can return.
        pthread_kill(watcher.native_handle(), SIGTERM);
        watcher.join();
    }
    return ok ? 0 : 1;
}

struct Options {
    std::string db = "kvservice.db", files;
    // -1 stands for "not given", because 0 is a valid request for a free port.
    int port = -1, lobbyPort = -1;
    std::vector<std::string> words;  // the command
};

// Reads the options and the command's words; false with the exit code when the line ends the run.
bool ReadCommandLine(int argc, char** argv, Options& o, int& exitCode) {
    // Options may stand anywhere among the words: "user --db a.db list" gives the words "user" and
    // "list".
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "kvservice: %s needs a value\n%s", a.c_str(), kUsage);
                std::exit(2);
            }
            // Moving i past the value keeps the loop from reading it again as a word or an option.
            out = argv[++i];
        };
        std::string text;
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            exitCode = 0;
            return false;
        } else if (a == "--db") {
            value(o.db);
        } else if (a == "--files") {
            value(o.files);
        } else if (a == "--port" || a == "--lobby-port") {
            value(text);
            char* stop = nullptr;
            const long number = std::strtol(text.c_str(), &stop, 10);
            // The whole text must be a number: "80x" leaves stop at the "x" and is refused. The
            // range is tested on the long, before the cast to int.
            if (text.empty() || *stop || number < 0 || number > 65535) {
                std::fprintf(stderr, "kvservice: %s needs 0 to 65535\n", a.c_str());
                exitCode = 2;
                return false;
            }
            (a == "--port" ? o.port : o.lobbyPort) = static_cast<int>(number);
        } else {
            // Whatever isn't known here is kept as a word, even with a leading dash. The password
            // "-" and the --version and --new-teams of "db add" reach their commands this way.
            o.words.push_back(a);
        }
    }
    if (o.words.empty()) {
        std::fputs(kUsage, stderr);
        exitCode = 2;
        return false;
    }
    return true;
}

using Words = std::vector<std::string>;
// Lies outside the exit codes 0, 1 and 2, so main can tell it from a command's result.
const int kNoCommand = -1;  // the words are none of a group's commands

// The message is taken by reference, so a service call written in the same argument list has
// filled it by the time it is printed.
int Report(bool ok, const std::string& error) {
    if (!ok) std::fprintf(stderr, "kvservice: %s\n", error.c_str());
    return ok ? 0 : 1;
}

// Reads leading digits only and reports no error: "12x" gives 12 and "abc" gives 0.
long long Number(const std::string& w) { return std::atoll(w.c_str()); }

// A file's bytes; false (with the message printed) when it cannot be read.
bool ReadFile(const std::string& file, std::string& data) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "kvservice: cannot read %s\n", file.c_str());
        return false;
    }
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Each command is matched by its exact number of words, tested first so that words[1] exists. A
// wrong count falls through to kNoCommand, and main prints the usage.
int UserCommand(kvservice::Service& service, const Words& words, std::string& error) {
    if (words.size() == 4 && words[1] == "add") {
        std::string password = words[3];
        // With no line to read, the password becomes empty rather than staying "-".
        if (password == "-" && !std::getline(std::cin, password)) password.clear();
        return Report(service.AddUser(words[2], password, error), error);
    }
    if (words.size() == 3 && words[1] == "check") {
        std::string password;
        if (!std::getline(std::cin, password)) password.clear();
        // The exit code is the whole answer; nothing is printed, so scripts can test it directly.
        return service.CheckPassword(words[2], password) ? 0 : 1;
    }
    if (words.size() == 3 && words[1] == "exists") return service.UserExists(words[2]) ? 0 : 1;
    if (words.size() == 3 && words[1] == "friends") {
        for (const std::string& name : service.FriendNames(words[2])) std::printf("%s\n", name.c_str());
        return 0;
    }
    if (words.size() == 2 && words[1] == "list") {
        std::fputs(service.ListUsers().c_str(), stdout);
        return 0;
    }
    if (words.size() == 4 && words[1] == "plays")
        return Report(service.AddUserGame(words[2], Number(words[3]), error), error);
    if (words.size() == 5 && words[1] == "trophy")
        return Report(service.AddUserTrophy(words[2], Number(words[3]), Number(words[4]), error), error);
    if (words.size() == 5 && words[1] == "vote")
        return Report(service.AddVote(words[2], words[3], Number(words[4]), error), error);
    if (words.size() == 4 && words[1] == "email") return Report(service.SetEmail(words[2], words[3], error), error);
    if (words.size() == 4 && words[1] == "avatar") return Report(service.SetAvatar(words[2], words[3], error), error);
    return kNoCommand;
}

// Needs at least five words, which AdminCommand has checked. A wrong count returns 2 instead of
// kNoCommand, because the usage has already been printed here.
int PictureCommand(kvservice::Service& service, const Words& words, std::string& error) {
    const std::string& kind = words[2];
    const bool trophy = kind == "trophy";
    // A trophy takes two numbers before its file, so six words; the others take five, or six for
    // an avatar with an owner.
    if (words.size() != (trophy ? 6u : 5u) && !(kind == "avatar" && words.size() == 6)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::string data;
    if (!ReadFile(trophy ? words[5] : words[4], data)) return 1;
    // "picture add trophy 12 3 cup.png" reads words[5], cup.png, and gets the key "12:3"; "picture
    // add game 12 icon.png" reads words[4] and gets the key "12".
    const std::string key = trophy ? words[3] + ":" + words[4] : words[3];
    const std::string owner = kind == "avatar" && words.size() == 6 ? words[5] : std::string();
    return Report(service.AddPicture(kind, key, owner, data, error), error);
}

int DataBaseCommand(kvservice::Service& service, const Words& words, std::string& error) {
    // -1 marks a value not given yet; an option that is missing, misspelt or not a number leaves
    // it so, and the test after the loop refuses it along with negative numbers.
    long long version = -1, teams = -1;
    // The seven words hold two pairs, at 3 and 5, so the two options may come in either order.
    for (size_t i = 3; i + 1 < words.size(); i += 2) {
        char* stop = nullptr;
        const long long v = std::strtoll(words[i + 1].c_str(), &stop, 10);
        const bool digits = !words[i + 1].empty() && !*stop;
        if (words[i] == "--version" && digits) version = v;
        if (words[i] == "--new-teams" && digits) teams = v;
    }
    if (version < 0 || teams < 0) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::string data;
    if (!ReadFile(words[2], data)) return 1;
    return Report(service.AddDataBase(data, version, teams, error), error);
}

// The administration commands (all but serve); kNoCommand for words that are none of them.
int AdminCommand(kvservice::Service& service, kvservice::Store& store, const Words& words, std::string& error) {
    // There is at least one word: ReadCommandLine refuses an empty command.
    const std::string& command = words[0];
    if (command == "user") return UserCommand(service, words, error);
    if (command == "advert" && (words.size() == 3 || words.size() == 4) && words[1] == "set")
        return Report(service.SetAdvert(words[2], words.size() == 4 ? words[3] : std::string(), error), error);
    if (command == "replay" && words.size() == 2 && words[1] == "list") {
        std::fputs(service.ListReplays().c_str(), stdout);
        return 0;
    }
    if (command == "lobby" && words.size() == 3 && words[1] == "set")
        return Report(service.SetLobbyAddress(words[2], error), error);
    if (command == "game" && words.size() == 4 && words[1] == "add")
        return Report(service.AddGame(Number(words[2]), words[3], error), error);
    if (command == "trophy" && (words.size() == 6 || words.size() == 7) && words[1] == "add")
        return Report(service.AddTrophy(Number(words[2]), Number(words[3]), words[4], Number(words[5]),
                                        words.size() == 7 ? words[6] : std::string(), error),
                      error);
    if (command == "picture" && words.size() >= 5 && words[1] == "add") return PictureCommand(service, words, error);
    if (command == "token" && (words.size() == 2 || words.size() == 3) && words[1] == "add") {
        const std::string token = service.AddDownloadToken(words.size() == 3 ? std::atoll(words[2].c_str()) : 0);
        // An empty token means failure. This call takes no error string, so the message comes from
        // the store, which is passed in for this case.
        if (token.empty()) {
            std::fprintf(stderr, "kvservice: %s\n", store.LastError().c_str());
            return 1;
        }
        std::printf("%s\n", token.c_str());
        return 0;
    }
    if (command == "db" && words.size() == 7 && words[1] == "add") return DataBaseCommand(service, words, error);
    if (command == "dump" && words.size() == 1) {
        std::fputs(service.Dump().c_str(), stdout);
        return 0;
    }
    return kNoCommand;
}

}  // namespace

// The command line is read first, so that --help works without touching a database. Exit codes are
// 0 for success, 1 for a failure or a "no", and 2 for wrong usage.
int main(int argc, char** argv) {
    // Plain HTTP carries the passwords: the service listens on this machine only.
    const std::string host = "127.0.0.1";
    Options o;
    int exitCode = 0;
    if (!ReadCommandLine(argc, argv, o, exitCode)) return exitCode;
    if (!kvservice::InitSecrets()) {
        std::fprintf(stderr, "kvservice: libsodium cannot start\n");
        return 1;
    }
    kvservice::Store store;
    std::string error;
    if (!store.Open(o.db, error)) {
        std::fprintf(stderr, "kvservice: %s\n", error.c_str());
        return 1;
    }
    // Declared after the store it works on, so it is destroyed before it.
    kvservice::Service service(store);
    // "serve" with extra words goes on to AdminCommand, which doesn't know it, and ends as an
    // unknown command.
    if (o.words[0] == "serve" && o.words.size() == 1) {
        if (o.port < 0) {
            std::fprintf(stderr, "kvservice: serve needs --port\n");
            return 2;
        }
        // The files are registered before the port opens, so the first request already finds them.
        if (!o.files.empty() && !service.OfferFiles(o.files, error)) {
            std::fprintf(stderr, "kvservice: %s\n", error.c_str());
            return 1;
        }
        return Serve(service, host, o.port, o.lobbyPort);
    }
    const int result = AdminCommand(service, store, o.words, error);
    if (result != kNoCommand) return result;
    std::fprintf(stderr, "kvservice: unknown command\n%s", kUsage);
    return 2;
}
