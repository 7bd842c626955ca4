#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <gtest/gtest.h>

namespace {

// A start where no window can be opened: a platform plugin that cannot reach any display.
TEST(ToolStartTest, WithoutADisplayEachToolSaysSoInOneLineAndFails)
{
    for (const char* program : {QV_QVSETUP_PROGRAM, QV_TBCONFIG_PROGRAM}) {
        SCOPED_TRACE(program);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        QProcess tool;
        tool.setProcessEnvironment(environment);
        tool.start(QString::fromUtf8(program), {});
        ASSERT_TRUE(tool.waitForFinished(30000));
        EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit) << "ended by a signal, as an abort does";
        EXPECT_EQ(tool.exitCode(), 1);
        const QString said = QString::fromLocal8Bit(tool.readAllStandardError()).trimmed();
        EXPECT_EQ(said.count(QLatin1Char('\n')), 0) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("no display"))) << said.toStdString();
    }
}

} // namespace
