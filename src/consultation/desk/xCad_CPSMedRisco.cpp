// Risk classification on the desk: the reception's classification sheet of the chosen
// attendance, and the import of the outside triage service's classification.
#include <QLineEdit>
#include <QPushButton>

#include "consultation/desk/xCad_CPSMed_p.h"
#include "consultation/xClassificacaoSalus.h"
#include "consultation/xGanchosCPSMed.h"
#include "data/xClasseRisco.h"
#include "data/xDados.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/IniFile.h"

// Shared end of both buttons. CPS1 is positioned first and CPSOBS reopened after it, so the sheet
// does not show observations read earlier. The hook is called untested, so callers must check that
// it is set.
void TCad_CPSMed::mostraClassificacao(const QVariant& codigocps)
{
    dados_.PosicionaNaChave(*dados_.CPS1, codigocps);
    db::DataSet& obs = *dados_.CPSOBS;
    obs.close();
    obs.open();
    Ganchos_CPSMed().MostraClassificacaoRisco(*this);
}

// Works from the patient list, so the chosen attendance may differ from the one open on the desk;
// mostraClassificacao moves CPS1 to it.
void TCad_CPSMed::SpeedButton32Click()
{
    if (!Ganchos_CPSMed().MostraClassificacaoRisco)
        return;
    if (!d_->ListaPaciente->active() || d_->ListaPaciente->isEmpty() ||
        d_->ListaPaciente->field(QStringLiteral("CODIGOCPS")).isNull()) {
        ui::Dialogs::information(QStringLiteral("Primeiro Selecione um Paciente na lista"));
        return;
    }
    mostraClassificacao(d_->ListaPaciente->field(QStringLiteral("CODIGOCPS")).value());
}

void TCad_CPSMed::BtClassificacaoRiscoClick()
{
    if (!Ganchos_CPSMed().MostraClassificacaoRisco)
        return;
    db::DataSet& cps1 = *dados_.CPS1;
    if (!cps1.active() || cps1.isEmpty()) {
        ui::Dialogs::information(QStringLiteral("Primeiro Selecione um Paciente"));
        return;
    }
    mostraClassificacao(cps1.field(QStringLiteral("CODIGOCPS")).value());
}

// Imports the outside classification into the current attendance, only where xSalus is "S". The
// token is fetched once and kept in d_; while it is still empty, the next double click tries
// again.
void TCad_CPSMed::PanelTopDblClick()
{
    if (d_->xSalus != QLatin1String("S"))
        return;
    db::DataSet& cps1 = *dados_.CPS1;
    if (!cps1.active() || cps1.isEmpty())
        return;
    // The first company's token, read here alone: the shared company record never holds it.
    if (d_->token.isEmpty() && dados_.Empresas->active() && !dados_.Empresas->isEmpty()) {
        dados_.Empresas->first();
        d_->token = db::scalar(*dados_.conexoes().Fatura, QStringLiteral("SELECT TOKEN FROM EMPRESAS WHERE CODIGO = :CODIGO"),
                           {{QStringLiteral("CODIGO"), dados_.Empresas->field(QStringLiteral("CODIGO")).value()}},
                           dados_.conexoes().TransFatura)
                    .toString();
    }
    const QString base = IniConfig ? IniConfig->readString(QStringLiteral("triagem"), QStringLiteral("host")) : QString();
    const int codigocps = cps1.field(QStringLiteral("CODIGOCPS")).asInteger();
    const std::optional<ClassificacaoSalus> c = ConsultaClassificacaoSalus(base, d_->token, codigocps);
    // An import goes ahead only when the service answered and reclassificacao is exactly "Não"
    // after trimming; a different answer leaves the record untouched.
    if (!c || c->reclassificacao.trimmed() != QStringLiteral("Não"))
        return;
    // The attendance's before-edit rules stay out of this write, as the import is not an
    // edit of the record by the professional.
    db::DataSet::Event regra = std::move(cps1.beforeEdit);
    // A moved-from handler has no guaranteed state, so it is cleared explicitly. The test in the
    // catch block relies on this.
    cps1.beforeEdit = nullptr;
    try {
        cps1.edit();
        // Put back as soon as edit() has passed, so the rule is in place again for whatever
        // follows, including the post.
        cps1.beforeEdit = std::move(regra);
        // A colour without a matching severity leaves GRAVIDADE as it was, while the summary is
        // still stored in TOLIFE.
        if (const std::optional<QString> gravidade = GravidadeDaCor(c->cor))
            cps1.field(QStringLiteral("GRAVIDADE")).setValue(*gravidade);
        cps1.field(QStringLiteral("TOLIFE")).setValue(c->resumo);
        cps1.post();
    } catch (...) {
        // Still empty means edit() itself threw, so the rule is put back here. If a later step
        // threw, it is already in place and regra has been moved from.
        if (!cps1.beforeEdit)
            cps1.beforeEdit = std::move(regra);
        // Drops half-written values, so the record does not stay in edit after a failed import.
        if (cps1.state() == db::State::Edit)
            cps1.cancel();
        ui::Dialogs::error(QStringLiteral("Erro ao Importar dados para classificação de Risco\r") + c->resumo);
    }
}
