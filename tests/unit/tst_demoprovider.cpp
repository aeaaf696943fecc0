#include "backendserver.h"
#include "messagerecorder.h"
#include "networkapi.h"
#include "providerlayout.h"
#include "serverlistparser.h"
#include "testsupport.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

// The demo provider's layout and backend, against the client's own parse and API client: what
// the provider publishes is what the client reads, and what reaches the network script or the
// backend from outside is checked first.
class TestDemoProvider : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void demoLayout();
    void badLayouts_data();
    void badLayouts();
    void catalogueReadsBackAsPublished();
    void addressAsTheBackendSeesIt_data();
    void addressAsTheBackendSeesIt();
    void accountThroughTheClient();
    void credentials_data();
    void credentials();
    void hostileRequests_data();
    void hostileRequests();
    void callersThatNeverFinish_data();
    void callersThatNeverFinish();

private:
    static QByteArray
    rawRequest(BackendServer &server, const QByteArray &request, const QHostAddress &from = QHostAddress::LocalHost);
    BackendServer *demoBackend();

    QTemporaryDir m_dir;
    ProviderLayout m_demo;
    std::unique_ptr<BackendServer> m_backend;
};

namespace {

const char *const goodKey = "Zqm7YSuneIw/lhG1JN6Jdf7D0m1rob9OCvW3sXa3CFs=";

QByteArray minimalLayout()
{
    return "backend|198.51.100.10|443\n"
           "client|203.0.113.20/24|203.0.113.1|ch\n"
           "account|demo|demo-pass|10.66.0.2|key\n"
           "server|de|Berlin|de-ber.example.test|198.18.1.12|26\n";
}

} // namespace

void TestDemoProvider::initTestCase()
{
    QFile key(m_dir.filePath(QStringLiteral("key")));
    QVERIFY(key.open(QIODevice::WriteOnly));
    key.write(QByteArray(goodKey) + '\n');
    key.close();
    QFile notKey(m_dir.filePath(QStringLiteral("notkey")));
    QVERIFY(notKey.open(QIODevice::WriteOnly));
    notKey.write("-----BEGIN PRIVATE KEY-----\n");
    notKey.close();

    QString error;
    m_demo =
        ProviderLayout::read(TestSupport::supportPath(QStringLiteral("../../tools/demo-provider/demo.layout")), &error);
    QVERIFY2(m_demo.isValid(), qPrintable(error));
}

void TestDemoProvider::demoLayout()
{
    // At least six countries of two servers or more, each server at an address of its own, and
    // within a country the servers at different distances.
    QHash<QString, QList<int>> latencies;
    QSet<QString> addresses;
    for (const ProviderLayout::Server &server : m_demo.servers()) {
        latencies[server.country] << server.latencyMs;
        addresses.insert(server.address.toString());
    }
    QVERIFY(latencies.size() >= 6);
    QCOMPARE(addresses.size(), m_demo.servers().size());
    QList<int> fastest;
    for (const QList<int> &country : qAsConst(latencies)) {
        QVERIFY(country.size() >= 2);
        QCOMPARE(QSet<int>(country.begin(), country.end()).size(), country.size());
        fastest << *std::min_element(country.begin(), country.end());
    }
    std::sort(fastest.begin(), fastest.end());
    QVERIFY(fastest.first() < 20 && fastest.last() >= 200);
    // The latency checks of the driven sessions skip round trips within the margin of each
    // other; the demo keeps every comparison they make clear of it, on both sides at once.
    QVERIFY(m_demo.marginMs() > 0);
    const auto clear = [this](const QList<int> &sorted) {
        for (int i = 1; i < sorted.size(); ++i) {
            if (sorted.at(i) - sorted.at(i - 1) < 2 * m_demo.marginMs())
                return false;
        }
        return true;
    };
    QVERIFY2(clear(fastest), "the countries' fastest servers lie within twice the margin");
    for (QList<int> country : qAsConst(latencies)) {
        std::sort(country.begin(), country.end());
        QVERIFY2(clear(country), "two servers of a country lie within twice the margin");
    }
    QCOMPARE(m_demo.accounts().size(), 1);
    QCOMPARE(m_demo.accounts().first().wgPrivateKey.size(), 44);
    QVERIFY(m_demo.tcpPorts().contains(1194));

    // What the network script reads: words that no shell can take for anything but words.
    const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9._@+/:-]+$"));
    const QByteArray description = m_demo.describe();
    for (const QByteArray &line : description.split('\n')) {
        for (const QByteArray &word : line.split(' ')) {
            if (!line.isEmpty())
                QVERIFY2(plain.match(QString::fromUtf8(word)).hasMatch(), line.constData());
        }
    }
    QCOMPARE(description.count("\nserver "), m_demo.servers().size());
}

void TestDemoProvider::badLayouts_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("error");

    QTest::newRow("shell in an address") << QByteArray("server|de|Kiel|a.test|198.18.1.1;reboot|5") << "5: '198";
    QTest::newRow("shell in a name") << QByteArray("server|de|Kiel|$(reboot).test|198.18.1.1|5") << "5: '$(reboot)";
    QTest::newRow("control character in a city")
        << QByteArray("server|de|Ki\x1b[2Jel|a.test|198.18.1.1|5") << "5: the city";
    QTest::newRow("address taken by the backend") << QByteArray("server|de|Kiel|a.test|198.51.100.10|5") << "5: '198";
    QTest::newRow("a second server at one address")
        << QByteArray("server|de|Kiel|a.test|198.18.1.12|5") << "5: '198.18.1.12'";
    QTest::newRow("name taken") << QByteArray("server|de|Kiel|DE-BER.example.test|198.18.1.1|5") << "5: 'DE-BER";
    QTest::newRow("octet beyond 255") << QByteArray("server|de|Kiel|a.test|198.18.1.256|5") << "5: '198";
    QTest::newRow("short form address") << QByteArray("server|de|Kiel|a.test|3325034497|5") << "5: '3325034497'";
    QTest::newRow("loopback server") << QByteArray("server|de|Kiel|a.test|127.0.0.2|5") << "5: '127";
    QTest::newRow("three-letter country") << QByteArray("server|deu|Kiel|a.test|198.18.1.1|5") << "5: 'deu'";
    QTest::newRow("round trip too long") << QByteArray("server|de|Kiel|a.test|198.18.1.1|5001") << "5: the round";
    QTest::newRow("negative round trip") << QByteArray("server|de|Kiel|a.test|198.18.1.1|-5") << "5: the round";
    QTest::newRow("field missing") << QByteArray("server|de|Kiel|198.18.1.1|5") << "5: a server has 5";
    QTest::newRow("blank in a password") << QByteArray("account|eve|pass word|10.66.0.3|key") << "5: user and";
    QTest::newRow("quote in a user") << QByteArray("account|e've|pw|10.66.0.3|key") << "5: user and";
    QTest::newRow("key file missing") << QByteArray("account|eve|pw|10.66.0.3|nokey") << "5: cannot read";
    QTest::newRow("key file without a key") << QByteArray("account|eve|pw|10.66.0.3|notkey") << "5: 'notkey'";
    QTest::newRow("gateway outside the network")
        << QByteArray("client|203.0.113.21/24|198.51.100.1|ch") << "5: the client";
    QTest::newRow("port zero") << QByteArray("tcp-ports|0 1194") << "5: ports";
    QTest::newRow("port twice") << QByteArray("udp-ports|1194 1194") << "5: ports";
    QTest::newRow("margin beyond a second") << QByteArray("margin|1001") << "5: the margin";
    QTest::newRow("margin in seconds") << QByteArray("margin|0.02") << "5: the margin";
    QTest::newRow("unknown record") << QByteArray("route|0.0.0.0/0") << "5: unknown record 'route'";
}

void TestDemoProvider::badLayouts()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, error);
    QString message;
    const ProviderLayout layout = ProviderLayout::parse(minimalLayout() + line + '\n', m_dir.path(), &message);
    QVERIFY(!layout.isValid());
    QVERIFY2(message.startsWith(error), qPrintable(message));

    // Without its faulty line the same layout is taken.
    QVERIFY(ProviderLayout::parse(minimalLayout(), m_dir.path(), &message).isValid());
    QVERIFY(message.isEmpty());
    QVERIFY(!ProviderLayout::parse("server|de|Berlin|a.test|198.18.1.12|26\n", m_dir.path(), &message).isValid());
    QVERIFY(message.startsWith(QLatin1String("0: a layout needs")));
}

void TestDemoProvider::catalogueReadsBackAsPublished()
{
    // The client's parse finds every server of the layout, none unavailable, none changed.
    const Servers parsed = parseServerList(m_demo.catalogue());
    QCOMPARE(parsed.size(), m_demo.servers().size());
    for (const ProviderLayout::Server &server : m_demo.servers()) {
        const Server found = serverByIp(parsed, server.address.toString());
        QVERIFY2(found.isValid(), qPrintable(server.name));
        QCOMPARE(found.name, server.name);
        QCOMPARE(found.city, server.city);
        QCOMPARE(found.country.toLower(), server.country);
    }
    // A city with the characters that XML would otherwise take as its own.
    QString message;
    const ProviderLayout odd =
        ProviderLayout::parse(minimalLayout().replace("Berlin", "Bad \"<Tölz>\" & Co"), m_dir.path(), &message);
    QVERIFY2(odd.isValid(), qPrintable(message));
    QCOMPARE(parseServerList(odd.catalogue()).first().city, QStringLiteral("Bad \"<Tölz>\" & Co"));
}

void TestDemoProvider::addressAsTheBackendSeesIt_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("country");
    // A caller at a server's address comes through that server; any other is where it is.
    QTest::newRow("through a server") << "127.0.0.11"
                                      << "nl";
    QTest::newRow("anyone else") << "127.0.0.99"
                                 << "ch";
}

void TestDemoProvider::addressAsTheBackendSeesIt()
{
    QFETCH(QString, from);
    QFETCH(QString, country);
    BackendServer server;
    server.setCountries({{QStringLiteral("127.0.0.11"), QStringLiteral("nl")}}, QStringLiteral("ch"));
    QVERIFY(server.listen(QHostAddress::Any, 0));
    const QByteArray reply = rawRequest(server, "GET /v3/geoip HTTP/1.1\r\nHost: x\r\n\r\n", QHostAddress(from));
    const QByteArray body = reply.mid(reply.indexOf("\r\n\r\n") + 4);
    QCOMPARE(NetworkApi::parseGeoIpReply(body, QStringLiteral("Test")).first, from);
    QCOMPARE(NetworkApi::parseGeoIpReply(body, QStringLiteral("Test")).second, country);
}

void TestDemoProvider::accountThroughTheClient()
{
    // The demo account as the real client asks for it, over HTTPS with the demo CA.
    BackendServer *backend = demoBackend();
    qputenv("VELMORIX_API_BASE", backend->base().toLocal8Bit());
    NetworkApi api;
    QSignalSpy accounts(&api, &NetworkApi::apiRequestAccountFinished);
    QSignalSpy servers(&api, &NetworkApi::requestServerListFinished);

    // No public CA signs the demo backend: without its CA named, nothing is believed.
    for (const QString &file : {QString(), TestSupport::supportPath(QStringLiteral("pki/backend.key"))}) {
        qputenv("VELMORIX_API_CA_FILE", file.toLocal8Bit());
        MessageRecorder recorder;
        api.requestServerList();
        QTRY_COMPARE(servers.count(), 1);
        QVERIFY(servers.takeFirst().first().value<Servers>().isEmpty());
        QCOMPARE(recorder.warnings().filter(QStringLiteral("No CA certificate")).size(), file.isEmpty() ? 0 : 1);
    }
    qputenv("VELMORIX_API_CA_FILE", TestSupport::supportPath(QStringLiteral("pki/ca.crt")).toLocal8Bit());
    api.requestAccount(QStringLiteral("demo"), QStringLiteral("demo-pass"));
    api.requestServerList();
    QTRY_COMPARE(accounts.count(), 1);
    const Account account = accounts.first().first().value<Account>();
    QVERIFY(account.isActive());
    QCOMPARE(account.username, QStringLiteral("demo"));
    QCOMPARE(account.wgIp, QStringLiteral("10.66.0.2"));
    QCOMPARE(account.wgPrivateKey,
             QString::fromLatin1(TestSupport::readSupportFile(QStringLiteral("pki/wireguard-client.key")).trimmed()));
    QTRY_COMPARE(servers.count(), 1);
    QCOMPARE(servers.first().first().value<Servers>().size(), m_demo.servers().size());

    api.requestAccount(QStringLiteral("demo"), QStringLiteral("demo-pas"));
    QTRY_COMPARE(accounts.count(), 2);
    QVERIFY(!accounts.last().first().value<Account>().isActive());
    qunsetenv("VELMORIX_API_BASE");
    qunsetenv("VELMORIX_API_CA_FILE");
}

void TestDemoProvider::credentials_data()
{
    QTest::addColumn<QByteArray>("authorization");
    QTest::addColumn<bool>("matches");
    const auto basic = [](const QByteArray &text) { return "Basic " + text.toBase64(); };
    QTest::newRow("right") << basic("ann:s3cret:x") << true;
    QTest::newRow("scheme in lower case") << QByteArray("basic ") + QByteArray("ann:s3cret:x").toBase64() << true;
    QTest::newRow("password short of a character") << basic("ann:s3cret:") << false;
    QTest::newRow("password with more") << basic("ann:s3cret:xx") << false;
    QTest::newRow("another user's") << basic("bob:s3cret:x") << false;
    QTest::newRow("user alone") << basic("ann") << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("not base64") << QByteArray("Basic !!!!") << false;
    QTest::newRow("bearer") << QByteArray("Bearer ") + QByteArray("ann:s3cret:x").toBase64() << false;
    QTest::newRow("two credentials") << basic("ann:s3cret:x") + ' ' + QByteArray("ann:s3cret:x").toBase64() << false;
}

void TestDemoProvider::credentials()
{
    QFETCH(QByteArray, authorization);
    QFETCH(bool, matches);
    QCOMPARE(BackendServer::credentialMatches(authorization, QStringLiteral("ann"), QStringLiteral("s3cret:x")),
             matches);
}

void TestDemoProvider::hostileRequests_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("status");
    const QByteArray demo = "Authorization: Basic " + QByteArray("demo:demo-pass").toBase64() + "\r\n";

    QTest::newRow("the account") << "GET /v3_1/private/accounts/demo HTTP/1.1\r\n" + demo + "\r\n" << 200;
    QTest::newRow("another user with the demo credential") << "GET /v3_1/private/accounts/other HTTP/1.1\r\n" + demo
            + "\r\n" << 401;
    QTest::newRow("encoded slash") << "GET /v3_1/private/accounts/demo%2F.. HTTP/1.1\r\n" + demo + "\r\n" << 401;
    QTest::newRow("no user") << "GET /v3_1/private/accounts/ HTTP/1.1\r\n" + demo + "\r\n" << 401;
    QTest::newRow("no credential") << QByteArray("GET /v3_1/private/accounts/demo HTTP/1.1\r\n\r\n") << 401;
    QTest::newRow("query after the catalogue") << QByteArray("GET /feeds/serverinfo.xml?x=1 HTTP/1.1\r\n\r\n") << 200;
    QTest::newRow("post") << QByteArray("POST /v3/geoip HTTP/1.1\r\nContent-Length: 0\r\n\r\n") << 405;
    QTest::newRow("not http") << QByteArray("HELLO\r\n\r\n") << 400;
    QTest::newRow("absolute target") << QByteArray("GET http://x/v3/geoip HTTP/1.1\r\n\r\n") << 400;
    QTest::newRow("header without a name") << QByteArray("GET /v3/geoip HTTP/1.1\r\n: x\r\n\r\n") << 400;
    QTest::newRow("control character in the target") << QByteArray("GET /v3/\x01geoip HTTP/1.1\r\n\r\n") << 400;
    QTest::newRow("unknown path") << QByteArray("GET /../../etc/passwd HTTP/1.1\r\n\r\n") << 404;
    QTest::newRow("endless head") << "GET /v3/geoip HTTP/1.1\r\nX: " + QByteArray(BackendServer::maxRequestHead, 'a')
                                  << 431;
    QTest::newRow("head never ends") << QByteArray("GET /v3/geoip HTTP/1.1\r\n") << 408;
}

void TestDemoProvider::hostileRequests()
{
    QFETCH(QByteArray, request);
    QFETCH(int, status);
    BackendServer plain;
    plain.setCatalogue(m_demo.catalogue());
    BackendServer::AccountRecord record;
    record.password = QStringLiteral("demo-pass");
    record.id = 1;
    plain.addAccount(QStringLiteral("demo"), record);
    plain.setRequestTimeout(300);
    QVERIFY(plain.listen(QHostAddress::LocalHost, 0));

    const QByteArray reply = rawRequest(plain, request);
    QVERIFY2(reply.startsWith("HTTP/1.1 " + QByteArray::number(status) + ' '), reply.left(80).constData());
    QVERIFY(reply.contains("Connection: close\r\n"));
    const int length = reply.mid(reply.indexOf("Content-Length: ") + 16).split('\r').first().toInt();
    QCOMPARE(reply.size() - reply.indexOf("\r\n\r\n") - 4, length);
}

// Callers that stop half-way through the TLS handshake are cut after the request time-out;
// past the cap, new connections are closed at once, and the server serves again once the silent
// ones are gone.
void TestDemoProvider::callersThatNeverFinish_data()
{
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<int>("callers");
    QTest::addColumn<int>("timeoutMs");
    QTest::newRow("silent before the handshake") << QByteArray() << 1 << 300;
    QTest::newRow("half a handshake") << QByteArray("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11) << 1 << 300;
    // Long enough that the time-out plays no part: the callers leave by themselves.
    QTest::newRow("more than the cap") << QByteArray() << BackendServer::maxConnections + 4 << 600000;
}

void TestDemoProvider::callersThatNeverFinish()
{
    QFETCH(QByteArray, sent);
    QFETCH(int, callers);
    QFETCH(int, timeoutMs);
    BackendServer *backend = demoBackend();
    QVERIFY(backend->isTls());
    backend->setRequestTimeout(timeoutMs);
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    for (int i = 0; i < callers; ++i) {
        sockets.push_back(std::make_unique<QTcpSocket>());
        QTcpSocket *socket = sockets.back().get();
        socket->connectToHost(QHostAddress::LocalHost, backend->serverPort());
        QVERIFY(socket->waitForConnected(3000));
        // Now and then through the event loop, so that the server takes the connections off
        // its backlog.
        if (i % 20 == 19)
            QTest::qWait(20);
        socket->write(sent);
    }
    const int kept = std::min(callers, int(BackendServer::maxConnections));
    QTRY_COMPARE_WITH_TIMEOUT(backend->openConnections(), kept, 10000);
    const auto closed = [&sockets] {
        return int(std::count_if(sockets.begin(), sockets.end(), [](const auto &socket) {
            return socket->state() == QAbstractSocket::UnconnectedState;
        }));
    };
    if (callers > kept) {
        QTRY_COMPARE_WITH_TIMEOUT(closed(), callers - kept, 10000);
        QCOMPARE(backend->openConnections(), kept);
        for (const auto &socket : sockets)
            socket->abort();
    }
    QTRY_COMPARE_WITH_TIMEOUT(closed(), callers, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(backend->openConnections(), 0, 10000);

    // And a caller that does finish is served.
    qputenv("VELMORIX_API_BASE", backend->base().toLocal8Bit());
    qputenv("VELMORIX_API_CA_FILE", TestSupport::supportPath(QStringLiteral("pki/ca.crt")).toLocal8Bit());
    NetworkApi api;
    QSignalSpy servers(&api, &NetworkApi::requestServerListFinished);
    api.requestServerList();
    QTRY_COMPARE(servers.count(), 1);
    QVERIFY(!servers.first().first().value<Servers>().isEmpty());
    backend->setRequestTimeout(10000);
}

QByteArray TestDemoProvider::rawRequest(BackendServer &server, const QByteArray &request, const QHostAddress &from)
{
    QTcpSocket socket;
    socket.bind(from);
    socket.connectToHost(QHostAddress::LocalHost, server.serverPort());
    if (!socket.waitForConnected(3000))
        return {};
    socket.write(request);
    QByteArray reply;
    QElapsedTimer timer;
    timer.start();
    while (socket.state() == QAbstractSocket::ConnectedState && timer.elapsed() < 5000) {
        QTest::qWait(10);
        reply += socket.readAll();
    }
    return reply + socket.readAll();
}

BackendServer *TestDemoProvider::demoBackend()
{
    if (m_backend)
        return m_backend.get();
    m_backend = std::make_unique<BackendServer>();
    QFile certificate(TestSupport::supportPath(QStringLiteral("pki/backend.crt")));
    QFile key(TestSupport::supportPath(QStringLiteral("pki/backend.key")));
    if (!certificate.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
        return m_backend.get();
    m_backend->setTls(QSslCertificate(&certificate), QSslKey(&key, QSsl::Ec));
    m_backend->setCatalogue(m_demo.catalogue());
    m_backend->setCountries(m_demo.countryOfAddress(), m_demo.clientCountry());
    for (const ProviderLayout::Account &account : m_demo.accounts()) {
        BackendServer::AccountRecord record;
        record.password = account.password;
        record.id = 1001;
        record.status = QStringLiteral("Active");
        record.wgIp = account.wgAddress;
        record.wgPrivateKey = account.wgPrivateKey;
        m_backend->addAccount(account.user, record);
    }
    m_backend->listen(QHostAddress::LocalHost, 0);
    return m_backend.get();
}

QTEST_GUILESS_MAIN(TestDemoProvider)
#include "tst_demoprovider.moc"
