#include "app/singleInstance.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// What a folder holds: every entry's name, size and modification time.
QStringList snapshot(const QString &dir)
{
    QStringList entries;
    for (const QFileInfo &f : QDir(dir).entryInfoList(
             QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden, QDir::Name))
        entries << QStringLiteral("%1 %2 %3")
                       .arg(f.fileName())
                       .arg(f.size())
                       .arg(f.lastModified().toMSecsSinceEpoch());
    return entries;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The process id a lock file names (its first line), 0 when there is none.
qint64 lockOwner(const QString &lockPath)
{
    return readFile(lockPath).split('\n').value(0).toLongLong();
}

} // namespace

// The real program, started as a user starts it: from its own folder, beside its
// player file.
class tst_binary : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    QList<QProcess *> running_;
    QString lock_;

    QString program() const { return dir_->filePath(QStringLiteral("tomeril")); }

    QProcess *launch()
    {
        auto *p = new QProcess(this);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(QDir::tempPath());
        p->start(program(), {});
        running_ << p;
        return p;
    }

    void stop(QProcess *p)
    {
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished(10000);
        }
    }

private slots:
    void cleanup()
    {
        for (QProcess *p : running_)
            stop(p);
        qDeleteAll(running_);
        running_.clear();
        // the last copy was killed: its lock is stale and would only lie about
        if (!lock_.isEmpty())
            QFile::remove(lock_);
        dir_.reset();
    }

    void secondCopyAndStaleLock_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("three players") << "three.yen";
        QTest::newRow("first run, no player file") << "";
    }

    void secondCopyAndStaleLock()
    {
        QFETCH(QString, fixture);
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        QVERIFY(QFile::copy(QStringLiteral(TOMERIL_BINARY), program()));
        const QString data = dir_->filePath(QStringLiteral("pdata.yen"));
        if (!fixture.isEmpty()) {
            QVERIFY(QFile::copy(QStringLiteral(TOMERIL_FIXTURES "/") + fixture, data));
            QVERIFY(QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner));
            // well in the past, so that any write shows
            QFile f(data);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(12, 0)),
                                  QFileDevice::FileModificationTime));
        }
        const QByteArray bytes = readFile(data);
        const QStringList before = snapshot(dir_->path());
        lock_ = SingleInstance().lockPath(dir_->path());
        QVERIFY2(!QFileInfo::exists(lock_), qPrintable(lock_));

        QProcess *first = launch();
        QVERIFY(first->waitForStarted(10000));
        // up and running once its lock names it
        QTRY_COMPARE_WITH_TIMEOUT(lockOwner(lock_), first->processId(), 20000);

        QProcess *second = launch();
        QVERIFY(second->waitForStarted(10000));
        QVERIFY(second->waitForFinished(20000));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QCOMPARE(first->state(), QProcess::Running);
        QCOMPARE(lockOwner(lock_), first->processId());
        QCOMPARE(snapshot(dir_->path()), before);

        // a copy that dies leaves its lock behind; the next start takes it over
        const qint64 dead = first->processId();
        stop(first);
        QCOMPARE(lockOwner(lock_), dead);
        QProcess *third = launch();
        QVERIFY(third->waitForStarted(10000));
        QTRY_COMPARE_WITH_TIMEOUT(lockOwner(lock_), third->processId(), 20000);
        QCOMPARE(third->state(), QProcess::Running);

        // killed, never asked to exit: the file stays as it was
        stop(third);
        QCOMPARE(readFile(data), bytes);
        QCOMPARE(snapshot(dir_->path()), before);
    }
};

QTEST_GUILESS_MAIN(tst_binary)
#include "tst_binary.moc"
