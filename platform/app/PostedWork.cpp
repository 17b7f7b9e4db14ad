/*
 * Hands work from other threads to the application's thread, in posting order. postToGuiThread
 * queues it and asks the event loop to call runPostedWork; with no application, it waits for a
 * direct call.
 */
#include "platform/app/PostedWork.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <deque>
#include <mutex>

namespace {

struct Queue {
    std::mutex lock;
    std::deque<std::function<void()>> work;
};

// Never destroyed: a background thread may still post while the program ends.
Queue& queue()
{
    static Queue* shared = new Queue;
    return *shared;
}

} // namespace

void postToGuiThread(std::function<void()> work)
{
    {
        const std::lock_guard<std::mutex> guard(queue().lock);
        queue().work.push_back(std::move(work));
    }
    if (QCoreApplication* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, [] { runPostedWork(); }, Qt::QueuedConnection);
}

std::size_t runPostedWork()
{
    std::size_t ran = 0;
    for (;;) {
        std::function<void()> next;
        {
            const std::lock_guard<std::mutex> guard(queue().lock);
            if (queue().work.empty())
                return ran;
            next = std::move(queue().work.front());
            queue().work.pop_front();
        }
        // Runs with the lock released, so work may post more work without deadlock; this loop then
        // runs that too.
        next();
        ++ran;
    }
}
