/*
 * Runs the export from a single modal dialog that is kept between uses. Mostra creates it when
 * there is none and executes it; the show event then queues Button1Click, the same handler the
 * button calls. That handler builds an export object from the configuration read in the
 * constructor, shows its texts in the memo and accepts the dialog on success. A changed
 * configuration is therefore seen only after Destroi and a new Mostra.
 */
#include "tools/xFormWebService.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"

namespace {

// The pointer becomes null by itself when the dialog is deleted, also by its parent, so Mostra can
// test it and create another.
QPointer<TFormWebService>& instancia()
{
    static QPointer<TFormWebService> f;
    return f;
}

}  // namespace

TFormWebService::TFormWebService(QWidget* parent) : QDialog(parent), configuracao_(LeConfiguracaoSolucx())
{
    setObjectName(QStringLiteral("FormWebService"));
    setWindowTitle(QStringLiteral("FormWebService"));
    auto* layout = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Button1 = new QPushButton(QStringLiteral("Executar Consulta"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    layout->addWidget(Memo1);
    layout->addWidget(Button1);
    ui::connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TFormWebService::Mostra(QWidget* dono)
{
    if (!instancia())
        instancia() = new TFormWebService(dono);
    ui::Modal::exec(*instancia());
}

TFormWebService* TFormWebService::Instancia()
{
    return instancia();
}

void TFormWebService::Destroi()
{
    delete instancia().data();
}

void TFormWebService::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Spontaneous shows come from the window system, such as a restore after minimising, and must
    // not repeat the export. The zero timer lets the dialog finish showing before the export
    // starts.
    if (!evento->spontaneous())
        QTimer::singleShot(0, this, [this] { ui::guarded([this] { Button1Click(); }); });
}

void TFormWebService::Button1Click()
{
    // The memo shows the last request body and the last reply.
    int partes = 0;
    ExportacaoSolucx exportacao(configuracao_, [this, &partes](const QString& texto) {
        // Texts are taken to arrive in pairs: calls 0 and 2 replace the memo, calls 1 and 3 append
        // to it.
        if (partes++ % 2 == 0)
            Memo1->setPlainText(texto);
        else
            Memo1->appendPlainText(texto);
    });
    if (exportacao.Executa())
        accept();
}
