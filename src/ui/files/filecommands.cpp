#include "ui/files/filecommands.h"

#include "ui/main/frmcube.h"
#include "ui/main/session.h"
#include "ui/solver/workerrun.h"
#include "options/preferences.h"
#include "ui/main/settingsfile.h"
#include "common/messages.h"
#include "model/language.h"
#include "common/paths.h"
#include "files/exporter.h"
#include "files/snapshot.h"
#include "ui/files/frminport.h"
#include "ui/files/frmreadme.h"
#include "solver/knowledge.h"
#include "ui/solver/solvercommands.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>

namespace varnex {

namespace {

// The commands whose enabled state a snapshot keeps, by their place in it.
constexpr std::pair<int, Command> SnapshotItems[] = {
    {SnapshotShuffle, Command::Shuffle},   {SnapshotBackward, Command::Backward}, {SnapshotReturn, Command::Return},
    {SnapshotSolution, Command::Solution}, {SnapshotSolve, Command::Solve},       {SnapshotMove, Command::Move},
    {SnapshotExchange, Command::Exchange}};

inline constexpr char ReadmeFileName[] = "varnex.txt";

ProgramHooks defaultHooks()
{
    ProgramHooks h;
    h.endProgram = [](int status) {
        // Everything worth keeping is written and closed by now; ending the
        // process directly leaves any nested yield loop behind at once.
        std::fflush(nullptr);
        std::_Exit(status);
    };
    h.openUrl = [](const QUrl &url, std::function<void()> failed) {
        // The desktop's opener is run here rather than through
        // QDesktopServices, which reports success as soon as the opener has
        // started, even when it then finds no viewer at all.
        const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        if (opener.isEmpty()) {
            if (!QDesktopServices::openUrl(url))
                failed();
            return;
        }
        auto *process = new QProcess;
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        QObject::connect(process, &QProcess::finished, process, [process, failed](int code, QProcess::ExitStatus status) {
            if (status != QProcess::NormalExit || code != 0)
                failed();
            process->deleteLater();
        });
        QObject::connect(process, &QProcess::errorOccurred, process, [process, failed](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart) {
                failed();
                process->deleteLater();
            }
        });
        process->start(opener, {url.toString()});
    };
    h.startDetached = [](const QString &program, const QStringList &arguments, const QString &folder) {
        return QProcess::startDetached(program, arguments, folder);
    };
    return h;
}

void showError(const QString &text)
{
    showMessage(MessageIcon::Critical, QStringLiteral("error"), text);
}

// The path of `fileName` in the temporary folder; empty, after the message
// "cannot <action>: no temporary folder" and the reason, when there is none.
QString tempPathOrShow(const char *fileName, const char *action)
{
    QString error;
    const QString path = tempFilePath(QLatin1String(fileName), &error);
    if (path.isEmpty())
        showError(QStringLiteral("cannot %1: no temporary folder").arg(QLatin1String(action)) + QStringLiteral("\r\n")
                  + error);
    return path;
}

// Writes `data` to `path` at once or not at all; false after the message
// `failure` (%1 the path) and the reason.
bool writeOrShow(const QString &path, const QByteArray &data, const QString &failure)
{
    QString error;
    if (writeFileAtomically(path, data, &error))
        return true;
    showError(failure.arg(QDir::toNativeSeparators(path)) + QStringLiteral("\r\n") + error);
    return false;
}

} // namespace

ProgramHooks &programHooks()
{
    static ProgramHooks hooks = defaultHooks();
    return hooks;
}

void resetProgramHooks()
{
    programHooks() = defaultHooks();
}

FileCommands::FileCommands(Session &session, QObject *parent) : QObject(parent), s(session)
{
    FrmCube *f = s.frmCube;
    f->connectMenuSlots(this);   // mnuSave_Click ... mnuVersion_Click
    f->installEventFilter(this);
}

FileCommands::~FileCommands()
{
    delete m_frmInport;
    delete m_frmReadme;
}

bool FileCommands::eventFilter(QObject *watched, QEvent *event)
{
    // Only the window system's close (the frame's close box) ends the
    // program; a close() from code keeps its ordinary meaning.
    if (watched == s.frmCube && event->type() == QEvent::Close && event->spontaneous())
        endProgram();
    return QObject::eventFilter(watched, event);
}

// --- Save and Restore

bool FileCommands::writeSaveFile()
{
    const QString path = tempPathOrShow(SnapshotFileName, "save");
    if (path.isEmpty())
        return false;
    SnapshotCommands commands{};
    for (const auto &[place, command] : SnapshotItems)
        commands[size_t(place)] = s.doc.commandEnabled(command);
    const Snapshot snapshot = captureSnapshot(s.model, s.history, s.view, s.marks, commands);
    return writeOrShow(path, writeSnapshot(snapshot), QStringLiteral("cannot save %1"));
}

void FileCommands::mnuSave_Click()
{
    if (!s.turning())
        writeSaveFile();
    s.frmCube->focusPic3D();
}

void FileCommands::mnuRestore_Click()
{
    // A running shuffle or playback walks the history and the model while it
    // yields; replacing them underneath would leave the two out of step.
    if (s.turning() || s.doc.busy()) {
        s.frmCube->focusPic3D();
        return;
    }
    const QString path = tempPathOrShow(SnapshotFileName, "restore");
    if (path.isEmpty())
        return;
    if (!QFile::exists(path)) {
        showError(QStringLiteral("saved file does not exist"));
        return;
    }
    const auto data = readWholeFile(path);
    if (!data) {
        showError(QStringLiteral("cannot read the saved file %1").arg(QDir::toNativeSeparators(path)));
        return;
    }
    const SnapshotRead read = readSnapshot(*data);
    if (!read.snapshot) {
        showError(QStringLiteral("saved file is damaged; nothing was restored") + QStringLiteral("\r\n") + read.problem);
        return;
    }

    const Snapshot &snapshot = *read.snapshot;
    TurnHistory history = s.history;
    installSnapshot(snapshot, s.model, history, s.view, s.marks);
    s.doc.replaceHistory(history);
    for (const auto &[place, command] : SnapshotItems)
        s.doc.setCommandEnabled(command, snapshot.commands[size_t(place)]);

    s.standardRedraw();
    s.axisdraw();
    s.redrawNet();
    s.frmCube->focusPic3D();
}

// --- Inport and Export

void FileCommands::mnuInport_Click()
{
    if (!s.turning()) {
        if (!m_frmInport) {
            m_frmInport = new FrmInport(s);
            s.frmCube->keepAbove(m_frmInport);
        }
        else if (!m_frmInport->isVisible())
            m_frmInport->load();   // closed since: it comes back fresh
        m_frmInport->show();
        m_frmInport->raise();
    }
    s.frmCube->focusPic3D();
}

bool FileCommands::writeExportFile()
{
    const QString templatePath = QDir::current().absoluteFilePath(QLatin1String(ExportTemplateFileName));
    if (!QFile::exists(templatePath)) {
        showError(QStringLiteral("export template does not exist(%1)").arg(QLatin1String(ExportTemplateFileName)));
        return false;
    }
    const auto templateText = readWholeFile(templatePath);
    if (!templateText) {
        showError(QStringLiteral("cannot read the export template(%1)").arg(QLatin1String(ExportTemplateFileName)));
        return false;
    }
    const QString path = tempPathOrShow(ExportFileName, "export");
    if (path.isEmpty())
        return false;
    const std::span<const TurnTriple> rows(s.history.MoveHistory.data() + 1, s.history.HistoryCount);
    if (exportSize(*templateText, rows) > ExportSizeLimit) {
        showError(QStringLiteral("the export template %1 would give more than %2 MB of text; nothing was exported")
                      .arg(QLatin1String(ExportTemplateFileName))
                      .arg(ExportSizeLimit / (1024 * 1024)));
        return false;
    }
    return writeOrShow(path, fillExportTemplate(*templateText, rows), QStringLiteral("cannot export to %1"));
}

void FileCommands::mnuExport_Click()
{
    if (!s.turning())
        writeExportFile();
    s.frmCube->focusPic3D();
}

// --- Oh my god and Quit

bool FileCommands::playWouldBeLost() const
{
    const CubeModel &m = s.model;
    for (int f = 1; f <= FaceletCount; ++f) {
        const PolygonRow &p = m.POLY0[m.faceletPolygon(f)];
        if (Facelet{p.x, p.y, p.z, p.dir} != m.SolveFacelets[f])
            return true;
    }
    if (s.history.HistoryCount > 0 || s.history.canRedo())
        return true;
    for (int slot = 1; slot <= FaceletCount; ++slot)
        if (s.marks.MarkSlots[slot].inUse != 0)
            return true;
    if (s.doc.busy() || s.turning() || s.doc.busySetHeld() || s.workers->polling())
        return true;
    return s.knowledge.KnowledgeCount != s.knowledgeCountAtStart || s.prefs->settings() != s.settingsAtStart;
}

QString FileCommands::ohMyGodQuestion()
{
    return QString::fromUtf8("最初からやり直しますか? 今のパズル、履歴、印、実行中の探索、"
                             "この回に覚えた知識と、前回の Quit 以後に変えた設定は失われます。")
           + QStringLiteral("\r\n")
           + QStringLiteral("Start afresh? The puzzle as it is, the history, the marks, a running search, the knowledge "
                            "learned in this run and the options changed since the last Quit are lost.");
}

void FileCommands::mnuOh_my_god_Click()
{
    // Ctrl+O opens a file in other programs: a play is never thrown away
    // by a slip of the hand without asking first.
    if (playWouldBeLost() && !askQuestion(QStringLiteral("question"), ohMyGodQuestion())) {
        s.frmCube->focusPic3D();
        return;
    }
    // The new copy starts from the files of the last Quit: nothing is written.
    if (!programHooks().startDetached(QCoreApplication::applicationFilePath(), {}, QDir::currentPath())) {
        // Ending now would leave the user with no program at all.
        showError(QStringLiteral("cannot start a new copy of the program; this one goes on"));
        s.frmCube->focusPic3D();
        return;
    }
    endProgram();
}

void FileCommands::endProgram()
{
    // A search still running is told to stop; nothing waits for it.
    if (s.solver)
        s.solver->cancelSearch();
    // The windows' places are kept for the next run however it ends.
    rememberWindowPositions(s);
    programHooks().endProgram(0);
}

bool FileCommands::writeQuitFiles()
{
    bool ok = true;
    QString error;
    if (!saveSettingsFile(*s.prefs, &error)) {
        showError(QStringLiteral("cannot write %1").arg(QLatin1String(SettingsFileName)) + QStringLiteral("\r\n") + error);
        ok = false;
    }
    error.clear();
    // A knowledge file that could not be read is never written over.
    const QString knowledgeFile = s.knowledgeBesideFile.isEmpty() ? QString::fromLatin1(KnowledgeFileName)
                                                                  : s.knowledgeBesideFile;
    const bool writeKnowledge = !s.knowledgeBesideFile.isEmpty() || !s.keepKnowledgeFile;
    if (writeKnowledge && !writeFileAtomically(knowledgeFile, s.knowledge.save(), &error)) {
        showError(QStringLiteral("cannot write %1").arg(knowledgeFile) + QStringLiteral("\r\n") + error);
        ok = false;
    }
    return ok;
}

void FileCommands::mnuQuit_Click()
{
    // Also during a search or an animation: the files are written as they
    // stand and the program ends, whatever loop it was yielding in.
    writeQuitFiles();
    endProgram();
}

// --- Help

void FileCommands::mnuReadme_Click()
{
    // The read-me in the language of the texts; the Japanese one when the
    // English one is missing.
    QString name = readmeFileName(loadedUiLanguage());
    if (!QFileInfo::exists(QDir::current().absoluteFilePath(name)))
        name = QLatin1String(ReadmeFileName);
    const QString path = QDir::current().absoluteFilePath(name);
    const bool exists = QFileInfo::exists(path);
    if (!exists)
        showError(QStringLiteral("read-me file does not exist(%1)").arg(name));
    s.frmCube->focusPic3D();
    // Opened after the focus is back, so that a read-me window of our own
    // comes up in front of the main window.
    if (exists)
        programHooks().openUrl(QUrl::fromLocalFile(path), [self = QPointer<FileCommands>(this), path] {
            if (self)
                self->showReadmeHere(path);
        });
}

void FileCommands::showReadmeHere(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const auto data = readWholeFile(path);
    if (!data) {
        showError(QStringLiteral("cannot open the read-me file(%1)").arg(name));
        return;
    }
    if (!m_frmReadme)
        m_frmReadme = new FrmReadme;
    m_frmReadme->showText(name, readmeText(*data));
}

QString FileCommands::versionText()
{
    constexpr int major = 2, minor = 0, revision = 0;
    return QStringLiteral("Varnex %1.%2%3").arg(major).arg(minor).arg(revision) + QStringLiteral("\r\n")
           + QStringLiteral("Copyright (C) 2026 the Varnex developers.") + QStringLiteral("\r\n")
           + QStringLiteral("All rights reserved.");
}

void FileCommands::mnuVersion_Click()
{
    showMessage(MessageIcon::Information, QStringLiteral("version"), versionText());
    s.frmCube->focusPic3D();
}

} // namespace varnex
