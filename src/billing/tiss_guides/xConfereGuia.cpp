/*
 * Decides whether an attendance may be printed as a guide, through a fixed series of checks that
 * ends at the first failure. It first refreshes the attendance and then brings the shared item,
 * patient and plan datasets into place, because later checks read the rows that earlier steps
 * positioned. Each failure shows its own message and returns false, and the command decides which
 * checks apply.
 */
#include "billing/tiss_guides/xConfereGuia.h"

#include "billing/tiss_guides/xProntuarioGuias.h"
#include "core/xParametros.h"
#include "data/xCodigoPrincipal.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// Trimmed and upper-cased so that a stored "s " still compares equal to "S".
QString parametro(const QString& chave)
{
    QString v;
    BuscaParametro(chave, v);
    return v.trimmed().toUpper();
}

QString texto(db::DataSet& ds, const char* campo)
{
    return ds.field(QString::fromLatin1(campo)).asString().trimmed();
}

// Its constant false lets a check show its message and leave in a single return statement.
bool falha(const QString& mensagem, ui::MessageKind tipo = ui::Error)
{
    ui::Dialogs::message(tipo, mensagem);
    return false;
}

}  // namespace WS_UNIDADE
}  // namespace

bool ConfereAtendimentoGuia(TDados& d, ProntuarioGuias& prontuario, ComandoGuia comando)
{
    using namespace WS_UNIDADE;
    // The admission request goes without the item, principal code, patient, identity and card
    // checks. Its command positions the patient itself before calling here, and only the CID-10
    // and specialty checks can stop it.
    const bool solicitacao = comando == ComandoGuia::SolicitaInternacao;
    db::DataSet& cps = *d.CPS1;
    db::DataSet& itens = *d.CPS2;
    // The attendance as stored: another workstation may have completed it (the member
    // number, the guide) since this one read it.
    if (cps.active() && !cps.isEmpty() && cps.state() == db::State::Browse)
        cps.refreshRow();
    // 1. The item list.
    if (!solicitacao && !itens.active())
        itens.open();
    // 2. The principal code of an attendance with one item.
    const bool confereprincipal =
        !solicitacao && !(comando == ComandoGuia::SADT && parametro(QStringLiteral("LancaAux&PortAMBEMG")) == QStringLiteral("S"));
    // An SADT guide skips this comparison when the LancaAux&PortAMBEMG parameter is "S"; the other
    // commands, apart from the admission request, always make it.
    if (confereprincipal && ItemUnicoDiferenteDoPrincipal(itens, cps))
        return falha(QStringLiteral("Impossivel Impressão de CPS\rCodigo Principal diferente de unico codigo cobrado"));
    // 3. The shared patient and plan.
    if (!solicitacao)
        d.FixaPaciente(cps.field(QStringLiteral("CODIGOPAC")).asString());
    db::DataSet& plano = *d.Convenio;
    if (!plano.active())
        plano.open();
    const QVariant convenio = cps.field(QStringLiteral("CONVENIO")).value();
    // The plan dataset is shared, so it may stand on another attendance's plan. It is moved only
    // when empty or on a different plan, and this has to precede the checks below that read plano.
    if (plano.isEmpty() || plano.field(QStringLiteral("CONVENIO")).value() != convenio)
        plano.locate(QStringLiteral("CONVENIO"), convenio);
    // 4. The CID-10 the plan requires.
    if (texto(plano, "KCA_CID") == QStringLiteral("1") && texto(cps, "A_CID").isEmpty())
        return falha(QStringLiteral("Você tem que preencheer o CID-10 para esse convênio\rPreenchimento Obrigatório"));
    // 5. The card-machine number of the Bradesco plans.
    const int tipoConvenio = plano.field(QStringLiteral("FROMCONVENIO")).asInteger();
    const bool maquineta = comando == ComandoGuia::Consulta || comando == ComandoGuia::SADT;
    // All four conditions must hold: a consultation or SADT guide, plan kind 2 or 18, the
    // parameter at "S" and a blank MAQUINETA. A plan of kind 18 with the parameter at "N" passes.
    if (maquineta && (tipoConvenio == 2 || tipoConvenio == 18) && parametro(QStringLiteral("BradescoImpMaq")) == QStringLiteral("S")
        && texto(cps, "MAQUINETA").isEmpty()) {
        falha(QStringLiteral("Não é possivél Imprimir Sem Numero da Maquineta!"),
              comando == ComandoGuia::Consulta ? ui::Error : ui::Information);
        // The message comes first and the page change after it, which is why this check does not
        // simply return falha's result.
        prontuario.mostraSegundaPagina();
        return false;
    }
    // 6. The patient's identity document the plan requires.
    if (!solicitacao && texto(plano, "PC_IDENTIDADE") == QStringLiteral("1") && texto(*d.Paciente, "IDENTIDADE").isEmpty())
        return falha(QStringLiteral("Você tem que preencheer o documento de identidade do paciente\rpara esse convênio Preenchimento Obrigatório"));
    // 7. The specialty.
    if (texto(cps, "ESPECIALIDADE").isEmpty())
        return falha(QStringLiteral("Não é possivel a Impressão sem a Especialidade\rFavor Preencher o Campo Especialidade"));
    // 8. The card number.
    if (!solicitacao && texto(cps, "MATRICULA").isEmpty())
        return falha(QStringLiteral("Não é possivel a Impressão sem a Matricula\rFavor Preencher o Campo Matricula"));
    return true;
}
