#include "app/core/curlwait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <thread>

namespace {

// Runs the tick, never inside itself (a tick that lets events run would otherwise meet the next one).
class Ticker
{
public:
    explicit Ticker(const std::function<void()> &tick) : m_tick(tick) {}
    void operator()()
    {
        if (!m_tick || m_inside)
            return;
        m_inside = true;
        m_tick();
        m_inside = false;
    }

private:
    const std::function<void()> &m_tick;
    bool m_inside = false;
};

} // namespace

void CurlWait::cancel()
{
    m_cancelled = true;
    const std::lock_guard<std::mutex> lock(m_multiLock);
    if (m_multi)
        curl_multi_wakeup(m_multi);
}

void CurlWait::poke()
{
    if (m_tickQueued.exchange(true))
        return;
    auto *context = static_cast<QObject *>(m_context);
    if (!context) {
        m_tickQueued = false;
        return;
    }
    // The receiver lives until the worker has been joined; a request still queued then goes with it.
    QMetaObject::invokeMethod(
        context,
        [this] {
            m_tickQueued = false;
            if (m_deliver)
                m_deliver();
        },
        Qt::QueuedConnection);
}

void CurlWait::pokeAndWait(int maxMs)
{
    std::unique_lock<std::mutex> lock(m_tickLock);
    if (!m_context)
        return;
    const quint64 before = m_ticksRun;
    lock.unlock();
    poke();
    lock.lock();
    m_tickRan.wait_for(lock, std::chrono::milliseconds(maxMs), [&] { return m_ticksRun != before; });
}

void CurlWait::run(const std::function<void()> &work, const std::function<void()> &tick)
{
    Ticker ticker(tick);
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
    auto finish = [&] {
        const std::lock_guard<std::mutex> guard(lock);
        done = true;
        ended.notify_all();
    };

    const bool withLoop = QCoreApplication::instance() && QThread::currentThread()->eventDispatcher();
    if (!withLoop) {
        std::thread worker([&] {
            work();
            finish();
        });
        std::unique_lock<std::mutex> guard(lock);
        while (!ended.wait_for(guard, std::chrono::milliseconds(tickMs), [&] { return done; })) {
            guard.unlock();
            ticker();
            guard.lock();
        }
        guard.unlock();
        worker.join();
        return;
    }

    QEventLoop loop;
    QObject receiver;
    m_tickQueued = false;
    m_deliver = [this, &ticker] {
        ticker();
        {
            const std::lock_guard<std::mutex> guard(m_tickLock);
            ++m_ticksRun;
        }
        m_tickRan.notify_all();
    };
    {
        const std::lock_guard<std::mutex> guard(m_tickLock);
        m_context = &receiver;
    }
    QTimer timer;
    timer.setInterval(tickMs);
    QObject::connect(&timer, &QTimer::timeout, &receiver, [this] { m_deliver(); });
    timer.start();
    std::atomic<bool> worked{false};
    std::thread worker([&] {
        work();
        worked = true;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        finish();
    });
    // Only the worker ends this loop, unless the application quits: then the work is cancelled, not waited for
    // without a window.
    loop.exec();
    timer.stop();
    if (!worked)
        cancel();
    {
        std::unique_lock<std::mutex> guard(lock);
        ended.wait(guard, [&] { return done; });
    }
    worker.join();
    {
        const std::lock_guard<std::mutex> guard(m_tickLock);
        m_context = nullptr;
    }
    m_deliver = nullptr;
}

CURLcode CurlWait::drive(CURLM *multi, CURL *easy)
{
    {
        const std::lock_guard<std::mutex> lock(m_multiLock);
        m_multi = multi;
    }
    CURLcode result = CURLE_OK;
    m_socket = CURL_SOCKET_BAD;
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
        result = CURLE_FAILED_INIT;
    } else {
        for (;;) {
            if (m_cancelled) {
                result = CURLE_ABORTED_BY_CALLBACK;
                break;
            }
            int running = 0;
            if (curl_multi_perform(multi, &running) != CURLM_OK) {
                result = CURLE_OUT_OF_MEMORY;
                break;
            }
            bool ended = false;
            int left = 0;
            while (CURLMsg *message = curl_multi_info_read(multi, &left)) {
                if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
                    result = message->data.result;
                    ended = true;
                }
            }
            if (ended)
                break;
            curl_multi_poll(multi, nullptr, 0, pollMs, nullptr);
        }
        // Asked while the handle still belongs to the multi handle, which holds the connection.
        curl_socket_t socket = CURL_SOCKET_BAD;
        if (curl_easy_getinfo(easy, CURLINFO_ACTIVESOCKET, &socket) == CURLE_OK)
            m_socket = socket;
        curl_multi_remove_handle(multi, easy);
    }
    const std::lock_guard<std::mutex> lock(m_multiLock);
    m_multi = nullptr;
    return result;
}

CURLcode CurlWait::perform(CURLM *multi, CURL *easy, const std::function<void()> &tick)
{
    CURLcode result = CURLE_OK;
    run([&] { result = drive(multi, easy); }, tick);
    return result;
}

