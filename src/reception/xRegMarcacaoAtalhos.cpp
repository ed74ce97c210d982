// The book's shortcuts from the current appointment: its audit (the stamps in the shared
// stamp box, or the appointment's own window for the companies of kind "4", then its
// change history when the installation keeps one), the electroencephalogram sheet and the
// procedure authorization form.
#include <QAction>
#include <QMenu>

#include "core/xMostraAuditoria.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Label.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"
#include "reception/xAuditMarcacao.h"
#include "reception/xAuditoriaMarcacao.h"
#include "reception/xFicha_AutorizaProcedimento.h"
#include "reception/xFicha_ECG.h"
#include "reception/xRegMarcacao.h"

// Gives a reference to the one stored function, so assigning to the result installs the footer
// provider for both sheets. It stays empty until something is assigned.
std::function<RodapeFichasMarcacao()>& TextoRodapeFichasMarcacao()
{
    static std::function<RodapeFichasMarcacao()> texto;
    return texto;
}

namespace {

// Asks the provider again at each preview; without one, the footer data is default-constructed.
RodapeFichasMarcacao rodape()
{
    return TextoRodapeFichasMarcacao() ? TextoRodapeFichasMarcacao()() : RodapeFichasMarcacao{};
}

}  // namespace

// The two actions must already exist when this runs, since they are the senders of the
// connections.
void TRegMarcacao::montaAtalhos()
{
    ui::connect(FichadeEGC1, &QAction::triggered, this, [this] { FichadeEGC1Click(); });
    ui::connect(AutorizaodeProcedimento1, &QAction::triggered, this, [this] { AutorizaodeProcedimento1Click(); });
}

// Needs an open, non-empty appointment dataset. The company kind selects the first display, and
// the history step afterwards does not depend on which one was taken.
void TRegMarcacao::BotaoAuditoriaClick()
{
    db::DataSet& m = *Dados->Marcacao;
    if (!m.active() || m.isEmpty())
        return;
    // Looks fields up with findField, so a column absent from the dataset gives an empty text and
    // the other stamps are still shown.
    const auto texto = [&m](const char* campo) {
        const db::Field* f = m.findField(QString::fromLatin1(campo));
        return f ? f->asString() : QString();
    };
    // A closed company dataset or an absent TIPOEMPRESA gives null, which leads to the stamp box,
    // as does any kind other than "4".
    const db::Field* tipo = Dados->Empresas->active() ? Dados->Empresas->findField(QStringLiteral("TIPOEMPRESA")) : nullptr;
    if (!tipo || tipo->asString() != QLatin1String("4")) {
        // Without any stamp the box says so and stops here.
        MostraAuditoria(texto("CODIGO"), texto("USER2"), texto("DATAUSER1"), texto("DATAUSER2"), texto("IP"),
                        texto("VERSAO"), texto("IP1"), texto("VERSAO1"));
    } else {
        // Created at the first use and kept by the book, so later calls show the same window
        // again.
        if (!AuditoriaMarcacao)
            AuditoriaMarcacao = std::make_unique<TAuditoriaMarcacao>(*Dados, this);
        ui::Modal::exec(*AuditoriaMarcacao);
    }
    // Only the exact text "S" opens the history; a missing parameter reads as empty and skips it.
    if (parametro("LogMarcacao") == QLatin1String("S")) {
        if (!AuditMarcacao)
            AuditMarcacao = std::make_unique<TAuditMarcacao>(*Dados, this);
        ui::Modal::exec(*AuditMarcacao);
    }
}

void TRegMarcacao::FichadeEGC1Click()
{
    db::DataSet& m = *Dados->Marcacao;
    if (!m.active() || m.isEmpty())
        return;
    // Passes on the patient of the current appointment before the sheet is created and previewed.
    Dados->FixaPaciente(m.field(QStringLiteral("CODIGOPAC")).asString());
    PopupMenu2->close();
    if (!Ficha_ECG)
        Ficha_ECG = std::make_unique<TFicha_ECG>();
    // The sheet is reused between calls, so its footer is written again before each preview.
    const RodapeFichasMarcacao r = rodape();
    Ficha_ECG->w_Rodape1->caption = r.nomeEmpresa + QStringLiteral(" - ") + r.site;
    Ficha_ECG->preview();
}

void TRegMarcacao::AutorizaodeProcedimento1Click()
{
    db::DataSet& m = *Dados->Marcacao;
    if (!m.active() || m.isEmpty())
        return;
    if (!Ficha_AutorizaProcedimento)
        Ficha_AutorizaProcedimento = std::make_unique<TFicha_AutorizaProcedimento>();
    // The same sheet serves every appointment, so its number, exam type, procedure line and
    // footers are all replaced before the preview; a value left out here would remain from the
    // previous one.
    TFicha_AutorizaProcedimento& f = *Ficha_AutorizaProcedimento;
    f.Numero = m.field(QStringLiteral("NUMERO")).value();
    f.TipoExame = TIPOEXAMEREL;
    // The group and the code are joined without a separator: "02", "1234" and "CONSULTA" give
    // "021234 - CONSULTA".
    f.w_NomePrincipal->caption = m.field(QStringLiteral("GRUPOSUS")).asString() + m.field(QStringLiteral("CODIGOAMB")).asString() +
                                 QStringLiteral(" - ") + m.field(QStringLiteral("A_NOME1")).asString();
    const RodapeFichasMarcacao r = rodape();
    f.w_Rodape1->caption = r.nomeEmpresa;
    f.w_Rodape2->caption = r.site;
    f.preview();
}
