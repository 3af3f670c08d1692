#include "ftpserver.h"
#include "httpserver.h"
#include "testenv.h"

#include <curl/curl.h>

#include <gtest/gtest.h>

namespace {
size_t collect(char *data, size_t size, size_t count, void *user)
{
    static_cast<QByteArray *>(user)->append(data, qsizetype(size * count));
    return size * count;
}

QByteArray fetch(const QString &url)
{
    QByteArray body;
    CURL *curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    const CURLcode result = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    return result == CURLE_OK ? body : QByteArray("failed");
}
} // namespace

TEST(TestServers, HttpServerServesItsFolderAndStops)
{
    const QString folder = TestEnv::makeDir(QStringLiteral("web"));
    TestEnv::writeBytes(folder + QStringLiteral("/feed.xml"), "<rss/>");
    int port = 0;
    {
        HttpServer http(folder);
        ASSERT_TRUE(http.start()) << http.errorString().toStdString();
        port = http.port();
        EXPECT_GT(port, 0);
        EXPECT_EQ(fetch(http.url(QStringLiteral("feed.xml"))), QByteArray("<rss/>"));
    }
    EXPECT_EQ(fetch(QStringLiteral("http://127.0.0.1:%1/feed.xml").arg(port)), QByteArray("failed"));
}

TEST(TestServers, FtpServerGivesItsAccount)
{
    FtpServer ftp(QStringLiteral("anna"), QStringLiteral("pw"));
    ASSERT_TRUE(ftp.start()) << ftp.errorString().toStdString();
    EXPECT_EQ(ftp.host(), QStringLiteral("127.0.0.1"));
    EXPECT_GT(ftp.port(), 0);
    EXPECT_EQ(ftp.user(), QStringLiteral("anna"));
    EXPECT_EQ(ftp.password(), QStringLiteral("pw"));
    TestEnv::writeBytes(ftp.localPath(QStringLiteral("x.txt")), "x");
    EXPECT_EQ(fetch(QStringLiteral("ftp://anna:pw@127.0.0.1:%1/x.txt").arg(ftp.port())), QByteArray("x"));
}
