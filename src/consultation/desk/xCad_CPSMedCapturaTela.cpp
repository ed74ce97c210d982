// The picture of an outside exam viewer taken into the digital exam images: releasing
// Scroll Lock while "Ex. Digitais" is shown puts the desk aside, grabs the screen after
// the workstation's delay and stores the picture as a new image of the attendance.
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "consultation/desk/xCad_CPSMed_p.h"
#include "data/xBancoImagensQuadro.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/IniFile.h"

std::function<QImage()>& TCad_CPSMed::CapturaDeTela()
{
    // Sessions that do not let a program read the screen (Wayland) give no picture.
    static std::function<QImage()> f = []() -> QImage {
        if (QGuiApplication::platformName().contains(QLatin1String("wayland"), Qt::CaseInsensitive))
            return {};
        QScreen* tela = QGuiApplication::primaryScreen();
        return tela ? tela->grabWindow(0).toImage() : QImage();
    };
    return f;
}

bool TCad_CPSMed::FormKeyUp(int key)
{
    if (key != Qt::Key_ScrollLock || PaginaRegistro() != d_->AbaExames || d_->PageControl4->currentWidget() != d_->TabSheet8)
        return false;
    CapturaTelaExame();
    return true;
}

void TCad_CPSMed::CapturaTelaExame()
{
    BancoImagensQuadro* quadro = QuadroExame();
    if (!quadro || !quadro->Imag->database())
        return;
    bool ok = false;
    int espera = IniUser ? IniUser->readString(QStringLiteral("laudo"), QStringLiteral("scroll"), QStringLiteral("500"))
                               .trimmed()
                               .toInt(&ok)
                         : 500;
    if (!ok || espera < 0)
        espera = 500;
    QWidget* janelaPrincipal = window();
    const Qt::WindowStates estado = janelaPrincipal ? janelaPrincipal->windowState() : Qt::WindowNoState;
    if (janelaPrincipal && janelaPrincipal->isVisible())
        janelaPrincipal->showMinimized();
    QEventLoop espera_;
    QTimer::singleShot(espera, &espera_, &QEventLoop::quit);
    espera_.exec(QEventLoop::ExcludeUserInputEvents);
    const QImage tela = CapturaDeTela() ? CapturaDeTela()() : QImage();
    if (janelaPrincipal && janelaPrincipal->isVisible()) {
        janelaPrincipal->setWindowState(estado & ~Qt::WindowMinimized);
        janelaPrincipal->raise();
        janelaPrincipal->activateWindow();
    }
    repaint();
    if (tela.isNull()) {
        ui::Dialogs::warning(QStringLiteral("Não foi possível capturar a tela nesta sessão."));
        return;
    }
    // The frame stores a picture from a file: a private one, gone after the store.
    QTemporaryDir pasta;
    if (!pasta.isValid())
        return;
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("tela.jpg"));
    if (!tela.save(arquivo, "JPEG"))
        return;
    GuardaImagemExame(arquivo);
    repaint();
}
