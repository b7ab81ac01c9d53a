// The local servers of one test process: kvservice and prosody, started through scripts/service.sh on
// free loopback ports in a folder of their own, with the test accounts.
#pragma once
#include <string>

namespace kvtest {

// The servers of one test process. Accounts: alice, bob (friends on the service), carol, dave; the
// password of each is its name followed by "-Pw7".
class ChatServers {
public:
    ~ChatServers() { Stop(); }
    // False, with a test failure saying why, when the servers cannot start. With sample, the service
    // also holds the sample world of service.sh start --sample (users mara, jonas, lea, tomas; their
    // passwords SamplePassword(name)).
    bool Start(bool sample = false);
    void Stop();
    int ChatPort() const { return m_chatPort; }
    const std::string& Dir() const { return m_dir; }
    // The user data folder whose oconf.bar service.sh wrote for these servers.
    std::string Home() const { return m_dir + "/home"; }
    // The settings for these servers, the chat's CA file being caFile (the servers' own by default).
    std::string Config(const std::string& caFile = "") const;
    // A CA of its own that signed nothing the servers show.
    const std::string& OtherCA() const { return m_otherCA; }
    static std::string Password(const std::string& user) { return user + "-Pw7"; }
    static std::string SamplePassword(const std::string& user) { return user + "77"; }

private:
    std::string Script(const std::string& args) const;
    std::string m_dir, m_otherCA;
    int m_chatPort = 0;
    bool m_started = false;
};

}  // namespace kvtest
