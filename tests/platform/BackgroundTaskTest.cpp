#include "platform/BackgroundTask.h"

#include "Unprivileged.h"
#include "platform/MessageQueue.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cerrno>
#include <chrono>
#include <set>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr uint32_t QM_DONE = 0x7001;

// Records the positions it is told.
class CPositions : public CProcessCallback2 {
public:
    void Begin() override {}
    void End() override {}
    void SetRange(uint64_t) override {}
    void SetPosition(uint64_t done) override { last = done; }
    void SetText(const std::string&) override {}
    std::atomic<uint64_t> last{0};
};

// Work that runs until it is told to stop, and says it was.
MessagePayload UntilStopped(const CProgress& progress)
{
    while (!progress.StopRequested())
        std::this_thread::sleep_for(1ms);
    return {TASK_STOPPED, "stopped"};
}

TEST(BackgroundTask, PostsTheAnswerOnceTheWorkHasReturned)
{
    CMessageQueue queue;
    CPositions positions;
    CBackgroundTask task;
    ASSERT_EQ(0, task.Start(
                     [](const CProgress& progress) {
                         progress.SetPosition(42);
                         return MessagePayload{7, "answer"};
                     },
                     &positions, &queue, QM_DONE));
    const std::optional<PostedMessage> done = queue.Take(10s);
    ASSERT_TRUE(done);
    EXPECT_EQ(QM_DONE, done->message);
    EXPECT_EQ(7, done->payload.value);
    EXPECT_EQ("answer", done->payload.text);
    EXPECT_EQ(42u, positions.last);
    // The receiver of the end finds the task free for the next run.
    EXPECT_FALSE(task.IsRunning());
    EXPECT_EQ(0, task.Start([](const CProgress&) { return MessagePayload{}; }, nullptr, nullptr,
                            QM_DONE));
}

TEST(BackgroundTask, OneRunAtATimeAndAStopIsPostedAsAnEnd)
{
    CMessageQueue queue;
    CBackgroundTask task;
    ASSERT_EQ(0, task.Start(UntilStopped, nullptr, &queue, QM_DONE));
    EXPECT_TRUE(task.IsRunning());
    errno = 0;
    EXPECT_EQ(-1, task.Start(UntilStopped, nullptr, &queue, QM_DONE));
    EXPECT_EQ(EBUSY, errno);
    task.RequestStop();
    EXPECT_TRUE(task.IsStopRequested());
    const std::optional<PostedMessage> done = queue.Take(10s);
    ASSERT_TRUE(done);
    EXPECT_EQ(TASK_STOPPED, done->payload.value);
    task.Wait();
    EXPECT_FALSE(task.IsRunning());
    EXPECT_EQ(0u, queue.Size());
}

// Waiting: the destructor stops the work and returns only once it has. Leaving: it returns at
// once, and the work ends alone and still posts.
TEST(BackgroundTask, TheDestructorWaitsOrLeavesAsChosen)
{
    CMessageQueue queue;
    std::atomic<bool> returned{false};
    {
        CBackgroundTask task(CBackgroundTask::Ending::Wait);
        ASSERT_EQ(0, task.Start(
                         [&](const CProgress& progress) {
                             MessagePayload answer = UntilStopped(progress);
                             std::this_thread::sleep_for(20ms);
                             returned = true;
                             return answer;
                         },
                         nullptr, &queue, QM_DONE));
    }
    EXPECT_TRUE(returned);

    auto release = std::make_shared<std::atomic<bool>>(false);
    auto stopSeen = std::make_shared<std::atomic<bool>>(false);
    {
        CBackgroundTask task(CBackgroundTask::Ending::Leave);
        ASSERT_EQ(0, task.Start(
                         [release, stopSeen](const CProgress& progress) {
                             while (!*release)
                                 std::this_thread::sleep_for(1ms);
                             *stopSeen = progress.StopRequested();
                             return MessagePayload{1, {}};
                         },
                         nullptr, &queue, QM_DONE));
    }
    ASSERT_TRUE(queue.Take(10s)); // the waited-for run's end
    *release = true;
    const std::optional<PostedMessage> left = queue.Take(10s);
    ASSERT_TRUE(left);
    EXPECT_EQ(1, left->payload.value);
    EXPECT_TRUE(*stopSeen);
}

// A task that may leave its run starts the next one at once and stops the one it leaves.
TEST(BackgroundTask, ALeavingTaskReplacesItsRun)
{
    CMessageQueue queue;
    CBackgroundTask task(CBackgroundTask::Ending::Leave);
    ASSERT_EQ(0, task.Start(UntilStopped, nullptr, &queue, QM_DONE));
    ASSERT_EQ(0, task.Start(
                     [](const CProgress&) {
                         return MessagePayload{2, {}};
                     },
                     nullptr, &queue, QM_DONE));
    std::set<int64_t> answers;
    for (int i = 0; i < 2; ++i) {
        const std::optional<PostedMessage> done = queue.Take(10s);
        ASSERT_TRUE(done);
        answers.insert(done->payload.value);
    }
    EXPECT_EQ((std::set<int64_t>{TASK_STOPPED, 2}), answers);
}

// When the system gives no thread, Start says so and the work never runs.
TEST(BackgroundTask, AFailedStartIsReportedAndRunsNothing)
{
    const int status = RunUnprivileged([] {
        // No more processes for this user: the thread cannot be made.
        const rlimit none{0, 0};
        if (setrlimit(RLIMIT_NPROC, &none) != 0)
            return 10;
        CMessageQueue queue;
        bool ran = false;
        CBackgroundTask task;
        errno = 0;
        if (task.Start(
                [&ran](const CProgress&) {
                    ran = true;
                    return MessagePayload{};
                },
                nullptr, &queue, QM_DONE) != -1)
            return 11;
        if (errno != EAGAIN)
            return 12;
        task.Wait();
        return ran || task.IsRunning() || queue.Size() != 0 ? 13 : 0;
    });
    EXPECT_EQ(0, status);
}

} // namespace
