#pragma once
// A local HTTPS server for tests: makes self-signed certificates with the `openssl` command and
// serves the files of a folder on loopback with `openssl s_server -WWW`. The server is stopped
// when the object ends.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace engine::test {

/// True when the `openssl` command can be run.
inline bool HaveOpenssl() {
    return std::system("openssl version >/dev/null 2>&1") == 0;
}

/// Writes a self-signed certificate for 127.0.0.1 and its key into `dir`; false on failure.
inline bool MakeCertificate(const std::filesystem::path& dir, const std::string& name) {
    const std::string cert = (dir / (name + ".pem")).string();
    const std::string key = (dir / (name + ".key")).string();
    const std::string cmd =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes"
        " -days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" +
        key + "' -out '" + cert + "' >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

/// A loopback port nothing listens on at the moment of asking.
inline int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
        port = ntohs(addr.sin_port);
    }
    ::close(fd);
    return port;
}

/// True when something accepts connections on the loopback port.
inline bool Listening(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

/// Serves the files of `root` over HTTPS with the certificate `name` made by MakeCertificate. The
/// server picks its own port and says which on its first lines, so no other test can take the
/// port between a choice and the server's start.
class TlsTestServer {
public:
    TlsTestServer(const std::filesystem::path& root, const std::string& name) {
        const std::string cert = (root / (name + ".pem")).string();
        const std::string key = (root / (name + ".key")).string();
        int out[2];
        if (::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            if (::chdir(root.c_str()) != 0) ::_exit(1);
            const int devNull = ::open("/dev/null", O_WRONLY);
            ::dup2(out[1], STDOUT_FILENO);
            ::dup2(devNull, STDERR_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            ::execlp("openssl", "openssl", "s_server", "-WWW", "-accept", "127.0.0.1:0", "-cert",
                     cert.c_str(), "-key", key.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        out_ = out[0];
        if (pid_ > 0) port_ = ReadPort();
    }
    ~TlsTestServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) ::close(out_);
    }
    TlsTestServer(const TlsTestServer&) = delete;
    TlsTestServer& operator=(const TlsTestServer&) = delete;

    /// True while the server process lives and accepts connections.
    bool Running() const {
        if (pid_ <= 0 || port_ == 0) return false;
        int status = 0;
        return ::waitpid(pid_, &status, WNOHANG) == 0 && Listening(port_);
    }
    int Port() const { return port_; }
    /// The address of a file under the served folder.
    std::string Url(const std::string& file) const {
        return "https://127.0.0.1:" + std::to_string(port_) + "/" + file;
    }

private:
    /// The port of the server's "ACCEPT 127.0.0.1:PORT" line; 0 when it ends or says nothing of it
    /// for a minute (a start that hung). The pipe stays open, as the server may write to it again.
    int ReadPort() {
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            char c = 0;
            if (::read(out_, &c, 1) != 1) return 0;
            if (c != '\n') {
                line.push_back(c);
                continue;
            }
            if (line.rfind("ACCEPT ", 0) == 0) return std::atoi(line.c_str() + line.rfind(':') + 1);
            line.clear();
        }
        return 0;
    }

    int port_ = 0;
    pid_t pid_ = -1;
    int out_ = -1;
};

/// Writes `text` to a file.
inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace engine::test
