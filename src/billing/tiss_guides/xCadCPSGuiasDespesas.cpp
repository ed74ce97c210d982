// The record's other-expenses command: the outpatient other-expenses guide of the layout
// the plan's version names, with the charged or the not-charged items.
#include <QDateTime>
#include <memory>
#include <optional>

#include "billing/tiss_guides/xCadCPSGuias.h"
#include "billing/tiss_guides/xCodigoDigitado.h"
#include "billing/tiss_guides/xConfereGuia.h"
#include "billing/tiss_guides/xLeituraGuia.h"
#include "data/atendimento/xEmpresaDeVolta.h"
#include "billing/tiss_guides/xFicha_TISS_Despesas_TISS_03_00_01.h"
#include "billing/tiss_guides/xFicha_Tiss_Despesas.h"
#include "billing/tiss_guides/xGuiaImpressa.h"
#include "billing/tiss_guides/xProntuarioGuias.h"
#include "billing/tiss_guides/xSaidaGuiaTiss.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Label.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// The first value a private query of the attendance finds (the record's lists stay put).
QVariant primeiro(TDados& d, const QString& sql, std::optional<int> medico = std::nullopt)
{
    // `:C` is bound on each call, `:M` only when a professional is given, so the caller's SQL must
    // name `:M` in just that case. Callers read a null result as "no such row".
    QVariantMap valores{{"C", d.CPS1->field(QStringLiteral("CODIGOCPS")).value()}};
    if (medico)
        valores.insert(QStringLiteral("M"), *medico);
    return db::scalar(*d.conexoes().Fatura, sql, valores, d.conexoes().TransFatura);
}

// A company whose CNPJ holds a CPF heads no other-expenses guide when the installation
// says so: company 1 does.
void empresaDoCPF(TDados& d)
{
    // The length tells the two documents apart: a CPF has 11 digits and a CNPJ 14, so only an
    // 11-character value goes on to the switches. Company 1 then needs the first switch on and the
    // second off.
    const QString cnpj = d.Empresas->field(QStringLiteral("CNPJ")).asString().trimmed();
    if (cnpj.size() == 11 && ParametroLigadoDaGuia("OutrasDespEmpresa2") && !ParametroLigadoDaGuia("MudarGuiaUnimedPF"))
        d.MudaEmpresa(1);
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_CPSGuias::GuiadeOutrasDespesas1Click()
{
    using namespace WS_UNIDADE;
    db::DataSet& cps = *d_.CPS1;
    if (!ConfereAtendimentoGuia(d_, p_, ComandoGuia::OutrasDespesas))
        return;
    // Lives to the end of the method, so the early return for an unknown professional also gives
    // the company back.
    EmpresaDeVolta empresa(d_);
    const QString principal = cps.field(QStringLiteral("PRINCIPAL")).asString().trimmed();
    empresa.trocaPeloConvenio(principal);
    // Follows the plan's swap because it tests the CNPJ of the company the plan has just put in
    // place.
    empresaDoCPF(d_);
    // The professional.
    std::optional<int> medico;
    if (!p_.prontuarioTotal() && d_.CPS2->active() && d_.CPS2->recordCount() > 1) {
        const QString resposta = ui::Dialogs::inputBox(QStringLiteral("Médico"), QStringLiteral("Código"), QStringLiteral("Todos"));
        if (CodigoProfissionalDigitado(resposta)) {
            medico = resposta.toInt();
            // Asks the table directly whether the professional has an item in this attendance,
            // which leaves the record's list on its row.
            if (primeiro(d_, QStringLiteral("SELECT FIRST 1 1 FROM CPS2 WHERE CODIGOCPS2 = :C AND A_MEDICOS = :M"), medico).isNull()) {
                ui::Dialogs::error(QStringLiteral("Nenhum dado encontrado. Impossível imprimir"));
                return;
            }
        }
    }
    if (ParametroLigadoDaGuia("MudarGuiaUnimedPF"))
        empresa.trocaPeloConvenio(principal);
    const bool atual = LayoutTiss030001(GuiaLayout::OutrasDespesas, d_.Convenio->field(QStringLiteral("VERSAO_SCHEMA")).asString());
    std::unique_ptr<FichaOutrasDespesas> ficha;
    if (atual)
        ficha = std::make_unique<TFicha_TISS_Despesas_TISS_03_00_01>(d_);
    else
        ficha = std::make_unique<TFicha_TISS_Despesas>(d_);
    // Both queries are closed before their SQL text is changed below.
    ficha->CPS2->close();
    ficha->CPS3->close();
    // The not-charged fee of the professional, or the not-charged materials.
    const QVariant medicoNaoCobrado = primeiro(
        d_,
        QStringLiteral("SELECT FIRST 1 C.A_MEDICOS FROM CPS2 C JOIN SERVICOS S ON (S.CODIGOSERV = C.CODIGOSERV)\n"
                       "WHERE C.CODIGOCPS2 = :C AND C.COBRAR = 'N' AND S.A_TIPO = 'T'%1 ORDER BY C.INDICE")
            .arg(medico ? QStringLiteral(" AND C.A_MEDICOS = :M") : QString()),
        medico);
    // Asked apart from `medicoNaoCobrado`, because an item without a professional yields a null
    // there and yet exists.
    const bool temItem = !primeiro(d_,
                                   QStringLiteral("SELECT FIRST 1 1 FROM CPS2 C JOIN SERVICOS S ON (S.CODIGOSERV = C.CODIGOSERV)\n"
                                                  "WHERE C.CODIGOCPS2 = :C AND C.COBRAR = 'N' AND S.A_TIPO = 'T'%1")
                                       .arg(medico ? QStringLiteral(" AND C.A_MEDICOS = :M") : QString()),
                                   medico)
                              .isNull();
    // Materials are looked up for the whole attendance, whichever professional was chosen.
    const bool temMaterial =
        !primeiro(d_, QStringLiteral("SELECT FIRST 1 1 FROM CPS3 WHERE CODIGOCPS = :C AND COBRAR = 'N'")).isNull();
    // The question appears only when there is something not charged to print. Answering no, like
    // having nothing of the kind, leads to the charged items.
    if ((temItem || temMaterial)
        && ui::Dialogs::ask(QStringLiteral("Deseja imprimir o item de cobrança desativada para o médico?"), ui::Warning)) {
        // The professional of the not-charged fee, else of the record's current item.
        QVariant doItem = medicoNaoCobrado;
        if (doItem.isNull() && d_.CPS2->active() && !d_.CPS2->isEmpty())
            doItem = d_.CPS2->field(QStringLiteral("A_MEDICOS")).value();
        // This text names a `:MEDICO` parameter that the charged variant below lacks; the number
        // meant for it goes into `medicoFiltro`.
        ficha->CPS2->sql().setLine(3, QStringLiteral("AND C2.COBRAR = 'N' AND S.A_TIPO IN ('T', 'N', 'D', 'G', 'A') "
                                                     "AND C2.A_MEDICOS = :MEDICO"));
        // -1 is passed when neither the not-charged fee nor the current item names a professional.
        ficha->medicoFiltro = doItem.isNull() ? -1 : doItem.toInt();
        ficha->CPS3->sql().setLine(3, ParametroLigadoDaGuia("ImprimirMatMedNaoCobrado") ? QString() : QStringLiteral("AND 1 = 0"));
    } else {
        // COALESCE makes a null charge flag count as empty, and so as charged.
        ficha->CPS2->sql().setLine(3, QStringLiteral("AND COALESCE(C2.COBRAR, '') IN ('S', '') "
                                                     "AND S.A_TIPO IN ('T', 'N', 'D', 'G', 'A')"));
        ficha->CPS3->sql().setLine(3, kFiltroMateriaisDespesas);
    }
    // `prepare()` runs after the filters are set, since they decide the page count: three pages
    // give "/3".
    ficha->TotalPaginas->caption = QStringLiteral("/") + QString::number(ficha->prepare());
    const int codigocps = cps.field(QStringLiteral("CODIGOCPS")).asInteger();
    // Only layout 3.00.01 sets the flag here, and only when the attendance still carries "N".
    if (atual && cps.field(QStringLiteral("IMPRESSO")).asString().trimmed() == QLatin1String("N")) {
        try {
            MarcaGuiaImpressa(d_, codigocps);
        } catch (const std::exception&) {
            // The printed flag of this guide is a courtesy: its failure does not stop the print.
        }
    }
    // The date of the first other-expenses print, written once.
    if (cps.state() == db::State::Browse && cps.field(QStringLiteral("DATAIMPRIMIU")).isNull())
        d_.ExecutaSQL(QStringLiteral("UPDATE CPS1 SET DATAIMPRIMIU = :AGORA WHERE CODIGOCPS = :CODIGOCPS AND DATAIMPRIMIU IS NULL"),
                      {{"AGORA", QDateTime::currentDateTime()}, {"CODIGOCPS", codigocps}});
    SaidaGuiaTiss()(*ficha, p_.enviaImpressora());
}
