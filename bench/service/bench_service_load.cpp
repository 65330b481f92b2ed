// 2,000 mixed requests from 8 concurrent clients against a fresh velarin-service, after a
// one-client baseline measured in the same run. Exits non-zero on any failed request.
#include "service_fixture.h"
#include "service_process.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <functional>
#include <vector>

using namespace velarin;

namespace {

// What the requests of the mix need. main fills it before run starts a thread, and the threads
// then read it through one shared reference without a lock, so it must not change during a run.
struct Target
{
    QUrl root;
    QString token;
    qint64 courseId = 0;
    qint64 subjectId = 0;
    QString videoCode;
};

// One request of the mix; true when the answer is the expected one.
bool request(ServiceClient& client, const Target& t, int i)
{
    const QString course = QString::number(t.courseId);
    // The remainder picks the kind, so twelve consecutive values of i cover the mix once: i = 14
    // gives 2, the course search. Remainder 11 falls to the default.
    switch (i % 12) {
    case 0:
        return client.post(QStringLiteral("categories")).status == 200;
    case 1:
        return client.post(QStringLiteral("home")).status == 200;
    case 2:
        return client
                   .post(QStringLiteral("courses"),
                         {{QStringLiteral("category_id"), QStringLiteral("1")},
                          {QStringLiteral("level_id"), QStringLiteral("1")},
                          {QStringLiteral("country_id"), QStringLiteral("1")},
                          {QStringLiteral("university_id"), QStringLiteral("1")}})
                   .status == 200;
    case 3:
        return client.post(QStringLiteral("materials"), {{QStringLiteral("course_id"), course}})
                   .status == 200;
    case 4:
        return client
                   .post(QStringLiteral("news"),
                         {{QStringLiteral("paginate"), QStringLiteral("false")}})
                   .status == 200;
    case 5:
        return client.post(QStringLiteral("me"), {}, t.token).status == 200;
    case 6:
        return client.post(QStringLiteral("my/courses"), {}, t.token).status == 200;
    case 7:
        return client
                   .post(QStringLiteral("get/material/videos"),
                         {{QStringLiteral("material_id"), QString::number(t.subjectId)}}, t.token)
                   .status == 200;
    case 8:
        return client.get(QStringLiteral("images/course-%1.png").arg(t.courseId)).status == 200;
    case 9:
        return client.get(QStringLiteral("vi/%1/mqdefault.jpg").arg(t.videoCode)).status == 200;
    case 10:
        // The range is inclusive at both ends, so this asks for 65,536 bytes. A reply with the
        // whole file and status 200 counts as a failure here.
        return client.get(QStringLiteral("media/%1").arg(t.videoCode), {{"Range", "bytes=0-65535"}})
                   .status == 206;
    default:
        return client.post(QStringLiteral("check/subscription"), {}, t.token).status == 200;
    }
}

// The outcome of one run. requests is the total asked for, failed ones included, so perSecond is a
// rate of answers of either kind; it is 0 when no time was measured.
struct Result
{
    int requests = 0;
    int failures = 0;
    double seconds = 0;
    double perSecond() const { return seconds > 0 ? requests / seconds : 0; }
};

// Splits total requests over one thread per client and measures wall time from before the first
// thread is created until the last has finished, so starting threads and building clients count
// too.
Result run(const Target& target, int clients, int total)
{
    // Atomic because the client threads add to it at the same time.
    std::atomic<int> failures{0};
    std::vector<std::unique_ptr<QThread>> threads;
    QElapsedTimer clock;
    clock.start();
    for (int c = 0; c < clients; ++c) {
        // The first total % clients threads take one request more, so the shares add up to total:
        // 2,000 over 8 gives 250 each, 10 over 4 gives 3, 3, 2 and 2.
        const int share = total / clients + (c < total % clients ? 1 : 0);
        // c and share are copied because both change or end with the loop's turn; target and
        // failures outlive the threads, which are joined below.
        threads.emplace_back(QThread::create([&target, &failures, c, share] {
            ServiceClient client(target.root);
            for (int i = 0; i < share; ++i)
                if (!request(client, target, c + i))
                    ++failures;
        }));
        threads.back()->start();
    }
    // Joining comes before returning: the threads still write to failures, and destroying a
    // running QThread ends the program.
    for (auto& thread : threads)
        thread->wait();
    return {total, failures.load(), double(clock.nsecsElapsed()) / 1e9};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ServiceProcess service;
    if (!service.isRunning()) {
        std::fputs("service did not start\n", stderr);
        return 1;
    }
    ServiceClient client(service.root());
    Target target;
    target.root = service.root();
    const Student s = signUp(client, QStringLiteral("load@velarin.test"));
    const CourseChoice course = firstCourse(client);
    target.token = s.token;
    target.courseId = course.courseId;
    target.subjectId = course.subjects.first()[QStringLiteral("id")].toInteger();
    client.post(QStringLiteral("buy/course"),
                {{QStringLiteral("course_id"), QString::number(target.courseId)},
                 {QStringLiteral("code"),
                  service.issueCodes(QStringLiteral("course"), int(target.courseId)).first()}},
                target.token);
    // The media and thumbnail requests build their paths from this code, so it has to be known
    // before the first run.
    target.videoCode =
        client
            .post(QStringLiteral("get/material/videos"),
                  {{QStringLiteral("material_id"), QString::number(target.subjectId)}},
                  target.token)
            .data()
            .toArray()
            .first()[QStringLiteral("video_code")]
            .toString();

    // 250 requests is also the share of each client in the load run, so a client does the same
    // amount of work in both.
    const Result baseline = run(target, 1, 250);
    const Result load = run(target, 8, 2000);
    std::printf("baseline: 1 client, %d requests, %d failures, %.0f requests/s\n",
                baseline.requests, baseline.failures, baseline.perSecond());
    std::printf("load:     8 clients, %d requests, %d failures, %.0f requests/s (%.2fx baseline)\n",
                load.requests, load.failures, load.perSecond(),
                baseline.perSecond() > 0 ? load.perSecond() / baseline.perSecond() : 0.0);
    if (baseline.failures + load.failures > 0) {
        // Show what the service saw for the slow or refused requests.
        for (const QString& line : service.log().split(QLatin1Char('\n')))
            if (!line.contains(QLatin1String(" 200 ")) && !line.contains(QLatin1String(" 206 ")))
                std::fprintf(stderr, "%s\n", qPrintable(line));
        return 1;
    }
    return 0;
}
