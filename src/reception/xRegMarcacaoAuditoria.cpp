// The book's audit shortcut: the stamps of the current appointment (the shared stamp box,
// or the appointment's own window for the companies of kind "4"), then its change
// history when the installation keeps one.
#include "core/xMostraAuditoria.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Modal.h"
#include "reception/xAuditMarcacao.h"
#include "reception/xAuditoriaMarcacao.h"
#include "reception/xRegMarcacao.h"

void TRegMarcacao::BotaoAuditoriaClick()
{
    db::DataSet& m = *Dados->Marcacao;
    if (!m.active() || m.isEmpty())
        return;
    const auto texto = [&m](const char* campo) {
        const db::Field* f = m.findField(QString::fromLatin1(campo));
        return f ? f->asString() : QString();
    };
    const db::Field* tipo = Dados->Empresas->active() ? Dados->Empresas->findField(QStringLiteral("TIPOEMPRESA")) : nullptr;
    if (!tipo || tipo->asString() != QLatin1String("4")) {
        // Without any stamp the box says so and stops here.
        MostraAuditoria(texto("CODIGO"), texto("USER2"), texto("DATAUSER1"), texto("DATAUSER2"), texto("IP"),
                        texto("VERSAO"), texto("IP1"), texto("VERSAO1"));
    } else {
        if (!AuditoriaMarcacao)
            AuditoriaMarcacao = std::make_unique<TAuditoriaMarcacao>(*Dados, this);
        ui::Modal::exec(*AuditoriaMarcacao);
    }
    if (parametro("LogMarcacao") == QLatin1String("S")) {
        if (!AuditMarcacao)
            AuditMarcacao = std::make_unique<TAuditMarcacao>(*Dados, this);
        ui::Modal::exec(*AuditMarcacao);
    }
}
