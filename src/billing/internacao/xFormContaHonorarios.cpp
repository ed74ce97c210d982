// "7 - Exportar Honorários": the fee summary of the attendance and, where the installation
// exports fees, one payable per professional in the financial database.
#include <QDateTime>

#include "billing/internacao/xFormConta.h"
#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/Currency.h"

namespace {
namespace WS_UNIDADE {

struct HonorarioMedico {
    int medico = 0;
    util::Currency valor;
};

// The summary's rows: each professional's fees charged to the plan, lowest first.
std::vector<HonorarioMedico> honorarios(int codigocps)
{
    // COALESCE keeps a NULL in one of the two amounts from voiding the other. Equal totals are
    // ordered by professional code, so the order is the same on each run. The rows are collected
    // before returning, so no cursor stays open while the caller shows messages and commits.
    std::vector<HonorarioMedico> r;
    db::Statement st(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    st.setSql(QStringLiteral("SELECT A_MEDICOS, SUM(COALESCE(PROCMED, 0) + COALESCE(FILMEMED, 0)) AS VALOR "
                             "FROM HONORARIO(:CODIGOCPS, 0) WHERE TIPO < '4' GROUP BY A_MEDICOS ORDER BY 2, 1"));
    st.param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    st.execute();
    while (st.next())
        r.push_back({st.value(0).toInt(), util::Currency::cents(st.value(1).toDouble())});
    return r;
}

// The cast drops the time of day, so an export made at any hour of `dia` is found, while one from
// another day is not.
bool jaExportado(int medico, int convenio, int codigocps, const QDate& dia)
{
    return db::scalar(*Dados->conexoes().Financeiro,
                      QStringLiteral("SELECT COUNT(*) FROM EXPHONORARIO WHERE A_MEDICOS = :A_MEDICOS AND CONVENIO = :CONVENIO "
                                     "AND CODIGOCPS = :CODIGOCPS AND CAST(DATA AS DATE) = :DIA"),
                      {{QStringLiteral("A_MEDICOS"), medico},
                       {QStringLiteral("CONVENIO"), convenio},
                       {QStringLiteral("CODIGOCPS"), codigocps},
                       {QStringLiteral("DIA"), dia}},
                      Dados->conexoes().TransFinanceiro)
               .toInt() > 0;
}

}  // namespace WS_UNIDADE
}  // namespace

// Prints the fee summary, then, where enabled, exports the professionals one at a time. Each
// payable is committed on its own, so a stop midway leaves the earlier ones in place, and
// jaExportado passes over those that EXPHONORARIO already holds for the day.
void TFormConta::ExportarHonorariosClick()
{
    namespace u = WS_UNIDADE;
    gravaMenuTISS();
    db::DataSet& cps1 = *Dados->CPS1;
    const int codigocps = cps1.field(QStringLiteral("CODIGOCPS")).asInteger();
    const int convenio = cps1.field(QStringLiteral("CONVENIO")).asInteger();
    const int empresaAntes = Dados->Empresas->isEmpty() ? 1 : Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger();
    // Puts the company back on every way out, exceptions included, should the summary print have
    // switched it. It is declared before the hook runs and changes the company only when it
    // differs.
    struct Volta {
        int empresa;
        ~Volta()
        {
            if (!Dados->Empresas->isEmpty() && Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger() != empresa)
                Dados->MudaEmpresa(empresa);
        }
    } volta{empresaAntes};

    // An attendance with no billing or exit date passes an invalid QDate to the summary.
    const QDate inicio = cps1.field(QStringLiteral("A_DATAFAT")).isNull() ? QDate()
                                                                         : cps1.field(QStringLiteral("A_DATAFAT")).asDateTime().date();
    const QDate fim = cps1.field(QStringLiteral("DATASAIDA")).isNull() ? QDate()
                                                                      : cps1.field(QStringLiteral("DATASAIDA")).asDateTime().date();
    // The hook is tested because calling an empty std::function throws. The summary does not
    // depend on the export parameter below.
    if (Ganchos_ContaInternamento().ResumoHonorarios)
        Ganchos_ContaInternamento().ResumoHonorarios(codigocps, inicio, fim);

    // Starts at "N", so the export needs an explicit "S".
    QString exporta = QStringLiteral("N");
    BuscaParametro(QStringLiteral("InstExportaHonorario"), exporta);
    // Without the financial or the stock database there is nowhere to write to.
    if (exporta.trimmed() == QLatin1String("S") && Dados->conexoes().Financeiro && Dados->conexoes().Almoxa) {
        // Asked once, before the loop, and written to every payable of this run; the suggestion is
        // the current month, such as 03/2024.
        const QString referencia = ui::Dialogs::inputBox(QStringLiteral("Data:"), QStringLiteral("Referência"),
                                                         QDate::currentDate().toString(QStringLiteral("MM/yyyy")));
        db::Database& financeiro = *Dados->conexoes().Financeiro;
        db::Transaction* transFin = Dados->conexoes().TransFinanceiro;
        for (const u::HonorarioMedico& h : u::honorarios(codigocps)) {
            db::Statement med(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
            med.setSql(QStringLiteral("SELECT A_NOME, A_CPF FROM MEDICOS WHERE A_MEDICOS = :A_MEDICOS"));
            med.param(QStringLiteral("A_MEDICOS")).setValue(h.medico);
            med.execute();
            // A code missing from MEDICOS leaves the name and CPF empty and so ends in the same
            // message as a professional without a CPF.
            const bool existe = med.next();
            const QString nome = existe ? med.value(0).toString().trimmed() : QString();
            const QString cpf = existe ? med.value(1).toString().trimmed() : QString();
            const QString codigo = QString::number(h.medico);
            if (cpf.isEmpty()) {
                ui::Dialogs::information(QStringLiteral("Profissional não possui CPF\r") + codigo + QStringLiteral(" - ") + nome);
                // The CPF is the key to the supplier below. This leaves the loop and not the
                // method: the professionals still to come are not tried, and the closing message
                // is still shown.
                break;
            }
            // A zero or negative total makes no payable and is passed over without a message.
            if (h.valor <= util::Currency())
                continue;
            // Read once per professional, so the document number, the duplicate check and the
            // payable's dates agree even if midnight passes in between.
            const QDate hoje = QDate::currentDate();
            // Professional 15, plan 3 and attendance 8812 give "1538812"; on 5 March 2024 the
            // document becomes "153881205032024". It serves as the document's text and is not what
            // the duplicate check compares.
            const QString chave = codigo + QString::number(convenio) + QString::number(codigocps);
            const QString documento = chave + hoje.toString(QStringLiteral("ddMMyyyy"));
            // Professional, plan, attendance and day, each apart: written one after the
            // other, (15, 3, 8812) and (1, 53, 8812) give one key.
            if (u::jaExportado(h.medico, convenio, codigocps, hoje)) {
                ui::Dialogs::information(QStringLiteral("Profissional:") + codigo + QStringLiteral("-") + nome +
                                         QStringLiteral("\rDocumento:") + chave + hoje.toString(QStringLiteral("ddMMyyyy")) +
                                         QStringLiteral("\r á Exportado (Erro 2)"));
                continue;
            }
            // The supplier is found in the stock database by CPF. No row there means the
            // professional is skipped silently, while a row without a positive code stops the
            // export with a message.
            db::Statement fornecedor(*Dados->conexoes().Almoxa, Dados->conexoes().TransAlmoxa);
            fornecedor.setSql(QStringLiteral("SELECT FORNECEDOR FROM CADASTRO WHERE CPF = :CPF"));
            fornecedor.param(QStringLiteral("CPF")).setValue(cpf);
            fornecedor.execute();
            if (!fornecedor.next())
                continue;
            const int codigoFornecedor = fornecedor.value(0).toInt();
            if (codigoFornecedor <= 0) {
                // The payable needs its supplier: the export stops here rather than let the call fail.
                ui::Dialogs::error(QStringLiteral("Por favor informe o Fornecedor.\rMédico: ") + codigo);
                break;
            }
            try {
                db::Statement st(financeiro, transFin);
                st.setSql(QStringLiteral(
                    "EXECUTE PROCEDURE EXPORTAHONORARIO_2020(:FORNECEDOR, :EMISSAO, :VENCIMENTO, :PREVISAO, :DOCUMENTO, "
                    ":REFERENCIA, :VALOR, :HISTORICO, :USUARIO, :TIPO, :V11, :CONVENIO, :DATA, :A_MEDICOS, :CODIGOCPS)"));
                // Issue, due and forecast dates are all today at midnight, and so is DATA.
                const QDateTime agora(hoje, QTime(0, 0));
                st.param(QStringLiteral("FORNECEDOR")).setValue(codigoFornecedor);
                st.param(QStringLiteral("EMISSAO")).setValue(agora);
                st.param(QStringLiteral("VENCIMENTO")).setValue(agora);
                st.param(QStringLiteral("PREVISAO")).setValue(agora);
                st.param(QStringLiteral("DOCUMENTO")).setValue(documento);
                st.param(QStringLiteral("REFERENCIA")).setValue(referencia);
                st.param(QStringLiteral("VALOR")).setValue(h.valor.toDouble());
                st.param(QStringLiteral("HISTORICO")).setValue(QStringLiteral("Referente Pagamento Médico a ") + codigo +
                                                              QStringLiteral(" - ") + nome);
                st.param(QStringLiteral("USUARIO")).setValue(Dados->UsuarioLogado());
                st.param(QStringLiteral("TIPO")).setValue(QStringLiteral("HONORARIO"));
                st.param(QStringLiteral("V11")).setValue(0);
                st.param(QStringLiteral("CONVENIO")).setValue(convenio);
                st.param(QStringLiteral("DATA")).setValue(agora);
                st.param(QStringLiteral("A_MEDICOS")).setValue(h.medico);
                st.param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
                st.execute();
                // Committed inside the loop, so a failure on a later professional cannot undo this
                // one.
                transFin->commitWork();
            } catch (const db::EngineError&) {
                ui::Dialogs::error(QStringLiteral("Profissional:") + codigo + QStringLiteral("-") + nome +
                                   QStringLiteral("Ocorreu um erro na tentativa de registrar o CPR no financeiro-Erro Interno #58"));
                // A database error ends the export instead of moving on to the next professional;
                // other exceptions are not caught here and leave the method, with `volta` still
                // restoring the company.
                break;
            }
        }
    }
    // Shown however the export went: finished, stopped early or not enabled. It marks the end of
    // the routine and does not confirm that payables were written.
    ui::Dialogs::information(QStringLiteral("Final do Processo"));
}
