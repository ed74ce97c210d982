// The invoice tax recalculation ("Atualizar Impostos das Faturas") and the generation of
// the per-plan parameters.
#include "billing/catalogue/plans/xConveniosImpostos.h"
#include "billing/catalogue/plans/xConvenios.h"

#include <QDateEdit>

#include "data/xDados.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "data/configuracao/xBuscaConfiguracao.h"

namespace {
namespace WS_UNIDADE {

// Each row gives description, key, initial value and group, in the order of ParametroConvenio's
// fields. GeraParametros reads the texts as UTF-8, so the source must stay in that encoding for
// the accents to survive. Keys are passed on letter for letter, odd spellings included, so
// altering one here asks for a different parameter.
const ParametroConvenio kParametros[] = {
    {"Codigo de Cobrança de Diaria UTI (colocar somente números)", "DiariaUTI", "", "Atendimento"},
    {"Imprimir CPF no campo 48 da guia de resumo da internação TISS (S/N)", "IMPRIMECPFCAMPO48_RESUMOINT", "", "Guias TISS"},
    {"Quando a tag de numero guia do prestador é informado pelo convênio, deve ser informado no em F8 campo GUIASOL", "GuiaPrestadorInfConvenio", "", "Atendimento"},
    {"Nome do Arquivo XML", "HASHNomeArquvivoXML", "", "Atendimento"},
    {"Tamanho do Codigo TISS para Material e Medicamento", "TamanhoCodTISS", "", "Atendimento"},
    {"Via alternativa padrão para TC e RM", "ViaAlternativaPadraoTCRM", "", "Atendimento"},
    {"Retirar Mascara do Código Tiss, Outras Despesas", "ImpCodTissMatMedConvSemMasc", "N", "Atendimento"},
    {"Habilitar faixa de valor para OPME", "FaixaOrtProt", "N", "Atendimento"},
    {"Utiliza o deflator do brasindice quando for generico", "DeflatorBrasindiceGenerico", "S", "MatMed"},
    {"Não muda tipo de atendimento na aba F8 do atendimento de convênios", "NaoMudarTipoAtend", "N", "Atendimento"},
    {"Obrigar usuário a preencher Cidade e UF no cadastro do Paciente", "ObrigaCidadeUfPac", "N", "Atendimento"},
    {"Não Condensa Fisioterapia na guia Resumo de Internação", "NaoCondensaFisioterapia", "N", "Guia Internação Tiss"},
    {"Imprimir Valor da Constula na Guia TISS Consulta", "ImpValorConsultaTISS", "N", "Guia Tiss"},
    {"Codigo da Visita Hospitalar", "VisitaHospitalar", "", "Internamento"},
    {"Codigo Consulta Profissional Enfermagem", "Codvisitaenf", "", "Internamento"},
    {"Codigo Consulta Farmácia", "ConsultaFarmacia", "", "Internamento"},
    {"Codigo Especialidade Consulta Profissional Enfermagem", "eCodvisitaenf", "", "Internamento"},
    {"Codigo Consulta Profissional Hospitalar Redoda", "ConsultaMedico", "", "Internamento"},
    {"Codigo Especialidade Consulta Profissional Hospitalar Redoda", "eConsultaMedico", "", "Internamento"},
    {"Codigo Consulta Profissional Hospitalar Odontologia", "ConsultaOdonto", "", "Internamento"},
    {"Codigo Especialidade Consulta Profissional Hospitalar Odontologia", "eConsultaOdonto", "", "Internamento"},
    {"Codigo Consulta Profissional Hospitalar Serviço Social", "ConsultaSS", "", "Internamento"},
    {"Codigo Especialidade Consulta Profissional Hospitalar Serviço Social", "eConsultaSS", "", "Internamento"},
    {"Codigo Consulta Profissional Hospitalar Nutrição", "ConsultaNutricao", "", "Internamento"},
    {"Codigo Especialidade Consulta Profissional Hospitalar Nutrição", "eConsultaNutricao", "", "Internamento"},
    {"Codigo Consulta Profissional Psicologia", "ConsultaPsicologia", "", "Internamento"},
    {"Codigo Especialidade Consulta Profissional Psicologia", "eConsultaPsicologia", "", "Internamento"},
    {"Codigo Consulta Profissional Fonoaudiologia", "CodvisitaFono", "", "Internamento"},
    {"Codigo Especialidade Consulta Profissional Fonoaudiologia", "eCodvisitaFono", "", "Internamento"},
    {"Codigo Cobrança Refeição Acompanhante", "CodigoRefeicao", "", "Internamento"},
    {"Remover Pacote da Ficha de Outras Despesas - Internamento", "RetiraPacoteOutraDespInt", "N", "Internamento"},
    {"Custo Operacional nao dobra quando em apto e DHE", "CONaoDobra", "N", "Internamento"},
    {"Checar se Código Principal está lançado na conta", "ChecaCodPrincemCps2", "N", "Atendimento"},
    {"Exibir informação da Biometria, na Ficha de Atendimento", "ExibirInfoBiometria", "N", "Atendimento"},
    {"Colocar codigo 10101012 emergencia Correios", "MudarCodConsEmegHrNormal", "N", "Atendimento"},
    {"Validar procedimento x cbo SUS", "ValidaProcXcboSUS", "N", "Atendimento"},
    {"Validar matricula / CNS do paciente, para convênio SUS", "ValidaMatrCNS_SUS", "N", "Atendimento"},
    {"Define a tabela para OPME", "TabelaTISSOPME", "", "Atendimento"},
    {"Envia os procedimentos de internacao com cobrar H com valor zerado", "ResumoIntCobrarH", "N", "Atendimento"},
    {"Exibir na guia de consulta o nome de outro contratado quando informado", "ConsultaContratoSolicitante", "N", "Atendimento"},
    {"Colocar o campo senha no campo de GuiaSolicitacao no XML de Resumo Internacao", "CampoSenhaSolicitacao", "N", "XML"},
    {"Opcao de imprimir honorário Individual com outras opcoes de cobranca", "HonorarioIndCampoCobrar", "N", "Impressos"},
    {"Fixar o CNPJ no campo do executante para xml de SADT", "CNPJExecutanteSADT", "N", "XML"},
    {"Validação da carteira do Paciente, do atendimento médico - KalDorin", "ValidaPacKalDorin", "S", "Atendimento"},
};

}  // namespace WS_UNIDADE
}  // namespace

// The table has internal linkage, so other files reach it through this function. The span points
// at static storage: nothing is copied, and it stays valid for the whole run.
std::span<const ParametroConvenio> ParametrosDoConvenio()
{
    return WS_UNIDADE::kParametros;
}

// The separator is written before every number but the first, so an empty list gives an empty text
// and a single number has no comma.
QString ListaFaturas(const QStringList& numeros)
{
    QString lista;
    for (qsizetype i = 0; i < numeros.size(); ++i) {
        if (i > 0) {
            // The 12th, 22nd ... number begins a new line with its separator.
            if (i >= 11 && (i - 11) % 10 == 0)
                lista += u'\r';
            lista += QStringLiteral(", ");
        }
        lista += numeros[i];
    }
    return lista;
}

// Recalculates the taxes of the plan's invoices issued between the two dates on the form. Nothing
// reaches the database until the user has confirmed the period and given a reason. The procedure's
// answer is then collected, the work committed, and the invoice numbers shown.
void TCad_Convenios::AtualizarImpostosClick()
{
    const QDate inicio = DataInicial->date();
    const QDate fim = DataFinal->date();
    const QString pergunta = QStringLiteral("Deseja realmente atualizar os impostos das faturas emitidas entre: ") +
                             inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" e ") +
                             fim.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("?");
    // Any answer other than Yes ends here, including closing the box.
    if (ui::Dialogs::message(ui::Confirmation, pergunta, {ui::Button::Yes, ui::Button::No}, ui::Button::Yes,
                             QStringLiteral("Confirmação de atualização de impostos")) != ui::Button::Yes)
        return;
    const std::optional<QString> motivo =
        ui::Dialogs::inputQuery(QStringLiteral("Motivo do recalculo"), QStringLiteral("Digite o motivo do recalculo"));
    // A cancelled prompt gives no value and a confirmed one may hold just blanks. Both stop the
    // recalculation, so the procedure always receives a reason.
    if (!motivo || motivo->trimmed().isEmpty())
        return;
    db::Database& banco = *Dados->conexoes().Fatura;
    db::Transaction* tr = Dados->conexoes().TransFatura;
    QStringList faturas;
    bool vazia = true;
    {
        db::Statement st(banco, tr);
        // No tax is computed in this method. The stored procedure does the work and is selected
        // from like a table, with the invoice numbers as its rows, which is why a SELECT is
        // followed by a commit below.
        st.setSql(QStringLiteral("SELECT NUMEROFATURA FROM ATUALIZAIMPCONVENIO(:CONVENIO, :USUARIO, :DATAINI, "
                                 ":DATAFIM, :MOTIVO)"));
        st.param(QStringLiteral("CONVENIO")).setValue(CodigoAtual());
        st.param(QStringLiteral("USUARIO")).setValue(Dados->UsuarioLogado());
        // The whole of both days: from the first second of the start to the last of the end.
        st.param(QStringLiteral("DATAINI")).setValue(QDateTime(inicio, QTime(0, 0, 0)));
        st.param(QStringLiteral("DATAFIM")).setValue(QDateTime(fim, QTime(23, 59, 59)));
        st.param(QStringLiteral("MOTIVO")).setValue(motivo->trimmed());
        st.execute();
        bool primeira = true;
        while (st.next()) {
            const QVariant numero = st.value(0);
            // A null in the very first row means that nothing was found, so vazia stays true. A
            // null further down is merely left out of the list: rows 10, null, 12 are reported as
            // "10, 12".
            if (primeira && numero.isNull())
                break;
            primeira = false;
            vazia = false;
            if (!numero.isNull())
                faturas << numero.toString();
        }
        // The cursor is closed before the commit, so that no open query is left on the transaction
        // being ended.
        st.close();
    }
    // The commit comes before either message, so the transaction is not held open while a box
    // waits for the user. It also runs when no invoice was found.
    tr->commitWork();
    if (vazia) {
        ui::Dialogs::message(ui::Error, QStringLiteral("Nenhuma fatura foi encontrada para o periodo solicitado"),
                             {ui::Button::Ok}, ui::Button::Ok, QStringLiteral("Busca Vazia"));
        return;
    }
    ui::Dialogs::message(ui::Information,
                         QStringLiteral("Todas as faturas abaixo tiveram seus impostos atualizados \r") +
                             ListaFaturas(faturas),
                         {ui::Button::Ok}, ui::Button::Ok, QStringLiteral("Atualização de impostos"));
}

// Asks for every parameter of the table to be created for the selected plan, each with its initial
// value and group. The order matters: load the plan's set, add to it, then load it again.
void TCad_Convenios::GeraParametros()
{
    // The plan's key makes the name of its set: plan 25 uses "CONVENIO25".
    const QString sistema = QStringLiteral("CONVENIO") + QString::number(CodigoAtual());
    // IncParametro is given no plan, so it depends on the set that BuscaConfiguracao1 has loaded.
    // Without this step the parameters could go to whichever set was loaded last. The load is
    // skipped if the right set is already there.
    if (BuscaConfiguracao1->ParametroGeral != sistema)
        BuscaConfiguracao1->LoadParametro(sistema);
    for (const ParametroConvenio& p : ParametrosDoConvenio())
        BuscaConfiguracao1->IncParametro(QString::fromUtf8(p.descricao), QString::fromUtf8(p.parametro),
                                         QString::fromUtf8(p.valor), QString::fromUtf8(p.grupo));
    // Loaded again without the check used above, because the name is unchanged but the contents
    // may now include new parameters.
    BuscaConfiguracao1->LoadParametro(sistema);
    ui::Dialogs::information(QStringLiteral("Parametros Gerados com sucesso!"));
}
