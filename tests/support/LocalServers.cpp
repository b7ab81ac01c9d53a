/*
 * Sets up a chat service and accounts for the tests by running shell commands, and clears it away
 * again. Start makes a temporary folder from which the later paths are built (service data, user
 * home, certificates), and it learns the chat port from a file in the service folder. The order
 * matters: the servers come first, then the accounts, then the friendship between two of them.
 * Config describes a usable server only after Start has filled m_dir and m_chatPort.
 */
#include "LocalServers.h"
#include <gtest/gtest.h>
#include <stdlib.h>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include "ToolRun.h"

namespace kvtest {

namespace {

// The text must hold no single quote, which would end the quoting early; spaces and dollar signs
// pass through unchanged.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// A file that cannot be opened gives an empty string, not an error; Start then reads the port as 0
// and reports the failure.
std::string ReadText(const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

}  // namespace

// The build's top folder is the tool's path cut at its last "/bin/", so /b/bin/kvservice gives /b.
// The two variables stand before the command and hold for that one run only.
std::string ChatServers::Script(const std::string& args) const {
    const std::string bin = ToolPath("kvservice");
    const std::string build = bin.substr(0, bin.rfind("/bin/"));
    return "KAVRIN_BUILD=" + Quoted(build) + " KAVRIN_SERVICE_DIR=" + Quoted(m_dir + "/service") + " " +
           Quoted(std::string(KAVRIN_TEST_SOURCE_DIR) + "/scripts/service.sh") + " " + args + " 2>&1";
}

bool ChatServers::Start(bool sample) {
    if (ToolPath("kvservice").empty() || ToolPath("kvonline").empty()) {
        ADD_FAILURE() << "kvservice and kvonline must be built for the tests of the local servers";
        return false;
    }
    // Each test process has servers of its own: tests run in parallel.
    char pattern[] = "/tmp/kavrin-chat-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so the pattern is a writable array and not a
    // literal.
    if (!::mkdtemp(pattern)) {
        ADD_FAILURE() << "no folder for the servers";
        return false;
    }
    m_dir = pattern;
    // Set before the script runs, so that Stop also clears up after a start that failed halfway.
    m_started = true;
    const std::string home = m_dir + "/home";
    ToolResult start = RunCommand(Script("start --home " + Quoted(home) + (sample ? " --sample" : "")));
    const std::string port = ReadText(m_dir + "/service/prosody.port");
    m_chatPort = std::atoi(port.c_str());
    if (start.exitCode != 0 || m_chatPort <= 0) {
        ADD_FAILURE() << "the chat server did not start (is prosody installed? scripts/setup.sh installs it):\n"
                      << start.output << ReadText(m_dir + "/service/chat/prosody.log");
        return false;
    }
    const std::string db = Quoted(m_dir + "/service/kvservice.db");
    for (const char* user : {"alice", "bob", "carol", "dave"}) {
        // The password goes in through the pipe, and the exit code is that of the pipe's last
        // command, the tool, not of echo.
        ToolResult add = RunCommand("echo " + Quoted(Password(user)) + " | " + Quoted(ToolPath("kvservice")) +
                                    " --db " + db + " user add " + user + " - 2>&1");
        if (add.exitCode != 0) {
            ADD_FAILURE() << "cannot add " << user << ": " << add.output;
            return false;
        }
    }
    const std::string kvonline = Quoted(ToolPath("kvonline")) + " --home " + Quoted(home) + " ";
    // Alice has to ask before bob can confirm, so these two runs cannot change places.
    ToolResult ask = RunCommand(kvonline + "login alice " + Password("alice") + " + add-friend bob 2>&1");
    ToolResult confirm = RunCommand(kvonline + "login bob " + Password("bob") + " + confirm alice 2>&1");
    if (ask.exitCode != 0 || confirm.exitCode != 0) {
        ADD_FAILURE() << "alice and bob did not become friends:\n" << ask.output << confirm.output;
        return false;
    }
    m_otherCA = m_dir + "/other-ca.pem";
    ToolResult other = RunCommand("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout " +
                                  Quoted(m_dir + "/other-ca.key") + " -out " + Quoted(m_otherCA) +
                                  " -days 2 -subj /CN=kavrin.localhost 2>&1");
    if (other.exitCode != 0) {
        ADD_FAILURE() << "cannot make another CA: " << other.output;
        return false;
    }
    return true;
}

void ChatServers::Stop() {
    // A second call does nothing, such as the destructor's after an explicit Stop. The folder goes
    // last because the service folder handed to the script lies inside it.
    if (!m_started) return;
    m_started = false;
    RunCommand(Script("stop"));
    RunCommand("rm -rf " + Quoted(m_dir));
}

std::string ChatServers::Config(const std::string& caFile) const {
    return "ChatServer:127.0.0.1\nChatPort:" + std::to_string(m_chatPort) +
           "\nChatDomian:kavrin.localhost\nChatRoomDomian:conference.kavrin.localhost\nChatCAFile:" +
           (caFile.empty() ? m_dir + "/service/chat/ca.pem" : caFile) + "\n";
}

}  // namespace kvtest
