// The record's SP/SADT command: the guide of layout 3.00.01 or the older one, with the
// items, team and materials chosen by the charge cases, counted, numbered and printed.
#include <memory>
#include <optional>

#include "billing/tiss_guides/xCadCPSGuias.h"
#include "billing/tiss_guides/xCodigoDigitado.h"
#include "billing/tiss_guides/xConfereGuia.h"
#include "billing/tiss_guides/xLeituraGuia.h"
#include "data/atendimento/xEmpresaDeVolta.h"
#include "billing/tiss_guides/xFichaTissSADT_03_00_01.h"
#include "billing/tiss_guides/xFicha_Tiss2.h"
#include "billing/tiss_guides/xGuiaImpressa.h"
#include "billing/tiss_guides/xNumeraGuiaTiss.h"
#include "billing/tiss_guides/xProntuarioGuias.h"
#include "billing/tiss_guides/xRegrasGuiaSADT.h"
#include "billing/tiss_guides/xSaidaGuiaTiss.h"
#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/ui/Dialogs.h"
#include "reception/xRubricaMedico.h"

namespace {
namespace WS_UNIDADE {

// Whether the query finds a row of the attendance (read privately: the record's lists stay
// on their rows).
bool temLinha(TDados& d, const QString& sql)
{
    // The queries passed in select a constant 1, so a null can only mean that no row was found.
    return !db::scalar(*d.conexoes().Fatura, sql, {{"C", d.CPS1->field(QStringLiteral("CODIGOCPS")).value()}},
                       d.conexoes().TransFatura)
                .isNull();
}

// The charge conditions of the items (`c` the table's alias), fixed texts without values.
enum class Cobranca { Cobrados, CobradosQualquerValor, ComRetidos, ComRetidosQualquerValor };
// Builds a condition without a leading WHERE or AND, which the caller adds. `Cobrados` with alias
// CPS2 gives "(COALESCE(CPS2.COBRAR, '') IN ('S', '')) AND CPS2.VALOR >= 0.01"; the `ComRetidos`
// pair also admits 'H', and the `QualquerValor` pair drops the value floor, so items of 0.00 pass.
QString condicao(Cobranca cobranca, const QString& c)
{
    const bool retidos = cobranca == Cobranca::ComRetidos || cobranca == Cobranca::ComRetidosQualquerValor;
    const bool piso = cobranca == Cobranca::Cobrados || cobranca == Cobranca::ComRetidos;
    QString t = QStringLiteral("(COALESCE(%1.COBRAR, '') IN (%2))")
                    .arg(c, retidos ? QStringLiteral("'S', 'H', ''") : QStringLiteral("'S', ''"));
    if (piso)
        t += QStringLiteral(" AND %1.VALOR >= 0.01").arg(c);
    return t;
}

// Keeps the `:CODIGOCPS` parameter although it matches nothing, so the query takes the same
// binding as `kMateriaisTodos`.
const QString kMateriaisNenhum = QStringLiteral("WHERE CPS3.CODIGOCPS = :CODIGOCPS AND 1 = 0");
const QString kMateriaisTodos = QStringLiteral("WHERE CPS3.CODIGOCPS = :CODIGOCPS");

// The record's attendance and its item list back on their rows after the command, on
// every path (the numbering and the refresh of the header move them).
class RetornoAtendimento {
public:
    // Remembers the keys as they stand at construction, so it must be created before anything
    // moves the record. With no current item `item_` stays null and the list is left alone later.
    explicit RetornoAtendimento(TDados& d) : d_(d), chave_(d.CPS1->field(QStringLiteral("CODIGOCPS")).value())
    {
        if (d.CPS2->active() && !d.CPS2->isEmpty())
            item_ = d.CPS2->field(QStringLiteral("INDICE")).value();
    }
    ~RetornoAtendimento()
    {
        try {
            // The attendance is put back before the item, and each is moved only if it is no
            // longer on its remembered row.
            if (d_.CPS1->field(QStringLiteral("CODIGOCPS")).value() != chave_)
                d_.PosicionaNaChave(*d_.CPS1, chave_);
            db::DataSet& itens = *d_.CPS2;
            if (!item_.isNull() && itens.active() && !itens.isEmpty() && itens.field(QStringLiteral("INDICE")).value() != item_)
                itens.locate(QStringLiteral("INDICE"), item_);
        } catch (...) {
            // A destructor must not throw; the record re-reads its attendance on its next use.
        }
    }

private:
    TDados& d_;
    QVariant chave_;
    QVariant item_;
};

}  // namespace WS_UNIDADE
}  // namespace

// Chooses a form by the plan's version, then sets its item, team and material queries line by line
// before the pages are counted, since the count depends on them. Numbering, signature and output
// follow. The company swap ends with the lambda; the discharge question and the memorandum come
// after it.
void TCad_CPSGuias::GuiaProcedimento1Click()
{
    using namespace WS_UNIDADE;
    db::DataSet& cps = *d_.CPS1;
    // An emergency is printed only after its discharge.
    if (cps.field(QStringLiteral("CODIGOPLA")).asInteger() == 2 && ParametroLigadoDaGuia("TravaEmergSemAlta")
        && (cps.field(QStringLiteral("DATASAIDA")).isNull() || cps.field(QStringLiteral("HORASAIDA")).isNull())) {
        // Either the discharge date or its hour missing is enough to stop here. The user is taken
        // to the discharge date field, and nothing has been changed yet.
        ui::Dialogs::information(QStringLiteral("Não é possivél Imprimir Sem dar Alta ao Paciente!"));
        p_.mostraSegundaPagina();
        p_.focaDataSaida();
        return;
    }
    if (!ConfereAtendimentoGuia(d_, p_, ComandoGuia::SADT))
        return;
    // Sits outside the lambda, so the record's rows go back only when the whole method ends, after
    // the discharge question and the memorandum.
    RetornoAtendimento retorno(d_);
    const bool impresso = [&] {
        EmpresaDeVolta empresa(d_);
        empresa.trocaPeloConvenio(cps.field(QStringLiteral("PRINCIPAL")).asString().trimmed());
        const QString marca = cps.field(QStringLiteral("IMPRESSO")).asString().trimmed();
        // There is no try block around this one: an exception from the flag ends the command.
        if (marca == QLatin1String("N"))
            MarcaGuiaImpressa(d_, cps.field(QStringLiteral("CODIGOCPS")).asInteger());
        // The requested procedures, copied once from the items.
        if (!p_.prontuarioTotal() && cps.field(QStringLiteral("DATASAIDA")).isNull()
            && !cps.field(QStringLiteral("SOLCREMEB")).asString().trimmed().isEmpty()) {
            // Existing rows in CPSAUTSOL rule out a second copy. Without any, the installation's
            // switch copies them unasked, and otherwise the user decides.
            if (!temLinha(d_, QStringLiteral("SELECT FIRST 1 1 FROM CPSAUTSOL WHERE CODIGOCPS = :C"))
                && (ParametroLigadoDaGuia("AutoInclusaoProcedimentoSolicitado")
                    || ui::Dialogs::ask(QStringLiteral("Deseja incluir os procedimentos/serviços solicitados na aba de "
                                                       "Solicitações?"))))
                p_.transfereProcedimentos();
        }
        // The professional.
        QString resposta;
        // Empty means all professionals. The raw answer is kept in `resposta` as well, because the
        // materials rule below tests its text.
        std::optional<int> medico;
        if (!p_.prontuarioTotal() && d_.CPS2->active() && d_.CPS2->recordCount() > 1) {
            resposta = ui::Dialogs::inputBox(QStringLiteral("Médico"), QStringLiteral("Código"), QStringLiteral("Todos"));
            if (CodigoProfissionalDigitado(resposta))
                medico = resposta.toInt();
        }
        const int tipo = d_.Convenio->field(QStringLiteral("FROMCONVENIO")).asInteger();
        const bool atual = LayoutTiss030001(GuiaLayout::SADT, d_.Convenio->field(QStringLiteral("VERSAO_SCHEMA")).asString());
        const int medresp = cps.field(QStringLiteral("MEDRESP")).asInteger();
        std::unique_ptr<TFichaGuiaSADT> ficha;
        if (atual)
            ficha = std::make_unique<TFichaTissSADT_03_00_01>(d_);
        else
            ficha = std::make_unique<TFicha_Tiss2>(d_);
        // Clears the professional filter first, then narrows it if one was chosen.
        ficha->todosProfissionais();
        if (medico)
            ficha->filtraProfissional(*medico);
        // The chosen professional takes precedence over the attendance's responsible one.
        ficha->w_MedResp = medico.value_or(medresp);
        db::DataSet* itens = ficha->CPS2;
        db::DataSet* materiais = ficha->CPS3;
        const QString juncao = itens->sql().line(4).trimmed().isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
        auto filtraItens = [&](std::optional<Cobranca> c) {
            itens->sql().setLine(5, c ? juncao + condicao(*c, QStringLiteral("CPS2")) : QString());
        };
        // The older layout has only two cases: charged items worth at least 0.01, or all items
        // when some are marked 'N' and the user wants them too.
        if (!atual) {
            const bool todos = temLinha(d_, QStringLiteral("SELECT FIRST 1 1 FROM CPS2 WHERE CODIGOCPS2 = :C AND COBRAR = 'N'"))
                               && ui::Dialogs::ask(QStringLiteral("Deseja imprimir também os itens marcados para nao cobrar?"),
                                                   ui::Warning);
            filtraItens(todos ? std::nullopt : std::optional(Cobranca::Cobrados));
        } else {
            // The team query starts from its grouped form, and one case below replaces these lines
            // with one row per item.
            db::DataSet& equipe = *ficha->IdentificaProf;
            equipe.sql().setLine(0, kSelectEquipeSADT);
            equipe.sql().setLine(6, kGrupoEquipeSADT);
            equipe.sql().setLine(7, QString());
            const ChavesHonorarios chaves = LeChavesHonorarios();
            // The team query uses alias C, and its condition always continues an earlier one,
            // hence the fixed AND.
            auto filtraEquipe = [&](Cobranca c) { equipe.sql().setLine(5, QStringLiteral(" AND ") + condicao(c, QStringLiteral("C"))); };
            // The order of the cases counts: a chosen professional is settled in the first two, so
            // the later ones deal with all professionals. Plan type 27 without a professional and
            // with either switch on takes the third, type 3 the fourth. Type 3 with both switches
            // off reaches the last, where a charged item of 0.00 still prints.
            if (medico && chaves.retidos && (tipo == 3 || tipo == 27)) {
                filtraItens(Cobranca::ComRetidos);
            } else if (medico) {
                filtraItens(Cobranca::Cobrados);
                filtraEquipe(Cobranca::Cobrados);
            } else if ((chaves.retidos || chaves.zerados) && tipo == 27) {
                filtraItens(Cobranca::ComRetidos);
            } else if ((chaves.retidos || chaves.zerados) && tipo == 3) {
                filtraItens(Cobranca::ComRetidosQualquerValor);
                // One team row per item, in date and time order.
                equipe.sql().setLine(0, kSelectEquipePorItemSADT);
                equipe.sql().setLine(6, kGrupoEquipePorItemSADT);
                equipe.sql().setLine(7, kOrdemEquipePorItemSADT);
            } else if (tipo != 3) {
                filtraItens(Cobranca::Cobrados);
                filtraEquipe(Cobranca::Cobrados);
            } else {
                filtraItens(Cobranca::CobradosQualquerValor);
                filtraEquipe(Cobranca::CobradosQualquerValor);
            }
        }
        // Materials and drugs.
        const bool semMateriais = cps.field(QStringLiteral("TOTALMATMED")).asFloat() <= 0
                                  || (ValorParametro("perguntatmatmed").trimmed().toUpper() == QLatin1String("N")
                                      && !resposta.isEmpty() && resposta != QLatin1String("Todos"));
        materiais->close();
        if (semMateriais) {
            materiais->sql().setLine(3, kMateriaisNenhum);
        } else if (ParametroLigadoDaGuia("ImprimirMatMedNaoCobrado")
                   && temLinha(d_, QStringLiteral("SELECT FIRST 1 1 FROM CPS3 WHERE CODIGOCPS = :C AND COBRAR = 'N'"))
                   && ui::Dialogs::ask(QStringLiteral("Deseja imprimir também os itens de Mat/Med marcados para nao cobrar?"),
                                       ui::Warning)) {
            materiais->sql().setLine(3, kMateriaisTodos);
        }
        report::Report& guia = *ficha;
        // `prepare()` gives the page count once every filter is in place: two pages give "/2".
        ficha->TotalPaginas->caption = QStringLiteral("/") + QString::number(guia.prepare());
        // The row is refreshed after numbering, so the current CPS1 record is up to date before
        // the output.
        NumeraGuiaTiss(d_, GuiaTissSADT);
        cps.refresh();
        if (atual) {
            // The responsible professional's initials, when stored.
            CarregaRubricaProfissional(*ficha->Assinatura, medresp, p_.prontuarioTotal());
        }
        SaidaGuiaTiss()(guia, p_.enviaImpressora());
        return true;
    }();
    if (!impresso)
        return;
    // By now the lambda has ended and the record's own company is back.
    p_.focaGuia();
    p_.perguntaDarAlta();
    // The emergency memorandum of the plan the installation names.
    const QString termo = ValorParametro("ImprimeTermo").trimmed();
    // Needs attendance type 2 and a plan code equal, as text, to the one in the parameter; an
    // empty parameter turns the memorandum off.
    if (cps.field(QStringLiteral("CODIGOPLA")).asInteger() == 2 && !termo.isEmpty()
        && termo == cps.field(QStringLiteral("CONVENIO")).asString().trimmed()) {
        bool ok = false;
        // A setting that is not a whole number leaves `ok` false, and no document is run.
        const int indice = ValorParametro("TermoConv").trimmed().toInt(&ok);
        if (ok)
            p_.executaPersonalizado(indice);
    }
}
