// The set-up of every generation of the inpatient summary guide: the run state, the
// stay's start and end, the totals by kind of expense, the team and OPM queries.
#include "billing/tiss_guides/xFicha_InternaTISS.h"

#include "billing/tiss_guides/xConsultasResumoInternacao.h"
#include "billing/tiss_guides/xFichaTissConsulta_03_00_01.h"
#include "billing/tiss_guides/xLeituraGuia.h"
#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"
#include "platform/util/IniFile.h"

// Resets everything one generation builds up, then loads the data in a fixed order: abrePeriodos
// comes first because it settles plano_ and leaves Inter2 on its first period, which the steps
// after it read. It ends with both item sources rewound for printing.
void TFicha_InternaTISS::QuickRepBeforePrint()
{
    using report::px;
    db::DataSet& cps = *d_.CPS1;
    PulaPagina->forceNewPage = false;
    PulaPagina->enabled = false;
    paginaDepoisDaLinha_ = false;
    if (layout_.tipo == LayoutResumo::Antigo)
        QRLabel106->caption = util::readString(IniConfig, "xml", "logradouro", QStringLiteral("081"));
    ContaPagina = 0;
    MostraCPSTopo = false;
    // SubDetServBeforePrint only adds to this, so a second pass without the reset would count the
    // films twice.
    TotalFilmes = 0;
    // The CBO warnings show once per print: the counting pass gives them, the printing pass
    // does not repeat them.
    if (counting() || !twoPass)
        cbos_.clear();
    // Takes no room on page 1; BandaOPMBeforePrint gives it a height from page 2 on.
    if (BandaOPM)
        BandaOPM->height = 0;
    BandaEquipe->height = px(layout_.alturaEquipe);
    for (report::Label* l : {w_D, w_G, w_H, w_T, w_Med, w_Mat, w_TotalGeral, w_TotalGeralOPM, w_OPME})
        l->caption = QStringLiteral("0,00");
    ExibeProfissional = escolhas_.profissional;
    // Box 9: the plan's product.
    w_Plano->caption.clear();
    if (layout_.tipo == LayoutResumo::Antigo)
        w_Plano->caption = PlanoDoAtendimentoDaGuia(d_);
    totais_ = TotaisResumo{};
    d_.FixaPaciente(QString::number(cps.field(QStringLiteral("CODIGOPAC")).asInteger()));
    abrePeriodos();
    preencheInternacao();
    ExibirCodNomeTUSS = false;
    w_MotivoSaida->enabled = true;
    abreEquipe();
    ConsultaOPMResumo(*Inter32OPM, escolhas_, 6);
    Inter32OPM->open();
    // Read by the item lines, which ask for a page break after the last item only when there are
    // materials to place.
    temOPM_ = !Inter32OPM->isEmpty();
    // The lookups are kept for one generation only, so a table or specialty corrected in between
    // is read anew.
    tabelas_.clear();
    especialidades_.clear();
    especialidadesMedico_.clear();
    somaTotais();
    Inter2->first();
    // somaTotais has left the cursor at the end, and the line handler reads whatever row is
    // current.
    Inter3->first();
}

// Goes once through the chosen periods to find the earliest start and the latest end, then makes
// the plan of the last one read current and copies what the guide needs into plano_.
void TFicha_InternaTISS::abrePeriodos()
{
    ConsultaPeriodosResumo(*Inter2, escolhas_);
    Inter2->open();
    DataInicioConta = {};
    DataFimConta = {};
    HoraFimConta = {};
    periodoFim_ = 0;
    int convenio = 0;
    bool primeiro = true;
    for (Inter2->first(); !Inter2->eof(); Inter2->next()) {
        const QDate inicio = Inter2->field(QStringLiteral("A_DATA")).asDateTime().date();
        if (inicio.isValid() && (!DataInicioConta.isValid() || inicio < DataInicioConta))
            DataInicioConta = inicio;
        const QDateTime fim = Inter2->field(QStringLiteral("A_DATAFIM")).asDateTime();
        // The first period is taken even without an end date, so periodoFim_ names a real period
        // whenever there is one. Only a strictly later date replaces it: with ends on the 3rd, the
        // 10th and again the 10th, the second period supplies the time.
        if (primeiro || (fim.isValid() && (!DataFimConta.isValid() || fim.date() > DataFimConta))) {
            DataFimConta = fim.date();
            HoraFimConta = Inter2->field(QStringLiteral("A_HORAFIM")).asDateTime().time();
            periodoFim_ = Inter2->field(QStringLiteral("INTER2NO")).asInteger();
        }
        primeiro = false;
        convenio = Inter2->field(QStringLiteral("CONVENIO")).asInteger();
    }
    Inter2->first();
    // The plan of the last printed period heads the guide (put back after the print).
    db::DataSet& planos = *d_.Convenio;
    // Saved only while it is zero. A further pass finds the shared dataset already moved, and
    // saving then would lose the plan to go back to.
    if (convenioOriginal_ == 0)
        convenioOriginal_ = planos.field(QStringLiteral("CONVENIO")).asInteger();
    if (convenio != 0 && planos.field(QStringLiteral("CONVENIO")).asInteger() != convenio)
        planos.locate(QStringLiteral("CONVENIO"), convenio);
    plano_ = Plano{};
    plano_.convenio = planos.field(QStringLiteral("CONVENIO")).asInteger();
    plano_.tipo = planos.field(QStringLiteral("FROMCONVENIO")).asInteger();
    plano_.tabhon = planos.field(QStringLiteral("TABHON")).asInteger();
    plano_.tabtaxa = planos.field(QStringLiteral("TABTAXA")).asInteger();
    // Kept as a variant because caixaTabela distinguishes a null from a blank value.
    plano_.tabproctiss = planos.field(QStringLiteral("TABPROCTISS")).value();
    plano_.codcred = planos.field(QStringLiteral("CODCRED")).asString();
    plano_.especialidade = TextoDaGuia(planos, "ESPECIALIDADE");
}

// Fills the boxes on the admission from the account and, for some layouts, from the current
// period; abrePeriodos must have left Inter2 on the first one.
void TFicha_InternaTISS::preencheInternacao()
{
    db::DataSet& cps = *d_.CPS1;
    const QString origem = TextoDaGuia(cps, "ORIGEM");
    // Origins 1 and 4 print E; anything else, blank included, prints U.
    w_CaraterInterna->caption = origem == QStringLiteral("1") || origem == QStringLiteral("4") ? QStringLiteral("E")
                                                                                                 : QStringLiteral("U");
    if (layout_.tipoFaturamentoDoPeriodo) {
        w_TipoLeito->caption = Inter2->isEmpty() ? QString() : TextoDaGuia(*Inter2, "TIPOFATURAMENTO_TISS");
    } else {
        // Types 1 and 3 have codes of their own and the rest fall into 07.
        const QString tipo = TextoDaGuia(cps, "A_TIPO");
        w_TipoLeito->caption = tipo == QStringLiteral("1")   ? QStringLiteral("01")
                               : tipo == QStringLiteral("3") ? QStringLiteral("03")
                                                             : QStringLiteral("07");
    }
    const QString atend = TextoDaGuia(cps, "TIPOATEND1");
    if (layout_.tipoAtendimentoPorTabela) {
        // Types 9 and 5 share box value 4, and a type not listed prints an empty box.
        static const QHash<QString, QString> tabela{{QStringLiteral("6"), QStringLiteral("1")},
                                                    {QStringLiteral("7"), QStringLiteral("2")},
                                                    {QStringLiteral("8"), QStringLiteral("3")},
                                                    {QStringLiteral("9"), QStringLiteral("4")},
                                                    {QStringLiteral("5"), QStringLiteral("4")}};
        w_TipoAtend1->caption = tabela.value(atend);
    } else {
        // A type that is no number prints an empty box rather than stopping the print.
        bool ok = false;
        const int n = atend.toInt(&ok);
        // The other layouts number the types five lower, so 6 prints 1 and 8 prints 3.
        w_TipoAtend1->caption = ok ? QString::number(n - 5) : QString();
    }
    if (layout_.recemNascido)
        W_RN->caption = AtendimentoRN(cps.field(QStringLiteral("A_DATAFAT")).asDateTime().date(),
                                      cps.field(QStringLiteral("NASC")).asDateTime().date());
}

// Turns layout, plan and parameters into the options of the team query. Item by item needs both
// plan type 26 and its parameter, while either of the two order parameters is enough to follow the
// order of the items. plano_ must be filled by now.
void TFicha_InternaTISS::abreEquipe()
{
    OpcoesEquipeResumo o;
    o.comEspecialidade = layout_.ultimaCaixaCBO;
    o.itemAItem = plano_.tipo == 26 && ParametroSimDaGuia("CAMEDEquipeItemaItem");
    o.somenteCobrados = ParametroSimDaGuia("TiraMedicoDifS");
    o.ordemDosItens = ParametroSimDaGuia("OrdemGuiaCamedEquipe") || ParametroSimDaGuia("OrdemGuiaResuIntEquipe");
    ConsultaEquipeResumo(*CPSMedicos, escolhas_, o);
    CPSMedicos->open();
}

// Walks all items and materials before anything prints, because the footer of page 1 already shows
// the totals of the whole stay.
void TFicha_InternaTISS::somaTotais()
{
    RegrasTotaisResumo r;
    r.pacote = escolhas_.pacote;
    r.tipos = escolhas_.tipos;
    r.anestFatura = ParametroSimDaGuia("AnestFatura");
    // Special materials get a total of their own only where the layout has a box for it.
    r.opmeApart = layout_.temTotalOPME;
    ConsultaItensResumo(*Inter3, escolhas_);
    Inter3->open();
    // Reads the items through the same leItem as the printed lines, so both work from the same
    // values. Inter3 is left at the end for the caller to rewind.
    for (Inter3->first(); !Inter3->eof(); Inter3->next())
        SomaItemResumo(totais_, leItem(), r);
    ConsultaMateriaisResumo(*Inter32, escolhas_);
    Inter32->open();
    for (Inter32->first(); !Inter32->eof(); Inter32->next())
        SomaMaterialResumo(totais_, Inter32->field(QStringLiteral("A_CODAMB")).asString(),
                           Inter32->field(QStringLiteral("TOTAL")).asFloat(), r);
}

// Copies the current row of Inter3 without moving it. The caller must make sure the cursor is on
// an item; the copy stays valid after the cursor moves, which correLinha relies on.
ItemResumo TFicha_InternaTISS::leItem() const
{
    db::DataSet& ds = *Inter3;
    ItemResumo i;
    i.inter3no = ds.field(QStringLiteral("INTER3NO")).asInteger();
    i.tratamento = ds.field(QStringLiteral("TRATAMENTO")).asInteger();
    i.data = ds.field(QStringLiteral("A_DATA")).asDateTime();
    i.hora = ds.field(QStringLiteral("A_HORA")).asDateTime();
    i.horaFinal = ds.field(QStringLiteral("HORAFINAL")).asDateTime();
    i.codigoamb = TextoDaGuia(ds, "CODIGOAMB");
    i.codigoamb1 = TextoDaGuia(ds, "CODIGOAMB1");
    i.dhe = TextoDaGuia(ds, "DHE");
    i.porte = TextoDaGuia(ds, "PORTE");
    i.tecnica = TextoDaGuia(ds, "TECNICA");
    i.cobrar = TextoDaGuia(ds, "COBRAR");
    i.codesp = TextoDaGuia(ds, "CODESP");
    i.grau = TextoDaGuia(ds, "GRAUPARTICIPACAO");
    i.medico = ds.field(QStringLiteral("A_MEDICOS")).asInteger();
    i.quantidade = ds.field(QStringLiteral("QUANTIDADE")).asInteger();
    i.valor = ds.field(QStringLiteral("VALOR")).asFloat();
    i.filme = ds.field(QStringLiteral("A_FILME")).asFloat();
    i.via = ds.field(QStringLiteral("VIA")).asInteger();
    i.tipo = TextoDaGuia(ds, "A_TIPO");
    i.pacote1 = TextoDaGuia(ds, "PACOTE1");
    i.nome = ds.field(QStringLiteral("A_NOME")).asString();
    i.nomeMedico = ds.field(QStringLiteral("A_NOME1")).asString();
    i.especialMedico = TextoDaGuia(ds, "ESPECIAL");
    // Null is recorded apart from the text, because caixaTabela accepts a blank value but goes on
    // searching when the column is null.
    i.temTabPadraoTiss = !ds.field(QStringLiteral("TABPADRAOTISS")).isNull();
    i.tabpadraotiss = ds.field(QStringLiteral("TABPADRAOTISS")).asString();
    i.tabela = ds.field(QStringLiteral("TABELA")).asInteger();
    return i;
}

// Fills the two calculated columns of an item from its stored ones.
void TFicha_InternaTISS::Inter3CalcFields(db::DataSet& ds)
{
    const int quantidade = ds.field(QStringLiteral("QUANTIDADE")).asInteger();
    const double valor = ds.field(QStringLiteral("VALOR")).asFloat();
    // A quantity below 1 gives a unit price of zero and avoids the division; 90 for 3 gives 30.
    ds.field(QStringLiteral("Unitario")).setValue(quantidade < 1 ? 0.0 : valor / quantidade);
    const db::Field& fim = ds.field(QStringLiteral("HORAFINAL"));
    // An item without a final time shows its start time as the end.
    const QTime hora = fim.isNull() ? ds.field(QStringLiteral("A_HORA")).asDateTime().time() : fim.asDateTime().time();
    ds.field(QStringLiteral("MOSTRAHORAFIM")).setValue(hora.isValid() ? hora.toString(QStringLiteral("hh:mm")) : QString());
}

void TFicha_InternaTISS::ChildBand1BeforePrint()
{
    // Switched on at page 2 and left on, so the account number heads page 2 and those after it but
    // not page 1. QuickRepBeforePrint switches it off again.
    if (ContaPagina == 2)
        MostraCPSTopo = true;
    w_CPSTopoProcedimento->enabled = MostraCPSTopo;
    w_CPSTopoProcedimento->caption = QString::number(d_.CPS1->field(QStringLiteral("CODIGOCPS")).asInteger());
}

// The break has been made by now; the band is disarmed so that the next line does not cause
// another.
void TFicha_InternaTISS::PulaPaginaAfterPrint()
{
    PulaPagina->forceNewPage = false;
    PulaPagina->enabled = false;
}

// Closes the period, item and material queries and gives the shared plan back to the rest of the
// program.
void TFicha_InternaTISS::QuickRepAfterPrint()
{
    Inter2->close();
    Inter3->close();
    Inter32->close();
    w_Guia->caption.clear();
    devolvePlano();
}

// Moves the shared dataset only if it is open and stands on another plan. Setting the saved number
// to zero lets abrePeriodos save again next time, and makes a second call do nothing.
void TFicha_InternaTISS::devolvePlano()
{
    // The shared plan back where the print found it.
    if (convenioOriginal_ != 0 && d_.Convenio->active()
        && d_.Convenio->field(QStringLiteral("CONVENIO")).asInteger() != convenioOriginal_)
        d_.Convenio->locate(QStringLiteral("CONVENIO"), convenioOriginal_);
    convenioOriginal_ = 0;
}
