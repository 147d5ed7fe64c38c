// The task manager: started by the main program with the mode letter of a
// multi-task run, after the workers.

#include "common/messages.h"
#include "common/version.h"
#include "protocol/builtvariant.h"
#include "manager/frmtask.h"
#include "model/language.h"

#include <QApplication>
#include <QMessageBox>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

void onTerminate(int)
{
    const char c = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &c, 1);
}

// A box only where someone can see it; otherwise (no display, the offscreen
// platform of the tests) the text goes to standard error alone.
bool canShowBoxes()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return false;
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char *argv[])
{
    // Answered before the application object, which would need a display.
    if (varnex::answerVersion(argc, argv, varnex::managerProgramName(varnex::BuiltVariant).toLatin1().constData()))
        return 0;
    QApplication app(argc, argv);
    varnex::installTranslation(app);
    if (canShowBoxes()) {
        varnex::setMessageHandler([](const varnex::Message &m) {
            QMessageBox box(m.icon == varnex::MessageIcon::Critical ? QMessageBox::Critical : QMessageBox::Information,
                            m.title, QString(m.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            box.exec();
        });
    }

    // The mode text is the whole command-line argument.
    const QString mode = app.arguments().mid(1).join(QLatin1Char(' '));
    if (!varnex::isModeLetter(mode))
        varnex::internalError(QStringLiteral("main"));

    varnex::FrmTask frmTask(varnex::BuiltVariant, mode.at(0));

    // Terminated from outside (logout, kill): end like the cancel button, so
    // that the main program still receives an answer.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) == 0) {
        auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &frmTask, [&frmTask] { frmTask.cmdCancel_Click(); });
        struct sigaction sa {};
        sa.sa_handler = onTerminate;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        ::sigaction(SIGTERM, &sa, nullptr);
        ::sigaction(SIGINT, &sa, nullptr);
        ::sigaction(SIGHUP, &sa, nullptr);
    }

    frmTask.startWatching();
    // The search's progress window leaves the keyboard with the main
    // program: keys typed there keep turning its view meanwhile.
    frmTask.setAttribute(Qt::WA_ShowWithoutActivating);
    frmTask.show();
    return app.exec();
}
