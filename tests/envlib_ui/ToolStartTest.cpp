#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <gtest/gtest.h>

#include <utility>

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

// A folder that exists but holds no product of the tool: said on the terminal (and in a box, which
// keeps the program until it is closed, so the test ends the program once the line is there).
TEST(ToolStartTest, AFolderWithoutTheToolsProductIsRefusedOnTheTerminal)
{
    const QString folder = QDir::tempPath();
    for (const auto& [program, descriptor] :
         {std::pair{QV_QVSETUP_PROGRAM, "PRODUCT.INI"}, std::pair{QV_TBCONFIG_PROGRAM, "Product.ini"}}) {
        SCOPED_TRACE(program);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess tool;
        tool.setProcessEnvironment(environment);
        tool.start(QString::fromUtf8(program), {folder});
        QString said;
        for (int i = 0; i < 100 && !said.contains(QLatin1Char('\n')); ++i) {
            tool.waitForReadyRead(100);
            said += QString::fromLocal8Bit(tool.readAllStandardError());
        }
        tool.kill();
        tool.waitForFinished(5000);
        EXPECT_TRUE(
            said.contains(QStringLiteral("the folder %1 holds no %2").arg(folder, QLatin1String(descriptor))))
            << said.toStdString();
    }
}

} // namespace
