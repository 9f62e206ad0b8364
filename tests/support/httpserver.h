// A tiny HTTP server on 127.0.0.1 for the fetch tests: serves fixed answers
// by path from a thread, one connection at a time, and stops at the end of
// its scope (or after a few seconds without a request).
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>

namespace tvltest {

// Listens on a loopback port chosen by the system and answers each request from a map of paths.
// The constructor already binds and listens, so Url is valid before Start, and early connections
// wait in the backlog. Call Serve for all paths before Start: the thread reads the map without a
// lock. The atomic stop flag is how the destructor ends the loop.
class TinyHttpServer {
public:
    struct Answer {
        std::string status = "200 OK";
        std::string headers; // extra header lines, each ended by "\r\n"
        std::string body;
    };

    TinyHttpServer()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 asks the system for a free port, so parallel test programs do not collide;
        // getsockname below reads back the one given.
        a.sin_port = 0;
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(m_fd, 8);
        socklen_t len = sizeof a;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
    }
    ~TinyHttpServer()
    {
        // The loop notices the flag after its current poll, at most 100 ms when idle. The join
        // must come before the close, since the thread still uses the socket; without Start there
        // is nothing to join.
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_fd);
    }

    void Serve(const std::string& path, const Answer& answer) { m_answers[path] = answer; }
    void Start()
    {
        // Call once per server: assigning over a thread that is still joinable terminates the
        // program.
        m_thread = std::thread([this] { Run(); });
    }
    std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

private:
    void Run()
    {
        int idleMs = 0;
        // Each empty poll adds 100 ms, so a hundred in a row end the thread after about ten
        // seconds; a connection resets the count.
        while (!m_stop && idleMs < 10000) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) {
                idleMs += 100;
                continue;
            }
            idleMs = 0;
            const int c = ::accept(m_fd, nullptr, nullptr);
            if (c < 0)
                continue;
            std::string request;
            char buf[4096];
            // The header block may arrive in pieces, so the whole text so far is searched for the
            // blank line. Two silent seconds or a closed connection end the reading, and what came
            // is still answered.
            while (request.find("\r\n\r\n") == std::string::npos) {
                pollfd q{c, POLLIN, 0};
                if (::poll(&q, 1, 2000) <= 0)
                    break;
                const ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0)
                    break;
                request.append(buf, static_cast<size_t>(n));
            }
            // For "GET /a HTTP/1.1" the spaces are at 3 and 6, giving substr(4, 2), "/a". The
            // method is not examined.
            const size_t sp1 = request.find(' ');
            const size_t sp2 = request.find(' ', sp1 + 1);
            const std::string path = sp1 == std::string::npos || sp2 == std::string::npos
                                         ? std::string()
                                         : request.substr(sp1 + 1, sp2 - sp1 - 1);
            Answer a;
            auto it = m_answers.find(path);
            if (it != m_answers.end())
                a = it->second;
            else
                a = Answer{"404 Not Found", "Content-Type: text/plain\r\n", "not here"};
            const std::string reply = "HTTP/1.1 " + a.status + "\r\n" + a.headers +
                                      "Content-Length: " + std::to_string(a.body.size()) +
                                      "\r\nConnection: close\r\n\r\n" + a.body;
            size_t sent = 0;
            // One send may take only part of the reply, hence the offset. MSG_NOSIGNAL turns a
            // client that hung up into an error return instead of a SIGPIPE that would kill the
            // test program.
            while (sent < reply.size()) {
                const ssize_t n = ::send(c, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                sent += static_cast<size_t>(n);
            }
            ::close(c);
        }
    }

    int m_fd = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::map<std::string, Answer> m_answers;
    std::thread m_thread;
};

} // namespace tvltest
