#pragma once

#include <chrono>
#include <functional>
#include <httplib.h>

// A connection's socket as the HTTP library reads and writes it, with one limit the library's own
// lacks: the whole request head must arrive before a deadline, so a client that sends a byte now
// and then cannot hold its connection for ever. After the head each read and write has its own
// timeout, as before.
class HeadDeadlineStream : public httplib::Stream {
public:
    using Clock = std::chrono::steady_clock;

    HeadDeadlineStream(int fd, Clock::time_point headDeadline, std::chrono::microseconds readTimeout,
                       std::chrono::microseconds writeTimeout, std::function<void()> headEnded = {});

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    int socket() const override { return fd_; }

private:
    // How long the next read may wait: its timeout, cut to what is left of the head's time.
    std::chrono::microseconds readWait() const;
    bool waitFor(short events, std::chrono::microseconds wait) const;
    // Follows the bytes handed to the library until the blank line that ends the head.
    void noteHead(const char* bytes, size_t size);

    const int fd_;
    const Clock::time_point headDeadline_;
    const std::chrono::microseconds readTimeout_;
    const std::chrono::microseconds writeTimeout_;
    // Told once, when the blank line that ends the head has been read.
    const std::function<void()> onHeadEnd_;
    bool headEnded_ = false;
    int headEndMatched_ = 0;
    // The library reads the head a byte at a time: one receive fills this for many of them.
    char buffer_[4096];
    size_t begin_ = 0;
    size_t end_ = 0;
};
