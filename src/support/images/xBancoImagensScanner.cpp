// "Scannear": one page from the scanner into the current row. The device works on a
// thread of its own; the page is stored here, on the user-interface thread, and the
// button stays off meanwhile.
#include <QBuffer>
#include <QPushButton>
#include <QThread>

#include "data/xFigura.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/devices/DeviceError.h"
#include "platform/devices/Scanner.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"
#include "support/images/xBancoImagens.h"
#include "support/images/xEscolheScanner.h"

namespace {
namespace WS_UNIDADE {

// One page on its way between the two threads. The worker fills imagem, or erro when the device
// fails, and the finished handler reads them after the thread has ended, so no lock guards them.
struct Pagina {
    QImage imagem;
    QString erro;
};

}  // namespace WS_UNIDADE
}  // namespace

void TBancoImagens::ScannerPadrao()
{
    if (!Imag->active() || Imag->field(QStringLiteral("NOME")).asString().isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Descreva Primeiro o documento"));
        return;
    }
    if (digitalizando_)
        return;
    digitalizando_ = true;
    xImagensStateChange();
    bool emAndamento = false;
    // Undoes the busy state on each way out before the thread is under way: the early returns and
    // any exception. emAndamento is a reference, so setting it to true further down disarms the
    // guard, and the finished handler takes the duty over.
    struct Termina {
        TBancoImagens* quadro;
        bool& emAndamento;
        ~Termina()
        {
            if (!emAndamento)
                quadro->TerminaDigitalizacao();
        }
    } termina{this, emAndamento};

    scanner_ = devices::Scanner::create();
    try {
        scanner_->start();
    } catch (const devices::DeviceError&) {
        ui::Dialogs::warning(QStringLiteral("Twain não esta instalado corretamente"));
        return;
    }
    std::optional<QList<devices::ScannerSource>> fontes;
    try {
        // A failed query leaves fontes without a value and gets the same warning as an empty list.
        fontes = scanner_->sources();
    } catch (const devices::DeviceError&) {
    }
    if (!fontes || fontes->isEmpty()) {
        ui::Dialogs::warning(QStringLiteral("Não foi possivel determinar os Scanner Concetados!"));
        return;
    }
    FontesEncontradas(int(fontes->size()));
    int escolhida = 0;
    // One source is taken without asking, as index 0.
    if (fontes->size() >= 2) {
        TEscolheScanner escolha(*fontes, this);
        if (ui::Modal::exec(escolha) != QDialog::Accepted || escolha.escolhida() < 0) {
            ui::Dialogs::warning(QStringLiteral("Cancelado"));
            return;
        }
        escolhida = escolha.escolhida();
    }

    auto pagina = std::make_shared<WS_UNIDADE::Pagina>();
    // The worker gets its own copies and a plain pointer, so scanner_ must not be replaced or
    // destroyed before the thread ends.
    devices::Scanner* scanner = scanner_.get();
    const QString fonte = fontes->at(escolhida).name;
    tarefaScanner_ = QThread::create([pagina, scanner, fonte] {
        try {
            pagina->imagem = scanner->acquire(fonte);
        } catch (const devices::DeviceError& e) {
            pagina->erro = e.message();
        }
    });
    ui::connect(tarefaScanner_, &QThread::finished, this, [this, pagina] {
        tarefaScanner_->deleteLater();
        tarefaScanner_ = nullptr;
        // Runs also when one of the throws below leaves the handler, so the busy state ends and
        // digitalizado is emitted after a failure too.
        struct Fim {
            TBancoImagens* quadro;
            ~Fim() { quadro->TerminaDigitalizacao(); }
        } fim{this};
        // A null image with no DeviceError ends here too, with nothing after the colon.
        if (pagina->imagem.isNull())
            throw db::DataError(QStringLiteral("Não foi possível digitalizar: %1").arg(pagina->erro));
        Foto->setPicture(pagina->imagem);
        QByteArray jpeg;
        QBuffer saida(&jpeg);
        saida.open(QIODevice::WriteOnly);
        if (!pagina->imagem.save(&saida, "JPEG", 90))
            throw db::DataError(QStringLiteral("Não foi possível converter a imagem para JPEG"));
        CarregaConteudo(jpeg);
    });
    emAndamento = true;
    tarefaScanner_->start();
}

void TBancoImagens::TerminaDigitalizacao()
{
    digitalizando_ = false;
    xImagensStateChange();
    emit digitalizado();
}
