#pragma once

#include <QtGlobal>

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

/**
 * One wait on the network without a frozen window: the blocking work runs on a worker thread while the calling
 * thread keeps its event loop going (a local QEventLoop; without an application it just waits). The tick runs on the
 * calling thread every 50 ms and soon after poke(), never on the worker. A libcurl handle is used by one thread at a time.
 */
class CurlWait
{
public:
    CurlWait() = default;
    CurlWait(const CurlWait &) = delete;
    CurlWait &operator=(const CurlWait &) = delete;

    /** Ends the running drive() within a poll interval (at once when it sleeps); callable from any thread. */
    void cancel();
    bool cancelled() const { return m_cancelled.load(); }

    /** From the worker: the calling thread's tick runs soon (one request at a time is queued). */
    void poke();
    /** poke(), then waits up to maxMs until a tick has run: a transfer's first notify comes while it still runs. */
    void pokeAndWait(int maxMs);

    /** Runs work on a worker thread and returns when it has ended; tick runs on the calling thread meanwhile. */
    void run(const std::function<void()> &work, const std::function<void()> &tick = {});

    /** Inside work: performs easy through multi (easy not yet in it) until it ends; a cancel removes it at once
     *  and gives CURLE_ABORTED_BY_CALLBACK. easy is out of multi again afterwards. */
    CURLcode drive(CURLM *multi, CURL *easy);

    /** The connection's socket that the last drive() left open, CURL_SOCKET_BAD when none. */
    curl_socket_t activeSocket() const { return m_socket; }

    /** run() with drive() as its work. */
    CURLcode perform(CURLM *multi, CURL *easy, const std::function<void()> &tick = {});

    /** The longest sleep in curl_multi_poll, so that a cancel from a thread that cannot wake it is seen in time. */
    static constexpr int pollMs = 100;
    static constexpr int tickMs = 50;

private:
    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_tickQueued{false};
    std::mutex m_multiLock;
    CURLM *m_multi = nullptr;
    curl_socket_t m_socket = CURL_SOCKET_BAD;
    void *m_context = nullptr; // the calling thread's receiver of poke(), while run() waits
    std::function<void()> m_deliver;
    std::mutex m_tickLock;
    std::condition_variable m_tickRan;
    quint64 m_ticksRun = 0;
};
