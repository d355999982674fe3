#pragma once
// A loopback FTP server for the download tests: a test certificate made with the openssl command,
// and ftps_server.py run by Debian's /usr/bin/python3 (python3-pyftpdlib, python3-openssl) on a port
// the system picks. The server is killed when the object goes. Starting fails loudly: a test that
// needs the server cannot pass without it.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace devconfig::test {

/// A self-signed certificate for 127.0.0.1 (and no host name), with its key.
struct TestCertificate {
    std::filesystem::path cert;
    std::filesystem::path key;
    std::string error;

    /// Makes the pair in `folder` with the openssl command.
    static TestCertificate Make(const std::filesystem::path& folder) {
        TestCertificate c{folder / "cert.pem", folder / "key.pem", {}};
        const std::filesystem::path log = folder / "openssl.log";
        const std::string command =
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2"
            " -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1"
            " -addext basicConstraints=critical,CA:TRUE -keyout '" +
            c.key.string() + "' -out '" + c.cert.string() + "' >'" + log.string() + "' 2>&1";
        if (std::system(command.c_str()) != 0 || !std::filesystem::exists(c.cert)) {
            std::ifstream in(log);
            c.error = "openssl could not make the test certificate: " +
                      std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        }
        return c;
    }
};

class FtpsServer {
public:
    struct Setup {
        std::filesystem::path script;
        std::filesystem::path root;
        std::filesystem::path logFile;
        std::string user;
        std::string password;
        TestCertificate certificate;
        bool plain = false;
    };

    explicit FtpsServer(const Setup& s) : logFile_(s.logFile) { Start(s); }
    ~FtpsServer() { Stop(); }
    FtpsServer(const FtpsServer&) = delete;
    FtpsServer& operator=(const FtpsServer&) = delete;

    /// The port it listens on; 0 when it did not start (Error() says why).
    int Port() const { return port_; }
    const std::string& Error() const { return error_; }
    /// "ftp://127.0.0.1:<port>/".
    std::string Folder() const { return "ftp://127.0.0.1:" + std::to_string(port_) + "/"; }

    void Stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    static constexpr const char* kPython = "/usr/bin/python3";

    void Start(const Setup& s) {
        if (::access(kPython, X_OK) != 0) {
            error_ = std::string(kPython) + " is missing: run scripts/install-packages";
            return;
        }
        int out[2];
        if (::pipe(out) != 0) {
            error_ = "no pipe for the server's output";
            return;
        }
        std::vector<std::string> args{kPython, s.script.string(), "--root",  s.root.string(), "--user",
                                      s.user,  "--password",      s.password};
        if (s.plain) {
            args.push_back("--plain");
        } else {
            args.insert(args.end(),
                        {"--cert", s.certificate.cert.string(), "--key", s.certificate.key.string()});
        }
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const pid_t parent = ::getpid();
        pid_ = ::fork();
        if (pid_ == 0) {
            // The server goes with the test process, however that ends.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent) ::_exit(1);
            ::dup2(out[1], STDOUT_FILENO);
            const int log = ::open(s.logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (log >= 0) ::dup2(log, STDERR_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            ::execv(kPython, argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        if (pid_ < 0) {
            ::close(out[0]);
            error_ = "the server could not be started";
            return;
        }
        port_ = ReadPort(out[0]);
        ::close(out[0]);
        if (port_ == 0) {
            Stop();
            std::ifstream in(logFile_);
            error_ = "the FTP server did not start: " +
                     std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        }
    }

    /// The first output line, within a minute (only a start that hung takes that long).
    static int ReadPort(int fd) {
        std::string line;
        const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (std::chrono::steady_clock::now() < until) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            char c = 0;
            if (::read(fd, &c, 1) != 1) return 0;
            if (c == '\n') return std::atoi(line.c_str());
            line.push_back(c);
        }
        return 0;
    }

    std::filesystem::path logFile_;
    pid_t pid_ = -1;
    int port_ = 0;
    std::string error_;
};

}  // namespace devconfig::test
